/*
 * A check box over ControlledButton<QCheckBox>. The widget's NextCheckState hook calls Toggle, so
 * a user click cycles through SetState rather than Qt's own states. SetState stores the state,
 * pushes it to the widget with ApplyState and raises Click unless ClicksDisabled. ApplyWidgetState
 * restores the caption side and the state after each base refresh.
 */
#include "vcl/stdctrls/CheckBox.h"

#include <QCheckBox>
#include <QPointer>

#include "vcl/stdctrls/QtButtons_p.h"

using CheckBoxWidget = mox::stdctrls::ControlledButton<QCheckBox>;

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
    // Setting the same state does nothing and raises no Click.
    if (state_ == Value) return;
    state_ = Value;
    ApplyState();
    if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::SetChecked(bool Value) {
    SetState(Value ? cbChecked : cbUnchecked);
}

void TCustomCheckBox::SetAllowGrayed(bool Value) {
    if (allowGrayed_ == Value) return;
    allowGrayed_ = Value;
    // Tristate stays on while the box is grayed, even with AllowGrayed off, so the widget can
    // still show that state.
    if (auto* box = qobject_cast<QCheckBox*>(ControlWidget())) box->setTristate(Value || state_ == cbGrayed);
}

void TCustomCheckBox::SetAlignment(TLeftRight Value) {
    if (alignment_ == Value) return;
    alignment_ = Value;
    ApplyWidgetState();
}

// Example cycle: unchecked goes to grayed with AllowGrayed, else to checked; checked goes to
// unchecked; grayed goes to checked.
void TCustomCheckBox::Toggle() {
    switch (state_) {
    case cbUnchecked:
        SetState(allowGrayed_ ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

QWidget* TCustomCheckBox::CreateWindowHandle(const TCreateParams& Params) {
    auto* box = new CheckBoxWidget(Params.WndParent);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setAutoFillBackground(true);
    mox::stdctrls::SetButtonCaption(box, Caption());
    // If the control dies before the widget, self becomes null and the hook does nothing.
    QPointer<TCustomCheckBox> self(this);
    box->NextCheckState = [self] {
        if (self) mox::stdctrls::Guarded(self, [&] { self->Toggle(); });
    };
    return box;
}

void TCustomCheckBox::ApplyWidgetState() {
    TButtonControl::ApplyWidgetState();
    if (auto* box = qobject_cast<QCheckBox*>(ControlWidget())) {
        // The box sits on the side away from the caption.
        const bool captionLeft = (alignment_ == taLeftJustify) != UseRightToLeftAlignment();
        box->setLayoutDirection(captionLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
    ApplyState();
}

void TCustomCheckBox::ApplyState() {
    auto* box = qobject_cast<QCheckBox*>(ControlWidget());
    if (!box) return;
    box->setTristate(allowGrayed_ || state_ == cbGrayed);
    // Indexed by state_, so the entries must stay in the order of TCheckBoxState's values.
    const Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    box->setCheckState(states[state_]);
}

void TCustomCheckBox::CMDialogChar(TMessage& Message) {
    if (IsAccel(Word(QChar(char16_t(Message.WParam)).toUpper().unicode()), Caption()) && CanFocus()) {
        SetFocus();
        // Toggles only if the focus really arrived, since SetFocus may not succeed.
        if (Focused()) Toggle();
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(Message);
}
