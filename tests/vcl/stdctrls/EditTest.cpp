// The edit as a user meets it: typing, the key events, the clipboard messages, selection, undo,
// automatic selection on entry, margins and dropped files.
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "StdCtrlsTestSupport.h"
#include "TestSupport.h"
#include "vcl/classes/StringList.h"

namespace {

// An edit that logs the clipboard messages and may refuse a paste, as a picture edit does.
class LoggingEdit : public TEdit {
public:
    using TEdit::TEdit;
    // Names of the clipboard and undo messages in the order they arrive.
    QStringList messages;
    // When set, WM_PASTE is logged and then returned before it reaches TEdit::WndProc, so the text
    // does not change.
    bool refusePaste = false;
    // File names from the last DropFiles call; each call replaces the list.
    QStringList dropped;
    // Only WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR and WM_UNDO are logged. Every message except a
    // refused paste goes on to the base.
    void WndProc(TMessage& Message) override {
        switch (Message.Msg) {
        case WM_CUT:
            messages << "cut";
            break;
        case WM_COPY:
            messages << "copy";
            break;
        case WM_PASTE:
            messages << "paste";
            if (refusePaste) return;
            break;
        case WM_CLEAR:
            messages << "clear";
            break;
        case WM_UNDO:
            messages << "undo";
            break;
        default:
            break;
        }
        TEdit::WndProc(Message);
    }

protected:
    // The base DropFiles is not called, so the names stay out of the text and are only recorded
    // here.
    void DropFiles(TStrings* Files) override { dropped = Files->ToQStringList(); }
};

// The logging edit is made first, so it holds the focus when a test starts. other is a second edit
// for Tab to move to.
struct EditFixture : mox::test::StdFormFixture {
    LoggingEdit* edit = nullptr;
    TEdit* other = nullptr;
    int changes = 0;
    void SetUp() override {
        StdFormFixture::SetUp();
        edit = new LoggingEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 150, 21);
        // changes counts every OnChange, from typing and from the program alike.
        edit->OnChange = [this](TObject*) { ++changes; };
        other = Place<TEdit>(10, 40);
        Show();
    }
    QLineEdit* Line() { return static_cast<QLineEdit*>(edit->Handle()); }
};

TEST_F(EditFixture, TypedTextRaisesOnChangeForEveryCharacterAndSetsModified) {
    ASSERT_EQ(FocusWidget(), Line());
    QTest::keyClicks(Line(), "abc");
    EXPECT_EQ(edit->Text(), "abc");
    // One OnChange per typed character: "abc" gives 3.
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(edit->Modified());
    // The program's text raises OnChange too but is no modification by the user.
    edit->SetText("xyz");
    EXPECT_EQ(changes, 4);
    EXPECT_FALSE(edit->Modified());
    edit->SetText("xyz");
    // SetText with the text already there raises no OnChange.
    EXPECT_EQ(changes, 4) << "the same text again is no change";
}

TEST_F(EditFixture, AKeyPressSetToNullTypesNothingAndAKeyDownSetToZeroNeither) {
    edit->OnKeyPress = [](TObject*, Char& key) {
        // The digits are nulled in OnKeyPress, so "a1b2" types only "ab", with 2 changes.
        if (key.isDigit()) key = QChar();
    };
    edit->OnKeyDown = [](TObject*, Word& key, TShiftState) {
        // Zeroing the key in OnKeyDown stops Backspace before it edits anything.
        if (key == VK_BACK) key = 0;
    };
    QTest::keyClicks(Line(), "a1b2");
    EXPECT_EQ(edit->Text(), "ab");
    EXPECT_EQ(changes, 2);
    QTest::keyClick(Line(), Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "ab") << "Backspace was swallowed by KeyDown";
}

TEST_F(EditFixture, MaxLengthAndCharCaseHoldForTypingAndForTheProgram) {
    edit->SetMaxLength(4);
    edit->SetCharCase(ecUpperCase);
    // The four-character limit and upper case both apply while typing: "abcdef" becomes "ABCD".
    QTest::keyClicks(Line(), "abcdef");
    EXPECT_EQ(edit->Text(), "ABCD");
    edit->SetText("hello world");
    // "hello world" is cut to 4 characters and then upper-cased, giving "HELL". Changing CharCase
    // converts the stored text as well.
    EXPECT_EQ(edit->Text(), "HELL");
    edit->SetCharCase(ecLowerCase);
    EXPECT_EQ(edit->Text(), "hell");
    // MaxLength 0 means no limit, so the whole lower-cased text is kept.
    edit->SetMaxLength(0);
    edit->SetText("No Limit Here");
    EXPECT_EQ(edit->Text(), "no limit here");
}

TEST_F(EditFixture, TheClipboardKeysGoThroughTheMessagesAndAPasteCanBeRefused) {
    QApplication::clipboard()->setText("pasted");
    // Ctrl+V and Shift+Insert both arrive as WM_PASTE, so each is logged as "paste".
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "pasted");
    QTest::keyClick(Line(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit->Text(), "pastedpasted");
    EXPECT_EQ(edit->messages, (QStringList{"paste", "paste"}));

    edit->refusePaste = true;
    // The refusal holds both for the method call and for the key.
    edit->PasteFromClipboard();
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "pastedpasted") << "the refused paste never reached the widget";

    edit->messages.clear();
    edit->SelectAll();
    QTest::keyClick(Line(), Qt::Key_C, Qt::ControlModifier);
    // The copy puts the text on the clipboard, and the cut then empties the edit. Ctrl+Z brings
    // the text back as WM_UNDO.
    QTest::keyClick(Line(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "pastedpasted");
    QTest::keyClick(Line(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "pastedpasted");
    EXPECT_EQ(edit->messages, (QStringList{"copy", "cut", "undo"}));
}

TEST_F(EditFixture, APasswordIsNeitherShownNorCopiedAndReadOnlyRefusesChanges) {
    edit->SetText("secret");
    // Password echo shows each character as the chosen sign, and changing the sign changes the
    // display.
    edit->SetPasswordChar(QLatin1Char('*'));
    EXPECT_EQ(Line()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Line()->displayText(), "******");
    edit->SetPasswordChar(QLatin1Char('#'));
    EXPECT_EQ(Line()->displayText(), "######");
    QApplication::clipboard()->setText("before");
    edit->SelectAll();
    // With a password character set, the copy leaves the earlier clipboard text in place.
    edit->CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");

    edit->SetPasswordChar(QChar());
    // Read-only: cut, clear, paste and typing all leave "secret" as it was.
    edit->SetReadOnly(true);
    edit->SelectAll();
    edit->CutToClipboard();
    edit->ClearSelection();
    edit->PasteFromClipboard();
    QTest::keyClicks(Line(), "typed");
    EXPECT_EQ(edit->Text(), "secret");
}

TEST_F(EditFixture, TheSelectionPropertiesFollowTheWidget) {
    edit->SetText("Hello world");
    edit->SetSelStart(6);
    // Start 6 with length 5 selects "world". GetSel reports start and finish, here 6 and 6 + 5 =
    // 11.
    edit->SetSelLength(5);
    EXPECT_EQ(edit->SelText(), "world");
    int start = 0, finish = 0;
    edit->GetSel(start, finish);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(finish, 11);
    edit->SetSelText("there");
    EXPECT_EQ(edit->Text(), "Hello there");
    EXPECT_TRUE(edit->Modified());
    // The caret ends after the inserted text: 6 + 5 = 11.
    EXPECT_EQ(edit->CaretPos().X, 11);
    // Out of range positions are held to the text.
    edit->SetSel(-5, 500);
    // -5 is held to 0 and 500 to the text length 11, so the whole text is selected.
    EXPECT_EQ(edit->SelText(), "Hello there");
    edit->SetSelStart(2);
    // Setting the start alone leaves an empty selection at position 2.
    EXPECT_EQ(edit->SelLength(), 0);
    QTest::keyClick(Line(), Qt::Key_X);
    // Typing at position 2 inserts the x between "He" and "llo".
    EXPECT_EQ(edit->Text(), "Hexllo there");
}

TEST_F(EditFixture, UndoCanBeForgottenWithoutLosingTextSelectionOrModified) {
    QTest::keyClicks(Line(), "abc");
    EXPECT_TRUE(edit->CanUndo());
    edit->SetSel(1, 2);
    // ClearUndo only forgets the history: text, selection and Modified stay as they were.
    edit->ClearUndo();
    EXPECT_FALSE(edit->CanUndo());
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_EQ(edit->SelText(), "b");
    EXPECT_TRUE(edit->Modified());
    const int before = changes;
    // With no history left, Undo changes nothing and raises no OnChange.
    edit->Undo();
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_EQ(changes, before) << "forgetting the history is no change";
}

TEST_F(EditFixture, EnteringByTabSelectsAllOnlyWithAutoSelect) {
    edit->SetText("first");
    other->SetText("second");
    // AutoSelect is on unless switched off, so entering other by Tab selects all of "second".
    Key(Qt::Key_Tab);
    ASSERT_EQ(form->ActiveControl(), other);
    EXPECT_EQ(other->SelText(), "second");
    other->SetAutoSelect(false);
    other->SetSelStart(0);
    Key(Qt::Key_Tab);
    // Two Tabs leave other and come back to it, which the ASSERT below checks.
    Key(Qt::Key_Tab);
    ASSERT_EQ(form->ActiveControl(), other);
    EXPECT_EQ(other->SelText(), "");
}

TEST_F(EditFixture, MarginsKeepTheTextClearOfTheEdges) {
    edit->SetMargins(3, 20);
    EXPECT_EQ(Line()->textMargins(), QMargins(3, 0, 20, 0));
    // EM_GETMARGINS packs the left and right margins as a point in the result.
    EXPECT_EQ(edit->Perform(EM_GETMARGINS), PointToLParam({3, 20}));
    // Margins set before the window exists reach it when it is made.
    auto* later = new TEdit(form.get());
    // The margin is kept until SetParent makes the window and hands it over.
    later->SetMargins(0, 34);
    later->SetParent(form.get());
    EXPECT_EQ(static_cast<QLineEdit*>(later->Handle())->textMargins().right(), 34);
}

TEST_F(EditFixture, TheTextSurvivesTheWindowAndAWindowlessEditKeepsItsState) {
    TEdit loose(nullptr);
    loose.SetMaxLength(3);
    loose.SetText("abcdef");
    // A windowless edit still applies MaxLength to text set by the program.
    EXPECT_EQ(loose.Text(), "abc");
    edit->SetText("kept");
    edit->DestroyHandle();
    EXPECT_EQ(edit->Text(), "kept");
    // Line() calls Handle() again after DestroyHandle, and the widget it returns carries the kept
    // text.
    EXPECT_EQ(Line()->text(), "kept");
}

TEST_F(EditFixture, FilesDroppedFromTheDesktopReachTheEditOnlyWhileItAcceptsFiles) {
    mox::test::ScratchDir dir;
    // The drop is sent only when the enter event was accepted, as Qt does for a real drag.
    auto drop = [&](const QList<QUrl>& urls) {
        // A drop goes to the widget that accepted the drag's entry.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Line(), &enter);
        if (!enter.isAccepted()) return;
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Line(), &event);
    };
    // The space in "b c.txt" shows that each name comes back whole from its file URL.
    const QList<QUrl> files{QUrl::fromLocalFile(dir.File("a.txt")), QUrl::fromLocalFile(dir.File("b c.txt"))};
    edit->SetAcceptFiles(true);
    drop(files);
    EXPECT_EQ(edit->dropped, (QStringList{dir.File("a.txt"), dir.File("b c.txt")}));
    EXPECT_EQ(edit->Text(), "") << "the names are not dropped in as text";

    edit->dropped.clear();
    // A URL that is not a local file gives DropFiles nothing.
    drop({QUrl("https://example.com/x")});
    EXPECT_TRUE(edit->dropped.isEmpty()) << "an address is no file";
    edit->SetAcceptFiles(false);
    // With AcceptFiles off, no names reach DropFiles.
    drop(files);
    EXPECT_TRUE(edit->dropped.isEmpty());
}

TEST(Edit, AutoSizeFitsTheHeightToTheFontAndTheBorder) {
    TEdit edit(nullptr);
    const int withBorder = edit.Height();
    // With the default border, the auto-sized height is the font's line height plus 8.
    EXPECT_EQ(withBorder, QFontMetrics(edit.Font()->Handle()).height() + 8);
    edit.SetBorderStyle(bsNone);
    // bsNone takes 6 off, leaving the font height plus 2.
    EXPECT_EQ(edit.Height(), withBorder - 6);
    edit.Font()->SetSize(edit.Font()->Size() * 2);
    EXPECT_GT(edit.Height(), withBorder);
    edit.SetAutoSize(false);
    // With AutoSize off, a height set by the program is kept as given.
    edit.SetHeight(50);
    EXPECT_EQ(edit.Height(), 50);
}

} // namespace
