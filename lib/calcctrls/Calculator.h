#pragma once
// The calculator: a keypad of 27 push buttons laid out like a desk calculator, worked by mouse and
// keyboard, immediate and left to right on doubles, with one memory register. It has no display of
// its own: its display is its Text, copied into the Associate control on every change.
#include <QPointer>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/controls/PublishedControlProps.h"

namespace mox::calcctrls {
// Whether digits append to the display, and whether the display is an error.
enum class TEntryState { Ready, Entering, ErrorShown };
} // namespace mox::calcctrls

class TmoxCustomCalculator : public TCustomControl {
    Q_OBJECT
    MOX_EVENT(TNotifyEvent, OnError)
    MOX_EVENT(TNotifyEvent, OnResult)
public:
    using TEntryState = mox::calcctrls::TEntryState;
    // The buttons, numbered as their table: 1 Back, 2 CE, 3 Clear, 4 MC, 5 MR, 6 MS, 7 MP, 8 to 17
    // the digits 0 to 9, 18 +/-, 19 the decimal separator, 20 /, 21 *, 22 -, 23 +, 24 sqrt, 25 %,
    // 26 1/x, 27 =.
    static constexpr int ButtonCount = 27;
    enum Button {
        cbBack = 1, cbClearEntry, cbClear, cbMemoryClear, cbMemoryRecall, cbMemoryStore, cbMemoryPlus,
        cbZero, cbSign = 18, cbDecimal, cbDivide, cbMultiply, cbMinus, cbPlus, cbSqrt, cbPercent,
        cbReciprocal, cbEquals,
    };
    // Digits typed beyond what a double holds are refused.
    static constexpr int MaxDigits = 15;
    // How long a key shows its button pressed.
    static constexpr int PressMilliseconds = 50;

    explicit TmoxCustomCalculator(TComponent* AOwner);
    ~TmoxCustomCalculator() override;

    // The control whose text shows the display; cleared when it is destroyed.
    TWinControl* Associate() const { return associate_; }
    void SetAssociate(TWinControl* Value);
    bool BeepOnError() const { return beepOnError_; }
    void SetBeepOnError(bool Value) { beepOnError_ = Value; }
    // Decimal places a result shows (never fewer than 2). Setting it does not reformat the display.
    int Decimals() const { return decimals_; }
    void SetDecimals(int Value);
    // The font size follows the height: the largest size whose keypad fits it.
    bool FontAutoSize() const { return fontAutoSize_; }
    void SetFontAutoSize(bool Value);

    TEntryState EntryState() const { return state_; }
    double Memory() const { return memory_; }
    // 0 while an error shows, else the display as a number (0 when it is none).
    double DisplayValue() const;
    // Writes Value with the decimals; a value beyond a double shows the error.
    void SetDisplayValue(double Value);

    // The clipboard: Copy puts the display there; Cut copies and clears all; Paste reads a number
    // (without the currency string), or shows "0" when there is none.
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // Clear all: state Ready, display "0", no pending operation.
    void ClearAll();

    // Where a button stands, and whether it shows pressed (1 to 27).
    TRect ButtonRect(int No) const;
    bool ButtonPressed(int No) const;
    static String ButtonCaption(int No);
    static TColor ButtonColor(int No);
    // The button at a point of the control, or 0.
    int ButtonAt(int X, int Y) const;

    // Performs a button (as a click on it does).
    virtual void ButtonClick(int No);
    // Shows a button pressed for a moment, then performs it (the keyboard's way).
    void PressButton(int No);

protected:
    virtual String GetDisplayText() const { return Text(); }
    // Sets the display when it differs, and raises TextChanged.
    virtual void SetDisplayText(const String& Value);
    // Copies the display into Associate and repaints it at once.
    virtual void TextChanged();
    virtual void Error();
    virtual void Result();

    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CreateWnd() override;
    void Paint() override;
    void Resize() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMFontChanged(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;

private:
    void BeginEntry();
    void OperatorStep(int No, TEntryState Entered);
    void ShowError();
    void SetPressed(int No, bool Value);
    void LayoutButtons();
    void FitFontToHeight();

    // Cleared by the free notification; a guarded pointer would be read as a control while the
    // associate's destruction has already left only its component part.
    TWinControl* associate_ = nullptr;
    TEntryState state_ = TEntryState::Ready;
    double memory_ = 0;
    double operand_ = 0;
    int lastOperator_ = 0;
    int tracked_ = 0;
    bool pressed_[ButtonCount + 1] = {};
    TRect rects_[ButtonCount + 1] = {};
    int totalWidth_ = 0;
    int totalHeight_ = 0;
    bool beepOnError_ = false;
    int decimals_ = 18;
    bool fontAutoSize_ = false;
    bool sizing_ = false;
};

// The calculator with its properties published.
class TmoxCalculator : public TmoxCustomCalculator {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    Q_PROPERTY(TWinControl* Associate READ Associate WRITE SetAssociate)
    Q_PROPERTY(bool BeepOnError READ BeepOnError WRITE SetBeepOnError)
    Q_PROPERTY(int Decimals READ Decimals WRITE SetDecimals)
    Q_PROPERTY(bool FontAutoSize READ FontAutoSize WRITE SetFontAutoSize)
    MOX_DEFAULT(BeepOnError, False)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(Decimals, 18)
    MOX_DEFAULT(FontAutoSize, False)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(TabStop, True)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxCalculator(TComponent* AOwner) : TmoxCustomCalculator(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};

// The keypad in the calculator edit's drop-down: "=" closes the drop-down accepting the result, and
// the display goes to the edit rather than to the associate's text.
class TmoxPopupCalculator : public TmoxCustomCalculator {
    Q_OBJECT
public:
    explicit TmoxPopupCalculator(TComponent* AOwner) : TmoxCustomCalculator(AOwner) {}
    void ButtonClick(int No) override;

protected:
    void TextChanged() override;
};
