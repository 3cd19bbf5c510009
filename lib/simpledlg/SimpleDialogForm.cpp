/*
 * Registers the simple dialog form class so it can be made from its class reference, and binds the
 * form's Buttons field.
 */
#include "lib/simpledlg/SimpleDialogForm.h"

#include <memory>

#include "vcl/classes/ComponentFields.h"
#include "vcl/classes/Errors.h"
#include "vcl/classes/FormResources.h"

namespace {
const bool registered = (RegisterClasses<TmoxSimpleDialogForm>(), true);
}

TmoxSimpleDialogForm::TmoxSimpleDialogForm(TComponent* AOwner) : TForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
    BindComponentField(this, "Buttons", Buttons);
}

bool ExecuteDialog(const TPersistentClass& FormClass, Variant& Value) {
    if (!FormClass.InheritsFrom<TmoxSimpleDialogForm>())
        throw EInvalidOperation(
            QStringLiteral("%1 is not a simple dialog form").arg(FormClass ? FormClass.ClassName() : String("(none)")));
    // The unique_ptr frees the dialog on every path out, also when ShowModal raises.
    std::unique_ptr<TComponent> made(FormClass.CreateComponent(nullptr));
    auto* dialog = qobject_cast<TmoxSimpleDialogForm*>(made.get());
    // This also catches a class that passed the inheritance check but made no
    // TmoxSimpleDialogForm.
    if (!dialog) throw EInvalidOperation(QStringLiteral("%1 is not a simple dialog form").arg(FormClass.ClassName()));
    dialog->DialogValue = Value;
    const bool ok = dialog->ShowModal() == mrOk;
    // On any other result, Value keeps what the caller passed in.
    if (ok) Value = dialog->DialogValue;
    return ok;
}
