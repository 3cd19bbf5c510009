// The open and save dialogs as a user meets them: a name typed into Qt's own file dialog, the
// checks that keep it open, and what Execute returns.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/Dialogs.h"

namespace {

// Each test gets a scratch folder holding three empty files; questions collects the text of every
// message box answered through Answer.
struct FileDialogFixture : ::testing::Test {
    mox::test::ScratchDir dir;
    QStringList questions;
    void SetUp() override {
        for (const char* name : {"a.txt", "b.txt", "notes.md"}) {
            QFile file(dir.File(name));
            // Opening for writing creates the file empty; the QFile closes it when it goes out of
            // scope at the end of the iteration.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // Works the dialog once it is on the screen.
    void WhenShown(TOpenDialog& Dialog, std::function<void(QFileDialog*)> Act) {
        // Act is queued with a zero timeout so that it runs inside the dialog's modal loop. Dialog
        // is captured by reference and must outlive Execute.
        Dialog.OnShow = [&Dialog, Act](TObject*) {
            QTimer::singleShot(0, [&Dialog, Act] {
                QFileDialog* dialog = Dialog.Dialog();
                ASSERT_NE(dialog, nullptr);
                // A dialog that a failing check keeps open is closed, so that the test ends.
                QTimer::singleShot(5000, dialog, [dialog] {
                    ADD_FAILURE() << "the dialog stayed open";
                    dialog->reject();
                });
                Act(dialog);
            });
        };
    }
    // Finds the name field by its object name; returns nullptr if the dialog has no child of that
    // name.
    static QLineEdit* NameEdit(QFileDialog* D) { return D->findChild<QLineEdit*>("fileNameEdit"); }
    // Types a name and presses Enter, as the user does; several quoted names are pasted, as the
    // name completion would rearrange them while they are typed.
    static void Type(QFileDialog* D, const QString& Name) {
        QLineEdit* edit = NameEdit(D);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        if (Name.contains('"'))
            edit->insert(Name);
        else
            QTest::keyClicks(edit, Name);
        // Return asks the dialog to accept, which runs the existence, overwrite and OnCanClose
        // checks that may keep it open.
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Answers every message box with Answer and keeps its text.
    TModalAnswerer Answer(TModalResult Result) {
        // Captures this, so the answerer must not outlive the fixture; every question gets the
        // same Result.
        return [this, Result](const TModalQuestion& Q) {
            questions << Q.Text;
            return Result;
        };
    }
};

TEST_F(FileDialogFixture, OpenReturnsTheFileTheUserTypedAndTheFilterTheyChose) {
    TOpenDialog open(nullptr);
    open.SetInitialDir(dir.Path());
    open.SetFilter("Text files|*.txt|All|*");
    // FilterIndex counts from 1: index 2 selects "All (*)", and choosing the text filter in the
    // dialog leaves FilterIndex at 1 afterwards.
    open.SetFilterIndex(2);
    QStringList events;
    open.OnClose = [&](TObject*) { events << "close"; };
    WhenShown(open, [&](QFileDialog* D) {
        events << "shown";
        EXPECT_EQ(D->windowTitle(), "Open");
        EXPECT_TRUE(D->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(D->nameFilters(), (QStringList{"Text files (*.txt)", "All (*)"}));
        EXPECT_EQ(D->selectedNameFilter(), "All (*)");
        EXPECT_EQ(QDir(D->directory()).canonicalPath(), QDir(dir.Path()).canonicalPath());
        D->selectNameFilter("Text files (*.txt)");
        Type(D, "b.txt");
    });
    ASSERT_TRUE(open.Execute());
    // OnShow comes before OnClose, and each fires once.
    EXPECT_EQ(events, (QStringList{"shown", "close"}));
    EXPECT_EQ(QFileInfo(open.FileName()).canonicalFilePath(),
              QFileInfo(dir.File("b.txt")).canonicalFilePath());
    ASSERT_EQ(open.Files()->Count(), 1);
    EXPECT_EQ(open.Files()->Strings(0), open.FileName());
    EXPECT_EQ(open.FilterIndex(), 1);
    // The Qt dialog exists only while Execute runs.
    EXPECT_EQ(open.Dialog(), nullptr);
}

TEST_F(FileDialogFixture, CancellingReturnsFalseAndKeepsTheFileName) {
    TOpenDialog open(nullptr);
    open.SetFileName(dir.File("a.txt"));
    WhenShown(open, [](QFileDialog* D) {
        // Only the file name part of the preset FileName is offered in the field.
        EXPECT_EQ(NameEdit(D)->text(), "a.txt") << "the current name is offered";
        D->reject();
    });
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName(), dir.File("a.txt"));
}

// name becomes the test's name suffix, typed is the text entered, chosen is the expected file
// name, and different tells whether ofExtensionDifferent should be set.
struct ExtCase {
    const char* name;
    const char* typed;
    const char* chosen;
    bool different;
};

class DefaultExtTest : public FileDialogFixture, public ::testing::WithParamInterface<ExtCase> {};

TEST_P(DefaultExtTest, ANameWithoutExtensionGetsTheDefaultOne) {
    TSaveDialog save(nullptr);
    save.SetInitialDir(dir.Path());
    save.SetDefaultExt("txt");
    WhenShown(save, [](QFileDialog* D) {
        EXPECT_EQ(D->windowTitle(), "Save As");
        EXPECT_EQ(D->acceptMode(), QFileDialog::AcceptSave);
        Type(D, GetParam().typed);
    });
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(QFileInfo(save.FileName()).fileName(), GetParam().chosen);
    EXPECT_EQ(bool(save.Options() & ofExtensionDifferent), GetParam().different);
}

// "report" has no extension and becomes report.txt with the flag clear. "data.csv" keeps its own
// extension and sets the flag because csv is not txt. "bare." loses its trailing dot, gets no
// default extension, and sets the flag.
INSTANTIATE_TEST_SUITE_P(Names, DefaultExtTest,
                         ::testing::Values(ExtCase{"NoExtension", "report", "report.txt", false},
                                           ExtCase{"OtherExtension", "data.csv", "data.csv", true},
                                           ExtCase{"TrailingDot", "bare.", "bare", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogFixture, OverwritingAsksFirstAndANoKeepsTheDialogOpen) {
    TSaveDialog save(nullptr);
    save.SetInitialDir(dir.Path());
    save.SetOptions(save.Options() | ofOverwritePrompt);
    // Every question is answered No. Typing the existing a.txt therefore asks once and stays open,
    // and new.txt then closes the dialog without a question.
    TScopedModalAnswerer answerer(Answer(mrNo));
    WhenShown(save, [&](QFileDialog* D) {
        Type(D, "a.txt");
        EXPECT_TRUE(D->isVisible()) << "a no keeps the dialog open";
        Type(D, "new.txt");
    });
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(QFileInfo(save.FileName()).fileName(), "new.txt");
    ASSERT_EQ(questions.size(), 1) << "a new file needs no question";
    EXPECT_TRUE(questions[0].endsWith("a.txt already exists.\nDo you want to replace it?"))
        << questions[0].toStdString();
}

// options is the check to switch on, typed is the name entered, and message is the text the
// refusal must contain.
struct MustExistCase {
    const char* name;
    TOpenOptions options;
    const char* typed;
    const char* message;
};

class MustExistTest : public FileDialogFixture, public ::testing::WithParamInterface<MustExistCase> {};

TEST_P(MustExistTest, AMissingFileOrPathIsRefusedWithAMessage) {
    TOpenDialog open(nullptr);
    open.SetInitialDir(dir.Path());
    open.SetOptions(GetParam().options);
    // OK only dismisses the message; the dialog stays open, and the reject that follows makes
    // Execute return false.
    TScopedModalAnswerer answerer(Answer(mrOk));
    bool stayed = false;
    WhenShown(open, [&](QFileDialog* D) {
        Type(D, GetParam().typed);
        stayed = D->isVisible();
        D->reject();
    });
    EXPECT_FALSE(open.Execute());
    EXPECT_TRUE(stayed);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(GetParam().message)) << questions[0].toStdString();
}

// "nowhere/x.txt" is read against the initial folder, which has no "nowhere" subfolder.
INSTANTIATE_TEST_SUITE_P(
    Checks, MustExistTest,
    ::testing::Values(MustExistCase{"File", ofFileMustExist, "missing.txt", "missing.txt\nFile not found."},
                      MustExistCase{"Path", ofPathMustExist, "nowhere/x.txt", "Path does not exist."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogFixture, MultiSelectReturnsEveryFileAndOnCanCloseMayRefuse) {
    TOpenDialog open(nullptr);
    open.SetInitialDir(dir.Path());
    open.SetOptions(ofAllowMultiSelect | ofFileMustExist);
    int asked = 0;
    // The first call sets CanClose to false (1 > 1 fails) and the second to true (2 > 1), so the
    // first Enter keeps the dialog open.
    open.OnCanClose = [&](TObject*, bool& CanClose) { CanClose = ++asked > 1; };
    WhenShown(open, [&](QFileDialog* D) {
        EXPECT_EQ(D->fileMode(), QFileDialog::ExistingFiles);
        Type(D, "\"a.txt\" \"notes.md\"");
        EXPECT_TRUE(D->isVisible());
        Type(D, "\"a.txt\" \"notes.md\"");
    });
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(open.Files()->Count(), 2);
    QStringList names;
    for (int i = 0; i < 2; ++i)
        names << QFileInfo(open.Files()->Strings(i)).fileName();
    names.sort();
    EXPECT_EQ(names, (QStringList{"a.txt", "notes.md"}));
    // One accepted Execute adds one history entry.
    EXPECT_EQ(open.HistoryList()->Count(), 1) << "the folder joins the history";
}

// Each "label|patterns" pair becomes "label (patterns)", with ';' between patterns turned into a
// space. A label that already shows its patterns in parentheses is not given them twice. An empty
// pattern gives "()", and text with no '|' gives no filters.
TEST(FileDialogFilters, ThePlatformsFilterTextBecomesQtsNameFilters) {
    EXPECT_EQ(TOpenDialog::NameFilters("Text files|*.txt|All|*"),
              (QStringList{"Text files (*.txt)", "All (*)"}));
    EXPECT_EQ(TOpenDialog::NameFilters("Pictures (*.bmp;*.png)|*.bmp;*.png"),
              QStringList{"Pictures (*.bmp *.png)"});
    EXPECT_EQ(TOpenDialog::NameFilters("Odd|"), QStringList{"Odd ()"});
    EXPECT_TRUE(TOpenDialog::NameFilters("").isEmpty());
    EXPECT_TRUE(TOpenDialog::NameFilters("No patterns").isEmpty());
}

} // namespace
