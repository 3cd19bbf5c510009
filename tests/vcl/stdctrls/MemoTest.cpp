// The memo: Lines in step with the text, Enter and Tab as WantReturns and WantTabs say, and the
// edit's messages and caret on several lines.
#include <QPlainTextEdit>

#include "StdCtrlsTestSupport.h"
#include "vcl/Clipbrd.h"

namespace {

struct MemoFixture : mox::test::StdFormFixture {
    TMemo* memo = nullptr;
    TButton* ok = nullptr;
    TEdit* next = nullptr;
    int changes = 0;
    void SetUp() override {
        StdFormFixture::SetUp();
        memo = Place<TMemo>(10, 10);
        memo->OnChange = [this](TObject*) { ++changes; };
        next = Place<TEdit>(10, 120);
        ok = Place<TButton>(10, 150);
        ok->SetDefault(true);
        ok->OnClick = [this](TObject*) { log << "ok"; };
        Show();
        memo->SetFocus();
    }
    QPlainTextEdit* Widget() { return static_cast<QPlainTextEdit*>(memo->Handle()); }
};

// Lines and the memo's text are two views of one buffer: each edit through Lines shows at once in
// Text and in the widget, and the widget joins lines with a bare line feed.
TEST_F(MemoFixture, LinesAndTextAgreeWhicheverIsChanged) {
    memo->Lines()->Add("first");
    memo->Lines()->Add("second");
    memo->Lines()->Insert(1, "middle");
    EXPECT_EQ(memo->Text(), "first\nmiddle\nsecond");
    EXPECT_EQ(Widget()->toPlainText(), "first\nmiddle\nsecond");
    memo->Lines()->SetStrings(0, "one");
    memo->Lines()->Delete(2);
    EXPECT_EQ(memo->Lines()->ToQStringList(), (QStringList{"one", "middle"}));
    // Typing a character into a line adds no line, so Count stays at 2.
    QTest::keyClicks(Widget(), "x");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    // Three kinds of break are each taken as one separator: CR LF, a lone CR and a lone LF.
    memo->Lines()->SetText("a\r\nb\rc\n");
    EXPECT_EQ(memo->Lines()->ToQStringList(), (QStringList{"a", "b", "c"}))
        << "a last line break adds no line";
    memo->Lines()->Clear();
    EXPECT_EQ(memo->Lines()->Count(), 0);
    EXPECT_THROW(memo->Lines()->Get(0), EStringListError);
    // Only a lower bound is checked: each change through Lines and the typed key raise OnChange,
    // but the exact count is left open.
    EXPECT_GT(changes, 5);
}

// The test opens with WantReturns on and WantTabs off, so Enter types a break and Tab leaves the
// memo.
TEST_F(MemoFixture, EnterTypesALineBreakOnlyWithWantReturnsAndTabMovesOnUnlessWantTabs) {
    QTest::keyClicks(Widget(), "ab");
    Key(Qt::Key_Return);
    QTest::keyClicks(Widget(), "cd");
    EXPECT_EQ(memo->Lines()->ToQStringList(), (QStringList{"ab", "cd"}));
    // Both caret coordinates count from zero: after "ab", Enter and "cd" the caret is after the
    // second character of the second line.
    EXPECT_EQ(memo->CaretPos().X, 2);
    EXPECT_EQ(memo->CaretPos().Y, 1);
    EXPECT_TRUE(log.isEmpty());
    memo->SetWantReturns(false);
    // Key types on the focused widget, which is still the memo, yet the default button takes
    // Enter.
    Key(Qt::Key_Return);
    EXPECT_EQ(log, (QStringList{"ok"})) << "Enter is the default button's";
    EXPECT_EQ(memo->Lines()->Count(), 2);
    memo->SetWantTabs(true);
    Key(Qt::Key_Tab);
    EXPECT_EQ(memo->Lines()->Strings(1), "cd\t");
    memo->SetWantTabs(false);
    Key(Qt::Key_Tab);
    // Without WantTabs, Tab moves the focus to the next control in tab order, the edit placed
    // below the memo.
    EXPECT_EQ(form->ActiveControl(), next);
}

TEST_F(MemoFixture, TheCaretAndTheClipboardMessagesWorkAcrossLines) {
    memo->Lines()->SetText("alpha\nbeta\ngamma");
    memo->SetCaretPos({2, 1});
    // A line break counts as one character: "alpha" plus its break is 6, and 2 more on "beta"
    // gives 8.
    EXPECT_EQ(memo->SelStart(), 8);
    memo->SetCaretPos({99, 2});
    // Asking for column 99 on "gamma" leaves the caret at its end, column 5, rather than on a
    // later line.
    EXPECT_EQ(memo->CaretPos().X, 5) << "the caret stays on its line";
    // Ten characters from the start are "alpha" (5), the break (1) and "beta" (4).
    memo->SetSel(0, 10);
    EXPECT_EQ(memo->SelText(), "alpha\nbeta");
    memo->CutToClipboard();
    EXPECT_EQ(memo->Text(), "\ngamma");
    memo->Undo();
    EXPECT_EQ(memo->Text(), "alpha\nbeta\ngamma");
    memo->SetMaxLength(20);
    memo->SetSel(0, 0);
    QTest::keyClicks(Widget(), "0123456789");
    // The text holds 16 characters (5+1+4+1+5), so with a maximum of 20 only "0123" of the ten
    // digits go in.
    EXPECT_EQ(memo->Text(), "0123alpha\nbeta\ngamma") << "typing stops at the maximum length";
    Clipboard()->SetAsText("pasted");
    memo->PasteFromClipboard();
    // The text already holds its 20 characters, so the paste can add none of "pasted".
    EXPECT_EQ(memo->Text().size(), 20);
    memo->SetWordWrap(false);
    EXPECT_EQ(Widget()->lineWrapMode(), QPlainTextEdit::NoWrap);
    // ssVertical turns the vertical scroll bar on for good and the horizontal one off for good.
    memo->SetScrollBars(ssVertical);
    EXPECT_EQ(Widget()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Widget()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

} // namespace
