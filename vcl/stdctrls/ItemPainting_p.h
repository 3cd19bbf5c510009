#pragma once
// What the list and combo boxes share in painting an item: the owner-draw state Qt's view gives,
// the canvas prepared as the platform prepares it for an owner-drawn item, and the plain text.
#include <QStyleOptionViewItem>
#include <functional>

#include "vcl/graphics/Canvas.h"
#include "vcl/stdctrls/StdCtrlsTypes.h"

class TControl;

namespace mox::stdctrls {

TOwnerDrawState OwnerDrawStateOf(const QStyleOptionViewItem& Option);
// Puts Canvas on Painter with the control's font, a brush of the highlight colour (and the
// highlight text colour) for a selected item or of Background otherwise, runs Draw and then draws
// the focus rectangle of a focused item. What Draw raises is shown, never passed to Qt.
void PaintItemOnCanvas(TControl* Control, TCanvas* Canvas, QPainter* Painter, const TRect& Rect,
                       TOwnerDrawState State, TColor Background, const std::function<void()>& Draw);
// The platform's item drawing: the rectangle filled, the text 2 pixels in, vertically centred on
// one line, tabs expanded every TabWidth pixels when TabWidth is positive.
void DrawPlainItem(TCanvas* Canvas, TRect Rect, const String& Text, int TabWidth, bool RightToLeft);
// A row's height: a variable row is what Measure makes of ItemHeight (at least 1; what Measure
// raises is shown), a fixed row FixedHeight when it is positive, a standard row the control's font
// height plus Padding.
int ItemRowHeight(TControl* Control, bool Variable, int ItemHeight, int FixedHeight, int Padding,
                  const std::function<void(int& Height)>& Measure);

} // namespace mox::stdctrls
