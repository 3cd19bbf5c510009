#pragma once
// Speed buttons and the glyph layout of buttons.
#include "vcl/buttons/ButtonGlyph.h"
#include "vcl/buttons/ButtonsTypes.h"
#include "vcl/buttons/SpeedButton.h"
