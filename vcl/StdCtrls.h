#pragma once
// The standard controls: label, edit, memo, buttons, check boxes, radio buttons, group boxes, radio
// groups, list and combo boxes.
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/ButtonControl.h"
#include "vcl/stdctrls/ButtonStyles.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/ComboBox.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/GroupBox.h"
#include "vcl/stdctrls/Label.h"
#include "vcl/stdctrls/ListBox.h"
#include "vcl/stdctrls/Memo.h"
#include "vcl/stdctrls/RadioButton.h"
#include "vcl/stdctrls/RadioGroup.h"
#include "vcl/stdctrls/StdCtrlsMessages.h"
#include "vcl/stdctrls/StdCtrlsTypes.h"
