#pragma once
// The event through which the library's painted controls let their owner paint a background: the
// canvas to paint on and the rectangle of it to fill.
#include <functional>

#include "vcl/Graphics.h"

using TPaintEvent = std::function<void(TObject* Sender, TCanvas* Canvas, const TRect& Rect)>;
Q_DECLARE_METATYPE(TPaintEvent)
