#pragma once
// Panels, bevels, splitters, timers, images, paint boxes and shapes.
#include "vcl/extctrls/Bevel.h"
#include "vcl/extctrls/ExtCtrlsConsts.h"
#include "vcl/extctrls/ExtCtrlsTypes.h"
#include "vcl/extctrls/Image.h"
#include "vcl/extctrls/PaintBox.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/extctrls/Shape.h"
#include "vcl/extctrls/Splitter.h"
#include "vcl/extctrls/Timer.h"
