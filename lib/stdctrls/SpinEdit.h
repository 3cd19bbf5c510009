#pragma once
// TmoxCustomSpinEdit and TmoxSpinEdit: the edit with buttons holding spin buttons at its right end,
// left of its own buttons. The text shows the position as a fixed-point, whole or hexadecimal
// number (negative hexadecimal as "-FF"); typed text counts once it is applied: on leaving, on Esc,
// and before every step by a key, the wheel or a spin button. Without AllowEdit only stepping
// changes the text.
#include <QPointer>

#include "lib/buttons/SpinButtons.h"
#include "lib/stdctrls/CustomEdit.h"

class TmoxCustomSpinEdit : public TmoxCustomEdit {
    Q_OBJECT
    MOX_EVENT(TSpinChangingEvent, OnChanging)
public:
    explicit TmoxCustomSpinEdit(TComponent* AOwner);
    ~TmoxCustomSpinEdit() override;

    TmoxSpinButtons* SpinButtons() const { return spinButtons_.data(); }

    // The spin buttons' limits and position. A non-finite value raises EInvalidOp; in a whole-number
    // display the position is rounded (halves to even), and one beyond the 64-bit range raises
    // ERangeError; nothing changes on an error.
    double MinValue() const { return spinButtons_->Min(); }
    void SetMinValue(double Value) { spinButtons_->SetMin(Value); }
    double MaxValue() const { return spinButtons_->Max(); }
    void SetMaxValue(double Value) { spinButtons_->SetMax(Value); }
    double Position() const { return spinButtons_->Position(); }
    void SetPosition(double Value);
    double Increment() const { return spinButtons_->Increment(); }
    void SetIncrement(double Value) { spinButtons_->SetIncrement(Value); }
    double PageSize() const { return spinButtons_->PageSize(); }
    void SetPageSize(double Value) { spinButtons_->SetPageSize(Value); }
    TSpinOrientation Orientation() const { return spinButtons_->Orientation(); }
    void SetOrientation(TSpinOrientation Value) { spinButtons_->SetOrientation(Value); }
    TSpinDirection Direction() const { return spinButtons_->Direction(); }
    void SetDirection(TSpinDirection Value) { spinButtons_->SetDirection(Value); }
    bool Wrap() const { return spinButtons_->Wrap(); }
    void SetWrap(bool Value) { spinButtons_->SetWrap(Value); }
    int SpinWidth() const { return spinButtons_->Width(); }
    void SetSpinWidth(int Value);
    TSpinValueType DisplayValue() const { return displayValue_; }
    // Rounds the position for a whole-number display (ERangeError, unchanged, when it cannot).
    void SetDisplayValue(TSpinValueType Value);
    // Decimals of spvFloat, least digits of spvHex; kept within 0 to 18.
    int Decimals() const { return decimals_; }
    void SetDecimals(int Value);
    bool AllowEdit() const { return allowEdit_; }
    void SetAllowEdit(bool Value) { allowEdit_ = Value; }

    // The position as text, in the display's format.
    void UpdateText();
    // The text read back into the position: one that does not read gives MinValue (spvFloat) or
    // the position without its fraction; then the text shows the position again.
    void ApplyText();
    // Whether Key may be typed at the selection: digits and signs, spvFloat's decimal separator and
    // exponent once (the selection does not count, it is replaced), spvHex's A to F; control
    // characters pass, but without AllowEdit nothing from 32 up and no Backspace does.
    bool IsValidChar(Char Key) const;
    bool IsDirectionStored() const { return int(Direction()) != int(Orientation()); }

protected:
    // AllowChange starts as not ReadOnly; OnChanging may refuse.
    virtual bool DoChanging(double NewValue);
    // A new position; nothing here.
    virtual void PositionChanged();

    void UpdateButtons() override;
    int GetButtonsWidth() const override;
    void Reset() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void Dispatch(TMessage& Message) override;
    void CMEnter(TMessage& Message) override;
    void CMExit(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMFlatChanged(TMessage& Message) override;

private:
    // Applies the text and steps, as keys and the wheel do (a read-only edit beeps first).
    void StepFromText(bool Up, bool UsePage);
    // Value as the display holds it: rounded for whole numbers (ERangeError out of range).
    double DisplayedValue(double Value, TSpinValueType Display) const;

    // Owned as a component: freed with the edit's components, before the edit's destructor runs.
    QPointer<TmoxSpinButtons> spinButtons_;
    TSpinValueType displayValue_ = spvFloat;
    int decimals_ = 0;
    bool allowEdit_ = true;
    double entryPosition_ = 0;
    int wheelRest_ = 0;
};

class TmoxSpinEdit : public TmoxCustomSpinEdit {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    MOX_PUBLISH_IME
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AllowEdit READ AllowEdit WRITE SetAllowEdit)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TmoxEditButton* ButtonFirst READ ButtonFirst WRITE SetButtonFirst)
    Q_PROPERTY(TmoxEditButton* ButtonSecond READ ButtonSecond WRITE SetButtonSecond)
    Q_PROPERTY(int Decimals READ Decimals WRITE SetDecimals)
    Q_PROPERTY(moxButtons::TSpinDirection Direction READ Direction WRITE SetDirection)
    Q_PROPERTY(moxButtons::TSpinValueType DisplayValue READ DisplayValue WRITE SetDisplayValue)
    Q_PROPERTY(moxEdits::TExpandMode ExpandMode READ ExpandMode WRITE SetExpandMode)
    Q_PROPERTY(int ExpandWidth READ ExpandWidth WRITE SetExpandWidth)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(double Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(moxButtons::TSpinOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(double PageSize READ PageSize WRITE SetPageSize)
    Q_PROPERTY(double Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(int SpinWidth READ SpinWidth WRITE SetSpinWidth)
    Q_PROPERTY(bool Wrap READ Wrap WRITE SetWrap)
    MOX_DEFAULT(Alignment, taLeftJustify)
    MOX_DEFAULT(AllowEdit, True)
    MOX_DEFAULT(AutoSelect, True)
    MOX_DEFAULT(AutoSize, True)
    MOX_DEFAULT(BorderStyle, bsSingle)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(Decimals, 0)
    MOX_STORED(Direction, IsDirectionStored)
    MOX_DEFAULT(DisplayValue, spvFloat)
    MOX_DEFAULT(ExpandMode, emFocus)
    MOX_DEFAULT(ExpandWidth, 0)
    MOX_DEFAULT(Flat, False)
    MOX_DEFAULT(Increment, 1)
    MOX_DEFAULT(MaxValue, 0)
    MOX_DEFAULT(MinValue, 0)
    MOX_DEFAULT(Orientation, orVertical)
    MOX_DEFAULT(PageSize, 10)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(Position, 0)
    MOX_DEFAULT(ReadOnly, False)
    MOX_DEFAULT(SpinWidth, 17)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(Wrap, False)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxSpinEdit(TComponent* AOwner) : TmoxCustomSpinEdit(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
    Q_INVOKABLE bool IsDirectionStored() const { return TmoxCustomSpinEdit::IsDirectionStored(); }
};
