#pragma once
// TmoxSimpleDialogForm: the base form of the library's dialogs, a fixed-size dialog with the
// button bar at its bottom, and ExecuteDialog, which shows one modally and exchanges a value
// (by convention a named-value list) with it.
#include "lib/extctrls/DialogButtons.h"
#include "vcl/Forms.h"
#include "vcl/Variants.h"
#include "vcl/classes/ClassRegistry.h"

class TmoxSimpleDialogForm : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TmoxSimpleDialogForm(TComponent* AOwner);

    TmoxDialogButtons* Buttons = nullptr;
    // The dialog's input and output.
    Variant DialogValue;
};

// Makes a dialog of FormClass (a registered descendant of TmoxSimpleDialogForm) without owner,
// hands it Value and shows it modally; on mrOk Value becomes the dialog's value. The dialog is
// freed on every path, also when showing it raises. True when the result was mrOk. A class that
// is no simple dialog form raises EInvalidOperation and shows nothing.
bool ExecuteDialog(const TPersistentClass& FormClass, Variant& Value);
