/*
 * Implements the dialog that edits one picture sample, exchanging values with its caller through
 * the named-value list in DialogValue. FormShow fills the picture, description and three option
 * boxes from that list, and on OK FormClose writes the controls back under the same names.
 * NamedText and NamedBool read the list so that nothing reaching them throws: a missing, empty,
 * null, array or unconvertible value gives an empty string or false.
 */
#include "lib/masked/MaskEditDialog.h"

#include "lib/moxSysUtils.h"
#include "vcl/classes/ComponentFields.h"
#include "vcl/classes/FormResources.h"

namespace {
const bool registered = (RegisterClasses<TmoxMaskEditDialogForm>(), true);

// Turns a failed lookup, such as an unknown name, into an empty Variant that the callers treat as
// absent.
Variant NamedValue(const Variant& List, const String& Name) {
    try {
        return NamedValueByName(List, Name);
    } catch (const Exception&) {
        return Variant();
    }
}
} // namespace

namespace mox::maskdialogs {

String NamedText(const Variant& List, const String& Name) {
    const Variant value = NamedValue(List, Name);
    // An array value is a nested list, not a scalar, so it reads as empty text, like a missing
    // one.
    if (value.IsEmpty() || value.IsNull() || value.IsArray()) return String();
    try {
        return value.ToString();
    } catch (const Exception&) {
        return String();
    }
}

bool NamedBool(const Variant& List, const String& Name) {
    const Variant value = NamedValue(List, Name);
    if (value.IsEmpty() || value.IsNull() || value.IsArray()) return false;
    try {
        return value.ToBool();
    } catch (const Exception&) {
        return false;
    }
}

} // namespace mox::maskdialogs

TmoxMaskEditDialogForm::TmoxMaskEditDialogForm(TComponent* AOwner) : TmoxBaseMaskEditDialogForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
    BindComponentField(this, "Label1", Label1);
    BindComponentField(this, "edDescr", edDescr);
}

void TmoxMaskEditDialogForm::FormShow(TObject*) {
    using namespace mox::maskdialogs;
    edMask->SetText(NamedText(DialogValue, "Picture"));
    edDescr->SetText(NamedText(DialogValue, "Description"));
    chAutoFill->SetChecked(NamedBool(DialogValue, "AutoFill"));
    chCaseCorrection->SetChecked(NamedBool(DialogValue, "CaseCorrection"));
    chCaseIns->SetChecked(NamedBool(DialogValue, "CaseInsensitive"));
}

void TmoxMaskEditDialogForm::FormClose(TObject*, CustomForms::TCloseAction&) {
    // A cancelled dialog leaves DialogValue as the caller passed it.
    if (ModalResult() != mrOk) return;
    // A value that is no named-value list is replaced by one.
    if (!DialogValue.IsArray()) DialogValue = Variant();
    SetNamedValue(DialogValue, "Picture", edMask->Text());
    SetNamedValue(DialogValue, "Description", edDescr->Text());
    SetNamedValue(DialogValue, "AutoFill", chAutoFill->Checked());
    SetNamedValue(DialogValue, "CaseCorrection", chCaseCorrection->Checked());
    SetNamedValue(DialogValue, "CaseInsensitive", chCaseIns->Checked());
}
