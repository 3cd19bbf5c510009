#pragma once
// The Picture Mask Editor and EditPictureMask.
#include "lib/maskds/MaskEditor.h"
