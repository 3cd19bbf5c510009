#pragma once
// The month calendar: as many whole months as fit the control, side by side and row by row, each
// with a title, the short day names and six weeks of day cells. Days are chosen with the mouse,
// the keys and the wheel (a range with MultiSelect); arrows in the title row scroll by a month or a
// year with auto-repeat, a click on a month title opens a list of months to jump to, and two
// buttons below set the date to today or clear it. The control sizes itself to whole months.
//
// Dates are date-time numbers cut to whole days; every date the calendar reaches lies between
// 1 January 0001 and 31 December 9999, where the navigation stops.
#include <QPointer>
#include <memory>

#include "lib/datectrls/CalendarParts.h"
#include "vcl/Controls.h"
#include "vcl/ExtCtrls.h"

class TMonthPopupWindow;

class TmoxCustomMonthCalendar : public TCustomControl {
    Q_OBJECT
    MOX_EVENT(TNotifyEvent, OnChange)
    MOX_EVENT(TNotifyEvent, OnSelectionChange)
    MOX_EVENT(TNotifyEvent, OnClearClick)
    MOX_EVENT(TNotifyEvent, OnTodayClick)
    MOX_EVENT(TDrawCellParamsEvent, OnDrawCellParams)
    MOX_EVENT(TDrawCellEvent, OnDrawCell)
public:
    // The first and the last day the calendar reaches.
    static const TDateTime MinDate;
    static const TDateTime MaxDate;
    // The repeat timer's first and following intervals, in milliseconds.
    static constexpr int RepeatDelay = 400;
    static constexpr int RepeatInterval = 100;

    explicit TmoxCustomMonthCalendar(TComponent* AOwner);
    ~TmoxCustomMonthCalendar() override;

    // The current date: a value is cut to its whole day and kept within MinDate..MaxDate; a value
    // that is not a number is ignored. A change moves the months to show it, raises OnChange and
    // collapses the selection to the date.
    TDateTime Date() const { return date_; }
    void SetDate(TDateTime Value);
    TDateTime SelStart() const { return selStart_; }
    TDateTime SelEnd() const { return selEnd_; }
    // Ignored when End < Start; without MultiSelect both ends are Date. Date is moved into the range.
    void SetSelection(TDateTime Start, TDateTime End);
    // Extend false: the Date setter. Extend true with MultiSelect: the selection grows or shrinks
    // towards Day and Date becomes Day. Without MultiSelect Extend is ignored.
    void SetDateSel(bool Extend, TDateTime Day);
    // The first day of the first and of the last month shown.
    TDateTime FirstMonth() const { return firstMonth_; }
    TDateTime LastMonth() const { return lastMonth_; }
    int MonthColumns() const { return columns_; }
    int MonthRows() const { return rows_; }
    // Moves the months shown by Count months (no further than the first and the last month the
    // calendar reaches) and brings Date into view; OnChange when Date moved.
    void ScrollMonths(int Count);
    void EnsureDateVisible();

    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool Value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool Value);
    // True while Date is today; setting True sets Date to today.
    bool Today() const { return today_; }
    void SetToday(bool Value);
    bool Flat() const { return flat_; }
    void SetFlat(bool Value);
    TCalendarDays WeekendDays() const { return weekendDays_; }
    void SetWeekendDays(TCalendarDays Value);
    TCalendarDay WeekStart() const { return weekStart_; }
    void SetWeekStart(TCalendarDay Value);
    TCalendarColors* CalendarColors() const { return colors_.get(); }
    void SetCalendarColors(TCalendarColors* Value) { colors_->Assign(Value); }
    TmoxCalendarButton* ButtonClear() const { return buttonClear_.get(); }
    void SetButtonClear(TmoxCalendarButton* Value) { buttonClear_->Assign(Value); }
    TmoxCalendarButton* ButtonToday() const { return buttonToday_.get(); }
    void SetButtonToday(TmoxCalendarButton* Value) { buttonToday_->Assign(Value); }

    // The layout, in pixels, from the font.
    int RowHeight() const { return rowHeight_; }
    int CellWidth() const { return cellWidth_; }
    int DaysWidth() const { return daysWidth_; }
    int BlockWidth() const { return blockWidth_; }
    int BlockHeight() const { return blockHeight_; }
    int ButtonBand() const { return buttonBand_; }
    int ArrowSize() const { return arrowSize_; }
    int TitleWidth() const { return titleWidth_; }
    // Lays the months and the buttons out again and sizes the control to whole months.
    void UpdateLayout();

    // Where things are, in client pixels: a month block, its title, the first cell of a block and
    // the cell of a day in the block of its own month (false when that month is not shown).
    TRect BlockRect(int Column, int Row) const;
    TRect TitleRect(int Column, int Row) const;
    TDateTime BlockMonth(int Column, int Row) const;
    TDateTime FirstCell(int Column, int Row) const;
    bool DayCellRect(TDateTime Day, TRect& Rect) const;
    // The four arrow zones: 0 a year back, 1 a month back, 2 a month forward, 3 a year forward.
    TRect ArrowRect(int Zone) const;

    // The open month list, or null.
    TMonthPopupWindow* MonthPopup() const;
    void CloseMonthPopup();
    // Whether the arrow's auto-repeat runs, and its interval now.
    bool Repeating() const { return repeatTimer_ != nullptr; }
    int RepeatTimerInterval() const;

protected:
    virtual void GetCellParams(TCalendarDrawOptions& Options, TColor& FontColor, TColor& BkgndColor, TDateTime CellDate);
    virtual void DrawCell(TCanvas* ACanvas, const TRect& ARect, TCalendarDrawOptions Options, TDateTime CellDate);
    virtual void Change();
    virtual void SelectionChange();
    virtual void ClearClick();
    virtual void TodayClick();

    void Paint() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void CreateWnd() override;
    void WMSize(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMEnter(TMessage& Message) override;
    void CMExit(TMessage& Message) override;

    // What a point hits.
    enum class THit { None, Day, DayNames, Title, Arrow };
    struct THitInfo {
        THit Kind = THit::None;
        int Column = 0;
        int Row = 0;
        TDateTime Day = 0;
        // Arrow: the months to scroll.
        int Months = 0;
    };
    THitInfo HitTest(int X, int Y) const;

private:
    friend class TmoxCalendarButton;
    void ButtonClicked(TmoxCalendarButton* Button);
    void SetDateOnly(TDateTime Value);
    void SetRange(TDateTime Start, TDateTime End);
    void UpdateAccessibleText();
    void StartRepeat();
    void RepeatTick();
    void StopRepeat();
    void OpenMonthPopup(int Column, int Row);
    void MoveDate(TDateTime NewDate, TShiftState Shift);
    int CellTop(int Row) const;

    TDateTime date_ = 0;
    TDateTime selStart_ = 0;
    TDateTime selEnd_ = 0;
    TDateTime firstMonth_ = 0;
    TDateTime lastMonth_ = 0;
    int columns_ = 1;
    int rows_ = 1;
    bool multiSelect_ = false;
    bool readOnly_ = false;
    bool today_ = true;
    bool flat_ = false;
    TCalendarDays weekendDays_ = cdSunday;
    TCalendarDay weekStart_ = cdMonday;
    std::unique_ptr<TCalendarColors> colors_;
    std::unique_ptr<TmoxCalendarButton> buttonClear_;
    std::unique_ptr<TmoxCalendarButton> buttonToday_;
    int rowHeight_ = 0;
    int cellWidth_ = 0;
    int daysWidth_ = 0;
    int blockWidth_ = 0;
    int blockHeight_ = 0;
    int buttonBand_ = 0;
    int arrowSize_ = 0;
    int titleWidth_ = 0;
    bool creating_ = true;
    bool layingOut_ = false;
    // The auto-repeat of an arrow: where the mouse is while the left button is down.
    QPointer<TTimer> repeatTimer_;
    bool leftDown_ = false;
    TPoint mousePos_;
    QPointer<TMonthPopupWindow> monthPopup_;
};

// The calendar with its properties published.
class TmoxMonthCalendar : public TmoxCustomMonthCalendar {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TmoxCalendarButton* ButtonClear READ ButtonClear WRITE SetButtonClear)
    Q_PROPERTY(TmoxCalendarButton* ButtonToday READ ButtonToday WRITE SetButtonToday)
    Q_PROPERTY(TCalendarColors* CalendarColors READ CalendarColors WRITE SetCalendarColors)
    Q_PROPERTY(double Date READ Date WRITE SetDate)
    MOX_STORED(Date, IsDateStored)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Today READ Today WRITE SetToday)
    Q_PROPERTY(moxDateCtrls::TCalendarDays WeekendDays READ WeekendDays WRITE SetWeekendDays)
    Q_PROPERTY(moxDateCtrls::TCalendarDay WeekStart READ WeekStart WRITE SetWeekStart)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Flat, False)
    MOX_DEFAULT(MultiSelect, False)
    MOX_DEFAULT(ReadOnly, False)
    MOX_DEFAULT(Today, True)
    MOX_DEFAULT(WeekendDays, [cdSunday])
    MOX_DEFAULT(WeekStart, cdMonday)
    MOX_DEFAULT(TabStop, True)
public:
    explicit TmoxMonthCalendar(TComponent* AOwner) : TmoxCustomMonthCalendar(AOwner) {}
    Q_INVOKABLE bool IsDateStored() const { return !Today(); }
};
