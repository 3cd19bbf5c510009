/*
 * Runs the demonstration program inside a child process of the test binary and reports what a
 * scripted user sees. RunDemoScript starts the "demo-script" role with the steps and
 * XDG_CONFIG_HOME set to the given folder; the role builds the demo objects, shows the main form,
 * runs each colon-separated step, then closes the main form. Report lines, including every message
 * box answered with OK, are collected and printed only at the end, each prefixed "> ", and the
 * parent keeps just those lines. Exit status is 0, 2 after an unknown step, or 3 after an
 * Exception.
 */
#include "DemoScript.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTextStream>

#include "TestSupport.h"
#include "demo/DemoProgram.h"
#include "demo/dmMain.h"
#include "demo/fmChild.h"
#include "demo/fmControls.h"
#include "demo/fmDBAccess.h"
#include "demo/fmDBControls.h"
#include "demo/fmMain.h"
#include "demo/fmTools.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Screen.h"

namespace mox::demo::test {
namespace {

TPersistentClass PageClass(const QString& Page) {
    if (Page == "Tools") return TPersistentClass::Of<TToolsForm>();
    if (Page == "Controls") return TPersistentClass::Of<TControlsForm>();
    if (Page == "DBControls") return TPersistentClass::Of<TDBControlsForm>();
    if (Page == "DBAccess") return TPersistentClass::Of<TDBAccessForm>();
    return {};
}

TCustomForm* FindPage(const QString& Page) {
    if (Page == "Main") return MainForm;
    const TPersistentClass cls = PageClass(Page);
    return cls ? FindChildForm(cls) : nullptr;
}

// A name without a page class, including "Main", counts 0; otherwise every screen form whose class
// inherits it is counted.
int CountPages(const QString& Page) {
    const TPersistentClass cls = PageClass(Page);
    int count = 0;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (cls && Screen->Forms(i)->metaObject()->inherits(cls.MetaObject())) ++count;
    return count;
}

// One step of the script; false for a step it does not know.
bool RunStep(const QStringList& Step, QStringList& Out) {
    // Step.value gives an empty string past the end, so a missing number reads as 0. For place,
    // size and close an unopened page leaves form null, which falls through to the final else and
    // is reported as an unknown step.
    const QString& verb = Step.value(0);
    TCustomForm* form = FindPage(Step.value(1));
    if (verb == "choose" || verb == "hint") {
        auto* item = dynamic_cast<TMenuItem*>(MainForm->FindComponent(Step.value(1)));
        if (!item) return false;
        if (verb == "choose")
            item->Handle()->trigger();
        else {
            item->Handle()->hover();
            Out << "hint " + MainForm->sbStatus->SimpleText();
        }
    } else if (verb == "place" && form) {
        form->SetBounds(Step.value(2).toInt(), Step.value(3).toInt(), form->Width(), form->Height());
    } else if (verb == "size" && form) {
        form->SetBounds(form->Left(), form->Top(), Step.value(2).toInt(), Step.value(3).toInt());
    } else if (verb == "close" && form) {
        form->Close();
    } else if (verb == "where") {
        Out << (form ? QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(Step.value(1))
                           .arg(form->Left())
                           .arg(form->Top())
                           .arg(form->Width())
                           .arg(form->Height())
                     : Step.value(1) + " none");
    } else if (verb == "windows") {
        // What the window menu shows when opened: its items, then the open pages, the active one marked.
        QMenu* shown = MainForm->WindowMenu()->SubMenu();
        if (!shown) return false;
        // The items are read from the menu while it is popped up and exposed, then it is hidden
        // again; a null submenu counts as an unknown step.
        shown->popup(QPoint(10, 10));
        QTest::qWaitForWindowExposed(shown);
        QStringList texts;
        for (QAction* action : shown->actions())
            if (!action->isSeparator()) texts << action->text() + (action->isChecked() ? " *" : "");
        shown->hide();
        Out << "windows " + texts.join(" | ");
    } else if (verb == "status") {
        Out << "status " + MainForm->sbStatus->SimpleText();
    } else if (verb == "count") {
        Out << QStringLiteral("%1 count %2").arg(Step.value(1)).arg(CountPages(Step.value(1)));
    } else if (verb == "write") {
        dm->afAppIni->BeginWrite();
        dm->afAppIni->IniFile()->WriteString(Step.value(1), Step.value(2), Step.value(3));
        dm->afAppIni->EndWrite();
    } else {
        return false;
    }
    // Lets each step's effects, such as a page being closed and freed, happen before the next step
    // or report.
    Application->ProcessMessages();
    return true;
}

int DemoScriptRole(const QStringList& Steps) {
    QStringList out;
    // Installed before the objects are created, so messages raised during start-up are recorded
    // too.
    SetModalAnswerer([&out](const TModalQuestion& Question) {
        out << "message " + Question.Text;
        return mrOk;
    });
    int rc = 0;
    try {
        CreateDemoObjects();
        MainForm->Show();
        Application->ProcessMessages();
        for (const QString& step : Steps)
            if (!RunStep(step.split(':'), out)) {
                out << "unknown step " + step;
                rc = 2;
            }
        MainForm->Close();
        Application->ProcessMessages();
        // "ended" means closing the main form terminated the application.
        out << (Application->Terminated() ? "ended" : "still running");
        Application->DestroyComponents();
    } catch (const Exception& e) {
        out << "error " + e.Message();
        rc = 3;
    }
    // Each line marked, so that what Qt itself prints on the way is told apart.
    QTextStream stream(stdout);
    for (const QString& line : out)
        stream << "> " << line << '\n';
    return rc;
}

// Registered as a static object under the name that RunChild uses below.
const mox::test::ChildRoleRegistration role("demo-script", DemoScriptRole);

} // namespace

DemoRun RunDemoScript(const QString& ConfigFolder, const QStringList& Steps) {
    DemoRun run;
    QString output;
    run.ExitCode = mox::test::RunChild("demo-script", Steps, {"XDG_CONFIG_HOME=" + ConfigFolder}, &output);
    // Lines without the "> " marker are dropped and mid(2) strips it, so Lines holds only the
    // reports in order.
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts))
        if (line.startsWith("> ")) run.Lines << line.mid(2);
    return run;
}

} // namespace mox::demo::test
