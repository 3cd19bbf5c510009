#pragma once
// TmoxMaskEditDialogForm: "Edit Picture Mask", one named sample: its picture, options and
// description, exchanged with ExecuteDialog as the named values "Picture", "Description",
// "AutoFill", "CaseCorrection" and "CaseInsensitive" (a missing or unreadable value reads as empty
// or False).
#include "lib/moxBaseMaskEd.h"

class TmoxMaskEditDialogForm : public TmoxBaseMaskEditDialogForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TmoxMaskEditDialogForm(TComponent* AOwner);

    TLabel* Label1 = nullptr;
    TmoxEdit* edDescr = nullptr;

    Q_INVOKABLE void FormShow(TObject* Sender);
    // Only on mrOk: the values back into DialogValue.
    Q_INVOKABLE void FormClose(TObject* Sender, CustomForms::TCloseAction& Action);
};

namespace mox::maskdialogs {
// A named value as text or as a Boolean; missing, of another kind, or in a value that is no
// named-value list: empty or False.
String NamedText(const Variant& List, const String& Name);
bool NamedBool(const Variant& List, const String& Name);
} // namespace mox::maskdialogs
