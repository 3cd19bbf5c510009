#pragma once
// The small list of months that a click on a calendar's month title opens: seven months around the
// clicked one, scrolling while the mouse stays above or below it. Releasing the mouse over a month
// scrolls the calendar there; a press anywhere closes the list without a change. The list is a
// window of the desktop that never takes the activation; while the button that opened it is held
// the calendar hands it the mouse.
#include <QPointer>

#include "vcl/Controls.h"
#include "vcl/ExtCtrls.h"

class TmoxCustomMonthCalendar;

class TMonthPopupWindow : public TCustomControl {
    Q_OBJECT
public:
    static constexpr int Count = 7;
    static constexpr int StartItem = 3;
    static constexpr int ScrollDelay = 300;

    explicit TMonthPopupWindow(TmoxCustomMonthCalendar* Calendar);
    ~TMonthPopupWindow() override;

    // Shows the list for Month with its title's top-left corner at TitleOrigin (screen pixels).
    void Open(TDateTime Month, const TPoint& TitleOrigin);
    // Hides the list, tells the calendar at once and frees the window soon after.
    void Close();
    // The mouse at a screen point: the item under it is highlighted, scrolling starts outside.
    void TrackMouse(const TPoint& ScreenPos);
    // The button released at a screen point: closes, scrolling the calendar to the highlighted month.
    void Release(const TPoint& ScreenPos);

    // The first month listed, the highlighted item (-1 none), how far the list has scrolled.
    TDateTime FirstMonth() const { return firstMonth_; }
    int ItemIndex() const { return itemIndex_; }
    int ScrollOffset() const { return scrollOffset_; }
    bool Scrolling() const { return scrollTimer_ != nullptr; }
    int ScrollInterval() const;
    // Item i in client pixels.
    TRect ItemRect(int Index) const;
    // The item at a client point, -1 outside.
    int ItemAt(const TPoint& Pos) const;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    int ItemHeight() const;
    void SetItemIndex(int Value);
    void ScrollTick();
    void StopScrolling();

    QPointer<TmoxCustomMonthCalendar> calendar_;
    TDateTime firstMonth_ = 0;
    int itemIndex_ = StartItem;
    int scrollOffset_ = 0;
    TPoint mousePos_;
    bool closed_ = false;
    QPointer<TTimer> scrollTimer_;
};
