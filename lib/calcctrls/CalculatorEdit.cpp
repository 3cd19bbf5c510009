// The calculator edit. Its text is a number of the locale while it has the focus and the value
// through the display format without it; Value is read back from the text on demand. Every own
// rewrite of the text runs with the formatting flag set, which keeps OnChange and the regrouping
// out of it. While the calculator is down it holds the edit as its associate and hands every display
// change to SetValueText, so the edit follows the calculator live.
#include "lib/calcctrls/CalculatorEdit.h"

#include <QScopedValueRollback>
#include <cmath>

#include "lib/calcctrls/CalcCtrlsConsts.h"
#include "lib/calcctrls/CalcNumbers_p.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"
#include "vcl/windows/VirtualKeys.h"

namespace {
using mox::calcctrls::FormatPlain;

// Only ASCII 0 to 9 count as digits, so IsValidChar refuses digits of other scripts even though
// they are digits to Unicode.
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

// ---- the popup window ------------------------------------------------------------------------------

TmoxCalculatorPopupWindow::TmoxCalculatorPopupWindow(TComponent* AOwner) : TmoxCustomPopupWindow(AOwner) {
    SetColor(clBtnFace);
    // The window owns the calculator and parents it; it is left out of tab order, and its keys
    // arrive through WndProc below while the edit is dropped down.
    calculator_ = new TmoxPopupCalculator(this);
    calculator_->SetControlStyle(calculator_->ControlStyle() | csReplicatable);
    calculator_->SetTabStop(false);
    calculator_->SetParent(this);
    // Sizes the window around the calculator's default size at once, before any handle exists.
    FitCalculator();
}

void TmoxCalculatorPopupWindow::FitCalculator() {
    // SetBounds below raises Resize, which calls back in here; the flag, restored on return, stops
    // that recursion.
    if (fitting_) return;
    QScopedValueRollback<bool> fitting(fitting_, true);
    // Inside the thin border, above the bar when there is one.
    TRect client = Rect(0, 0, 100, 100);
    // Measures the border and bar by how much AdjustClientRect shrinks a 100 by 100 rectangle. For
    // example, a result of (2,2,98,98) leaves a 96 by 96 client, so 4 is added to each side of the
    // calculator's size, and the calculator sits at (2,2).
    AdjustClientRect(client);
    const int extraWidth = 100 - client.Width(), extraHeight = 100 - client.Height();
    calculator_->SetBounds(client.Left, client.Top, calculator_->Width(), calculator_->Height());
    SetBounds(Left(), Top(), calculator_->Width() + extraWidth, calculator_->Height() + extraHeight);
}

void TmoxCalculatorPopupWindow::CreateWnd() {
    TmoxCustomPopupWindow::CreateWnd();
    // Creating the calculator's handle runs its own CreateWnd, so its size is settled before the
    // window is fitted around it.
    calculator_->HandleNeeded();
    FitCalculator();
}

void TmoxCalculatorPopupWindow::Resize() {
    TmoxCustomPopupWindow::Resize();
    FitCalculator();
}

void TmoxCalculatorPopupWindow::WndProc(TMessage& Message) {
    auto* edit = qobject_cast<TmoxCustomCalculatorEdit*>(Owner());
    const bool key = Message.Msg == WM_KEYDOWN || Message.Msg == WM_CHAR || Message.Msg == WM_KEYUP;
    // While the owning edit is dropped down, every key message is taken from the popup and is
    // never passed to its base handler.
    if (key && edit && edit->DroppedDown()) {
        // Escape as a character closes without accepting; WParam is zeroed so that no later
        // handler sees the key.
        if (Message.Msg == WM_CHAR && Message.WParam == 27) {
            Message.WParam = 0;
            CloseUp(false);
        } else if (Message.Msg != WM_KEYUP) {
            // Key-downs and characters go to the calculator's own handler; key-ups are swallowed.
            calculator_->WndProc(Message);
        }
        return;
    }
    TmoxCustomPopupWindow::WndProc(Message);
}

// ---- the edit --------------------------------------------------------------------------------------

TmoxCustomCalculatorEdit::TmoxCustomCalculatorEdit(TComponent* AOwner) : TmoxCustomComboEdit(AOwner) {
    // Without csSetCaption, giving the edit a Name does not copy it into Text.
    SetControlStyle(ControlStyle() & ~TControlStyle(csSetCaption));
    ButtonFirst()->SetKind(gkCalculator);
    displayFormat_ = DefaultDisplayFormat(cdtFloat);
    // Writes the initial value_ of 0 into the text, or nothing when ZeroEmpty is on.
    UpdateText();
}

TmoxCustomCalculatorEdit::~TmoxCustomCalculatorEdit() = default;

// The popup is built on first use, so it takes the current Decimals and BeepOnError here; the
// setters update it later only once it exists.
TmoxCustomPopupWindow* TmoxCustomCalculatorEdit::CreatePopup() {
    auto* window = new TmoxCalculatorPopupWindow(this);
    TmoxPopupCalculator* calculator = window->Calculator();
    calculator->SetDecimals(decimals_);
    calculator->SetBeepOnError(beepOnError_);
    // The calculator's events are routed to the edit's Error and Result, which raise the edit's
    // own OnError and OnResult with the edit as sender.
    calculator->OnError = [this](TObject*) { Error(); };
    calculator->OnResult = [this](TObject*) { Result(); };
    return window;
}

TmoxCalculatorPopupWindow* TmoxCustomCalculatorEdit::CalculatorWindow() {
    // The static_cast holds because CreatePopup only ever makes a TmoxCalculatorPopupWindow.
    return static_cast<TmoxCalculatorPopupWindow*>(Popup());
}

TmoxPopupCalculator* TmoxCustomCalculatorEdit::Calculator() { return CalculatorWindow()->Calculator(); }

void TmoxCustomCalculatorEdit::SetBeepOnError(bool Value) {
    beepOnError_ = Value;
    if (PopupAllocated()) Calculator()->SetBeepOnError(Value);
}

void TmoxCustomCalculatorEdit::Error() {
    if (OnError) OnError(this);
}

void TmoxCustomCalculatorEdit::Result() {
    if (OnResult) OnResult(this);
}

// ---- numbers ---------------------------------------------------------------------------------------

String TmoxCustomCalculatorEdit::NormalizeNumber(const String& Text) {
    const QChar dec = FormatSettings.DecimalSeparator, thou = FormatSettings.ThousandSeparator;
    String s = Text.trimmed();
    // Thousand separators are removed unless they equal the decimal separator. Any '.' or ',' that
    // is not the thousand separator becomes the decimal one. With ',' as decimal and '.' as
    // thousands, "1.234,5" gives "1234,5". With ',' as decimal and a space as thousands, "1.5"
    // gives "1,5".
    if (dec != thou) s.remove(thou);
    if (dec != u'.' && thou != u'.') s.replace(u'.', dec);
    if (dec != u',' && thou != u',') s.replace(u',', dec);
    // Empty text reads as "0" and a lone minus as "-0", so partly typed text still parses.
    if (s.isEmpty()) return QStringLiteral("0");
    if (s == QStringLiteral("-")) return QStringLiteral("-0");
    return s;
}

double TmoxCustomCalculatorEdit::ToNumber(const String& Text) const {
    const String s = NormalizeNumber(Text);
    double v = 0;
    // The message is SInvalidFloat with its "%s" replaced by the normalized text.
    if (!mox::calcctrls::TryTextToNumber(s, v)) throw EConvertError(QString::fromLatin1(SysConsts::SInvalidFloat).replace(QStringLiteral("%s"), s));
    return v;
}

double TmoxCustomCalculatorEdit::CheckRange(bool Raise, double X) const {
    double r = X;
    // With max above min the value is clamped. With max below min, a zero bound means that side is
    // open: max 0 keeps only the minimum, and min 0 keeps only the maximum. Equal bounds never
    // limit. For example, min 10 and max 0 turn 3 into 10 and leave 50 as it is.
    if (maxValue_ > minValue_) r = std::clamp(X, minValue_, maxValue_);
    else if (maxValue_ < minValue_) {
        if (maxValue_ == 0) r = std::max(X, minValue_);
        else if (minValue_ == 0) r = std::min(X, maxValue_);
    }
    // Only a value that the range changed raises; the two "%d" are filled in order with min and
    // max at Decimals places.
    if (Raise && r != X) {
        String message = SOutOfRange;
        message.replace(message.indexOf(QStringLiteral("%d")), 2, FloatToStrF(minValue_, ffFixed, 18, decimals_));
        message.replace(message.indexOf(QStringLiteral("%d")), 2, FloatToStrF(maxValue_, ffFixed, 18, decimals_));
        throw ERangeError(message);
    }
    return r;
}

void TmoxCustomCalculatorEdit::ParseText() {
    ValidateEdit();
    // A conversion error propagates and leaves value_ as it was; the range is applied without
    // raising.
    value_ = CheckRange(false, ToNumber(Text()));
}

// ---- properties ------------------------------------------------------------------------------------

double TmoxCustomCalculatorEdit::Value() {
    // At design time the stored value_ stands and the text is not parsed.
    if (ComponentState() & csDesigning) return value_;
    try {
        ParseText();
    } catch (const EConvertError&) {
        // Unparsable text reads as MinValue, and value_ keeps that.
        value_ = minValue_;
    }
    return value_;
}

void TmoxCustomCalculatorEdit::SetValue(double Value) {
    if (!std::isfinite(Value)) throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    // Infinities and NaN are refused first. An equal value returns before any clamping or rewrite
    // of the text.
    if (Value == value_) return;
    value_ = CheckRange(false, Value);
    UpdateText();
    Invalidate();
}

void TmoxCustomCalculatorEdit::SetValueText(const String& Text) {
    // Ignored while the component is streamed in. Otherwise unparsable text throws and leaves
    // value_ unchanged.
    if (ComponentState() & (csReading | csLoading)) return;
    value_ = CheckRange(false, ToNumber(Text));
    UpdateText();
    Invalidate();
}

// Empty text normalizes to "0", so Clear sets 0, clamped to the range.
void TmoxCustomCalculatorEdit::Clear() { SetValueText(String()); }

void TmoxCustomCalculatorEdit::SetMinValue(double Value) {
    if (Value == minValue_ || !std::isfinite(Value)) return;
    minValue_ = Value;
    // A one-sided range, where the other bound is 0, is left alone; otherwise a crossing bound
    // drags the other along. For example, min 5 and max 10 with SetMinValue(20) give max 20.
    if (maxValue_ < minValue_ && maxValue_ != 0 && minValue_ != 0) maxValue_ = minValue_;
}

void TmoxCustomCalculatorEdit::SetMaxValue(double Value) {
    if (Value == maxValue_ || !std::isfinite(Value)) return;
    maxValue_ = Value;
    if (minValue_ > maxValue_ && maxValue_ != 0 && minValue_ != 0) minValue_ = maxValue_;
}

void TmoxCustomCalculatorEdit::SetDecimals(int Value) {
    // Negative values become 0 here; the calculator applies its own lower limit.
    decimals_ = std::max(0, Value);
    if (PopupAllocated()) Calculator()->SetDecimals(decimals_);
    UpdateText();
    Invalidate();
}

void TmoxCustomCalculatorEdit::SetDisplayType(TCalculatorDisplayType Value) {
    if (Value == displayType_) return;
    displayType_ = Value;
    // Custom keeps the current format; any other type installs its default. displayType_ is set
    // first, so SetDisplayFormat keeps the type.
    if (Value != cdtCustom) SetDisplayFormat(DefaultDisplayFormat(Value));
}

void TmoxCustomCalculatorEdit::SetDisplayFormat(const String& Value) {
    if (Value == displayFormat_) return;
    displayFormat_ = Value;
    // A hand-set format that differs from the type's default turns the type into cdtCustom.
    if (displayType_ != cdtCustom && Value != DefaultDisplayFormat(displayType_)) displayType_ = cdtCustom;
    UpdateText();
    Invalidate();
}

void TmoxCustomCalculatorEdit::SetZeroEmpty(bool Value) {
    zeroEmpty_ = Value;
    UpdateText();
}

void TmoxCustomCalculatorEdit::SetFormatOnEditing(bool Value) {
    if (formatOnEditing_ == Value) return;
    formatOnEditing_ = Value;
    // Unfocused text is plain already, so only a focused edit needs rewriting. Turning the option
    // on groups the text; turning it off parses and rewrites it without separators.
    if (!IsFocused()) return;
    if (Value) FormatText();
    else {
        ParseText();
        UpdateText();
    }
}

String TmoxCustomCalculatorEdit::DefaultDisplayFormat(TCalculatorDisplayType Type) const {
    // Grouped, at least one integer digit, up to two decimals.
    if (Type == cdtFloat) return QStringLiteral(",0.##");
    String number = QStringLiteral(",0.") + String(FormatSettings.CurrencyDecimals, u'0');
    String currency;
    for (QChar c : FormatSettings.CurrencyString) {
        // '.' and ',' in the currency string are quoted so that FormatFloat prints them literally
        // instead of reading them as grouping or decimal marks.
        if (c == u',' || c == u'.') currency += u'\'' + String(c) + u'\'';
        else currency += c;
    }
    String pattern;
    // CurrencyFormat 0 puts the symbol first and 1 puts it last, both without a space; 2 puts it
    // first with a space, and any other value puts it last with a space. With "$", 2 decimals and
    // format 0, the result is "$,0.00;-$,0.00".
    switch (FormatSettings.CurrencyFormat) {
    case 0: pattern = currency + number; break;
    case 1: pattern = number + currency; break;
    case 2: pattern = currency + u' ' + number; break;
    default: pattern = number + u' ' + currency; break;
    }
    return pattern + QStringLiteral(";-") + pattern;
}

// ---- text ------------------------------------------------------------------------------------------

void TmoxCustomCalculatorEdit::UpdateText() {
    // Under the flag, this rewrite neither fires OnChange nor gets regrouped.
    QScopedValueRollback<bool> formatting(formatting_, true);
    // While dropping down, or dropped down and not closing, zero still shows as a number despite
    // ZeroEmpty.
    const bool dropped = (DroppedDown() && !closing_) || dropping_;
    SetText(value_ == 0 && zeroEmpty_ && !dropped ? String() : FormatPlain(value_, decimals_));
}

void TmoxCustomCalculatorEdit::GetDisplayText(String& Text) {
    if (IsFocused()) {
        Text = this->Text();
        return;
    }
    // Empty only while the text is empty too; a typed "0" keeps showing as a formatted zero.
    if (value_ == 0 && zeroEmpty_ && this->Text().isEmpty()) Text = String();
    else if (displayFormat_.isEmpty()) Text = FloatToStr(value_);
    else Text = FormatFloat(displayFormat_, value_);
}

void TmoxCustomCalculatorEdit::FormatText() {
    QScopedValueRollback<bool> formatting(formatting_, true);
    const String text = Text();
    // Empty text and a lone minus are left as they are.
    if (text.isEmpty() || text == QStringLiteral("-")) return;
    // The caret is kept at its distance from the end, which survives inserted separators.
    const int fromEnd = int(text.size()) - SelStart();
    // SetText changes Modified, so it is saved here and restored after.
    const bool modified = Modified();
    String s = NormalizeNumber(text);
    String sign;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        sign = s.left(1);
        s.remove(0, 1);
    }
    qsizetype end = s.indexOf(FormatSettings.DecimalSeparator);
    const qsizetype e = s.indexOf(u'E', 0, Qt::CaseInsensitive);
    // The integer part ends at the decimal separator or at an exponent that comes first. For
    // example, in "12E5.3" it ends at index 2.
    if (end < 0 || (e >= 0 && e < end)) end = e < 0 ? s.size() : e;
    String whole = s.left(end);
    if (displayFormat_.contains(u',')) {
        // Separators are inserted from the right every three digits. For example, "1234567"
        // becomes "1,234,567" with ',' as the separator.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, FormatSettings.ThousandSeparator);
    }
    const String formatted = sign + whole + s.mid(end);
    if (formatted != text) SetText(formatted);
    SetModified(modified);
    if (Focused()) SetCaret(std::max(0, int(formatted.size()) - fromEnd));
}

bool TmoxCustomCalculatorEdit::IsValidChar(Char Ch) {
    String text = Text();
    const int start = SelStart();
    // Checks the text the key would produce, with the selection replaced by it.
    text.replace(start, SelLength(), String(Ch));
    text = NormalizeNumber(text);
    const QChar dec = FormatSettings.DecimalSeparator;
    const qsizetype p = text.indexOf(dec);
    if (p >= 0) {
        qsizetype e = text.toUpper().indexOf(u'E');
        if (e < 0 || e < p) e = text.size();
        // Fraction digits up to any exponent may not exceed Decimals. With Decimals 2, "1.23"
        // followed by '4' is refused.
        if (e - p - 1 > decimals_) return false;
    }
    for (QChar c : text)
        if (!IsAsciiDigit(c) && c != u'+' && c != u'-' && c != u'E' && c != u'e' && c != dec) return false;
    double v = 0;
    if (!mox::calcctrls::TryTextToNumber(text, v)) return false;
    // A range of no negative numbers refuses a minus sign, also before any digit ("-0").
    if (minValue_ >= 0 && maxValue_ > 0 && (v < 0 || text.startsWith(u'-'))) return false;
    return true;
}

void TmoxCustomCalculatorEdit::KeyPress(Char& Key) {
    // Both '.' and ',' are typed as the locale's decimal separator.
    if (Key == u',' || Key == u'.') Key = FormatSettings.DecimalSeparator;
    QPointer<TmoxCustomCalculatorEdit> self(this);
    TmoxCustomComboEdit::KeyPress(Key);
    // The base handler's events may destroy the edit, so the guarded pointer is checked before
    // anything else is touched.
    if (!self || Key.isNull()) return;
    if (Key.unicode() == 27) {
        Key = Char();
        // Escape drops the edit and restores the text from value_.
        UpdateText();
        SelectAll();
        return;
    }
    // Control characters such as backspace pass unchecked.
    if (Key.unicode() < 32 || IsValidChar(Key)) return;
    Key = Char();
    if (BeepOnError()) MessageBeep(MB_BEEP_DEFAULT);
}

void TmoxCustomCalculatorEdit::Change() {
    // Each of the edit's own rewrites runs with formatting_ set, which keeps those changes from
    // reaching OnChange.
    if (formatting_) return;
    // Regroups as the user types; FormatText's own SetText comes back here and is stopped by the
    // flag.
    if (formatOnEditing_ && IsFocused()) FormatText();
    TmoxCustomComboEdit::Change();
}

// ---- focus and paste -------------------------------------------------------------------------------

void TmoxCustomCalculatorEdit::SetFocused(bool Value) {
    QScopedValueRollback<bool> formatting(formatting_, true);
    TmoxCustomComboEdit::SetFocused(Value);
    // Swaps between plain text and focused text without firing OnChange.
    UpdateText();
    if (Value && formatOnEditing_) FormatText();
}

void TmoxCustomCalculatorEdit::CMEnter(TMessage& Message) {
    TmoxCustomComboEdit::CMEnter(Message);
    if (formatOnEditing_) FormatText();
}

void TmoxCustomCalculatorEdit::TakeFocusBack() {
    SelectAll();
    // Used after a failed exit or paste: reselects the text and reclaims focus.
    if (CanFocus() && !Focused()) SetFocus();
}

void TmoxCustomCalculatorEdit::CMExit(TMessage& Message) {
    if (!ReadOnly()) {
        try {
            // With CheckOnExit, an out-of-range value raises instead of being clamped; this never
            // happens at design time.
            if (checkOnExit_ && !(ComponentState() & csDesigning)) CheckRange(true, ToNumber(Text()));
            ParseText();
        } catch (...) {
            TakeFocusBack();
            // The exception is rethrown, so the base CMExit is not reached and focus stays in the
            // edit.
            throw;
        }
        SetCaret(0);
    }
    TmoxCustomComboEdit::CMExit(Message);
}

void TmoxCustomCalculatorEdit::WMPaste(TMessage& Message) {
    const String before = Text();
    try {
        TmoxCustomComboEdit::WMPaste(Message);
        ParseText();
    } catch (...) {
        try {
            // Restores the text from before the paste. If that text was no number either, it is
            // written back raw under the formatting flag.
            SetValueText(before);
        } catch (...) {
            QScopedValueRollback<bool> formatting(formatting_, true);
            SetText(before);
        }
        TakeFocusBack();
        if (BeepOnError()) MessageBeep(MB_BEEP_DEFAULT);
    }
}

// ---- the drop-down ---------------------------------------------------------------------------------

void TmoxCustomCalculatorEdit::DoDropDown() {
    {
        // dropping_ makes UpdateText show zero as a number before DroppedDown turns true.
        QScopedValueRollback<bool> dropping(dropping_, true);
        // Kept so that a cancelled close-up can restore it.
        savedValue_ = Value();
        TmoxPopupCalculator* calculator = Calculator();
        calculator->ClearAll();
        calculator->SetDisplayValue(savedValue_);
        // Linked after the value is set, so loading the display does not feed back into the edit;
        // from here on each display change reaches SetValueText.
        calculator->SetAssociate(this);
        UpdateText();
    }
    TmoxCustomComboEdit::DoDropDown();
}

void TmoxCustomCalculatorEdit::DoCloseUp(bool& Accept) {
    // closing_ lets UpdateText apply ZeroEmpty again during the close-up.
    QScopedValueRollback<bool> closing(closing_, true);
    TmoxPopupCalculator* calculator = Calculator();
    // An error is never accepted.
    if (calculator->EntryState() == TmoxCustomCalculator::TEntryState::ErrorShown) Accept = false;
    double v = calculator->DisplayValue();
    // The handler may change both the value and the decision.
    if (OnAcceptValue) OnAcceptValue(this, v, Accept);
    TmoxCustomComboEdit::DoCloseUp(Accept);
    // Unlinked after the base close-up, so later calculator changes no longer reach the edit.
    calculator->SetAssociate(nullptr);
    // The finiteness check also covers a value supplied by the handler.
    if (Accept && std::isfinite(v)) {
        value_ = CheckRange(false, v);
        UpdateText();
        SetModified(true);
    } else {
        // Undoes the live changes the calculator made to the edit while it was down.
        value_ = savedValue_;
        UpdateText();
    }
    Invalidate();
}
