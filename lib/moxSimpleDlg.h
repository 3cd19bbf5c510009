#pragma once
// The base form of the library's dialogs and the function that shows one modally.
#include "lib/simpledlg/SimpleDialogForm.h"
