/*
 * Implements the radio button. Qt's auto-exclusivity is turned off, and Qt's next-state step is
 * replaced by a BN_CLICKED notice, which CNCommand turns into SetChecked(true). SetChecked updates
 * the field, the tab stop, the widget and the siblings, then raises Click.
 */
#include "vcl/stdctrls/RadioButton.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>

#include "vcl/stdctrls/QtButtons_p.h"

using RadioButtonWidget = mox::stdctrls::ControlledButton<QRadioButton>;

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool Value) {
    if (checked_ == Value) return;
    checked_ = Value;
    // Only the checked button is a tab stop.
    SetTabStop(Value);
    if (auto* button = qobject_cast<QRadioButton*>(ControlWidget())) button->setChecked(Value);
    if (!Value) return;
    // SetChecked(false) on a sibling returns before this point, so unchecking siblings never
    // loops.
    TurnSiblingsOff();
    // Click is raised only when the button becomes checked, and not while clicks are disabled.
    if (!ClicksDisabled()) Click();
}

void TRadioButton::TurnSiblingsOff() {
    if (!Parent()) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* sibling = qobject_cast<TRadioButton*>(Parent()->Controls(i)); sibling && sibling != this)
            sibling->SetChecked(false);
}

void TRadioButton::SetAlignment(TLeftRight Value) {
    if (alignment_ == Value) return;
    alignment_ = Value;
    ApplyWidgetState();
}

QWidget* TRadioButton::CreateWindowHandle(const TCreateParams& Params) {
    auto* button = new RadioButtonWidget(Params.WndParent);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoFillBackground(true);
    // The control keeps its siblings in step itself.
    button->setAutoExclusive(false);
    mox::stdctrls::SetButtonCaption(button, Caption());
    // QPointer makes the callback do nothing once the control is gone.
    QPointer<TRadioButton> self(this);
    button->NextCheckState = [self] {
        if (self) self->Notify(BN_CLICKED);
    };
    return button;
}

void TRadioButton::ApplyWidgetState() {
    TButtonControl::ApplyWidgetState();
    if (auto* button = qobject_cast<QRadioButton*>(ControlWidget())) {
        // In left-to-right with taLeftJustify, captionLeft is true, so a right-to-left layout puts
        // the caption before the indicator.
        const bool captionLeft = (alignment_ == taLeftJustify) != UseRightToLeftAlignment();
        button->setLayoutDirection(captionLeft ? Qt::RightToLeft : Qt::LeftToRight);
        button->setChecked(checked_);
    }
}

void TRadioButton::CNCommand(TMessage& Message) {
    if (HiWordOf(Message.WParam) == BN_CLICKED)
        SetChecked(true);
    else
        TButtonControl::CNCommand(Message);
}

void TRadioButton::CMEnter(TMessage& Message) {
    // Reached by the arrow keys (not by a click, which checks it itself): it becomes the choice.
    if (!checked_ && !(QApplication::mouseButtons() & Qt::LeftButton)) SetChecked(true);
    TButtonControl::CMEnter(Message);
}

void TRadioButton::CMDialogChar(TMessage& Message) {
    if (IsAccel(Word(QChar(char16_t(Message.WParam)).toUpper().unicode()), Caption()) && CanFocus()) {
        // Focusing the button sends CMEnter, which then checks it.
        SetFocus();
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(Message);
}
