#pragma once
// TCustomCheckBox and TCheckBox: a check box over QCheckBox. A click, Space or the caption's "&"
// letter toggles it: unchecked, then grayed (only with AllowGrayed), then checked. Every change of
// the state, also by the program, raises OnClick.
#include "vcl/stdctrls/ButtonControl.h"

class TCustomCheckBox : public TButtonControl {
    Q_OBJECT
public:
    explicit TCustomCheckBox(TComponent* AOwner);

    TCheckBoxState State() const { return state_; }
    virtual void SetState(TCheckBoxState Value);
    bool Checked() const { return GetChecked(); }
    void SetChecked(bool Value) override;
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool Value);
    // taRightJustify puts the caption right of the box.
    TLeftRight Alignment() const { return alignment_; }
    void SetAlignment(TLeftRight Value);

protected:
    bool GetChecked() const override { return state_ == cbChecked; }
    // The next state a click gives.
    virtual void Toggle();
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void ApplyWidgetState() override;
    void CMDialogChar(TMessage& Message) override;

private:
    void ApplyState();
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TLeftRight alignment_ = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(StdCtrls::TCheckBoxState State READ State WRITE SetState)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    MOX_DEFAULT(Alignment, taRightJustify)
    MOX_DEFAULT(AllowGrayed, False)
    MOX_DEFAULT(Checked, False)
    MOX_DEFAULT(ParentColor, True)
    MOX_DEFAULT(State, cbUnchecked)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(WordWrap, False)
    MOX_STORED(Color, IsColorStored)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
    using TButtonControl::SetWordWrap;
    using TButtonControl::WordWrap;
    Q_INVOKABLE bool IsColorStored() const { return !ParentColor(); }
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
