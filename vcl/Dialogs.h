#pragma once
// The common dialogs (open, save, colour) and the message boxes.
#include "vcl/dialogs/ColorDialog.h"
#include "vcl/dialogs/CommonDialog.h"
#include "vcl/dialogs/DialogsConsts.h"
#include "vcl/dialogs/DialogsTypes.h"
#include "vcl/dialogs/FileDialogs.h"
#include "vcl/forms/MessageBoxes.h"
