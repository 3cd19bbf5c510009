// The date-time edit. The text and the value meet in two places only: TryTextToValue (the reader)
// and TextOf (the writer). Reading DateTime uses the reader quietly, so that an OnChange handler
// may read the value while the user is still typing without the text being rewritten under the
// caret; the text is brought into its normal form when the edit is left or drops down.
//
// Texts are read with ASCII digits only. A text that is not empty but yields no digits is no empty
// value but a bad one, so that garbage never clears the date. A typed two-digit year ("03", also
// "00") is completed by the two-digit-year window even with FourYearDigits: the picture takes years
// of two or four digits.
#include "lib/datectrls/DateTimeEdit.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <cmath>

#include "lib/datectrls/MonthMath_p.h"
#include "lib/moxConsts.h"
#include "lib/moxMask.h"
#include "lib/moxSysUtils.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

namespace {
// The parts a text gives: three date numbers in the locale's order and up to three time numbers.
struct TTextNumbers {
    // Each part stays 0 when the display value does not read it. A time-only text therefore leaves
    // Year, Month and Day at 0, and the date counts as invalid. The long long type holds capped
    // reads without overflow.
    long long Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    // The year's digits, so that "00" is a year and no digits is none.
    int YearDigits = 0;
};

// This cap lies above any value a part accepts (years stop at 9999). A long digit run therefore
// stays invalid instead of overflowing. For example, "12345678" grows to 1234567, stops growing,
// and is returned as 1000000.
constexpr long long TooLarge = 1000000;

// The longest run of ASCII digits from Pos (empty gives 0, a long run a number no part accepts),
// then one character skipped.
long long ReadNumber(const String& Text, int& Pos, int* Digits = nullptr) {
    // Pos always moves past the run and one more character, the separator. After the text ends,
    // later reads see no digits and give 0 with a count of 0.
    long long value = 0;
    int count = 0;
    while (Pos < Text.size() && Text[Pos] >= u'0' && Text[Pos] <= u'9') {
        // Multiplying only while the value is under the cap keeps it below ten times the cap,
        // whatever the run's length.
        if (value < TooLarge) value = value * 10 + (Text[Pos].unicode() - u'0');
        ++Pos;
        ++count;
    }
    // The count includes digits read after the cap, so "0003" reports 4 digits and stays a
    // four-digit year.
    if (Digits) *Digits = count;
    // The character is skipped even when no digit was read, so an empty part still consumes its
    // separator. For "01.02.2003", the reads end at 3, 6 and 11.
    ++Pos;
    return std::min(value, TooLarge);
}

// No lower bounds are checked, because ReadNumber never returns a negative number.
bool ValidTime(const TTextNumbers& N) { return N.Hour <= 23 && N.Minute <= 59 && N.Second <= 59; }

// Pads to width 2 with '0' but never cuts, so 123 stays "123".
String TwoDigits(int Value) { return QStringLiteral("%1").arg(Value, 2, 10, QChar(u'0')); }

// Only ASCII digits, the separators and blanks: anything else (letters, other scripts' digits) is
// a bad text, never a number of zeros.
bool IsDateTimeText(const String& Text) {
    // An empty text passes, so that it can read as the empty value.
    for (const QChar c : Text)
        if (!(c >= u'0' && c <= u'9') && c != FormatSettings.DateSeparator && c != FormatSettings.TimeSeparator && c != u' ')
            return false;
    return true;
}

// A text of nothing but separators and blanks: the empty value.
bool IsBlankText(const String& Text) {
    // An empty text also counts as blank.
    for (const QChar c : Text)
        if (c != FormatSettings.DateSeparator && c != FormatSettings.TimeSeparator && c != u' ') return false;
    return true;
}
} // namespace

// ---- the popup calendar ------------------------------------------------------------------------------

TmoxPopupCalendar::TmoxPopupCalendar(TComponent* AOwner) : TmoxCustomMonthCalendar(AOwner) {
    SetControlStyle(ControlStyle() | csReplicatable);
    SetTabStop(false);
}

TmoxMonthCalendarPopupWindow* TmoxPopupCalendar::PopupWindow() const {
    // Null when the owner is not a popup window, and then CloseDropDown does nothing.
    return qobject_cast<TmoxMonthCalendarPopupWindow*>(Owner());
}

void TmoxPopupCalendar::CloseDropDown(bool Accept) {
    if (TmoxMonthCalendarPopupWindow* popup = PopupWindow()) popup->CloseUp(Accept);
}

void TmoxPopupCalendar::GetCellParams(TCalendarDrawOptions& Options, TColor& FontColor, TColor& BkgndColor,
                                      TDateTime CellDate) {
    // Added before the base call, so every cell is drawn as if the calendar had focus, although
    // the popup calendar is kept out of the tab order.
    Options |= cdoFocused;
    TmoxCustomMonthCalendar::GetCellParams(Options, FontColor, BkgndColor, CellDate);
}

void TmoxPopupCalendar::ClearClick() {
    // The base click reaches the edit's handlers through the events wired in CreatePopup. If they
    // destroy the calendar, the pointer becomes null and nothing more is touched.
    QPointer<TmoxPopupCalendar> self(this);
    TmoxCustomMonthCalendar::ClearClick();
    if (self) CloseDropDown(true);
}

void TmoxPopupCalendar::TodayClick() {
    QPointer<TmoxPopupCalendar> self(this);
    TmoxCustomMonthCalendar::TodayClick();
    if (self) CloseDropDown(true);
}

void TmoxPopupCalendar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    QPointer<TmoxPopupCalendar> self(this);
    // Sampled before the base handles the release. A release made while the month list was open
    // does not also close the drop-down.
    const bool listOpen = MonthPopup() != nullptr;
    TmoxCustomMonthCalendar::MouseUp(Button, Shift, X, Y);
    if (!self || Button != mbLeft || listOpen || ReadOnly()) return;
    const THitInfo hit = HitTest(X, Y);
    if (hit.Kind != THit::Day) return;
    // Closes, accepting, only when the released day lies in the same month as the calendar's date
    // after the base has handled the release.
    if (mox::datectrls::MonthIndex(hit.Day) == mox::datectrls::MonthIndex(Date())) CloseDropDown(true);
}

void TmoxPopupCalendar::WndProc(TMessage& Message) {
    if (Message.Msg == CM_CANCELMODE) {
        auto* sender = reinterpret_cast<TControl*>(Message.LParam);
        TmoxMonthCalendarPopupWindow* popup = PopupWindow();
        TmoxCustomComboEdit* edit = popup ? popup->ComboEdit() : nullptr;
        // Cancel-mode from the calendar, its popup window, the edit's drop button, or the Today
        // and Clear buttons keeps the drop-down open. The drop button opens and closes the
        // drop-down itself.
        const bool ours = sender == this || sender == Parent() || (edit && sender == edit->ButtonFirst()->SpeedButton()) ||
                          sender == ButtonToday()->SpeedButton() || sender == ButtonClear()->SpeedButton();
        if (!ours) {
            QPointer<TmoxPopupCalendar> self(this);
            // Any other sender closes without accepting, before the calendar processes the
            // message.
            CloseDropDown(false);
            if (!self) return;
        }
    }
    TmoxCustomMonthCalendar::WndProc(Message);
}

// ---- the popup window --------------------------------------------------------------------------------

TmoxMonthCalendarPopupWindow::TmoxMonthCalendarPopupWindow(TComponent* AOwner) : TmoxCustomPopupWindow(AOwner) {
    // Owned by the popup window, which is how PopupWindow finds it again through Owner().
    calendar_ = new TmoxPopupCalendar(this);
    calendar_->SetParentColor(false);
    calendar_->SetColor(clBtnFace);
    calendar_->SetParent(this);
    calendar_->SetAlign(alClient);
    // Sizes the window before it has a handle; CreateWnd fits it again once the calendar has one.
    FitCalendar();
}

void TmoxMonthCalendarPopupWindow::FitCalendar() {
    // SetBounds comes back here through CanResize and WMSize. The flag stops that recursion and
    // makes CanResize pass the size through unchanged.
    if (fitting_) return;
    QScopedValueRollback<bool> guard(fitting_, true);
    // When Options are set, the bar adds BarHeight plus one pixel.
    const int bar = Options() ? BarHeight() + 1 : 0;
    SetBounds(Left(), Top(), calendar_->Width() + 2, calendar_->Height() + 2 + bar);
}

void TmoxMonthCalendarPopupWindow::CreateWnd() {
    TmoxCustomPopupWindow::CreateWnd();
    calendar_->HandleNeeded();
    FitCalendar();
}

bool TmoxMonthCalendarPopupWindow::CanResize(int& NewWidth, int& NewHeight) {
    if (!TmoxCustomPopupWindow::CanResize(NewWidth, NewHeight)) return false;
    // While fitting, or before the calendar has block sizes, the proposed size passes through
    // unchanged.
    if (fitting_ || calendar_->BlockWidth() <= 0 || calendar_->BlockHeight() <= 0) return true;
    // Whole months: the nearest number of columns and rows.
    const int bar = Options() ? BarHeight() + 1 : 0;
    // Rounds to the nearest whole block. With BlockWidth 150, a width of 380 gives 2.53, so 3
    // columns and a width of 452. At least one column and one row always remain.
    const int columns = std::max(1, int(std::lround(double(NewWidth) / calendar_->BlockWidth())));
    const int rows = std::max(1, int(std::lround(double(NewHeight) / calendar_->BlockHeight())));
    NewWidth = columns * calendar_->BlockWidth() + 2;
    NewHeight = rows * calendar_->BlockHeight() + calendar_->ButtonBand() + 2 + bar;
    return true;
}

void TmoxMonthCalendarPopupWindow::WMSize(TMessage& Message) {
    TmoxCustomPopupWindow::WMSize(Message);
    // Lays the client-aligned calendar out in the new size first, so FitCalendar reads the
    // calendar's resulting size.
    Realign();
    // The calendar may have made itself smaller than the window: the window follows.
    FitCalendar();
}

void TmoxMonthCalendarPopupWindow::WndProc(TMessage& Message) {
    if (Message.Msg == CM_MOXFLATCHANGED) {
        // The calendar's flat look follows the edit's.
        if (TmoxCustomComboEdit* edit = ComboEdit()) calendar_->SetFlat(edit->Flat());
    }
    // The keys the edit passes while dropped down move the calendar's date; Enter and Esc close.
    if (Message.Msg == WM_KEYDOWN && Message.WParam != VK_RETURN && Message.WParam != VK_ESCAPE) {
        // Key-down messages are handed straight to the calendar and consumed here, so the popup's
        // own handler sees only Enter, Esc and other messages.
        static_cast<TControl*>(calendar_)->WndProc(Message);
        return;
    }
    TmoxCustomPopupWindow::WndProc(Message);
}

// ---- the edit ----------------------------------------------------------------------------------------

TmoxCustomDateTimeEdit::TmoxCustomDateTimeEdit(TComponent* AOwner) : TmoxCustomComboEdit(AOwner) {
    // Popup() is asked for first, because SetDateTime below reaches the calendar through
    // PopupCalendar().
    Popup();
    fourYearDigits_ = true;
    displayValue_ = dtvDate;
    ButtonFirst()->SetKind(gkCalendar);
    // dateTime_ starts at 0, so Now() always differs, is stored and written as text. UpdatePicture
    // then sets the mask and rewrites the text.
    SetDateTime(Now());
    UpdatePicture();
}

TmoxCustomDateTimeEdit::~TmoxCustomDateTimeEdit() = default;

TmoxCustomPopupWindow* TmoxCustomDateTimeEdit::CreatePopup() {
    auto* popup = new TmoxMonthCalendarPopupWindow(this);
    TmoxPopupCalendar* calendar = popup->Calendar();
    calendar->OnChange = [](TObject*) {};
    // Each calendar event goes to a virtual of the edit, which raises the edit's own event with
    // the edit as sender.
    calendar->OnSelectionChange = [this](TObject*) { SelectionChange(); };
    calendar->OnDrawCell = [this](TObject*, TCanvas* Canvas, const TRect& Rect, TDateTime CellDate,
                                  TCalendarDrawOptions Options) { DrawCell(Canvas, Rect, CellDate, Options); };
    calendar->OnDrawCellParams = [this](TObject*, TDateTime CellDate, TCalendarDrawOptions& Options, TColor& FontColor,
                                        TColor& BkgndColor) { GetCellParams(CellDate, Options, FontColor, BkgndColor); };
    calendar->OnClearClick = [this](TObject*) { ClearClick(); };
    calendar->OnTodayClick = [this](TObject*) { TodayClick(); };
    return popup;
}

TmoxPopupCalendar* TmoxCustomDateTimeEdit::PopupCalendar() const {
    // Popup() is not const.
    auto* self = const_cast<TmoxCustomDateTimeEdit*>(this);
    // The static_cast relies on CreatePopup always making a month calendar popup window.
    return static_cast<TmoxMonthCalendarPopupWindow*>(self->Popup())->Calendar();
}

// ---- the value ---------------------------------------------------------------------------------------

TDateTime TmoxCustomDateTimeEdit::DateTime() const {
    // The text the value itself shows stands for the whole value (seconds, a hidden part).
    if (Text() == TextOf(dateTime_)) return dateTime_;
    // Uses the quiet reader rather than ParseText. A bad text gives the stored value, with no
    // beep, exception or rewrite, and the stored value supplies the parts the display value does
    // not edit.
    TDateTime value = dateTime_;
    if (!TryTextToValue(Text(), dateTime_, value)) return dateTime_;
    return value;
}

void TmoxCustomDateTimeEdit::SetDateTime(TDateTime Value) {
    // NaN and infinities are ignored.
    if (!std::isfinite(double(Value))) return;
    // Within the years 1 to 9999, as the calendar.
    Value = std::clamp(double(Value), double(TmoxCustomMonthCalendar::MinDate) - 0.99999999,
                       double(TmoxCustomMonthCalendar::MaxDate) + 0.99999999);
    // An unchanged value rewrites nothing and fires no Change. ParseText relies on the text being
    // rewritten elsewhere in that case.
    if (Value == dateTime_) return;
    dateTime_ = Value;
    // The calendar gets whole days only.
    PopupCalendar()->SetDate(std::trunc(double(Value)));
    // UpdateText suppresses Change while it writes, so OnChange fires exactly once, here.
    UpdateText();
    Change();
}

TDateTime TmoxCustomDateTimeEdit::DatePart() {
    // May throw EConvertError through InvalidInput before anything is returned.
    ParseText();
    return std::trunc(double(dateTime_));
}

TDateTime TmoxCustomDateTimeEdit::TimePart() {
    ParseText();
    // For dates before 1899 the time is the absolute distance, so -1.25 gives 0.25.
    return std::fabs(double(dateTime_) - std::trunc(double(dateTime_)));
}

void TmoxCustomDateTimeEdit::SetDatePart(TDateTime Value) {
    if (!std::isfinite(double(Value))) return;
    // No date is the empty value, not a time of day on 30 December 1899.
    if (std::trunc(double(Value)) == 0) SetDateTime(0);
    else SetDateTime(ComposeDateTime(Value, dateTime_));
}

void TmoxCustomDateTimeEdit::SetTimePart(TDateTime Value) {
    if (!std::isfinite(double(Value))) return;
    SetDateTime(ComposeDateTime(dateTime_, Value));
}

// Empty whenever the shown part is 0. For example, a time-only edit at midnight (45000.0) reads as
// empty.
bool TmoxCustomDateTimeEdit::IsEmpty() const { return TextOf(DateTime()).isEmpty(); }

String TmoxCustomDateTimeEdit::TextOf(TDateTime Value) const {
    const double days = std::trunc(double(Value));
    const double fraction = std::fabs(double(Value) - days);
    const bool hasDate = displayValue_ != dtvTime, hasTime = displayValue_ != dtvDate;
    // Only the edited part decides emptiness. A date-only edit holding 0.5 shows nothing, while
    // 45000.75 shows its date.
    const double shown = displayValue_ == dtvDate ? days : displayValue_ == dtvTime ? fraction : double(Value);
    if (shown == 0) return String();
    String text;
    if (hasDate) {
        Word y = 0, m = 0, d = 0;
        DecodeDate(Value, y, m, d);
        // Two digits keep the year modulo 100, so 2003 becomes "03"; four digits pad, so 987
        // becomes "0987".
        const String year = fourYearDigits_ ? QStringLiteral("%1").arg(y, 4, 10, QChar(u'0')) : TwoDigits(y % 100);
        const QChar sep = FormatSettings.DateSeparator;
        // Order 0 is month-day-year and 2 is year-month-day; any other order is day-month-year.
        switch (DateOrderOf(FormatSettings.ShortDateFormat)) {
        case 0: text = TwoDigits(m) + sep + TwoDigits(d) + sep + year; break;
        case 2: text = year + sep + TwoDigits(m) + sep + TwoDigits(d); break;
        default: text = TwoDigits(d) + sep + TwoDigits(m) + sep + year; break;
        }
    }
    if (hasTime) {
        Word h = 0, mi = 0, s = 0, ms = 0;
        DecodeTime(Value, h, mi, s, ms);
        const QChar sep = FormatSettings.TimeSeparator;
        String time = TwoDigits(h) + sep + TwoDigits(mi);
        // Without Seconds the seconds are not written. DateTime and ParseText compare against this
        // text, so hidden seconds survive an unedited text.
        if (seconds_) time += sep + TwoDigits(s);
        text = hasDate ? text + u' ' + time : time;
    }
    return text;
}

bool TmoxCustomDateTimeEdit::TryTextToValue(const String& Text, TDateTime Current, TDateTime& Value) const {
    // Any character other than ASCII digits, the two separators and blanks rejects the text before
    // any number is read.
    if (!IsDateTimeText(Text)) return false;
    TTextNumbers n;
    int pos = 0;
    if (displayValue_ != dtvTime) {
        long long a = 0, b = 0, c = 0;
        int digits[3] = {0, 0, 0};
        // The three numbers are read in text order; the locale's order assigns them below.
        a = ReadNumber(Text, pos, &digits[0]);
        b = ReadNumber(Text, pos, &digits[1]);
        c = ReadNumber(Text, pos, &digits[2]);
        switch (DateOrderOf(FormatSettings.ShortDateFormat)) {
        case 0: n.Month = a; n.Day = b; n.Year = c; n.YearDigits = digits[2]; break;
        case 2: n.Year = a; n.Month = b; n.Day = c; n.YearDigits = digits[0]; break;
        default: n.Day = a; n.Month = b; n.Year = c; n.YearDigits = digits[2]; break;
        }
        // Only one- or two-digit years go through the window: "03" and "00" expand, "0099" stays
        // 99, and a missing year stays 0 and fails.
        if (n.YearDigits > 0 && n.YearDigits <= 2) n.Year = ExpandYear(int(n.Year));
    }
    if (displayValue_ != dtvDate) {
        // Reading continues after the blank that the year's read skipped. "01.02.2003 10:20" gives
        // hour 10 and minute 20.
        n.Hour = ReadNumber(Text, pos);
        n.Minute = ReadNumber(Text, pos);
        // Without Seconds, a typed third time number is ignored.
        n.Second = seconds_ ? ReadNumber(Text, pos) : 0;
    }
    // DaysPerMonth rejects, for example, 31 April and 29 February in a non-leap year.
    const bool dateValid = n.Year >= 1 && n.Year <= 9999 && n.Month >= 1 && n.Month <= 12 && n.Day >= 1 &&
                           n.Day <= DaysPerMonth(int(n.Year), int(n.Month));
    const bool blank = IsBlankText(Text);
    TDateTime date = 0, time = 0;
    // Only validated parts are encoded.
    if (dateValid) date = EncodeDate(Word(n.Year), Word(n.Month), Word(n.Day));
    if (ValidTime(n)) time = EncodeTime(Word(n.Hour), Word(n.Minute), Word(n.Second), 0);
    switch (displayValue_) {
    case dtvDateTime:
        // Missing time numbers read as 0, so "01.02.2003" with no time reads as midnight.
        if (dateValid && ValidTime(n)) Value = ComposeDateTime(date, time);
        else if (blank) Value = 0;
        else return false;
        return true;
    case dtvDate:
        // The date replaces the day and keeps Current's time of day.
        if (dateValid) Value = ComposeDateTime(date, Current);
        else if (blank) Value = 0;
        else return false;
        return true;
    case dtvTime:
        // A blank text reads as 0:00 on Current's date; this is how a time-only edit empties its
        // time of day.
        if (!ValidTime(n)) return false;
        Value = ComposeDateTime(Current, time);
        return true;
    }
    // Any display value outside the three cases reads as a bad text.
    return false;
}

void TmoxCustomDateTimeEdit::ParseText() {
    // A text already in normal form is left alone, which keeps hidden seconds.
    if (Text() == TextOf(dateTime_)) return;
    TDateTime value = dateTime_;
    if (!TryTextToValue(Text(), dateTime_, value)) {
        // InvalidInput throws, so SetDateTime is skipped; the return matters only for an override
        // that returns normally.
        InvalidInput();
        return;
    }
    SetDateTime(value);
}

void TmoxCustomDateTimeEdit::UpdateText() {
    // While the flag is set, Change() drops OnChange; the rollback restores it even if SetText
    // throws.
    QScopedValueRollback<bool> updating(updatingText_, true);
    // The modified state is restored, so writing the normal form never marks the edit modified.
    const bool modified = Modified();
    SetText(TextOf(dateTime_));
    SetModified(modified);
}

void TmoxCustomDateTimeEdit::UpdatePicture() {
    String date = DatePicture(fourYearDigits_);
    // Two-digit years are typed also where four are shown.
    if (fourYearDigits_) date.replace(QStringLiteral("####"), QStringLiteral("##[##]"));
    String p;
    switch (displayValue_) {
    case dtvDate: p = date; break;
    case dtvTime: p = TimePicture(seconds_); break;
    // The time follows the date after a blank and, being bracketed, may be left out.
    case dtvDateTime: p = QStringLiteral("%1[ %2]").arg(date, TimePicture(seconds_)); break;
    }
    Picture()->SetPictureMask(QStringLiteral("{,%1}").arg(p));
    // The text is rewritten for the new digits, seconds or display value.
    UpdateText();
}

void TmoxCustomDateTimeEdit::InvalidInput() {
    MessageBeep(MB_BEEP_DEFAULT);
    // The message's %s becomes the current text.
    throw EConvertError(QString(SInvalidDateTime).replace(QStringLiteral("%s"), Text()));
}

void TmoxCustomDateTimeEdit::Change() {
    if (!updatingText_) TmoxCustomComboEdit::Change();
}

// ---- properties --------------------------------------------------------------------------------------

void TmoxCustomDateTimeEdit::SetDisplayValue(TDateTimeValueType Value) {
    if (displayValue_ == Value) return;
    displayValue_ = Value;
    // A time-only edit has no calendar button; the other display values show it again.
    if (Value == dtvTime) {
        ButtonFirst()->SetVisible(false);
        ButtonFirst()->SetKind(gkCustom);
    } else {
        ButtonFirst()->SetKind(gkCalendar);
        ButtonFirst()->SetVisible(true);
    }
    UpdatePicture();
}

void TmoxCustomDateTimeEdit::SetFourYearDigits(bool Value) {
    if (fourYearDigits_ == Value) return;
    fourYearDigits_ = Value;
    UpdatePicture();
}

void TmoxCustomDateTimeEdit::SetSeconds(bool Value) {
    if (seconds_ == Value) return;
    seconds_ = Value;
    UpdatePicture();
}

bool TmoxCustomDateTimeEdit::Today() const { return PopupCalendar()->Today(); }
void TmoxCustomDateTimeEdit::SetToday(bool Value) {
    PopupCalendar()->SetToday(Value);
    // Turning Today on also sets the value to now; turning it off keeps the value.
    if (Value) SetDateTime(Now());
}
TCalendarDays TmoxCustomDateTimeEdit::WeekendDays() const { return PopupCalendar()->WeekendDays(); }
void TmoxCustomDateTimeEdit::SetWeekendDays(TCalendarDays Value) { PopupCalendar()->SetWeekendDays(Value); }
TCalendarDay TmoxCustomDateTimeEdit::WeekStart() const { return PopupCalendar()->WeekStart(); }
void TmoxCustomDateTimeEdit::SetWeekStart(TCalendarDay Value) { PopupCalendar()->SetWeekStart(Value); }
TColor TmoxCustomDateTimeEdit::CalendarColor() const { return PopupCalendar()->Color(); }
void TmoxCustomDateTimeEdit::SetCalendarColor(TColor Value) { PopupCalendar()->SetColor(Value); }
TCalendarColors* TmoxCustomDateTimeEdit::CalendarColors() const { return PopupCalendar()->CalendarColors(); }
void TmoxCustomDateTimeEdit::SetCalendarColors(TCalendarColors* Value) { PopupCalendar()->SetCalendarColors(Value); }
TmoxCalendarButton* TmoxCustomDateTimeEdit::ButtonClear() const { return PopupCalendar()->ButtonClear(); }
void TmoxCustomDateTimeEdit::SetButtonClear(TmoxCalendarButton* Value) { PopupCalendar()->SetButtonClear(Value); }
TmoxCalendarButton* TmoxCustomDateTimeEdit::ButtonToday() const { return PopupCalendar()->ButtonToday(); }
void TmoxCustomDateTimeEdit::SetButtonToday(TmoxCalendarButton* Value) { PopupCalendar()->SetButtonToday(Value); }

// ---- calendar events ---------------------------------------------------------------------------------

void TmoxCustomDateTimeEdit::GetCellParams(TDateTime CellDate, TCalendarDrawOptions& Options, TColor& FontColor,
                                           TColor& BkgndColor) {
    if (OnDrawCellParams) OnDrawCellParams(this, CellDate, Options, FontColor, BkgndColor);
}
void TmoxCustomDateTimeEdit::DrawCell(TCanvas* ACanvas, const TRect& ARect, TDateTime CellDate,
                                      TCalendarDrawOptions Options) {
    if (OnDrawCell) OnDrawCell(this, ACanvas, ARect, CellDate, Options);
}
void TmoxCustomDateTimeEdit::SelectionChange() {
    if (OnSelectionChange) OnSelectionChange(this);
}
void TmoxCustomDateTimeEdit::ClearClick() {
    if (OnClearClick) OnClearClick(this);
}
void TmoxCustomDateTimeEdit::TodayClick() {
    if (OnTodayClick) OnTodayClick(this);
}

// ---- drop-down, leaving, wheel -----------------------------------------------------------------------

void TmoxCustomDateTimeEdit::DoDropDown() {
    // A bad text throws here, before the drop-down opens.
    ParseText();
    // An empty date opens at today.
    const double days = std::trunc(double(dateTime_));
    // ::Date() is today's date, so an empty value opens the calendar at today.
    PopupCalendar()->SetDate(days == 0 ? double(::Date()) : days);
    TmoxCustomComboEdit::DoDropDown();
}

void TmoxCustomDateTimeEdit::DoCloseUp(bool& Accept) {
    TmoxPopupCalendar* calendar = PopupCalendar();
    calendar->CloseMonthPopup();
    // The calendar's day with the edit's current time of day.
    TDateTime v = ComposeDateTime(calendar->Date(), dateTime_);
    QPointer<TmoxCustomDateTimeEdit> self(this);
    // The handler may change the offered value or refuse it, and may destroy the edit, which is
    // checked before going on.
    if (OnAcceptDate) OnAcceptDate(this, v, Accept);
    if (!self) return;
    TmoxCustomComboEdit::DoCloseUp(Accept);
    // A value whose whole days are 0 makes SetDatePart store the empty value.
    if (self && Accept) SetDatePart(v);
}

void TmoxCustomDateTimeEdit::CMExit(TMessage& Message) {
    TmoxCustomComboEdit::CMExit(Message);
    // At design time the text is left as typed.
    if (ComponentState() & csDesigning) return;
    try {
        ParseText();
        // Always written, because ParseText rewrites nothing when the text reads as the unchanged
        // value; "1.2.3" becomes the normal form here.
        UpdateText();
    } catch (...) {
        // On a bad text, selects it, takes focus back if possible and rethrows; the caret is moved
        // only on success.
        SelectAll();
        if (CanFocus()) SetFocus();
        throw;
    }
    SetCaret(0);
}

void TmoxCustomDateTimeEdit::WheelMonths(int Months) {
    // Only date-only edits that are not read-only scroll by months.
    if (ReadOnly() || displayValue_ != dtvDate) return;
    // The quiet read uses the last good value for a bad text, and an empty date does not scroll.
    const TDateTime value = DateTime();
    if (std::trunc(double(value)) == 0) return;
    // SetDatePart keeps the edit's time of day.
    SetDatePart(mox::datectrls::AddMonths(value, Months));
}

bool TmoxCustomDateTimeEdit::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    TmoxCustomComboEdit::DoMouseWheelDown(Shift, MousePos);
    // Down adds a month, or a year with Ctrl; the wheel is reported handled whatever the base
    // returned.
    WheelMonths(Shift & ssCtrl ? 12 : 1);
    return true;
}

bool TmoxCustomDateTimeEdit::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    TmoxCustomComboEdit::DoMouseWheelUp(Shift, MousePos);
    // Up goes back a month, or a year with Ctrl.
    WheelMonths(Shift & ssCtrl ? -12 : -1);
    return true;
}
