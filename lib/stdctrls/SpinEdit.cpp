// The spin edit keeps the position in its spin buttons and the text as its picture. Text the user
// typed is only a proposal until ApplyText reads it, which happens before anything steps from the
// position, so a step never starts from an old position nor overwrites what was typed.
#include "lib/stdctrls/SpinEdit.h"

#include <QPointer>
#include <cmath>

#include "lib/buttons/ButtonsConsts.h"
#include "vcl/SysUtils.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/Windows.h"
#include "vcl/windows/VirtualKeys.h"

namespace {
const bool registered = (RegisterClasses<TmoxSpinEdit>(), true);

// Doubles of magnitude below 2^63 round into a 64-bit integer.
constexpr double IntegerLimit = 9223372036854775808.0;

Int64 RoundToInt64(double Value) {
    // Halves to even: the default rounding mode of nearbyint.
    return Int64(std::nearbyint(Value));
}

// Hexadecimal with an optional sign before the digits ("-FF"); the digits alone as the platform
// reads them after "$".
bool TryHexToInt64(String Text, Int64& Value) {
    Text = Text.trimmed();
    bool negative = false;
    if (Text.startsWith(QLatin1Char('-')) || Text.startsWith(QLatin1Char('+'))) {
        negative = Text.startsWith(QLatin1Char('-'));
        Text.remove(0, 1);
    }
    if (Text.isEmpty() || Text.startsWith(QLatin1Char('-')) || Text.startsWith(QLatin1Char('+'))) return false;
    Int64 digits = 0;
    if (!TryStrToInt64(QLatin1Char('$') + Text, digits)) return false;
    Value = negative ? -digits : digits;
    return true;
}
} // namespace

TmoxCustomSpinEdit::TmoxCustomSpinEdit(TComponent* AOwner) : TmoxCustomEdit(AOwner) {
    spinButtons_ = new TmoxSpinButtons(this);
    spinButtons_->SetWidth(17);
    spinButtons_->SetParent(this);
    spinButtons_->OnChanging = [this](TObject*, const double& NewValue, bool& Allow) { Allow = DoChanging(NewValue); };
    spinButtons_->OnChange = [this](TObject*) {
        UpdateText();
        PositionChanged();
    };
    // A click steps from what the text shows, also when it was typed and not yet applied.
    spinButtons_->OnSpinButtonClick = [this](TObject*, TSpinButtonKind) { ApplyText(); };
    allowEdit_ = true;
    UpdateText();
}

TmoxCustomSpinEdit::~TmoxCustomSpinEdit() {
    if (spinButtons_) {
        spinButtons_->OnChanging = nullptr;
        spinButtons_->OnChange = nullptr;
        spinButtons_->OnSpinButtonClick = nullptr;
    }
}

double TmoxCustomSpinEdit::DisplayedValue(double Value, TSpinValueType Display) const {
    if (!std::isfinite(Value)) throw EInvalidOp(SSpinValueNotFinite);
    if (Display == spvFloat) return Value;
    const double rounded = std::nearbyint(Value);
    if (!(std::fabs(rounded) < IntegerLimit)) throw ERangeError(SSpinValueOutOfRange.arg(FloatToStr(Value)));
    return rounded;
}

void TmoxCustomSpinEdit::SetPosition(double Value) { spinButtons_->SetPosition(DisplayedValue(Value, displayValue_)); }

void TmoxCustomSpinEdit::SetSpinWidth(int Value) {
    spinButtons_->SetWidth(std::max(Value, 0));
    UpdateLayout();
}

void TmoxCustomSpinEdit::SetDisplayValue(TSpinValueType Value) {
    if (displayValue_ == Value) return;
    const double position = DisplayedValue(Position(), Value);
    displayValue_ = Value;
    spinButtons_->SetPosition(position);
    UpdateText();
}

void TmoxCustomSpinEdit::SetDecimals(int Value) {
    Value = std::clamp(Value, 0, 18);
    if (decimals_ == Value) return;
    decimals_ = Value;
    UpdateText();
}

void TmoxCustomSpinEdit::UpdateText() {
    if (!spinButtons_) return;
    const double position = Position();
    String text;
    switch (displayValue_) {
    case spvFloat:
        text = FloatToStrF(position, ffFixed, 18, decimals_);
        break;
    case spvInteger:
        text = IntToStr(RoundToInt64(position));
        break;
    case spvHex: {
        const Int64 value = RoundToInt64(position);
        // The magnitude as unsigned, so that the smallest 64-bit value has one too.
        const UInt64 magnitude = value < 0 ? UInt64(0) - UInt64(value) : UInt64(value);
        text = QString::number(magnitude, 16).toUpper().rightJustified(decimals_, QLatin1Char('0'));
        if (value < 0) text.prepend(QLatin1Char('-'));
        break;
    }
    }
    SetText(text);
}

void TmoxCustomSpinEdit::ApplyText() {
    // Leaving an edit that is being freed: its spin buttons went first.
    if (!spinButtons_) return;
    double value = 0;
    switch (displayValue_) {
    case spvFloat:
        // The platform's reading; "nan" and "inf" are no numbers to step.
        if (!TryStrToFloat(Text(), value) || !std::isfinite(value)) value = MinValue();
        break;
    case spvHex:
    case spvInteger: {
        Int64 read = 0;
        const bool ok = displayValue_ == spvHex ? TryHexToInt64(Text(), read) : TryStrToInt64(Text(), read);
        value = ok ? double(read) : std::trunc(Position());
        break;
    }
    }
    SetPosition(value);
    UpdateText();
}

bool TmoxCustomSpinEdit::IsValidChar(Char Key) const {
    const char16_t c = Key.unicode();
    if (c < 32) return allowEdit_ || c != 8;
    if (!allowEdit_) return false;
    if (c == '+' || c == '-' || (c >= '0' && c <= '9')) return true;
    // What stays of the text once the key replaces the selection.
    String rest = Text();
    rest.remove(SelStart(), SelLength());
    switch (displayValue_) {
    case spvFloat:
        if (Key == FormatSettings.DecimalSeparator) return !rest.contains(Key);
        if (c == 'E' || c == 'e') return !rest.toUpper().contains(QLatin1Char('E'));
        return false;
    case spvHex:
        return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    case spvInteger:
        return false;
    }
    return false;
}

bool TmoxCustomSpinEdit::DoChanging(double NewValue) {
    bool allow = !ReadOnly();
    if (OnChanging) OnChanging(this, NewValue, allow);
    return allow;
}

void TmoxCustomSpinEdit::PositionChanged() {}

void TmoxCustomSpinEdit::UpdateButtons() {
    TmoxCustomEdit::UpdateButtons();
    if (!spinButtons_) return;
    const TRect inner = InnerRect();
    const int width = spinButtons_->Width();
    spinButtons_->SetBounds(inner.Right - width - TmoxCustomEdit::GetButtonsWidth(), inner.Top, width,
                            inner.Bottom - inner.Top);
}

int TmoxCustomSpinEdit::GetButtonsWidth() const {
    return TmoxCustomEdit::GetButtonsWidth() + (spinButtons_ ? spinButtons_->Width() : 0);
}

void TmoxCustomSpinEdit::Reset() {
    TmoxCustomEdit::Reset();
    ApplyText();
}

void TmoxCustomSpinEdit::StepFromText(bool Up, bool UsePage) {
    if (!spinButtons_) return;
    if (ReadOnly()) MessageBeep(MB_BEEP_DEFAULT);
    ApplyText();
    if (Up)
        spinButtons_->StepUp(UsePage);
    else
        spinButtons_->StepDown(UsePage);
}

void TmoxCustomSpinEdit::KeyDown(Word& Key, TShiftState Shift) {
    TmoxCustomEdit::KeyDown(Key, Shift);
    if (!allowEdit_ && (Key == VK_DELETE || Key == VK_BACK)) {
        // Delete and Ctrl+Backspace would change the text without a character.
        MessageBeep(MB_BEEP_DEFAULT);
        Key = 0;
        return;
    }
    const bool ctrl = Shift & ssCtrl;
    switch (Key) {
    case VK_PRIOR: StepFromText(true, true); break;
    case VK_NEXT: StepFromText(false, true); break;
    case VK_UP: StepFromText(true, ctrl); break;
    case VK_DOWN: StepFromText(false, ctrl); break;
    default: return;
    }
    Key = 0;
}

void TmoxCustomSpinEdit::KeyPress(Char& Key) {
    TmoxCustomEdit::KeyPress(Key);
    if (Key.isNull() || IsValidChar(Key)) return;
    Key = Char();
    MessageBeep(MB_BEEP_DEFAULT);
}

bool TmoxCustomSpinEdit::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (handled) return true;
    // One step per WHEEL_DELTA; finer wheels add up until they make one.
    wheelRest_ += WheelDelta;
    QPointer<TmoxCustomSpinEdit> self(this);
    while (self && std::abs(wheelRest_) >= WHEEL_DELTA) {
        const bool up = wheelRest_ > 0;
        wheelRest_ -= up ? WHEEL_DELTA : -WHEEL_DELTA;
        if (up) DoMouseWheelUp(Shift, MousePos);
        else DoMouseWheelDown(Shift, MousePos);
    }
    return true;
}

bool TmoxCustomSpinEdit::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    TmoxCustomEdit::DoMouseWheelDown(Shift, MousePos);
    ApplyText();
    spinButtons_->StepDown(Shift & ssCtrl);
    return true;
}

bool TmoxCustomSpinEdit::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    TmoxCustomEdit::DoMouseWheelUp(Shift, MousePos);
    ApplyText();
    spinButtons_->StepUp(Shift & ssCtrl);
    return true;
}

void TmoxCustomSpinEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        // Every route that changes the text without typing (keys, menu, middle button, drops).
        if (!allowEdit_ || ReadOnly()) return;
        break;
    case CM_MOXREADONLYCHANGED:
        TmoxCustomEdit::Dispatch(Message);
        if (spinButtons_) spinButtons_->SetEnabled(Enabled());
        return;
    default:
        break;
    }
    TmoxCustomEdit::Dispatch(Message);
}

void TmoxCustomSpinEdit::CMEnter(TMessage& Message) {
    TmoxCustomEdit::CMEnter(Message);
    entryPosition_ = Position();
}

void TmoxCustomSpinEdit::CMExit(TMessage& Message) {
    ApplyText();
    TmoxCustomEdit::CMExit(Message);
}

void TmoxCustomSpinEdit::CMEnabledChanged(TMessage& Message) {
    TmoxCustomEdit::CMEnabledChanged(Message);
    if (spinButtons_) spinButtons_->SetEnabled(Enabled());
}

void TmoxCustomSpinEdit::CMFlatChanged(TMessage& Message) {
    TmoxCustomEdit::CMFlatChanged(Message);
    if (spinButtons_) spinButtons_->SetFlat(Flat());
}
