#pragma once
// The base of the demonstration pages: an MDI child that keeps its place through its property
// storage, decorates its class buttons, and frees itself when closed.
#include "lib/moxPropStore.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/forms/CustomForm.h"

class TChildForm : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TChildForm(TComponent* AOwner);

    TmoxPropStorage* psStore = nullptr;

    Q_INVOKABLE void FormCreate(TObject* Sender);
    Q_INVOKABLE void FormClose(TObject* Sender, CustomForms::TCloseAction& Action);
};

// The first form of the screen's list that is a FormClass (or derives from it), or null.
TCustomForm* FindChildForm(const TPersistentClass& FormClass);
// Brings the page of that class to the front, making it first when there is none: at most one
// page of each class is open.
TCustomForm* ShowChildForm(const TPersistentClass& FormClass);
template <class T> T* ShowChildForm() {
    return static_cast<T*>(ShowChildForm(TPersistentClass::Of<T>()));
}
