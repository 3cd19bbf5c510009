// The popup window. The platform's popup has a non-client bottom bar; here the window is one widget,
// and the bar is the strip below the client area that AdjustClientRect keeps free: the popup paints
// it with the style after its own painting, tracks the close button under the mouse itself (mouse
// tracking, the capture while pressed) and sizes itself from the grip with its own drag, which keeps
// the minimum size.
#include "lib/stdctrls/PopupWindow.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSizeGrip>
#include <QWidget>
#include <qdrawutil.h>

#include "lib/stdctrls/ComboEdit.h"

namespace {
// Falls back to the application style while the control has no widget yet.
QStyle* WidgetStyle(const QWidget* Widget) { return Widget ? Widget->style() : QApplication::style(); }
} // namespace

TmoxCustomPopupWindow::TmoxCustomPopupWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() | csAcceptsControls | csNoDesignVisible | csReplicatable);
    SetVisible(false);
    // Read from the application style once, since no widget exists yet; the bar keeps this height
    // for the popup's lifetime.
    barHeight_ = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    // The popup starts at the smallest size the grip allows, MinTrackSize both ways.
    SetBounds(0, 0, MinTrackSize, MinTrackSize);
}

TmoxCustomPopupWindow::~TmoxCustomPopupWindow() = default;

TmoxCustomComboEdit* TmoxCustomPopupWindow::ComboEdit() const { return qobject_cast<TmoxCustomComboEdit*>(Owner()); }

void TmoxCustomPopupWindow::SetOptions(TPopupWindowOptions Value) {
    if (Value == options_) return;
    // An open drop-down is closed without accepting before the bar changes; Realign follows
    // because the client rect depends on options_.
    if (TmoxCustomComboEdit* combo = ComboEdit()) combo->CloseUp(false);
    options_ = Value;
    Realign();
    Invalidate();
}

void TmoxCustomPopupWindow::CloseUp(bool Accept) {
    if (TmoxCustomComboEdit* combo = ComboEdit()) combo->CloseUp(Accept);
}

void TmoxCustomPopupWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // A window of the desktop, although its parent is the edit.
    Params.WndParent = nullptr;
    // The style is replaced, not extended, so only these flags stay from the inherited ones.
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER;
    Params.ExStyle |= WS_EX_TOOLWINDOW;
}

QWidget* TmoxCustomPopupWindow::CreateWindowHandle(const TCreateParams& Params) {
    QWidget* w = TCustomControl::CreateWindowHandle(Params);
    // The close button is hot under the mouse without a button pressed.
    w->setMouseTracking(true);
    return w;
}

void TmoxCustomPopupWindow::AdjustClientRect(TRect& Rect) {
    TCustomControl::AdjustClientRect(Rect);
    // The thin border, and the bar with its separator line.
    InflateRect(Rect, -1, -1);
    // Any non-empty option set makes the bar: the client area loses barHeight_ plus one for the
    // separator line, e.g. a rect 150 high is 149 after the border and 128 with barHeight_ 20.
    if (options_) Rect.Bottom -= barHeight_ + 1;
}

TRect TmoxCustomPopupWindow::CloseButtonRect() const {
    // A square inset 3 from the bar's left and bottom: with barHeight_ 20 and Height 150 it is (3,
    // 133, 17, 147).
    return Rect(3, Height() - barHeight_ + 3, barHeight_ - 3, Height() - 3);
}

TRect TmoxCustomPopupWindow::SizeGripRect() const {
    const QStyle* style = WidgetStyle(ControlWidget());
    const int extent = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A square of the scroll-bar extent, 4 pixels in from the bottom-right corner.
    return Rect(Width() - extent - 4, Height() - extent - 4, Width() - 4, Height() - 4);
}

// ---- painting --------------------------------------------------------------------------------------

void TmoxCustomPopupWindow::PaintWindow() {
    TCustomControl::PaintWindow();
    // The bar is painted after the inherited painting so that it lies over whatever that drew.
    Canvas()->WithPainter([this](QPainter& painter) { PaintBar(painter); });
}

void TmoxCustomPopupWindow::PaintBar(QPainter& Painter) {
    const QWidget* widget = ControlWidget();
    QStyle* style = WidgetStyle(widget);
    const int w = Width(), h = Height();
    Painter.save();
    // The bar and the frame lie outside the client rect, so clipping is turned off to reach them.
    Painter.setClipping(false);
    if (options_) {
        const QRect bar(1, h - 1 - barHeight_, w - 2, barHeight_);
        Painter.fillRect(bar, ColorToQColor(clBtnFace));
        if (options_ & woSizeGrip) {
            QStyleOptionSizeGrip grip;
            if (widget) grip.initFrom(widget);
            grip.rect = ToQRect(SizeGripRect());
            grip.corner = Qt::BottomRightCorner;
            style->drawControl(QStyle::CE_SizeGrip, &grip, &Painter, widget);
        }
        if (options_ & woCloseButton) {
            const QRect close = ToQRect(CloseButtonRect());
            QStyleOption button;
            if (widget) button.initFrom(widget);
            button.rect = close;
            button.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
            if (closeHot_) button.state |= QStyle::State_MouseOver | QStyle::State_Raised;
            // A pressed button looks sunken only while the mouse is still over it.
            if (closePressed_ && closeHot_) button.state |= QStyle::State_Sunken;
            // Hot shows a shaded panel, sunken when pressed; otherwise the button's edge is drawn
            // in the face colour.
            if (closeHot_)
                qDrawShadePanel(&Painter, close, button.palette, closePressed_, 1);
            else
                qDrawPlainRect(&Painter, close, ColorToQColor(clBtnFace));
            style->drawPrimitive(QStyle::PE_IndicatorTabClose, &button, &Painter, widget);
        }
        Painter.setPen(ColorToQColor(clBlack));
        // The separator sits one pixel above the bar, the extra pixel that AdjustClientRect takes.
        Painter.drawLine(1, bar.top() - 1, bar.right(), bar.top() - 1);
    }
    // The outer frame colour tells whether a bar is shown.
    Painter.setPen(ColorToQColor(options_ ? clBackground : clWindowFrame));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(0, 0, w - 1, h - 1);
    Painter.restore();
}

void TmoxCustomPopupWindow::SetCloseState(bool Hot, bool Pressed) {
    // An unchanged state skips the repaint.
    if (Hot == closeHot_ && Pressed == closePressed_) return;
    closeHot_ = Hot;
    closePressed_ = Pressed;
    Invalidate();
}

// ---- keys and mouse --------------------------------------------------------------------------------

void TmoxCustomPopupWindow::KeyPress(Char& Key) {
    TCustomControl::KeyPress(Key);
    // Checked after the inherited handler, so a key it changed or cleared is what counts; Enter
    // accepts, Escape cancels, and the key is cleared.
    if (Key.unicode() == 13) {
        Key = Char();
        CloseUp(true);
    } else if (Key.unicode() == 27) {
        Key = Char();
        CloseUp(false);
    }
}

void TmoxCustomPopupWindow::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Events run in the inherited handler can free the popup, so self is checked before any member
    // is touched.
    QPointer<TmoxCustomPopupWindow> self(this);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (!self || Button != mbLeft) return;
    const TPoint at{X, Y};
    // A press only marks the button pressed; closing waits for a release inside it.
    if ((options_ & woCloseButton) && PtInRect(CloseButtonRect(), at)) {
        SetCloseState(true, true);
        return;
    }
    const TRect grip = SizeGripRect();
    // Only the grip's top-left is tested, so the 4-pixel margin up to the corner also starts a
    // drag.
    if ((options_ & woSizeGrip) && X >= grip.Left && Y >= grip.Top && ControlWidget()) {
        sizing_ = true;
        sizingFrom_ = ControlWidget()->mapToGlobal(QPoint(X, Y));
        sizingSize_ = QSize(Width(), Height());
    }
}

void TmoxCustomPopupWindow::MouseMove(TShiftState Shift, int X, int Y) {
    QPointer<TmoxCustomPopupWindow> self(this);
    TCustomControl::MouseMove(Shift, X, Y);
    if (!self) return;
    if (sizing_ && ControlWidget()) {
        const QPoint delta = ControlWidget()->mapToGlobal(QPoint(X, Y)) - sizingFrom_;
        // The size follows the mouse but never drops below MinTrackSize: from 200 wide, moving 150
        // left gives max(100, 50) = 100.
        SetBounds(Left(), Top(), std::max(MinTrackSize, sizingSize_.width() + delta.x()),
                  std::max(MinTrackSize, sizingSize_.height() + delta.y()));
        return;
    }
    // Hot follows the mouse while the pressed state is kept.
    if (options_ & woCloseButton) SetCloseState(PtInRect(CloseButtonRect(), {X, Y}), closePressed_);
}

void TmoxCustomPopupWindow::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    QPointer<TmoxCustomPopupWindow> self(this);
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (!self || Button != mbLeft) return;
    // Any left release ends a grip drag.
    sizing_ = false;
    if (!(options_ & woCloseButton) || !closePressed_) return;
    const bool inside = PtInRect(CloseButtonRect(), {X, Y});
    SetCloseState(inside, false);
    // A release over the button clears its state and closes the drop-down accepting; elsewhere it
    // only clears the pressed state.
    if (inside) {
        SetCloseState(false, false);
        CloseUp(true);
    }
}

void TmoxCustomPopupWindow::CMMouseLeave(TMessage& Message) {
    TCustomControl::CMMouseLeave(Message);
    // While pressed the state is kept, so coming back over the button shows it sunken again.
    if (!closePressed_) SetCloseState(false, false);
}

void TmoxCustomPopupWindow::WMCancelMode(TMessage& Message) {
    TCustomControl::WMCancelMode(Message);
    // Cancel mode ends a grip drag and resets the close button.
    sizing_ = false;
    SetCloseState(false, false);
}
