// The calculator. The keypad's layout follows the font: it is computed from the height of "Wg" and
// the widest caption whenever the window is made or the font changes, and the control then takes
// the keypad's size. With FontAutoSize the font is chosen by measuring candidate sizes against the
// height (not by a fixed pixels-per-point rule, which lets the keypad creep with other fonts), and
// a guard keeps the size change that follows from resizing again.
//
// The display is text; every number written to it goes through the calculator's own picture, and
// every number read from it must be finite: a result or an entry beyond a double shows "Error".
#include "lib/calcctrls/Calculator.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionButton>
#include <QThread>
#include <QWidget>
#include <cmath>

#include "lib/calcctrls/CalcCtrlsConsts.h"
#include "lib/calcctrls/CalcNumbers_p.h"
#include "lib/calcctrls/CalculatorEdit.h"
#include "lib/stdctrls/PopupWindow.h"
#include "vcl/Clipbrd.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"
#include "vcl/windows/VirtualKeys.h"

namespace {

using mox::calcctrls::FormatPlain;
using mox::calcctrls::TryTextToNumber;

// Indexed by button number minus one: number 1 is "Back", 8 is "0", 27 is "=".
const char* const Captions[TmoxCustomCalculator::ButtonCount] = {
    "Back", "CE", "Clear", "MC", "MR", "MS", "MP", "0", "1", "2", "3", "4", "5", "6",
    "7", "8", "9", "+/-", ",", "/", "*", "-", "+", "sqrt", "%", "1/x", "="};

// The keypad's grid: four rows of five buttons to the right of the memory column.
constexpr int Grid[4][5] = {
    {15, 16, 17, 20, 24},
    {12, 13, 14, 21, 25},
    {9, 10, 11, 22, 26},
    {8, 18, 19, 23, 27},
};

// The numbers of "/", "*", "-", "+", "%" and "=": the buttons that go through OperatorStep.
bool IsOperator(int No) { return (No >= 20 && No <= 23) || No == 25 || No == 27; }

// The count of characters after the locale's decimal separator: "12.345" gives 3, and text without
// one gives 0.
int DecimalsOf(const String& Text) {
    const qsizetype point = Text.indexOf(FormatSettings.DecimalSeparator);
    return point < 0 ? 0 : int(Text.size() - point - 1);
}

} // namespace

TmoxCustomCalculator::TmoxCustomCalculator(TComponent* AOwner) : TCustomControl(AOwner) {
    // The display is the text: the name must never become it.
    SetControlStyle(ControlStyle() & ~TControlStyle(csSetCaption | csAcceptsControls));
    SetTabStop(true);
    // The display starts at "0" without passing through TextChanged.
    TCustomControl::SetText(QStringLiteral("0"));
    // 0 matches no operator, so the first operator pressed only takes the display as its operand.
    lastOperator_ = 0;
    LayoutButtons();
}

TmoxCustomCalculator::~TmoxCustomCalculator() = default;

// ---- properties ------------------------------------------------------------------------------------

void TmoxCustomCalculator::SetAssociate(TWinControl* Value) {
    if (associate_ == Value) return;
    // The free notification lets Notification clear the pointer when the associate is destroyed.
    if (associate_) associate_->RemoveFreeNotification(this);
    associate_ = Value;
    if (Value) {
        Value->FreeNotification(this);
        // A new associate gets the current display at once.
        TextChanged();
    }
}

void TmoxCustomCalculator::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == associate_) associate_ = nullptr;
}

void TmoxCustomCalculator::SetDecimals(int Value) {
    // A negative value is stored as 0; the display is pushed to the associate even when unchanged.
    decimals_ = std::max(0, Value);
    TextChanged();
}

void TmoxCustomCalculator::SetFontAutoSize(bool Value) {
    if (fontAutoSize_ == Value) return;
    fontAutoSize_ = Value;
    // Turning it on refits the font to the current height at once; turning it off keeps the font
    // as it is.
    if (Value) Resize();
}

// ---- the display -----------------------------------------------------------------------------------

double TmoxCustomCalculator::DisplayValue() const {
    // An error, or a display that reads as no finite number, is worth 0.
    if (state_ == TEntryState::ErrorShown) return 0;
    double v = 0;
    return TryTextToNumber(GetDisplayText(), v) ? v : 0;
}

void TmoxCustomCalculator::SetDisplayValue(double Value) {
    if (!std::isfinite(Value)) {
        ShowError();
        return;
    }
    // At least two decimals, and trailing zeros are dropped: with Decimals 0, 1/3 shows "0.33" and
    // 2.5 shows "2.5". A non-finite result shows the error instead.
    SetDisplayText(FormatPlain(Value, std::max(2, decimals_)));
}

void TmoxCustomCalculator::SetDisplayText(const String& Value) {
    // An unchanged display rewrites neither the accessible description nor the associate.
    if (Value == Text()) return;
    TCustomControl::SetText(Value);
    TextChanged();
}

void TmoxCustomCalculator::TextChanged() {
    if (QWidget* w = ControlWidget()) w->setAccessibleDescription(Text());
    if (!associate_) return;
    associate_->SetText(Text());
    associate_->Repaint();
}

void TmoxCustomCalculator::Error() {
    if (OnError) OnError(this);
}

void TmoxCustomCalculator::Result() {
    if (OnResult) OnResult(this);
}

void TmoxCustomCalculator::ShowError() {
    state_ = TEntryState::ErrorShown;
    SetDisplayText(SCalcError);
    // The beep is optional; OnError is raised either way.
    if (beepOnError_) MessageBeep(MB_BEEP_DEFAULT);
    Error();
}

void TmoxCustomCalculator::ClearAll() {
    state_ = TEntryState::Ready;
    SetDisplayText(QStringLiteral("0"));
    // After a clear the pending operator is "=", so the next operator does not combine with an old
    // operand.
    lastOperator_ = cbEquals;
}

void TmoxCustomCalculator::BeginEntry() {
    // Only a Ready display is replaced by "0". While Entering, keys add to the number; after an
    // error it stays.
    if (state_ != TEntryState::Ready) return;
    state_ = TEntryState::Entering;
    SetDisplayText(QStringLiteral("0"));
}

// ---- the clipboard ---------------------------------------------------------------------------------

void TmoxCustomCalculator::CopyToClipboard() { Clipboard()->SetAsText(GetDisplayText()); }

void TmoxCustomCalculator::CutToClipboard() {
    CopyToClipboard();
    ClearAll();
}

void TmoxCustomCalculator::PasteFromClipboard() {
    if (!Clipboard()->HasFormat(CF_TEXT)) return;
    String text = Clipboard()->AsText();
    if (!FormatSettings.CurrencyString.isEmpty()) text.remove(FormatSettings.CurrencyString);
    // A pasted number replaces an error as it replaces any display.
    if (state_ == TEntryState::ErrorShown) state_ = TEntryState::Ready;
    double v = 0;
    // Text that is no finite number shows "0". The state stays Ready, so the next digit starts a
    // new number.
    if (TryTextToNumber(text, v)) SetDisplayValue(v);
    else SetDisplayText(QStringLiteral("0"));
}

// ---- performing buttons ----------------------------------------------------------------------------

void TmoxCustomCalculator::ButtonClick(int No) {
    // The state before the press, taken before any branch changes it; OperatorStep needs it to
    // tell an entered number from a result.
    const TEntryState entered = state_;
    if (No < 1 || No > ButtonCount) return;
    // An error stays until CE or Clear.
    if (entered == TEntryState::ErrorShown && No != cbClearEntry && No != cbClear) return;
    if (IsOperator(No)) {
        OperatorStep(No, entered);
        return;
    }
    switch (No) {
    case cbBack: {
        // After a result this starts a new entry, so Back shows "0". While entering, "12" becomes
        // "1", while "5" and "-5" become "0".
        BeginEntry();
        String text = GetDisplayText();
        if (text.size() <= 1 || (text.size() == 2 && text.startsWith(u'-'))) text = QStringLiteral("0");
        else text.chop(1);
        SetDisplayText(text);
        break;
    }
    case cbClearEntry:
        // CE on an error is a full clear; otherwise only the display is reset, and the pending
        // operator and operand stay.
        if (entered == TEntryState::ErrorShown) ClearAll();
        else SetDisplayText(QStringLiteral("0"));
        break;
    case cbClear: ClearAll(); break;
    case cbMemoryClear: memory_ = 0; break;
    case cbMemoryRecall:
        // Forcing Ready makes BeginEntry start an entry, so the recalled value counts as entered:
        // digits append to it, and an operator applies the pending one to it.
        state_ = TEntryState::Ready;
        BeginEntry();
        SetDisplayValue(memory_);
        break;
    case cbMemoryStore:
        // Ready, so the next digit starts a new number instead of editing the stored one.
        state_ = TEntryState::Ready;
        memory_ = DisplayValue();
        break;
    case cbMemoryPlus: {
        state_ = TEntryState::Ready;
        const double sum = DisplayValue() + memory_;
        // A memory beyond a double would only show as an error later: it shows now, memory unchanged.
        if (std::isfinite(sum)) memory_ = sum;
        else ShowError();
        break;
    }
    // The state is kept, so a number being entered stays in entry after its sign changes.
    case cbSign: SetDisplayValue(-DisplayValue()); break;
    case cbDecimal: {
        BeginEntry();
        const String text = GetDisplayText();
        // One separator at most, and none in an exponent display.
        if (!text.contains(FormatSettings.DecimalSeparator) && !text.contains(u'E'))
            SetDisplayText(text + FormatSettings.DecimalSeparator);
        break;
    }
    case cbSqrt: {
        // Ready, so the result is replaced by the next digit instead of extended.
        state_ = TEntryState::Ready;
        const double v = DisplayValue();
        if (v >= 0) SetDisplayValue(std::sqrt(v));
        else ShowError();
        break;
    }
    case cbReciprocal: {
        state_ = TEntryState::Ready;
        const double v = DisplayValue();
        if (v != 0) SetDisplayValue(1 / v);
        else ShowError();
        break;
    }
    default: { // the digits
        BeginEntry();
        String text = GetDisplayText();
        if (text.contains(u'E')) break;
        // A lone "0" is replaced, so "0" then 7 gives "7" and not "07".
        if (text == QStringLiteral("0")) text.clear();
        text += QChar(u'0' + (No - cbZero));
        // Entry stops at what a double holds and at the decimals a result would show.
        if (mox::calcctrls::SignificantDigits(text) > MaxDigits || DecimalsOf(text) > std::max(2, decimals_)) break;
        SetDisplayText(text);
        break;
    }
    }
}

void TmoxCustomCalculator::OperatorStep(int No, TEntryState Entered) {
    // Only a freshly entered number completes the pending operation. An operator pressed right
    // after another, or after a result, just replaces it: 5 + * 3 = gives 15.
    if (Entered == TEntryState::Entering) {
        state_ = TEntryState::Ready;
        double v = DisplayValue();
        // With "*" or "/" pending, % turns the entry into a fraction: 50 * 10 % gives 5. With "+"
        // or "-" it takes that percent of the operand: 200 + 10 % gives 220.
        if (No == cbPercent) {
            if (lastOperator_ == cbDivide || lastOperator_ == cbMultiply) v = v / 100;
            else if (lastOperator_ == cbMinus || lastOperator_ == cbPlus) v = v * operand_ / 100;
        }
        switch (lastOperator_) {
        case cbDivide:
            // Division by zero shows the error instead of an infinity.
            if (v == 0) ShowError();
            else SetDisplayValue(operand_ / v);
            break;
        case cbMultiply: SetDisplayValue(v * operand_); break;
        case cbMinus: SetDisplayValue(operand_ - v); break;
        case cbPlus: SetDisplayValue(v + operand_); break;
        default: break;
        }
    }
    lastOperator_ = No;
    // The operand is taken from the display even after an error, where DisplayValue gives 0.
    operand_ = DisplayValue();
    // An error is no result.
    if (No == cbEquals && state_ != TEntryState::ErrorShown) Result();
}

void TmoxCustomCalculator::PressButton(int No) {
    // The range is checked because rects_ and pressed_ are indexed by No.
    if (No < 1 || No > ButtonCount) return;
    QPointer<TmoxCustomCalculator> self(this);
    // The press is shown by repainting synchronously and blocking the GUI thread for
    // PressMilliseconds. The click follows only if the control still exists.
    SetPressed(No, true);
    if (QWidget* w = ControlWidget()) w->repaint(ToQRect(rects_[No]));
    QThread::msleep(PressMilliseconds);
    SetPressed(No, false);
    if (QWidget* w = ControlWidget()) w->repaint(ToQRect(rects_[No]));
    if (self) ButtonClick(No);
}

// ---- keys ------------------------------------------------------------------------------------------

void TmoxCustomCalculator::KeyDown(Word& Key, TShiftState Shift) {
    const bool ctrl = Shift & ssCtrl, shift = Shift & ssShift;
    const Word key = Key;
    // Handled keys reach the inherited handler as 0; any other key passes unchanged. Shift+Delete
    // and Ctrl+Delete are tested before plain Delete, so only plain Delete means CE.
    Key = 0;
    if (key == VK_DELETE && shift) CutToClipboard();
    else if (key == VK_DELETE && ctrl) ClearAll();
    // Ctrl+Insert copies and Shift+Insert pastes, as everywhere else.
    else if (key == VK_INSERT && ctrl) CopyToClipboard();
    else if (key == VK_INSERT && shift) PasteFromClipboard();
    else if (ctrl && key == 'C') CopyToClipboard();
    else if (ctrl && key == 'V') PasteFromClipboard();
    else if (ctrl && key == 'X') CutToClipboard();
    else if (key == VK_BACK) PressButton(cbBack);
    else if (key == VK_RETURN) PressButton(cbEquals);
    else if (key == VK_DELETE) PressButton(cbClearEntry);
    else if (ctrl && key == 'L') PressButton(cbMemoryClear);
    else if (ctrl && key == 'R') PressButton(cbMemoryRecall);
    else if (ctrl && key == 'M') PressButton(cbMemoryStore);
    else if (ctrl && key == 'P') PressButton(cbMemoryPlus);
    else if (key == VK_F9) PressButton(cbSign);
    else Key = key;
    TCustomControl::KeyDown(Key, Shift);
}

void TmoxCustomCalculator::KeyPress(Char& Key) {
    const char16_t c = Key.unicode();
    int no = 0;
    // A comma, a point and the locale's separator all mean the decimal key. Character 27 is Esc,
    // meaning Clear.
    if (c >= u'0' && c <= u'9') no = cbZero + (c - u'0');
    else if (c == u',' || c == u'.' || Key == FormatSettings.DecimalSeparator) no = cbDecimal;
    else if (c == u'/') no = cbDivide;
    else if (c == u'*') no = cbMultiply;
    else if (c == u'-') no = cbMinus;
    else if (c == u'+') no = cbPlus;
    else if (c == u'@') no = cbSqrt;
    else if (c == u'%') no = cbPercent;
    else if (c == u'R' || c == u'r') no = cbReciprocal;
    else if (c == u'=') no = cbEquals;
    else if (c == 27) no = cbClear;
    if (no) {
        // A handled character is cleared before the inherited handler sees it.
        Key = Char();
        PressButton(no);
    }
    TCustomControl::KeyPress(Key);
}

// ---- mouse -----------------------------------------------------------------------------------------

int TmoxCustomCalculator::ButtonAt(int X, int Y) const {
    // Returns the first button whose rectangle holds the point; the gaps between buttons give 0.
    for (int no = 1; no <= ButtonCount; ++no)
        if (PtInRect(rects_[no], {X, Y})) return no;
    return 0;
}

void TmoxCustomCalculator::Dispatch(TMessage& Message) {
    // Enter is "=" and Esc is Clear: they stay with the keypad, not with the form's buttons.
    if (Message.Msg == CM_WANTSPECIALKEY && (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE)) {
        Message.Result = 1;
        return;
    }
    TCustomControl::Dispatch(Message);
}

void TmoxCustomCalculator::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    QPointer<TmoxCustomCalculator> self(this);
    // Taking the focus can run handlers that free the control, hence the check right after.
    if (TabStop() && CanFocus() && !Focused()) SetFocus();
    if (!self) return;
    if (Button == mbLeft) {
        if (const int no = ButtonAt(X, Y)) {
            tracked_ = no;
            SetPressed(no, true);
            // Capturing the mouse sends the move and the release here even outside the control.
            SetMouseCapture(true);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TmoxCustomCalculator::MouseMove(TShiftState Shift, int X, int Y) {
    // The pressed look follows whether the pointer is over the tracked button.
    if (tracked_) SetPressed(tracked_, PtInRect(rects_[tracked_], {X, Y}));
    TCustomControl::MouseMove(Shift, X, Y);
}

void TmoxCustomCalculator::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    QPointer<TmoxCustomCalculator> self(this);
    if (Button == mbLeft && tracked_) {
        const int no = tracked_;
        tracked_ = 0;
        SetMouseCapture(false);
        // Only a release over the tracked button (still pressed) clicks.
        if (pressed_[no]) {
            SetPressed(no, false);
            ButtonClick(no);
        }
    }
    // The click may free the control, for example through OnResult.
    if (self) TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TmoxCustomCalculator::WMCancelMode(TMessage& Message) {
    TCustomControl::WMCancelMode(Message);
    // A cancelled press (capture lost) is undone without a click.
    if (tracked_) SetPressed(tracked_, false);
    tracked_ = 0;
}

// ---- layout and painting ---------------------------------------------------------------------------

String TmoxCustomCalculator::ButtonCaption(int No) {
    // An out-of-range number gives an empty caption.
    return No >= 1 && No <= ButtonCount ? QString::fromLatin1(Captions[No - 1]) : String();
}

TColor TmoxCustomCalculator::ButtonColor(int No) {
    // Back, CE and Clear are purple; the memory keys red; digits, sign and decimal blue; sqrt, %
    // and 1/x navy; the operators and "=" red.
    if (No <= 3) return clPurple;
    if (No <= 7) return clRed;
    if (No <= 19) return clBlue;
    if (No == cbSqrt || No == cbPercent || No == cbReciprocal) return clNavy;
    return clRed;
}

TRect TmoxCustomCalculator::ButtonRect(int No) const {
    return No >= 1 && No <= ButtonCount ? rects_[No] : Rect(0, 0, 0, 0);
}

bool TmoxCustomCalculator::ButtonPressed(int No) const { return No >= 1 && No <= ButtonCount && pressed_[No]; }

void TmoxCustomCalculator::SetPressed(int No, bool Value) {
    // No must be 1 to ButtonCount; only a real change repaints that button's rectangle.
    if (pressed_[No] == Value) return;
    pressed_[No] = Value;
    if (QWidget* w = ControlWidget()) w->update(ToQRect(rects_[No]));
}

void TmoxCustomCalculator::LayoutButtons() {
    const QFontMetrics metrics(Font()->Handle());
    // Every size comes from h, the height of "Wg", and a, the widest caption from MC on. Back, CE
    // and Clear are left out because their own width ww is a share of the whole row.
    const int h = metrics.boundingRect(QStringLiteral("Wg")).height();
    int a = 0;
    for (int no = cbMemoryClear; no <= ButtonCount; ++no) a = std::max(a, metrics.horizontalAdvance(ButtonCaption(no)));
    // With a 30 and h 16: buttons 38 by 24, top-row buttons 66 wide, keypad 268 by 152. The totals
    // are always the last rectangle's far edge plus the 8-pixel margin.
    const int w = a + 8, bh = h + 8, ww = (5 * a + 48) / 3;
    totalWidth_ = 6 * a + 88;
    totalHeight_ = 5 * h + 72;
    for (int n = 1; n <= 3; ++n) {
        const int left = w + 16 + (n - 1) * (ww + 4);
        rects_[n] = Rect(left, 8, n == 3 ? totalWidth_ - 8 : left + ww, 8 + bh);
    }
    for (int n = 4; n <= 7; ++n) {
        const int top = 8 + (n - 3) * (bh + 4);
        rects_[n] = Rect(8, top, 8 + w, top + bh);
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            const int left = w + 16 + c * (w + 4), top = 8 + (r + 1) * (bh + 4);
            rects_[Grid[r][c]] = Rect(left, top, left + w, top + bh);
        }
    // The guard keeps Resize from refitting while the keypad takes its own size; its previous
    // value returns on exit.
    QScopedValueRollback<bool> sizing(sizing_, true);
    SetBounds(Left(), Top(), totalWidth_, totalHeight_);
    Invalidate();
}

void TmoxCustomCalculator::FitFontToHeight() {
    // The largest size whose keypad fits the height, measured with the font's own face.
    TFont probe;
    probe.Assign(Font());
    int best = 0;
    // Tries sizes upward until the first that no longer fits, keeping the last that did. If even
    // size 1 is too tall, the font stays.
    for (int size = 1; size <= 96; ++size) {
        probe.SetSize(size);
        const int h = QFontMetrics(probe.Handle()).boundingRect(QStringLiteral("Wg")).height();
        if (5 * h + 72 > Height()) break;
        best = size;
    }
    if (best > 0 && best != Font()->Size()) Font()->SetSize(best);
}

void TmoxCustomCalculator::CreateWnd() {
    TCustomControl::CreateWnd();
    if (QWidget* w = ControlWidget()) {
        w->setAccessibleName(QStringLiteral("Calculator"));
        w->setAccessibleDescription(Text());
    }
    // Laid out again once the window exists, so the sizes use the font as the window has it.
    LayoutButtons();
}

void TmoxCustomCalculator::CMFontChanged(TMessage& Message) {
    TCustomControl::CMFontChanged(Message);
    LayoutButtons();
}

void TmoxCustomCalculator::Resize() {
    TCustomControl::Resize();
    // Without the guard, the SetBounds below would run this again.
    if (sizing_) return;
    QScopedValueRollback<bool> sizing(sizing_, true);
    // With FontAutoSize the new height picks the font; the control then takes the keypad's size
    // back, whatever size it was given.
    if (fontAutoSize_) FitFontToHeight();
    SetBounds(Left(), Top(), totalWidth_, totalHeight_);
}

void TmoxCustomCalculator::Paint() {
    QWidget* widget = ControlWidget();
    Canvas()->WithPainter([&](QPainter& painter) {
        const QColor face = ColorToQColor(Color());
        // The whole face is filled first, so the margins and the gaps between buttons show Color.
        painter.fillRect(QRect(0, 0, Width(), Height()), face);
        QStyle* style = widget ? widget->style() : nullptr;
        painter.setFont(Font()->Handle());
        for (int no = 1; no <= ButtonCount; ++no) {
            const QRect r = ToQRect(rects_[no]);
            painter.fillRect(r, face);
            if (style) {
                QStyleOptionButton option;
                option.initFrom(widget);
                option.rect = r;
                // The bevel is sunk while pressed, and drawn without the enabled state when the
                // control is disabled. Without a widget only the captions are drawn.
                option.state = QStyle::State_Enabled | (pressed_[no] ? QStyle::State_Sunken : QStyle::State_Raised);
                if (!Enabled()) option.state &= ~QStyle::State_Enabled;
                style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, widget);
            }
            painter.setPen(ColorToQColor(ButtonColor(no)));
            // A pressed caption moves one pixel down and right, with the bevel.
            const QRect text = r.adjusted(3, 3, -3, -3).translated(pressed_[no] ? QPoint(1, 1) : QPoint());
            painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, ButtonCaption(no));
        }
    });
}

// ---- the popup calculator --------------------------------------------------------------------------

void TmoxPopupCalculator::ButtonClick(int No) {
    QPointer<TmoxPopupCalculator> self(this);
    // The base click may free the popup's calculator, so self is checked before Owner is used.
    TmoxCustomCalculator::ButtonClick(No);
    // "=" accepts its result; an error is never accepted.
    if (!self || No != cbEquals || EntryState() == TEntryState::ErrorShown) return;
    // The owner, when it is a popup window, closes and accepts.
    if (auto* popup = qobject_cast<TmoxCustomPopupWindow*>(Owner())) popup->CloseUp(true);
}

void TmoxPopupCalculator::TextChanged() {
    // This replaces the base TextChanged: the display reaches a calculator edit through
    // SetValueText. Nothing is written with no associate, during an error, or when the associate
    // is no calculator edit.
    if (!Associate() || EntryState() == TEntryState::ErrorShown) return;
    // A display that is no number for a moment (Back into an exponent: "1E") leaves the edit as it is.
    double v = 0;
    if (!TryTextToNumber(Text(), v)) return;
    if (auto* edit = qobject_cast<TmoxCustomCalculatorEdit*>(Associate())) edit->SetValueText(Text());
}
