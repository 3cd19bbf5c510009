/*
 * The base of button controls. Dispatch routes CN_COMMAND to the virtual CNCommand, which here
 * only turns BN_DOUBLECLICKED into DblClick. Notify, called by subclasses from Qt signals, sends
 * that message through Perform inside Guarded. The Qt button's caption is kept equal to Caption.
 */
#include "vcl/stdctrls/ButtonControl.h"

#include <QAbstractButton>

#include "vcl/stdctrls/QtButtons_p.h"

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TButtonControl::SetWordWrap(bool Value) {
    if (wordWrap_ == Value) return;
    wordWrap_ = Value;
    Invalidate();
}

void TButtonControl::Dispatch(TMessage& Message) {
    // Caught before TWinControl's dispatch so the subclass overrides of CNCommand see it.
    if (Message.Msg == CN_COMMAND)
        CNCommand(Message);
    else
        TWinControl::Dispatch(Message);
}

void TButtonControl::CNCommand(TMessage& Message) {
    if (HiWordOf(Message.WParam) == BN_DOUBLECLICKED) DblClick();
}

void TButtonControl::Notify(Word Code) {
    mox::stdctrls::Guarded(this, [&] { Perform(CN_COMMAND, MakeWParam(0, Code)); });
}

void TButtonControl::ApplyWidgetState() {
    TWinControl::ApplyWidgetState();
    if (auto* button = qobject_cast<QAbstractButton*>(ControlWidget()))
        if (button->text() != Caption()) mox::stdctrls::SetButtonCaption(button, Caption());
}

void TButtonControl::CMTextChanged(TMessage& Message) {
    if (auto* button = qobject_cast<QAbstractButton*>(ControlWidget()))
        mox::stdctrls::SetButtonCaption(button, Caption());
    TWinControl::CMTextChanged(Message);
}
