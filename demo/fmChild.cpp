/*
 * Implements the page base and the one-page-per-class rule: ShowChildForm asks FindChildForm for
 * an open form of the class among the screen's forms, and creates one only when none is found. The
 * new form is owned by the main form or, before one exists, by the application.
 */
#include "demo/fmChild.h"

#include "demo/PageButtons.h"
#include "vcl/classes/ComponentFields.h"
#include "vcl/classes/FormResources.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Screen.h"

TChildForm::TChildForm(TComponent* AOwner) : TForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
    BindComponentField(this, "psStore", psStore);
}

void TChildForm::FormCreate(TObject*) {
    DecoratePageButtons(this);
}

void TChildForm::FormClose(TObject*, CustomForms::TCloseAction& Action) {
    // caFree destroys the closed page, so the next ShowChildForm for its class makes a fresh one.
    Action = caFree;
}

TCustomForm* FindChildForm(const TPersistentClass& FormClass) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form && form->metaObject()->inherits(FormClass.MetaObject())) return form;
    }
    return nullptr;
}

TCustomForm* ShowChildForm(const TPersistentClass& FormClass) {
    TCustomForm* form = FindChildForm(FormClass);
    if (!form) {
        TComponent* owner = Application->MainForm();
        if (!owner) owner = Application;
        form = dynamic_cast<TCustomForm*>(FormClass.CreateComponent(owner));
        if (!form) return nullptr;
        form->AfterConstruction();
    }
    form->Show();
    return form;
}
