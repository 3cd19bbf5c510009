// The month calendar. Months are counted as one number (year x 12 + month - 1) so that scrolling,
// the shown range and the limits of the date-time number (January 0001 to December 9999) are plain
// integer arithmetic: no step can leave the range, and a step at the limit changes nothing, so an
// arrow held down at the last month raises no event. The Shift of a range is honoured only with
// MultiSelect; without it a shifted move is a plain move, which keeps SelStart <= Date <= SelEnd.
#include "lib/datectrls/MonthCalendar.h"

#include <QFontMetrics>
#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "lib/datectrls/MonthMath_p.h"
#include "lib/datectrls/MonthPopup.h"
#include "lib/moxConsts.h"
#include "lib/moxSysUtils.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"
#include "vcl/windows/VirtualKeys.h"

using mox::datectrls::AddMonths;
using mox::datectrls::DayIndex;
using mox::datectrls::MaxMonthIndex;
using mox::datectrls::MinMonthIndex;
using mox::datectrls::MonthIndex;
using mox::datectrls::MonthOfIndex;
using mox::datectrls::MonthTitle;

// Lowest and highest day numbers the control accepts; WholeDay clamps every incoming date to them,
// and HitTest and Paint skip any cell outside them.
const TDateTime TmoxCustomMonthCalendar::MinDate = -DateDelta + 1;
const TDateTime TmoxCustomMonthCalendar::MaxDate = 2958465;

namespace {
// A whole day within the reachable dates.
TDateTime WholeDay(double Value) {
    // Clamping comes before truncation, so the result is always a whole day inside the bounds, and
    // the time part is dropped (45000.75 becomes 45000). A NaN would pass through std::clamp
    // unchanged, which is why every caller rejects NaN first.
    return std::trunc(std::clamp(Value, double(TmoxCustomMonthCalendar::MinDate), double(TmoxCustomMonthCalendar::MaxDate)));
}

} // namespace

namespace mox::datectrls {
// The standalone month name is used when the locale gives one, and the plain long name otherwise.
// The year is not padded, so year 987 prints as "987".
String MonthTitle(TDateTime Month) {
    Word y = 0, m = 0, d = 0;
    DecodeDate(Month, y, m, d);
    String name = FormatSettings.StandaloneLongMonthNames[m - 1];
    if (name.isEmpty()) name = FormatSettings.LongMonthNames[m - 1];
    return QStringLiteral("%1 %2").arg(name).arg(int(y));
}
} // namespace mox::datectrls

// The colours and both buttons must exist before UpdateLayout runs, because it returns at once
// while either button is missing or creating_ is set. Both shown-month bounds start on the first
// day of today's month, and the date and the selection both start at today.
TmoxCustomMonthCalendar::TmoxCustomMonthCalendar(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle((ControlStyle() & ~TControlStyle(csSetCaption)) | csOpaque | csCaptureMouse | csClickEvents);
    colors_ = std::make_unique<TCalendarColors>();
    // Any colour change only repaints; it does not affect the layout.
    colors_->OnChange = [this] { Invalidate(); };
    buttonToday_ = std::make_unique<TmoxCalendarButton>(this, SCalendarToday);
    buttonClear_ = std::make_unique<TmoxCalendarButton>(this, SCalendarClear);
    const TDateTime today = ::Date();
    firstMonth_ = lastMonth_ = FirstDayOfMonth(today);
    date_ = selStart_ = selEnd_ = today;
    SetTabStop(true);
    creating_ = false;
    UpdateLayout();
}

// Deleting through data() is harmless when the popup or the timer is already gone, because
// deleting a null pointer does nothing.
TmoxCustomMonthCalendar::~TmoxCustomMonthCalendar() {
    delete monthPopup_.data();
    delete repeatTimer_.data();
    buttonClear_.reset();
    buttonToday_.reset();
}

// ---- the date and the selection ----------------------------------------------------------------------

void TmoxCustomMonthCalendar::SetDate(TDateTime Value) {
    // A NaN is ignored rather than clamped.
    if (std::isnan(double(Value))) return;
    const TDateTime day = WholeDay(Value);
    // The comparison comes after clamping, so two values on the same day but at different times
    // raise no event.
    if (day == date_) return;
    date_ = day;
    today_ = date_ == ::Date();
    Invalidate();
    // The months scroll before any event is raised, so handlers already see the date on screen.
    EnsureDateVisible();
    // The selection follows before anyone hears of the change, so that SelStart <= Date <= SelEnd
    // holds inside OnChange.
    const bool selectionMoved = selStart_ != date_ || selEnd_ != date_;
    selStart_ = selEnd_ = date_;
    UpdateAccessibleText();
    // A handler may destroy the control, so SelectionChange is raised only if the control still
    // exists and the selection really moved.
    QPointer<TmoxCustomMonthCalendar> self(this);
    Change();
    if (self && selectionMoved) SelectionChange();
}

// Unlike SetDate, this neither clamps nor checks for NaN, and it leaves the selection alone. It
// raises only Change, so every caller sets the selection itself and raises SelectionChange
// afterwards.
void TmoxCustomMonthCalendar::SetDateOnly(TDateTime Value) {
    if (Value == date_) return;
    date_ = Value;
    today_ = date_ == ::Date();
    Invalidate();
    EnsureDateVisible();
    UpdateAccessibleText();
    Change();
}

// A reversed range is rejected, not swapped. Without MultiSelect the range collapses to the
// current date, so it usually equals the old one and nothing happens.
void TmoxCustomMonthCalendar::SetSelection(TDateTime Start, TDateTime End) {
    if (std::isnan(double(Start)) || std::isnan(double(End))) return;
    Start = WholeDay(Start);
    End = WholeDay(End);
    if (End < Start) return;
    if (!multiSelect_) Start = End = date_;
    if (Start == selStart_ && End == selEnd_) return;
    SetRange(Start, End);
}

// The date is pulled into the new range: with 10..20, a date of 25 becomes 20, a date of 5 becomes
// 10, and 15 stays. Change, from SetDateOnly, fires before SelectionChange, and SelectionChange
// fires even when the date did not move.
void TmoxCustomMonthCalendar::SetRange(TDateTime Start, TDateTime End) {
    selStart_ = Start;
    selEnd_ = End;
    Invalidate();
    QPointer<TmoxCustomMonthCalendar> self(this);
    SetDateOnly(std::min(double(End), std::max(double(Start), double(date_))));
    if (self) SelectionChange();
}

// A range is extended only when MultiSelect is on; otherwise this is a plain SetDate. The end of
// the range next to the move is the one that changes. With 10..20 and the date at 20, a move to 25
// gives 10..25 and a move to 17 gives 10..17. With the date at 10, a move to 15 gives 15..20 and a
// move to 5 gives 5..20.
void TmoxCustomMonthCalendar::SetDateSel(bool Extend, TDateTime Day) {
    if (std::isnan(double(Day))) return;
    Day = WholeDay(Day);
    if (!Extend || !multiSelect_) {
        SetDate(Day);
        return;
    }
    if (Day == date_) return;
    TDateTime start = selStart_, end = selEnd_;
    if (Day > date_) {
        if (Day > selEnd_) end = Day;
        else start = Day;
    } else {
        if (Day >= selStart_) end = Day;
        else start = Day;
    }
    selStart_ = start;
    selEnd_ = end;
    Invalidate();
    QPointer<TmoxCustomMonthCalendar> self(this);
    SetDateOnly(Day);
    if (self) SelectionChange();
}

void TmoxCustomMonthCalendar::SetMultiSelect(bool Value) {
    if (multiSelect_ == Value) return;
    multiSelect_ = Value;
    // Turning MultiSelect off collapses the selection onto the date through SetRange, which raises
    // both events.
    if (!Value && (selStart_ != date_ || selEnd_ != date_)) SetRange(date_, date_);
}

// When the date already is today, SetDate returns early and no event fires. Setting the flag to
// false only stores it, without a repaint.
void TmoxCustomMonthCalendar::SetToday(bool Value) {
    today_ = Value;
    if (Value) SetDate(::Date());
}

void TmoxCustomMonthCalendar::SetReadOnly(bool Value) {
    readOnly_ = Value;
    // Both buttons recompute their enabled state, which depends on ReadOnly.
    buttonClear_->UpdateEnabled();
    buttonToday_->UpdateEnabled();
}

void TmoxCustomMonthCalendar::SetFlat(bool Value) {
    flat_ = Value;
    buttonClear_->SpeedButton()->SetFlat(Value);
    buttonToday_->SpeedButton()->SetFlat(Value);
}

void TmoxCustomMonthCalendar::SetWeekendDays(TCalendarDays Value) {
    if (weekendDays_ == Value) return;
    weekendDays_ = Value;
    Invalidate();
}

void TmoxCustomMonthCalendar::SetWeekStart(TCalendarDay Value) {
    if (weekStart_ == Value) return;
    // The stored value is the incoming one round-tripped through DayIndex and DayOfIndex.
    weekStart_ = mox::datectrls::DayOfIndex(DayIndex(Value));
    Invalidate();
}

// Each of these four raises its handler only when one is assigned. Callers check a QPointer
// afterwards, because a handler may destroy the control.
void TmoxCustomMonthCalendar::Change() {
    if (OnChange) OnChange(this);
}
void TmoxCustomMonthCalendar::SelectionChange() {
    if (OnSelectionChange) OnSelectionChange(this);
}
void TmoxCustomMonthCalendar::ClearClick() {
    if (OnClearClick) OnClearClick(this);
}
void TmoxCustomMonthCalendar::TodayClick() {
    if (OnTodayClick) OnTodayClick(this);
}

void TmoxCustomMonthCalendar::ButtonClicked(TmoxCalendarButton* Button) {
    // Holding Shift while clicking a button extends the selection, just as for a day click.
    const bool extend = Button->ClickShift() & ssShift;
    QPointer<TmoxCustomMonthCalendar> self(this);
    if (Button == buttonClear_.get()) {
        // Clear moves to day number 0, which lies inside the bounds, and raises OnClearClick only
        // after that move and only if the control survived it.
        SetDateSel(extend, 0);
        if (self) ClearClick();
    } else {
        // Any button that is not the Clear button is treated as Today.
        SetDateSel(extend, ::Date());
        if (self) TodayClick();
    }
}

void TmoxCustomMonthCalendar::UpdateAccessibleText() {
    QWidget* w = ControlWidget();
    // Before the widget exists this does nothing; CreateWnd calls it again once the widget is
    // there.
    if (!w) return;
    w->setAccessibleName(QStringLiteral("Month calendar"));
    Word y = 0, m = 0, d = 0;
    DecodeDate(date_, y, m, d);
    // The date is written as zero-padded year-month-day, so the 5th of March of year 987 becomes
    // "0987-03-05".
    w->setAccessibleDescription(QStringLiteral("%1-%2-%3").arg(y, 4, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0')));
}

// ---- the months shown --------------------------------------------------------------------------------

void TmoxCustomMonthCalendar::EnsureDateVisible() {
    // When the date is past the last shown month, its month becomes the last block: with three
    // blocks and the date in month index N, the first block becomes N−2, but never below
    // MinMonthIndex. When the date is before the first month, its month becomes the first block,
    // capped so that the last block still ends no later than MaxMonthIndex. A date already in view
    // changes nothing.
    const int count = columns_ * rows_;
    if (date_ > LastDayOfMonth(lastMonth_)) {
        const int first = std::max(MinMonthIndex, MonthIndex(date_) - (count - 1));
        firstMonth_ = MonthOfIndex(first);
        lastMonth_ = MonthOfIndex(first + count - 1);
        Invalidate();
    } else if (date_ < firstMonth_) {
        const int first = std::min(MonthIndex(date_), std::max(MinMonthIndex, MaxMonthIndex - (count - 1)));
        firstMonth_ = MonthOfIndex(first);
        lastMonth_ = MonthOfIndex(first + count - 1);
        Invalidate();
    }
}

void TmoxCustomMonthCalendar::ScrollMonths(int Count) {
    const int months = columns_ * rows_;
    const int first = MonthIndex(firstMonth_);
    const int last = std::max(MinMonthIndex, MaxMonthIndex - (months - 1));
    // The sum is done in 64 bits, so no Count can overflow it. The clamp keeps every shown month
    // reachable: with two blocks whose first sits at MaxMonthIndex−1, a step of +12 yields the
    // same first month, so nothing is invalidated.
    const int target = int(std::clamp<long long>(first + (long long)Count, MinMonthIndex, last));
    if (target != first) {
        firstMonth_ = MonthOfIndex(target);
        lastMonth_ = MonthOfIndex(target + months - 1);
        Invalidate();
    }
    // Date into view, and the selection widened to hold it.
    TDateTime day = date_;
    if (day < firstMonth_) day = firstMonth_;
    else if (day > LastDayOfMonth(lastMonth_)) day = LastDayOfMonth(lastMonth_);
    const TDateTime start = multiSelect_ ? std::min(double(selStart_), double(day)) : double(day);
    const TDateTime end = multiSelect_ ? std::max(double(selEnd_), double(day)) : double(day);
    const bool selectionMoved = start != selStart_ || end != selEnd_;
    selStart_ = start;
    selEnd_ = end;
    QPointer<TmoxCustomMonthCalendar> self(this);
    SetDateOnly(day);
    if (self && selectionMoved) SelectionChange();
}

// ---- layout ------------------------------------------------------------------------------------------

void TmoxCustomMonthCalendar::UpdateLayout() {
    // SetClientSize below may resize the control and re-enter through WMSize; layingOut_ turns
    // that nested call away, and the rollback clears the flag on every return.
    if (creating_ || layingOut_ || !buttonClear_ || !buttonToday_) return;
    QScopedValueRollback<bool> guard(layingOut_, true);
    const QFontMetrics metrics(Font()->Handle());
    // Each cell is as wide as "000" or the widest short day name, whichever is larger, plus 4 px.
    int widest = metrics.horizontalAdvance(QStringLiteral("000"));
    for (const String& name : FormatSettings.ShortDayNames) widest = std::max(widest, metrics.horizontalAdvance(name));
    cellWidth_ = widest + 4;
    daysWidth_ = 7 * cellWidth_;
    const int h = metrics.height();
    rowHeight_ = h + 2;
    arrowSize_ = h / 3;
    // Seven rows hold the day names and six weeks, which matches the 42 cells Paint draws.
    const int daysHeight = 7 * rowHeight_;

    int monthWidth = 0;
    for (int m = 0; m < 12; ++m) {
        String name = FormatSettings.StandaloneLongMonthNames[m];
        if (name.isEmpty()) name = FormatSettings.LongMonthNames[m];
        monthWidth = std::max(monthWidth, metrics.horizontalAdvance(name));
    }
    // " WWWW" leaves room for a space and a four-digit year after the widest month name.
    titleWidth_ = monthWidth + metrics.horizontalAdvance(QStringLiteral(" WWWW"));
    blockHeight_ = rowHeight_ + daysHeight + 1;

    TSpeedButton* today = buttonToday_->SpeedButton();
    TSpeedButton* clear = buttonClear_->SpeedButton();
    const int buttonHeight = rowHeight_ + 4;
    const int buttonWidth = std::max(metrics.horizontalAdvance(today->Caption()), metrics.horizontalAdvance(clear->Caption())) + 8;
    const bool todayShown = buttonToday_->Visible(), clearShown = buttonClear_->Visible();
    // The button band exists only while at least one button is visible; the 6 px are its margins.
    buttonBand_ = todayShown || clearShown ? buttonHeight + 6 : 0;
    const int buttonsWidth = (todayShown ? buttonWidth : 0) + (clearShown ? buttonWidth : 0) + (todayShown && clearShown ? 8 : 0);
    // The 6 × arrowSize + 14 px widen every block beyond its widest content, leaving room at the
    // sides for the arrow triangles.
    blockWidth_ = std::max({titleWidth_ + 2, daysWidth_, buttonsWidth}) + 6 * arrowSize_ + 14;

    // Only whole blocks are counted, and there is always at least one column and one row.
    const int columns = std::max(1, ClientWidth() / blockWidth_);
    int rows = std::max(1, ClientHeight() / blockHeight_);
    // When the leftover height cannot also hold the button band, one row is dropped, but never the
    // last: with a height of 300, blocks of 140 and a band of 30, two rows leave −10, so one row
    // remains.
    if (ClientHeight() - rows * blockHeight_ - buttonBand_ < 0) rows = std::max(1, rows - 1);
    const bool countChanged = columns * rows != columns_ * rows_;
    columns_ = columns;
    rows_ = rows;
    // The first month is re-anchored only when the number of blocks changed. ScrollMonths(0) then
    // pulls the date into view and may raise OnChange and OnSelectionChange from inside the
    // layout.
    if (countChanged) {
        // At the last reachable months the first month moves back instead.
        const int first = std::min(MonthIndex(firstMonth_), std::max(MinMonthIndex, MaxMonthIndex - (columns * rows - 1)));
        firstMonth_ = MonthOfIndex(first);
        lastMonth_ = MonthOfIndex(first + columns * rows - 1);
        ScrollMonths(0);
    }
    // The client area shrinks or grows to exactly the block grid plus the band.
    SetClientSize(columns_ * blockWidth_, rows_ * blockHeight_ + buttonBand_);

    // m centres the group of buttons. Today sits at its left edge and Clear at its right, so when
    // only one button is shown, that one lands centred.
    const int m = (ClientWidth() - buttonsWidth) / 2;
    const int top = ClientHeight() - buttonBand_ + 3;
    today->SetBounds(m, top, buttonWidth, buttonHeight);
    clear->SetBounds(ClientWidth() - m - buttonWidth, top, buttonWidth, buttonHeight);
    Invalidate();
}

// Layout and the accessible text are redone once the widget exists, since both depend on it.
void TmoxCustomMonthCalendar::CreateWnd() {
    TCustomControl::CreateWnd();
    UpdateLayout();
    UpdateAccessibleText();
}

void TmoxCustomMonthCalendar::WMSize(TMessage& Message) {
    TCustomControl::WMSize(Message);
    UpdateLayout();
}

void TmoxCustomMonthCalendar::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    UpdateLayout();
}

void TmoxCustomMonthCalendar::CMEnabledChanged(TMessage& Message) {
    TCustomControl::CMEnabledChanged(Message);
    if (buttonClear_) buttonClear_->UpdateEnabled();
    if (buttonToday_) buttonToday_->UpdateEnabled();
}

void TmoxCustomMonthCalendar::CMEnter(TMessage& Message) {
    TCustomControl::CMEnter(Message);
    Invalidate();
}

void TmoxCustomMonthCalendar::CMExit(TMessage& Message) {
    TCustomControl::CMExit(Message);
    Invalidate();
}

// The control asks for the arrow keys so that dialog navigation does not take them before KeyDown
// sees them.
void TmoxCustomMonthCalendar::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

// ---- geometry ----------------------------------------------------------------------------------------

TRect TmoxCustomMonthCalendar::BlockRect(int Column, int Row) const {
    const int left = Column * blockWidth_, top = Row * blockHeight_;
    return Rect(left, top, left + blockWidth_, top + blockHeight_);
}

TRect TmoxCustomMonthCalendar::TitleRect(int Column, int Row) const {
    const TRect block = BlockRect(Column, Row);
    return Rect(block.Left, block.Top, block.Right, block.Top + rowHeight_);
}

TDateTime TmoxCustomMonthCalendar::BlockMonth(int Column, int Row) const {
    // Blocks are filled row by row: with three columns, block (1, 1) shows the month four after
    // the first.
    return MonthOfIndex(MonthIndex(firstMonth_) + Column + Row * columns_);
}

// k is the column, 1 to 7, of the month's first day. For any block but the top-left one, the grid
// starts k−1 days before the 1st: k=1 gives (−1 % 7) = −1, so the 1st itself. For the top-left
// block with k=1, (6 % 7) = 6 puts the grid a full week earlier, showing a leading week from the
// previous month. For k ≥ 2 both kinds of block start at the same day.
TDateTime TmoxCustomMonthCalendar::FirstCell(int Column, int Row) const {
    const TDateTime b = BlockMonth(Column, Row);
    const int d = DayOfWeek(b);
    const int k = ((d - DayIndex(weekStart_) + 6) % 7) + 1;
    const int f = Column == 0 && Row == 0 ? 1 : 0;
    // C++'s remainder keeps the dividend's sign, as the rule wants.
    return double(b) - ((k + 7 * f - 2) % 7) - 1;
}

// Cell rows begin two rows down, below the title and the day names.
int TmoxCustomMonthCalendar::CellTop(int Row) const { return rowHeight_ * (Row + 2); }

// Only a block whose own month contains the day matches, so leading and trailing days get no
// rectangle. With the grid starting three days before the 1st, the 10th has i = 12, which puts it
// in column 5, row 1.
bool TmoxCustomMonthCalendar::DayCellRect(TDateTime Day, TRect& R) const {
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column) {
            const TDateTime month = BlockMonth(column, row);
            if (Day < month || Day > LastDayOfMonth(month)) continue;
            const int i = int(double(Day) - double(FirstCell(column, row)));
            const TRect block = BlockRect(column, row);
            const int left = block.Left + (blockWidth_ - daysWidth_) / 2 + (i % 7) * cellWidth_;
            const int top = block.Top + CellTop(i / 7);
            R = Rect(left, top, left + cellWidth_, top + rowHeight_);
            return true;
        }
    return false;
}

// The zones are measured from the whole client width, so zones 0 and 1 sit in the top-left corner
// and zones 2 and 3 in the top-right corner, on the first title row.
TRect TmoxCustomMonthCalendar::ArrowRect(int Zone) const {
    const int s = arrowSize_, w = ClientWidth();
    switch (Zone) {
    case 0: return Rect(2, 1, 2 * s + 4, 1 + rowHeight_);
    case 1: return Rect(2 * s + 4, 1, 4 * s + 6, 1 + rowHeight_);
    case 2: return Rect(w - (4 * s + 6), 1, w - (2 * s + 4), 1 + rowHeight_);
    default: return Rect(w - (2 * s + 4), 1, w - 2, 1 + rowHeight_);
    }
}

TmoxCustomMonthCalendar::THitInfo TmoxCustomMonthCalendar::HitTest(int X, int Y) const {
    THitInfo info;
    // Before the first layout, the sizes are still zero and nothing is hit.
    if (blockWidth_ <= 0 || rowHeight_ <= 0) return info;
    const TPoint p{X, Y};
    for (int row = 0; row < rows_ && info.Kind == THit::None; ++row)
        for (int column = 0; column < columns_; ++column) {
            const TRect block = BlockRect(column, row);
            if (!PtInRect(block, p)) continue;
            info.Column = column;
            info.Row = row;
            const int margin = (blockWidth_ - daysWidth_) / 2;
            const int left = block.Left + margin;
            if (X >= left && X < left + daysWidth_) {
                const int namesTop = block.Top + rowHeight_ + 1;
                const int cellsTop = block.Top + 2 * rowHeight_ + 1;
                const int cellsBottom = block.Top + rowHeight_ + 1 + 7 * rowHeight_;
                if (Y >= namesTop && Y < namesTop + rowHeight_) {
                    info.Kind = THit::DayNames;
                } else if (Y >= cellsTop && Y < cellsBottom) {
                    // The cell comes from integer division of the offsets. A point 2.5 rows and
                    // 3.2 cells into the grid lands in row 2, column 3, which is FirstCell + 17.
                    double day = double(FirstCell(column, row)) + ((Y - cellsTop) / rowHeight_) * 7 + (X - left) / cellWidth_;
                    const TDateTime month = BlockMonth(column, row);
                    const TDateTime last = LastDayOfMonth(month);
                    // Days outside the month snap to its first or last day, except in the top-left
                    // and bottom-right blocks, the only blocks where Paint shows those days.
                    // Elsewhere a click on a blank cell picks the nearest day of the block's
                    // month.
                    if (day > last && !(column == columns_ - 1 && row == rows_ - 1)) day = last;
                    if (day < month && !(column == 0 && row == 0)) day = month;
                    if (day >= MinDate && day <= MaxDate) {
                        info.Kind = THit::Day;
                        info.Day = day;
                    }
                }
            }
            if (info.Kind == THit::None && X >= left && X < block.Right - margin && Y >= block.Top + 1 &&
                Y < block.Top + 1 + rowHeight_)
                info.Kind = THit::Title;
            // Blocks do not overlap, so the search stops at the first block that contains the
            // point.
            break;
        }
    // Arrow zones are tested only when no part of a block was hit.
    if (info.Kind != THit::None) return info;
    // Zones 0 to 3 step back a year, back a month, forward a month and forward a year.
    static constexpr int Months[4] = {-12, -1, 1, 12};
    for (int zone = 0; zone < 4; ++zone)
        if (PtInRect(ArrowRect(zone), p)) {
            info.Kind = THit::Arrow;
            info.Months = Months[zone];
            break;
        }
    return info;
}

// ---- painting ----------------------------------------------------------------------------------------

void TmoxCustomMonthCalendar::Paint() {
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    c->SetBkMode(TRANSPARENT);
    c->Brush()->SetStyle(bsSolid);
    // The whole client area is first filled with MonthColor, which is also the background of
    // unselected cells.
    c->Brush()->SetColor(colors_->MonthColor());
    c->FillRect(ClientRect());
    const TDateTime today = ::Date();
    const bool focused = Focused();
    const int margin = (blockWidth_ - daysWidth_) / 2;

    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column) {
            const TRect block = BlockRect(column, row);
            TRect title = TitleRect(column, row);
            c->Brush()->SetColor(Color());
            c->FillRect(title);
            c->DrawEdge(title, BDR_RAISEDINNER, BF_RECT);
            const TDateTime month = BlockMonth(column, row);
            c->Brush()->SetStyle(bsClear);
            c->Font()->SetColor(colors_->TitleTextColor());
            TRect titleText = TitleRect(column, row);
            c->DrawText(MonthTitle(month), titleText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

            c->Font()->SetColor(colors_->TextColor());
            for (int col = 1; col <= 7; ++col) {
                // This is the inverse of k in FirstCell, which puts weekday d in column ((d −
                // DayIndex + 6) mod 7) + 1. That way the day names line up over the cells.
                const int weekday = ((col + DayIndex(weekStart_) - 1) % 7) + 1;
                const int left = block.Left + margin + (col - 1) * cellWidth_;
                TRect cell = Rect(left, block.Top + rowHeight_ + 1, left + cellWidth_, block.Top + 2 * rowHeight_ + 1);
                c->DrawText(FormatSettings.ShortDayNames[weekday - 1], cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
            c->Brush()->SetStyle(bsSolid);
            c->Pen()->SetColor(colors_->TextColor());
            c->MoveTo(block.Left + margin, block.Top + 2 * rowHeight_ - 1);
            c->LineTo(block.Right - margin, block.Top + 2 * rowHeight_ - 1);

            const TDateTime first = FirstCell(column, row);
            const TDateTime last = LastDayOfMonth(month);
            const bool topLeft = column == 0 && row == 0;
            const bool bottomRight = column == columns_ - 1 && row == rows_ - 1;
            // 42 cells cover six full weeks, the most one month can touch.
            for (int i = 0; i < 42; ++i) {
                const TDateTime day = double(first) + i;
                if (day < MinDate || day > MaxDate) continue;
                TCalendarDrawOptions options;
                if (day < month || day > last) {
                    // Leading days are drawn only in the top-left block and trailing days only in
                    // the bottom-right block, and both are marked cdoTrailing.
                    if ((day < month && !topLeft) || (day > last && !bottomRight)) continue;
                    options |= cdoTrailing;
                }
                if (day == today) options |= cdoToday;
                if (day >= selStart_ && day <= selEnd_) {
                    options |= cdoSelected;
                    // cdoCurrent is set only inside the selection, and that invariant always holds
                    // for the date.
                    if (day == date_) options |= cdoCurrent;
                }
                // Every cell carries cdoFocused while the control has focus. GetCellParams uses it
                // to choose between the active and inactive selection colours.
                if (focused) options |= cdoFocused;
                if (weekendDays_ & mox::datectrls::DayOfIndex(DayOfWeek(day) - 1)) options |= cdoWeekend;
                const int left = block.Left + margin + (i % 7) * cellWidth_;
                const int top = block.Top + CellTop(i / 7);
                DrawCell(c, Rect(left, top, left + cellWidth_, top + rowHeight_), options, day);
            }
        }

    TRect client = ClientRect();
    c->DrawEdge(client, BDR_RAISEDINNER, BF_RECT);
    const bool todayShown = buttonToday_->Visible(), clearShown = buttonClear_->Visible();
    if (todayShown || clearShown) {
        // The separator runs along the top edge of the button band, 3 px above the buttons.
        const int y = ClientHeight() - buttonBand_ + 3 - 3;
        c->Pen()->SetColor(colors_->TextColor());
        c->MoveTo(margin, y);
        c->LineTo(ClientWidth() - margin, y);
        // Each visible button gets a line in clBtnFace along its left and top edges.
        c->Pen()->SetColor(clBtnFace);
        for (TmoxCalendarButton* button : {buttonToday_.get(), buttonClear_.get()}) {
            if (!button->Visible()) continue;
            const TSpeedButton* b = button->SpeedButton();
            c->MoveTo(b->Left() - 1, b->Top() + b->Height());
            c->LineTo(b->Left() - 1, b->Top() - 1);
            c->LineTo(b->Left() + b->Width(), b->Top() - 1);
        }
    }

    const int s = arrowSize_, y = rowHeight_ / 2, w = ClientWidth();
    c->Pen()->SetColor(colors_->TitleTextColor());
    c->Brush()->SetColor(colors_->TitleTextColor());
    // Three small triangles are drawn at each end of the first title row: pointing left at the
    // left end and mirrored at the right end.
    for (const int x : {2, s + 3, 2 * s + 5}) {
        c->Polygon({TPoint{x, y}, TPoint{x + s, y - s}, TPoint{x + s, y + s}});
        c->Polygon({TPoint{w - x, y}, TPoint{w - x - s, y - s}, TPoint{w - x - s, y + s}});
    }
}

void TmoxCustomMonthCalendar::GetCellParams(TCalendarDrawOptions& Options, TColor& FontColor, TColor& BkgndColor,
                                            TDateTime CellDate) {
    // Trailing beats weekend for the text colour, and selection overrides both. OnDrawCellParams
    // runs after these defaults are set. DrawCell reads Options after this call, so any change
    // made here also affects the today frame and the focus rectangle.
    if (Options & cdoTrailing) FontColor = colors_->TrailingTextColor();
    else if (Options & cdoWeekend) FontColor = colors_->WeekendTextColor();
    else FontColor = colors_->TextColor();
    if (Options & cdoSelected) {
        BkgndColor = Options & cdoFocused ? colors_->ActiveSelectionColor() : colors_->InactiveSelectionColor();
        FontColor = colors_->SelectedTextColor();
    } else {
        BkgndColor = colors_->MonthColor();
    }
    if (OnDrawCellParams) OnDrawCellParams(this, CellDate, Options, FontColor, BkgndColor);
}

void TmoxCustomMonthCalendar::DrawCell(TCanvas* ACanvas, const TRect& ARect, TCalendarDrawOptions Options,
                                       TDateTime CellDate) {
    // The defaults here are overwritten by GetCellParams before any use.
    TColor fontColor = clWindowText, bkgndColor = clWindow;
    GetCellParams(Options, fontColor, bkgndColor, CellDate);
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(bkgndColor);
    ACanvas->FillRect(ARect);
    ACanvas->Font()->SetColor(fontColor);
    ACanvas->Brush()->SetStyle(bsClear);
    TRect text = ARect;
    // The day number is drawn right-aligned, 1 px inside the cell.
    InflateRect(text, -1, -1);
    ACanvas->DrawText(QString::number(int(ExtractDay(CellDate))), text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    ACanvas->Brush()->SetStyle(bsSolid);
    if (Options & cdoToday) {
        ACanvas->Brush()->SetColor(colors_->TodayColor());
        // FrameRect draws the today frame with the brush, which is why the brush colour is set to
        // TodayColor first.
        ACanvas->FrameRect(ARect);
    }
    // Only the current date's cell gets a focus rectangle, and only while the control is focused.
    // OnDrawCell runs last and can paint over all of it.
    if ((Options & cdoFocused) && (Options & cdoCurrent)) ACanvas->DrawFocusRect(ARect);
    if (OnDrawCell) OnDrawCell(this, ACanvas, ARect, CellDate, Options);
}

// ---- keys, mouse and wheel ---------------------------------------------------------------------------

void TmoxCustomMonthCalendar::MoveDate(TDateTime NewDate, TShiftState Shift) {
    // Shift extends the selection, but only when MultiSelect is on.
    SetDateSel(Shift & ssShift, NewDate);
}

void TmoxCustomMonthCalendar::KeyDown(Word& Key, TShiftState Shift) {
    QPointer<TmoxCustomMonthCalendar> self(this);
    // The base handler runs OnKeyDown, which may destroy the control or change Key.
    TCustomControl::KeyDown(Key, Shift);
    if (!self) return;
    // With Ctrl, Page Up and Page Down move a year instead of a month; the arrow keys ignore Ctrl.
    const int yearOrMonth = Shift & ssCtrl ? 12 : 1;
    double next = date_;
    switch (Key) {
    case VK_LEFT: next -= 1; break;
    case VK_RIGHT: next += 1; break;
    case VK_UP: next -= 7; break;
    case VK_DOWN: next += 7; break;
    case VK_PRIOR: next = AddMonths(date_, -yearOrMonth); break;
    case VK_NEXT: next = AddMonths(date_, yearOrMonth); break;
    default: return;
    }
    // The key counts as handled even in ReadOnly mode, where it only beeps.
    Key = 0;
    if (readOnly_) {
        MessageBeep(MB_BEEP_DEFAULT);
        return;
    }
    // Day steps are not clamped here; SetDateSel clamps them. A step down from MaxDate gives
    // MaxDate + 7, which clamps back to MaxDate and raises nothing.
    MoveDate(next, Shift);
}

bool TmoxCustomMonthCalendar::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    TCustomControl::DoMouseWheelDown(Shift, MousePos);
    // The wheel is reported as handled even in ReadOnly mode, so it never passes on to a parent.
    if (!readOnly_) MoveDate(AddMonths(date_, Shift & ssCtrl ? 12 : 1), Shift);
    return true;
}

bool TmoxCustomMonthCalendar::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    TCustomControl::DoMouseWheelUp(Shift, MousePos);
    if (!readOnly_) MoveDate(AddMonths(date_, Shift & ssCtrl ? -12 : -1), Shift);
    return true;
}

void TmoxCustomMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    QPointer<TmoxCustomMonthCalendar> self(this);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (!self || Button != mbLeft) return;
    // SetFocus may run focus handlers, which is why the QPointer is checked again afterwards.
    if (TabStop() && CanFocus() && !Focused()) SetFocus();
    // ReadOnly returns before leftDown_ is set, so dragging and auto-repeat never start.
    if (!self || readOnly_) return;
    leftDown_ = true;
    mousePos_ = {X, Y};
    const THitInfo hit = HitTest(X, Y);
    switch (hit.Kind) {
    case THit::Day:
        SetDateSel(Shift & ssShift, hit.Day);
        break;
    case THit::DayNames:
        // Clicking the day names selects the whole month and puts the date on its first day.
        // SelectionChange fires even when that month was already selected.
        if (multiSelect_) {
            const TDateTime month = BlockMonth(hit.Column, hit.Row);
            selStart_ = month;
            selEnd_ = LastDayOfMonth(month);
            Invalidate();
            SetDateOnly(month);
            if (self) SelectionChange();
        }
        break;
    case THit::Title:
        OpenMonthPopup(hit.Column, hit.Row);
        break;
    case THit::Arrow:
        // One step happens at once; the timer repeats it while the button stays down.
        ScrollMonths(hit.Months);
        if (self) StartRepeat();
        break;
    case THit::None:
        break;
    }
}

void TmoxCustomMonthCalendar::MouseMove(TShiftState Shift, int X, int Y) {
    QPointer<TmoxCustomMonthCalendar> self(this);
    TCustomControl::MouseMove(Shift, X, Y);
    if (!self) return;
    mousePos_ = {X, Y};
    // The month list gets the mouse while the button that opened it is held.
    if (monthPopup_ && ControlWidget()) {
        monthPopup_->TrackMouse(ClientToScreen({X, Y}));
        return;
    }
    // Drag selection needs the left button held and the mouse captured. It is off while the arrows
    // auto-repeat.
    if (!leftDown_ || !MouseCapture() || readOnly_ || repeatTimer_) return;
    const THitInfo hit = HitTest(X, Y);
    if (hit.Kind == THit::Day) SetDateSel(Shift & ssShift, hit.Day);
}

void TmoxCustomMonthCalendar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    QPointer<TmoxCustomMonthCalendar> self(this);
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (!self) return;
    if (Button == mbLeft) {
        // Releasing the left button always ends auto-repeat, wherever the mouse is.
        leftDown_ = false;
        StopRepeat();
    }
    // The popup receives the release point in screen coordinates.
    if (monthPopup_) monthPopup_->Release(ClientToScreen({X, Y}));
}

// ---- auto-repeat of the arrows -----------------------------------------------------------------------

void TmoxCustomMonthCalendar::StartRepeat() {
    StopRepeat();
    // The timer is owned by the control. Its first tick waits RepeatDelay, and RepeatTick then
    // switches it to RepeatInterval.
    repeatTimer_ = new TTimer(this);
    repeatTimer_->SetInterval(RepeatDelay);
    repeatTimer_->OnTimer = [this](TObject*) { RepeatTick(); };
    repeatTimer_->SetEnabled(true);
}

void TmoxCustomMonthCalendar::RepeatTick() {
    // mousePos_ is the last point seen by MouseDown or MouseMove. Sliding onto another arrow zone
    // changes the step, and sliding off every zone stops the repeat.
    const THitInfo hit = HitTest(mousePos_.X, mousePos_.Y);
    if (!leftDown_ || hit.Kind != THit::Arrow) {
        StopRepeat();
        return;
    }
    QPointer<TmoxCustomMonthCalendar> self(this);
    ScrollMonths(hit.Months);
    // A handler raised by ScrollMonths may have stopped the repeat, so the interval is set only if
    // the timer is still there.
    if (self && repeatTimer_) repeatTimer_->SetInterval(RepeatInterval);
}

void TmoxCustomMonthCalendar::StopRepeat() {
    if (!repeatTimer_) return;
    TTimer* timer = repeatTimer_.data();
    // Clearing the pointer first makes a nested StopRepeat return at once, and lets MouseMove
    // resume drag selection.
    repeatTimer_ = nullptr;
    timer->SetEnabled(false);
    // It may be raising its own tick now.
    timer->deleteLater();
}

// Returns 0 while no auto-repeat is running.
int TmoxCustomMonthCalendar::RepeatTimerInterval() const { return repeatTimer_ ? int(repeatTimer_->Interval()) : 0; }

// ---- the month list ----------------------------------------------------------------------------------

void TmoxCustomMonthCalendar::OpenMonthPopup(int Column, int Row) {
    // Only one month list exists at a time; the previous one is closed first.
    CloseMonthPopup();
    const TRect title = TitleRect(Column, Row);
    auto* popup = new TMonthPopupWindow(this);
    monthPopup_ = popup;
    // The list gets the block's month and the top-left corner of its title in screen coordinates.
    popup->Open(BlockMonth(Column, Row), ClientToScreen({title.Left, title.Top}));
}

TMonthPopupWindow* TmoxCustomMonthCalendar::MonthPopup() const { return monthPopup_.data(); }

void TmoxCustomMonthCalendar::CloseMonthPopup() {
    // The pointer is dropped after Close, so MouseMove and MouseUp stop forwarding to this popup.
    if (monthPopup_) monthPopup_->Close();
    monthPopup_ = nullptr;
}
