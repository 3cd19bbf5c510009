// Keeping rectangles and windows on the primary screen.
#include <QWidget>

#include "lib/moxVclUtils.h"

void FitRectToScreen(TRect& Rect) {
    const int width = Screen ? Screen->Width() : 0;
    const int height = Screen ? Screen->Height() : 0;
    if (Rect.Right > width) OffsetRect(Rect, width - Rect.Right, 0);
    if (Rect.Left < 0) OffsetRect(Rect, -Rect.Left, 0);
    if (Rect.Bottom > height) OffsetRect(Rect, 0, height - Rect.Bottom);
    if (Rect.Top < 0) OffsetRect(Rect, 0, -Rect.Top);
}

void CenterWindow(QWidget* Wnd) {
    if (!Wnd || !Screen) return;
    // A control's window moves through the control, so that its Left and Top follow.
    TControl* control = TControl::FindControl(Wnd);
    if (control && control->ControlWidget() != Wnd) control = nullptr;
    const QSize size = control ? QSize(control->Width(), control->Height()) : Wnd->frameGeometry().size();
    TRect r = Bounds((Screen->Width() - size.width()) / 2, (Screen->Height() - size.height()) / 2, size.width(),
                     size.height());
    FitRectToScreen(r);
    if (control)
        control->SetBounds(r.Left, r.Top, control->Width(), control->Height());
    else
        Wnd->move(r.Left, r.Top);
}
