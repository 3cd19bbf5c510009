/*
 * Implements the main window: the constructor binds its named components to fields, and FormCreate
 * copies the caption into the application's title and hint. Each page action opens its page class
 * through ShowChildForm, which reuses a page that is already open.
 */
#include "demo/fmMain.h"

#include "demo/fmChild.h"
#include "demo/fmControls.h"
#include "demo/fmDBAccess.h"
#include "demo/fmDBControls.h"
#include "demo/fmTools.h"
#include "vcl/classes/ComponentFields.h"
#include "vcl/classes/FormResources.h"
#include "vcl/forms/Application.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
    BindComponentField(this, "sbStatus", sbStatus);
    BindComponentField(this, "MainMenu1", MainMenu1);
    BindComponentField(this, "acActionList", acActionList);
    BindComponentField(this, "acClose", acClose);
    BindComponentField(this, "acTools", acTools);
    BindComponentField(this, "acControls", acControls);
    BindComponentField(this, "acDBControls", acDBControls);
    BindComponentField(this, "acDBAccess", acDBAccess);
    BindComponentField(this, "psStore", psStore);
    BindComponentField(this, "aeEvents", aeEvents);
}

void TMainForm::FormCreate(TObject*) {
    Application->SetTitle(Caption());
    Application->SetHint(Caption());
}

void TMainForm::aeEventsHint(TObject*) {
    // Copies the application's current hint into the status bar's simple text.
    sbStatus->SetSimpleText(Application->Hint());
}

void TMainForm::Tile1Click(TObject*) {
    // Arranges the open pages side by side; Cascade1Click stacks them instead.
    Tile();
}

void TMainForm::Cascade1Click(TObject*) {
    Cascade();
}

void TMainForm::acCloseExecute(TObject*) {
    // Closing the main form ends the message loop that RunDemo waits in.
    Close();
}

void TMainForm::acToolsExecute(TObject*) {
    ShowChildForm<TToolsForm>();
}

void TMainForm::acControlsExecute(TObject*) {
    ShowChildForm<TControlsForm>();
}

void TMainForm::acDBControlsExecute(TObject*) {
    ShowChildForm<TDBControlsForm>();
}

void TMainForm::acDBAccessExecute(TObject*) {
    ShowChildForm<TDBAccessForm>();
}
