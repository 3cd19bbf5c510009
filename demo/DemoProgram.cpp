/*
 * Starts the demonstration in a fixed order: the application creates the data module and then the
 * main window, the main window is shown, any pages named with "--open" are opened, and the message
 * loop runs until the main window closes.
 */
#include "demo/DemoProgram.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include "demo/dmMain.h"
#include "demo/fmMain.h"
#include "vcl/forms/Application.h"

namespace mox::demo {
namespace {

// "--open Tools" opens that page once the main window shows, as choosing it from the menu does.
void OpenPagesNamedOnTheCommandLine() {
    const QStringList args = QCoreApplication::arguments();
    // The bound i + 1 < size ignores a last "--open" that has no name after it.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] != QLatin1String("--open")) continue;
        // ++i consumes the name, so the name is never tested as an option itself.
        const QString page = args[++i];
        TAction* action = page == "Tools"        ? MainForm->acTools
                          : page == "Controls"   ? MainForm->acControls
                          : page == "DBControls" ? MainForm->acDBControls
                          : page == "DBAccess"   ? MainForm->acDBAccess
                                                 : nullptr;
        if (action)
            action->Execute();
        else
            QTextStream(stderr) << "MoxLibDemo: no page named " << page << '\n';
    }
}

} // namespace

void CreateDemoObjects() {
    Application->Initialize();
    Application->CreateForm(dm);
    Application->CreateForm(MainForm);
}

int RunDemo() {
    CreateDemoObjects();
    MainForm->Show();
    OpenPagesNamedOnTheCommandLine();
    Application->Run();
    return 0;
}

} // namespace mox::demo
