/*
 * A push button over QPushButton. Notify turns the Qt clicked signal into CN_COMMAND with
 * BN_CLICKED, CNCommand turns that into Click, and Click copies the button's ModalResult to its
 * parent form before the base Click runs. Enter, Esc and the caption's accelerator come in as
 * CM_DIALOGKEY and CM_DIALOGCHAR and click the button, setting Result to 1 so the key is consumed.
 */
#include "vcl/stdctrls/Button.h"

#include <QPushButton>

#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/QtButtons_p.h"
#include "vcl/windows/VirtualKeys.h"

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    // The Qt button reports its clicks itself: the control makes none of its own from the mouse.
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool Value) {
    if (default_ == Value) return;
    default_ = Value;
    // Without a Qt button the flag is only stored; CreateWindowHandle passes it on when the widget
    // is made.
    if (auto* button = qobject_cast<QPushButton*>(ControlWidget())) button->setDefault(Value);
}

QWidget* TButton::CreateWindowHandle(const TCreateParams& Params) {
    auto* button = new QPushButton(Params.WndParent);
    button->setFocusPolicy(Qt::StrongFocus);
    // Enter and Esc are the form's dialog keys; the Qt button must not click on them itself.
    button->setAutoDefault(false);
    button->setDefault(default_);
    mox::stdctrls::SetButtonCaption(button, Caption());
    QObject::connect(button, &QPushButton::clicked, button, [this] { Notify(BN_CLICKED); });
    return button;
}

void TButton::CNCommand(TMessage& Message) {
    if (HiWordOf(Message.WParam) == BN_CLICKED)
        Click();
    else
        TButtonControl::CNCommand(Message);
}

void TButton::Click() {
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

// If the focused control is a TButton, only that button is active. Otherwise the Default flag
// decides; for example, with focus in an edit, the default button takes Enter.
bool TButton::Active() const {
    const TCustomForm* form = GetParentForm(this);
    const TWinControl* focused = form ? form->FocusedControl() : nullptr;
    if (focused && qobject_cast<const TButton*>(focused)) return focused == this;
    return default_;
}

void TButton::CMDialogKey(TMessage& Message) {
    // Any Shift, Ctrl or Alt held makes the key pass to the base class.
    const bool plain = (TShiftState(int(Message.LParam)) & (ssShift | ssCtrl | ssAlt)) == TShiftState();
    if (plain && ((Message.WParam == VK_RETURN && Active()) || (Message.WParam == VK_ESCAPE && cancel_)) &&
        CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogKey(Message);
}

void TButton::CMDialogChar(TMessage& Message) {
    // The character is upper-cased before IsAccel compares it with the caption.
    if (IsAccel(Word(QChar(char16_t(Message.WParam)).toUpper().unicode()), Caption()) && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(Message);
}
