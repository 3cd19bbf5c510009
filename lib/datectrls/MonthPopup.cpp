// The month list. It scrolls by its own timer while the mouse is above or below it, faster the
// farther the mouse is; the calendar forwards the mouse to it while the opening press is held
// (Qt keeps a held button's mouse with the pressed widget), and it grabs the mouse itself after.
#include "lib/datectrls/MonthPopup.h"

#include <QWidget>

#include "lib/datectrls/MonthCalendar.h"
#include "lib/datectrls/MonthMath_p.h"
#include "vcl/Forms.h"

// The window is parented to the calendar here, but CreateParams gives it no parent window; it
// starts hidden and, with ParentFont off, keeps the font copied from the calendar now.
TMonthPopupWindow::TMonthPopupWindow(TmoxCustomMonthCalendar* Calendar) : TCustomControl(Calendar), calendar_(Calendar) {
    SetControlStyle(ControlStyle() | csOpaque);
    SetVisible(false);
    SetColor(clWindow);
    SetParentFont(false);
    Font()->Assign(Calendar->Font());
    SetParent(Calendar);
}

TMonthPopupWindow::~TMonthPopupWindow() {
    StopScrolling();
    if (MouseCapture()) SetMouseCapture(false);
}

void TMonthPopupWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // A tool window of the desktop, over every other window.
    Params.WndParent = nullptr;
    Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
}

void TMonthPopupWindow::Open(TDateTime Month, const TPoint& TitleOrigin) {
    if (!calendar_) return;
    // Starting StartItem months earlier puts the clicked month in the middle: with Count 7 and
    // Month June, the list runs March to September and item 3, June, is highlighted.
    firstMonth_ = mox::datectrls::AddMonths(Month, -StartItem);
    itemIndex_ = StartItem;
    scrollOffset_ = 0;
    const int width = calendar_->DaysWidth() + 2;
    const int height = Count * calendar_->RowHeight() + 2;
    int x = TitleOrigin.X;
    // Three rows and two pixels above the title, so item 3, whose top lies 1 + 3 × RowHeight below
    // the window's top, starts one pixel above the title's top.
    int y = TitleOrigin.Y - (3 * calendar_->RowHeight() + 2);
    if (Screen) {
        const TRect area = Screen->MonitorFromPoint(TitleOrigin).WorkareaRect();
        // An empty work area is ignored; otherwise the list is pushed inside it, and a list wider
        // or taller than the area keeps its left or top edge in it because max is applied last.
        if (area.Width() > 0 && area.Height() > 0) {
            x = std::max(int(area.Left), std::min(x, int(area.Right) - width));
            y = std::max(int(area.Top), std::min(y, int(area.Bottom) - height));
        }
    }
    SetBounds(x, y, width, height);
    HandleNeeded();
    SetVisible(true);
    if (QWidget* w = ControlWidget()) {
        w->setAccessibleName(QStringLiteral("Months"));
        w->raise();
    }
    // With the mouse captured, later moves, the release and presses outside the list all arrive
    // here.
    SetMouseCapture(true);
}

void TMonthPopupWindow::Close() {
    // Only the first call acts, so a re-entry or a later mouse event does nothing; deleteLater
    // frees the window after the current event, so callers up the stack can still read its
    // members.
    if (closed_) return;
    closed_ = true;
    StopScrolling();
    if (MouseCapture()) SetMouseCapture(false);
    SetVisible(false);
    if (calendar_ && calendar_->MonthPopup() == this) calendar_->CloseMonthPopup();
    deleteLater();
}

// The inner height, less the 2-pixel frame, split into Count equal rows and never below 1: a
// client height of 142 gives 140 / 7 = 20.
int TMonthPopupWindow::ItemHeight() const { return std::max(1, (ClientHeight() - 2) / Count); }

TRect TMonthPopupWindow::ItemRect(int Index) const {
    const int q = ItemHeight();
    return Rect(1, 1 + Index * q, ClientWidth() - 1, 1 + (Index + 1) * q);
}

int TMonthPopupWindow::ItemAt(const TPoint& Pos) const {
    for (int i = 0; i < Count; ++i)
        if (PtInRect(ItemRect(i), Pos)) return i;
    // The frame and any rows left over below the last item give -1, which TrackMouse treats like a
    // point outside.
    return -1;
}

void TMonthPopupWindow::SetItemIndex(int Value) {
    if (itemIndex_ == Value) return;
    itemIndex_ = Value;
    Invalidate();
}

// ---- painting ----------------------------------------------------------------------------------------

void TMonthPopupWindow::Paint() {
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWindow);
    c->FillRect(ClientRect());
    c->Brush()->SetColor(clWindowText);
    c->FrameRect(ClientRect());
    c->SetBkMode(TRANSPARENT);
    for (int i = 0; i < Count; ++i) {
        TRect item = ItemRect(i);
        if (i == itemIndex_) {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(clWindowText);
            c->FillRect(item);
            c->Font()->SetColor(clWindow);
        } else {
            c->Font()->SetColor(clWindowText);
        }
        c->Brush()->SetStyle(bsClear);
        c->DrawText(mox::datectrls::MonthTitle(mox::datectrls::AddMonths(firstMonth_, i)), item,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// ---- the mouse ---------------------------------------------------------------------------------------

void TMonthPopupWindow::TrackMouse(const TPoint& ScreenPos) {
    mousePos_ = ScreenToClient(ScreenPos);
    SetItemIndex(ItemAt(mousePos_));
    // The timer starts only while no item is under the mouse, and its first tick waits
    // ScrollDelay; ScrollTick, not this method, stops it once the mouse is back within the height.
    if (itemIndex_ < 0 && !scrollTimer_) {
        scrollTimer_ = new TTimer(this);
        scrollTimer_->SetInterval(ScrollDelay);
        scrollTimer_->OnTimer = [this](TObject*) { ScrollTick(); };
        scrollTimer_->SetEnabled(true);
    }
}

void TMonthPopupWindow::ScrollTick() {
    const int y = mousePos_.Y, h = Height();
    // Only the height decides: a point beside the list but within its height stops the scrolling,
    // and y of 0 already counts as above.
    if (y > 0 && y < h) {
        StopScrolling();
        return;
    }
    const int step = y <= 0 ? -1 : 1;
    firstMonth_ = mox::datectrls::AddMonths(firstMonth_, step);
    scrollOffset_ += step;
    Invalidate();
    const int distance = y <= 0 ? -y : y - h;
    const int q = ItemHeight();
    // Faster the farther off: with items 20 high, a mouse 10 pixels below waits 300 ms, 30 pixels
    // 100 ms, and 70 pixels 50 ms.
    const int interval = distance < q ? ScrollDelay : distance < 3 * q ? 100 : 50;
    if (scrollTimer_) scrollTimer_->SetInterval(interval);
}

void TMonthPopupWindow::StopScrolling() {
    if (!scrollTimer_) return;
    TTimer* timer = scrollTimer_.data();
    // The pointer is cleared first so Scrolling reports false at once; deleteLater, because this
    // can run inside the timer's own tick.
    scrollTimer_ = nullptr;
    timer->SetEnabled(false);
    timer->deleteLater();
}

int TMonthPopupWindow::ScrollInterval() const { return scrollTimer_ ? int(scrollTimer_->Interval()) : 0; }

void TMonthPopupWindow::Release(const TPoint& ScreenPos) {
    if (closed_) return;
    TrackMouse(ScreenPos);
    const int chosen = itemIndex_;
    const int offset = scrollOffset_;
    QPointer<TmoxCustomMonthCalendar> calendar = calendar_;
    Close();
    // The jump is the months scrolled plus the chosen item minus StartItem: after scrolling down 2
    // a release on item 5 moves the calendar 2 + 5 − 3 = 4 months forward; a release on no item
    // changes nothing.
    if (calendar && chosen >= 0) calendar->ScrollMonths(offset + chosen - StartItem);
}

void TMonthPopupWindow::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    QPointer<TMonthPopupWindow> self(this);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Any press closes the list; self covers the window being gone after the base handler.
    if (self) Close();
}

void TMonthPopupWindow::MouseMove(TShiftState Shift, int X, int Y) {
    QPointer<TMonthPopupWindow> self(this);
    TCustomControl::MouseMove(Shift, X, Y);
    if (self && !closed_) TrackMouse(ClientToScreen({X, Y}));
}

void TMonthPopupWindow::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    QPointer<TMonthPopupWindow> self(this);
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (self && !closed_) Release(ClientToScreen({X, Y}));
}
