#pragma once
// The library's standard controls and the objects they hold: the picture mask, the edit control
// with buttons, the popup window, the combo edit, the spin edit and the effect labels.
#include "lib/stdctrls/ComboEdit.h"
#include "lib/stdctrls/CustomEdit.h"
#include "lib/stdctrls/EditButton.h"
#include "lib/stdctrls/EditTypes.h"
#include "lib/stdctrls/Label3D.h"
#include "lib/stdctrls/PictureMask.h"
#include "lib/stdctrls/PopupWindow.h"
#include "lib/stdctrls/SpinEdit.h"
