#pragma once
// The calculator edit: a combo edit for a floating-point Value. Typing is filtered so that the text
// stays a number within the allowed decimals and range; while focused the number can be regrouped
// with thousands separators as it is typed; without the focus it shows through a display format.
// Its button drops down a calculator whose display the edit follows live and whose result "=" or
// Enter accepts.
#include <QObject>
#include <functional>

#include "lib/calcctrls/Calculator.h"
#include "lib/stdctrls/ComboEdit.h"

namespace moxCalcCtrls {
Q_NAMESPACE
// Which display format the edit shows without the focus.
enum TCalculatorDisplayType { cdtFloat, cdtCurrency, cdtCustom };
Q_ENUM_NS(TCalculatorDisplayType)
} // namespace moxCalcCtrls
using moxCalcCtrls::TCalculatorDisplayType;
using enum moxCalcCtrls::TCalculatorDisplayType;

// Raised when the drop-down closes, with the calculator's value; the handler may change the value
// and whether it is accepted.
using TAcceptValueEvent = std::function<void(TObject* Sender, double& Value, bool& Accept)>;
Q_DECLARE_METATYPE(TAcceptValueEvent)

// The drop-down of the calculator edit: a calculator that fills it, and the window takes the
// calculator's size whatever size it is given. Keys that reach it while the edit is dropped down go
// to the calculator, except Esc, which closes without accepting.
class TmoxCalculatorPopupWindow : public TmoxCustomPopupWindow {
    Q_OBJECT
public:
    explicit TmoxCalculatorPopupWindow(TComponent* AOwner);
    TmoxPopupCalculator* Calculator() const { return calculator_; }
    void WndProc(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void Resize() override;

private:
    void FitCalculator();
    TmoxPopupCalculator* calculator_ = nullptr;
    bool fitting_ = false;
};

class TmoxCustomCalculatorEdit : public TmoxCustomComboEdit {
    Q_OBJECT
    MOX_EVENT(TAcceptValueEvent, OnAcceptValue)
    MOX_EVENT(TNotifyEvent, OnError)
    MOX_EVENT(TNotifyEvent, OnResult)
public:
    explicit TmoxCustomCalculatorEdit(TComponent* AOwner);
    ~TmoxCustomCalculatorEdit() override;

    // Reading parses the text first; a text that is no number gives MinValue.
    double Value();
    // Clamped into the range. A value beyond a double raises EInvalidOp and changes nothing.
    void SetValue(double Value);
    // The range, see CheckRange. A limit pushes the other one along only when neither is 0, since 0
    // stands for "no limit" on its side.
    double MinValue() const { return minValue_; }
    void SetMinValue(double Value);
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double Value);
    int Decimals() const { return decimals_; }
    void SetDecimals(int Value);
    TCalculatorDisplayType DisplayType() const { return displayType_; }
    void SetDisplayType(TCalculatorDisplayType Value);
    String DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const String& Value);
    bool ZeroEmpty() const { return zeroEmpty_; }
    void SetZeroEmpty(bool Value);
    bool FormatOnEditing() const { return formatOnEditing_; }
    void SetFormatOnEditing(bool Value);
    bool CheckOnExit() const { return checkOnExit_; }
    void SetCheckOnExit(bool Value) { checkOnExit_ = Value; }
    // Passed on to the calculator; invalid keys beep when set.
    bool BeepOnError() const { return beepOnError_; }
    void SetBeepOnError(bool Value);
    double SavedValue() const { return savedValue_; }

    TmoxPopupCalculator* Calculator();
    // Sets the value from a number as text (the calculator's display, a paste): normalized,
    // converted, clamped; raises EConvertError for a text that is no number. Ignored while the edit
    // is read from a form.
    void SetValueText(const String& Text);
    // Sets the value to 0.
    void Clear() override;

    // The text as a number of the locale: blanks trimmed, thousands separators removed, "." and ","
    // read as the decimal separator where they cannot be the thousands separator; "" gives "0" and
    // "-" gives "-0".
    static String NormalizeNumber(const String& Text);
    // X within the range (see the class's comment); with Raise, a value out of range raises
    // ERangeError "Value must be between <min> and <max>" instead.
    double CheckRange(bool Raise, double X) const;

protected:
    // Writes the text from Value with Decimals; empty for 0 with ZeroEmpty unless dropped down.
    virtual void UpdateText();
    virtual String DefaultDisplayFormat(TCalculatorDisplayType Type) const;
    // Whether typing Ch over the selection leaves a number that fits the decimals and the range.
    virtual bool IsValidChar(Char Ch);
    // Regroups the integer part with thousands separators, keeping the caret's distance from the end.
    virtual void FormatText();
    virtual void Error();
    virtual void Result();
    // Reads the text into Value; raises EConvertError when it is no number.
    void ParseText();

    TmoxCustomPopupWindow* CreatePopup() override;
    void DoDropDown() override;
    void DoCloseUp(bool& Accept) override;
    TEditButtonGlyphKind DefaultButtonKind() const override { return gkCalculator; }
    void GetDisplayText(String& Text) override;
    void SetFocused(bool Value) override;
    void KeyPress(Char& Key) override;
    void Change() override;
    void CMEnter(TMessage& Message) override;
    void CMExit(TMessage& Message) override;
    void WMPaste(TMessage& Message) override;

private:
    TmoxCalculatorPopupWindow* CalculatorWindow();
    void TakeFocusBack();
    double ToNumber(const String& Text) const;

    double value_ = 0;
    double minValue_ = 0;
    double maxValue_ = 0;
    int decimals_ = 2;
    TCalculatorDisplayType displayType_ = cdtFloat;
    String displayFormat_;
    bool zeroEmpty_ = true;
    bool formatOnEditing_ = true;
    bool checkOnExit_ = false;
    bool beepOnError_ = false;
    double savedValue_ = 0;
    bool formatting_ = false;
    bool dropping_ = false;
    bool closing_ = false;
};

// The calculator edit with its properties published.
class TmoxCalculatorEdit : public TmoxCustomCalculatorEdit {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool BeepOnError READ BeepOnError WRITE SetBeepOnError)
    Q_PROPERTY(TmoxEditButton* ButtonFirst READ ButtonFirst WRITE SetButtonFirst)
    Q_PROPERTY(TmoxEditButton* ButtonSecond READ ButtonSecond WRITE SetButtonSecond)
    Q_PROPERTY(bool CheckOnExit READ CheckOnExit WRITE SetCheckOnExit)
    Q_PROPERTY(int Decimals READ Decimals WRITE SetDecimals)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    MOX_STORED(DisplayFormat, IsDisplayFormatStored)
    Q_PROPERTY(moxCalcCtrls::TCalculatorDisplayType DisplayType READ DisplayType WRITE SetDisplayType)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool FormatOnEditing READ FormatOnEditing WRITE SetFormatOnEditing)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(bool ZeroEmpty READ ZeroEmpty WRITE SetZeroEmpty)
    MOX_DEFAULT(Alignment, taLeftJustify)
    MOX_DEFAULT(AutoSelect, True)
    MOX_DEFAULT(AutoSize, True)
    // Declared True while a new edit starts with False, so that False is what a form stores.
    MOX_DEFAULT(BeepOnError, True)
    MOX_DEFAULT(CheckOnExit, False)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(Decimals, 2)
    MOX_DEFAULT(DisplayType, cdtFloat)
    MOX_DEFAULT(Flat, False)
    MOX_DEFAULT(FormatOnEditing, True)
    MOX_DEFAULT(MaxValue, 0)
    MOX_DEFAULT(MinValue, 0)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(ReadOnly, False)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(Value, 0)
    MOX_DEFAULT(ZeroEmpty, True)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxCalculatorEdit(TComponent* AOwner) : TmoxCustomCalculatorEdit(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
    Q_INVOKABLE bool IsDisplayFormatStored() const { return DisplayType() == cdtCustom; }
};
