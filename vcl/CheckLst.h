#pragma once
// The check list box unit.
#include "vcl/checklst/CheckListBox.h"
