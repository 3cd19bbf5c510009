#pragma once
// TRadioButton: a radio button over QRadioButton. Checking one unchecks the radio buttons beside it
// in the same parent; only the checked one is a tab stop, and the arrow keys check the one they
// reach. Becoming checked raises OnClick.
#include "vcl/stdctrls/ButtonControl.h"

class TRadioButton : public TButtonControl {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    MOX_DEFAULT(Alignment, taRightJustify)
    MOX_DEFAULT(Checked, False)
    MOX_DEFAULT(ParentColor, True)
    MOX_DEFAULT(TabStop, False)
    MOX_DEFAULT(WordWrap, False)
    MOX_STORED(Color, IsColorStored)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TRadioButton(TComponent* AOwner);

    bool Checked() const { return GetChecked(); }
    void SetChecked(bool Value) override;
    TLeftRight Alignment() const { return alignment_; }
    void SetAlignment(TLeftRight Value);
    using TButtonControl::SetWordWrap;
    using TButtonControl::WordWrap;
    Q_INVOKABLE bool IsColorStored() const { return !ParentColor(); }
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }

protected:
    bool GetChecked() const override { return checked_; }
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void ApplyWidgetState() override;
    void CNCommand(TMessage& Message) override;
    void CMEnter(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;

private:
    void TurnSiblingsOff();
    bool checked_ = false;
    TLeftRight alignment_ = taRightJustify;
};
