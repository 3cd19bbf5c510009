#pragma once
// The "Edit Picture Mask" dialog.
#include "lib/masked/MaskEditDialog.h"
