#pragma once
// Runs the demonstration program in a child process over a settings folder of the test's, driven by
// a script of user steps, and gives back what the steps reported, one line each.
#include <QString>
#include <QStringList>

namespace mox::demo::test {

// Steps (each one argument):
//   choose:<menu item name>         clicks the main menu's item ("choose:Tools1")
//   place:<page>:<left>:<top>        moves the page (or "Main") to the place
//   size:<page>:<width>:<height>     resizes it
//   close:<page>                     closes it as its close box does
//   where:<page>                     reports "<page> <left> <top> <width> <height>", or "<page> none"
//   count:<page>                     reports "<page> count <n>": the open pages of that class
//   hint:<menu item name>            hovers the menu item: reports "hint <status bar text>"
//   windows                          reports "windows <texts of the window menu, the active page marked *>"
//   status                           reports "status <status bar text>"
//   write:<section>:<key>:<value>    writes a value through the program's settings file
// Pages are named by their class without "T" and "Form": Tools, Controls, DBControls, DBAccess;
// "Main" is the main window. The program then ends by closing its main window. Message boxes are
// answered with OK and reported as "message <text>".
struct DemoRun {
    int ExitCode = -1;
    QStringList Lines;
};
DemoRun RunDemoScript(const QString& ConfigFolder, const QStringList& Steps);

} // namespace mox::demo::test
