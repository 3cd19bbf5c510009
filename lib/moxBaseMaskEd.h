#pragma once
// The base of the picture-mask dialogs.
#include "lib/basemasked/BaseMaskEditDialog.h"
