// The program's start-up and its pages as a user meets them: the menu opens each page once, pages
// and the main window come back where they were, also in the next run of the program, and a settings
// store that cannot be opened is reported without stopping the program.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

#include "DemoScript.h"
#include "TestSupport.h"

using mox::demo::test::RunDemoScript;

namespace {

// Each test gets its own scratch settings folder; Run fails the test unless the child exits with 0
// and its last line is "ended", and prints every line when it does.
class DemoStartup : public ::testing::Test {
protected:
    // Shared by all Run calls within one test, so a later run reads the settings an earlier one
    // left.
    mox::test::ScratchDir config;

    QStringList Run(const QStringList& steps) {
        const auto run = RunDemoScript(config.Path(), steps);
        EXPECT_EQ(run.ExitCode, 0) << run.Lines.join('\n').toStdString();
        // value() gives an empty string for an empty list, so no output fails the check instead of
        // indexing out of range.
        EXPECT_EQ(run.Lines.value(run.Lines.size() - 1), "ended") << run.Lines.join('\n').toStdString();
        return run.Lines;
    }
    // The keys of a section of the program's settings, as the settings folder holds them.
    QStringList Keys(const QString& section) {
        // Reads the settings file the program wrote under the scratch folder, as INI.
        QSettings file(config.File("MoxLibrary/Demo.conf"), QSettings::IniFormat);
        file.beginGroup(section);
        QStringList keys = file.childKeys();
        keys.sort();
        return keys;
    }
    QString Value(const QString& section, const QString& key) {
        QSettings file(config.File("MoxLibrary/Demo.conf"), QSettings::IniFormat);
        return file.value(section + "/" + key).toString();
    }
};

TEST_F(DemoStartup, ChoosingAPageTwiceOpensOneWindow) {
    const QStringList lines = Run({"choose:Tools1", "count:Tools", "choose:Tools1", "count:Tools",
                                   "choose:DBAccess1", "count:DBAccess"});
    // mid(0, 3) leaves out the closing "ended"; choosing the page a second time leaves one Tools
    // window.
    EXPECT_EQ(lines.mid(0, 3), QStringList({"Tools count 1", "Tools count 1", "DBAccess count 1"}));
}

TEST_F(DemoStartup, AClosedPageIsFreedAndReopensWhereItWasClosed) {
    // The page is placed at 200 150 and closed, so it is gone (none, count 0) and comes back at
    // 200 150 with its designed size 578 by 304.
    const QStringList lines = Run({"choose:Tools1", "place:Tools:200:150", "close:Tools", "where:Tools",
                                   "count:Tools", "choose:Tools1", "where:Tools"});
    EXPECT_EQ(lines.mid(0, 3), QStringList({"Tools none", "Tools count 0", "Tools 200 150 578 304"}));
}

TEST_F(DemoStartup, PlacesComeBackInTheNextRunAndUnopenedPagesKeepTheirDesign) {
    Run({"place:Main:50:60", "size:Main:700:500", "choose:Controls1", "place:Controls:33:44",
         "choose:DBAccess1", "size:DBAccess:500:400", "close:DBAccess"});
    // Second run over the same folder: Main keeps place and size, Controls its place with designed
    // size, DBAccess its size at 110 100, and pages not opened in the first run appear at 80 70
    // and 20 10.
    const QStringList lines =
        Run({"where:Main", "choose:Controls1", "where:Controls", "choose:DBAccess1", "where:DBAccess",
             "choose:DBControls1", "where:DBControls", "choose:Tools1", "where:Tools"});
    EXPECT_EQ(lines.mid(0, 5),
              QStringList({"Main 50 60 700 500", "Controls 33 44 674 456", "DBAccess 110 100 500 400",
                           "DBControls 80 70 607 432", "Tools 20 10 578 304"}));
}

TEST_F(DemoStartup, AStoredLayoutOfAnotherVersionIsIgnoredAndOverwritten) {
    // The version written while Tools is closed makes the reopened page ignore the stored 200 150
    // and use its design 20 10; closing it again stores Version 1 and Left 210.
    const QStringList lines =
        Run({"choose:Tools1", "place:Tools:200:150", "close:Tools", "write:TToolsForm:Version:7",
             "choose:Tools1", "where:Tools", "place:Tools:210:160", "close:Tools"});
    EXPECT_EQ(lines.value(0), "Tools 20 10 578 304");
    EXPECT_EQ(Value("TToolsForm", "Version"), "1");
    EXPECT_EQ(Value("TToolsForm", "ToolsForm_Left"), "210");
}

TEST_F(DemoStartup, WritesExactlyTheKeysOfEachWindowInItsClassSection) {
    // Main stores its size as well as its place; Tools only place; DBControls was never opened, so
    // it has no section.
    Run({"place:Main:70:80", "choose:Tools1", "close:Tools", "choose:Controls1", "choose:DBAccess1"});
    EXPECT_EQ(Keys("TMainForm"),
              QStringList({"MainForm_Height", "MainForm_Left", "MainForm_Top", "MainForm_Width", "Version"}));
    EXPECT_EQ(Value("TMainForm", "MainForm_Left"), "70");
    EXPECT_EQ(Value("TMainForm", "Version"), "0");
    EXPECT_EQ(Keys("TToolsForm"), QStringList({"ToolsForm_Left", "ToolsForm_Top", "Version"}));
    EXPECT_EQ(Value("TToolsForm", "Version"), "1");
    // Pages still open when the program ends save as they go.
    EXPECT_EQ(Keys("TControlsForm"), QStringList({"ControlsForm_Left", "ControlsForm_Top", "Version"}));
    EXPECT_EQ(Keys("TDBAccessForm"), QStringList({"DBAccessForm_Height", "DBAccessForm_Left",
                                                  "DBAccessForm_Top", "DBAccessForm_Width", "Version"}));
    EXPECT_TRUE(Keys("TDBControlsForm").isEmpty());
}

TEST_F(DemoStartup, TheWindowMenuListsTheOpenPagesAndArrangesThem) {
    const QStringList lines = Run({"choose:Tools1", "choose:DBAccess1", "windows", "choose:Cascade1",
                                   "where:Tools", "where:DBAccess", "close:Tools", "windows"});
    // Pages are numbered in opening order after Tile and Cascade, and the last opened is active;
    // after Tools closes, DBAccess becomes &1.
    EXPECT_EQ(lines.value(0), "windows &Tile | &Cascade | &1 MOX Tools | &2 MOX Data Access *");
    // Cascading moves the pages off their designed places into a diagonal.
    const QStringList tools = lines.value(1).split(' '), access = lines.value(2).split(' ');
    // Fields after split are name, left, top, width, height, so mid(1, 2) is the place.
    EXPECT_NE(tools.mid(1, 2), QStringList({"20", "10"}));
    EXPECT_LT(tools.value(1).toInt(), access.value(1).toInt());
    EXPECT_LT(tools.value(2).toInt(), access.value(2).toInt());
    EXPECT_EQ(lines.value(3), "windows &Tile | &Cascade | &1 MOX Data Access *");
}

TEST_F(DemoStartup, TheStatusBarShowsTheHintOfWhatIsUnderTheMouse) {
    const QStringList lines = Run({"status", "hint:Tools1", "hint:Exit1"});
    // The program starts with its own name as the hint.
    EXPECT_EQ(lines.mid(0, 3),
              QStringList({"status Mox Library Demo", "hint Tools", "hint Exit application"}));
}

TEST(DemoStartupFailure, ASettingsStoreThatCannotBeOpenedIsReportedAndTheProgramGoesOn) {
    mox::test::ScratchDir scratch;
    // A settings folder below a plain file can never be made.
    QFile blocker(scratch.File("blocker"));
    // The file must exist for the folder path below it to fail.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto run =
        RunDemoScript(scratch.File("blocker/config"), {"choose:Tools1", "where:Tools", "place:Tools:200:150",
                                                       "close:Tools", "choose:Tools1", "where:Tools"});
    EXPECT_EQ(run.ExitCode, 0) << run.Lines.join('\n').toStdString();
    EXPECT_TRUE(run.Lines.filter("message ").size() >= 1) << run.Lines.join('\n').toStdString();
    // With nothing stored, both openings give the designed place, although the page was moved to
    // 200 150 before closing.
    EXPECT_EQ(run.Lines.filter(QRegularExpression("^Tools ")),
              QStringList({"Tools 20 10 578 304", "Tools 20 10 578 304"}));
    EXPECT_TRUE(run.Lines.contains("ended"));
}

} // namespace
