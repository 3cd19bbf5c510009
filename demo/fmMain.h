#pragma once
// The program's MDI main window: the menu and actions that open the demonstration pages, the status
// bar that shows the hints, and the property storage that keeps the window's place.
#include "lib/moxPropStore.h"
#include "vcl/ActnList.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

class TMainForm : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMainForm(TComponent* AOwner);

    TStatusBar* sbStatus = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TActionList* acActionList = nullptr;
    TAction* acClose = nullptr;
    TAction* acTools = nullptr;
    TAction* acControls = nullptr;
    TAction* acDBControls = nullptr;
    TAction* acDBAccess = nullptr;
    TmoxPropStorage* psStore = nullptr;
    TApplicationEvents* aeEvents = nullptr;

    Q_INVOKABLE void FormCreate(TObject* Sender);
    Q_INVOKABLE void aeEventsHint(TObject* Sender);
    Q_INVOKABLE void Tile1Click(TObject* Sender);
    Q_INVOKABLE void Cascade1Click(TObject* Sender);
    Q_INVOKABLE void acCloseExecute(TObject* Sender);
    Q_INVOKABLE void acToolsExecute(TObject* Sender);
    Q_INVOKABLE void acControlsExecute(TObject* Sender);
    Q_INVOKABLE void acDBControlsExecute(TObject* Sender);
    Q_INVOKABLE void acDBAccessExecute(TObject* Sender);
};

// The one instance, the application's main form.
extern TMainForm* MainForm;
