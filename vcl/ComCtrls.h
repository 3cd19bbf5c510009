#pragma once
// The common controls: status bar, page control, progress bar, list view and tree view.
#include "vcl/comctrls/ComCtrlsTypes.h"
#include "vcl/comctrls/ListView.h"
#include "vcl/comctrls/PageControl.h"
#include "vcl/comctrls/ProgressBar.h"
#include "vcl/comctrls/StatusBar.h"
#include "vcl/comctrls/TreeView.h"
