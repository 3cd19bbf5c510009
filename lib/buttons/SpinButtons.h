#pragma once
// TmoxCustomSpinButtons and TmoxSpinButtons: two repeat buttons that step a floating-point Position
// up or down between optional limits (Min = Max = 0: none), with arrow glyphs drawn to their size.
// Holding a button repeats; Ctrl (at the moment of each click), Page Up and Page Down step by
// PageSize; the arrow keys step by Increment.
#include <functional>

#include "lib/buttons/ButtonStyle.h"
#include "lib/buttons/RepeatButton.h"
#include "vcl/Controls.h"

using TSpinChangingEvent = std::function<void(TObject* Sender, const double& NewValue, bool& AllowChange)>;
Q_DECLARE_METATYPE(TSpinChangingEvent)
using TSpinButtonClickEvent = std::function<void(TObject* Sender, TSpinButtonKind ButtonKind)>;
Q_DECLARE_METATYPE(TSpinButtonClickEvent)

class TmoxCustomSpinButtons : public TCustomControl {
    Q_OBJECT
    MOX_EVENT(TSpinChangingEvent, OnChanging)
    MOX_EVENT(TNotifyEvent, OnChange)
    MOX_EVENT(TSpinButtonClickEvent, OnSpinButtonClick)
public:
    explicit TmoxCustomSpinButtons(TComponent* AOwner);
    ~TmoxCustomSpinButtons() override;

    // The limits and the value. Setting one keeps Min <= Max and, with limits, Min <= Position <=
    // Max; a non-finite value raises EInvalidOp and changes nothing.
    double Min() const { return min_; }
    void SetMin(double Value) { SetValue(0, Value); }
    double Max() const { return max_; }
    void SetMax(double Value) { SetValue(1, Value); }
    double Position() const { return position_; }
    void SetPosition(double Value) { SetValue(2, Value); }
    // Steps; a non-finite value raises EInvalidOp.
    double Increment() const { return increment_; }
    void SetIncrement(double Value);
    double PageSize() const { return pageSize_; }
    void SetPageSize(double Value);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool Value);
    TSpinOrientation Orientation() const { return orientation_; }
    void SetOrientation(TSpinOrientation Value);
    TSpinDirection Direction() const { return direction_; }
    void SetDirection(TSpinDirection Value);
    bool Flat() const;
    void SetFlat(bool Value);
    bool HasLimits() const { return !(min_ == 0 && max_ == 0); }

    // The buttons: sbkDown (tag 0) decrements, sbkUp (tag 1) increments.
    TmoxRepeatButton* Button(TSpinButtonKind Kind) const { return Kind == sbkUp ? upButton_ : downButton_; }

    void StepUp(bool UsePage) { Step(sbkUp, UsePage ? pageSize_ : increment_); }
    void StepDown(bool UsePage) { Step(sbkDown, UsePage ? pageSize_ : increment_); }
    // New position Position +/- Delta, at a limit kept there or (Wrap) taken round to the other;
    // set when DoChanging allows it.
    void Step(TSpinButtonKind Kind, double Delta);
    // The down button is enabled while the control is and the position may go down (no limits, Wrap,
    // or above Min); the up button likewise.
    void UpdateEnabled();
    // Places the buttons in the client area and draws their arrows to the new size.
    void LayoutButtons();

protected:
    // AllowChange starts True; OnChanging may refuse.
    virtual bool DoChanging(double NewValue);
    virtual void Change();
    virtual void DoSpinButtonClick(TSpinButtonKind Kind);
    // When the button of that kind is enabled: DoSpinButtonClick, then a step by PageSize (UsePage)
    // or Increment.
    virtual void ButtonClick(TSpinButtonKind Kind, bool UsePage);

    void CreateWnd() override;
    void Resize() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void WMGetDlgCode(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;

private:
    void SetValue(int Index, double Value);
    void RepeatButtonClick(TObject* Sender);
    void DrawGlyphs();

    TmoxRepeatButton* downButton_ = nullptr;
    TmoxRepeatButton* upButton_ = nullptr;
    double min_ = 0;
    double max_ = 0;
    double position_ = 0;
    double increment_ = 1;
    double pageSize_ = 10;
    bool wrap_ = false;
    TSpinOrientation orientation_ = orVertical;
    TSpinDirection direction_ = drUpDown;
};

class TmoxSpinButtons : public TmoxCustomSpinButtons {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(double Min READ Min WRITE SetMin)
    Q_PROPERTY(double Max READ Max WRITE SetMax)
    Q_PROPERTY(double Position READ Position WRITE SetPosition)
    Q_PROPERTY(double Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(double PageSize READ PageSize WRITE SetPageSize)
    Q_PROPERTY(bool Wrap READ Wrap WRITE SetWrap)
    Q_PROPERTY(moxButtons::TSpinOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(moxButtons::TSpinDirection Direction READ Direction WRITE SetDirection)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Min, 0)
    MOX_DEFAULT(Max, 0)
    MOX_DEFAULT(Position, 0)
    MOX_DEFAULT(Increment, 1)
    MOX_DEFAULT(PageSize, 10)
    MOX_DEFAULT(Wrap, False)
    MOX_DEFAULT(Orientation, orVertical)
    MOX_DEFAULT(Direction, drUpDown)
    MOX_DEFAULT(Flat, False)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(TabStop, False)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxSpinButtons(TComponent* AOwner) : TmoxCustomSpinButtons(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
