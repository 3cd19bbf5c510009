#pragma once
// The clipboard unit.
#include "vcl/clipbrd/Clipboard.h"
