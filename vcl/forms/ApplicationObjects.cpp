// The application and screen objects live exactly as long as the QApplication: made from its
// constructor, freed from its destructor, so that no Qt object of theirs outlives it.
#include <QCoreApplication>

#include "vcl/classes/GlobalComponents.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/DataModule.h"
#include "vcl/forms/Screen.h"

namespace {
int finderHandle = -1;

// Component references across modules ("dm.afAppIni") name a form or data module of the screen.
TComponent* FindScreenComponent(const String& Name) {
    if (!Screen) return nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->Name().compare(Name, Qt::CaseInsensitive) == 0) return Screen->Forms(i);
    for (int i = 0; i < Screen->DataModuleCount(); ++i)
        if (Screen->DataModules(i)->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return Screen->DataModules(i);
    return nullptr;
}

void FreeApplicationObjects() {
    UnregisterFindGlobalComponentProc(finderHandle);
    delete Screen;
    delete Application;
}

void MakeApplicationObjects() {
    if (!Application) Application = new TApplication(nullptr);
    if (!Screen) Screen = new TScreen(nullptr);
    finderHandle = RegisterFindGlobalComponentProc(FindScreenComponent);
    qAddPostRoutine(FreeApplicationObjects);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(MakeApplicationObjects)
