/*
 * Backs the resource tests with two classes. The edit keeps its text in the control until a
 * QLineEdit handle exists, and in the line edit after that. The frame loads its edits from its own
 * resource and looks them up by name. RegisterFormsFixtures makes these classes, the forms and the
 * menus known to the reader.
 */
#include "FormsFixtures.h"

#include "vcl/Classes.h"
#include "vcl/Menus.h"

TFormsTestEdit::TFormsTestEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
}

String TFormsTestEdit::GetText() const {
    return HandleAllocated() ? static_cast<QLineEdit*>(ControlWidget())->text() : TWinControl::GetText();
}

void TFormsTestEdit::SetText(const String& Value) {
    TWinControl::SetText(Value);
    if (HandleAllocated()) static_cast<QLineEdit*>(ControlWidget())->setText(Value);
}

QWidget* TFormsTestEdit::CreateWindowHandle(const TCreateParams& Params) {
    auto* line = new QLineEdit(Params.WndParent);
    // Text set before the handle existed is carried into the new line edit.
    line->setText(TWinControl::GetText());
    return line;
}

TAddressFrame::TAddressFrame(TComponent* AOwner) : TFrame(AOwner) {
    InitInheritedComponent(this, &TFrame::staticMetaObject);
}

TFormsTestEdit* TAddressFrame::Street() const {
    return qobject_cast<TFormsTestEdit*>(FindComponent("edStreet"));
}
TFormsTestEdit* TAddressFrame::City() const {
    return qobject_cast<TFormsTestEdit*>(FindComponent("edCity"));
}

void RegisterFormsFixtures() {
    RegisterClasses<TForm, TFrame, TMainMenu, TMenuItem, TPopupMenu, TFormsTestEdit, TAddressFrame>();
}

// Its own translation unit: the streaming fixtures declare a close-query event of their own.
#include "moc_FormsFixtures.cpp"
