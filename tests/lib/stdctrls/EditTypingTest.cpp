// Typing into the library edit through its picture: what a keystroke makes of the text and the
// caret, what only beeps, what the picture does not look at (Delete, pasting, Alt keys, a read-only
// edit), and the whole-text check on Enter with Esc going back to the text from entry.
#include <QClipboard>

#include "EditTestSupport.h"

namespace {

using mox::test::ColourPicture;
using mox::test::EditFormFixture;
using mox::test::ShownErrors;

struct TypingCase {
    const char* what;
    QString picture;
    QString start;
    QString keys;
    QString text;
    int caret;
    int beeps;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.what; }

struct PictureTyping : EditFormFixture, ::testing::WithParamInterface<TypingCase> {};

TEST_P(PictureTyping, TypesThroughThePictureOrBeeps) {
    const TypingCase& c = GetParam();
    edit->Picture()->SetPictureMask(c.picture);
    edit->SetText(c.start);
    Enter();
    edit->SetCaret(int(c.start.size()));
    const int beeps = MessageBeepCount();
    Type(c.keys);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(Line()->cursorPosition(), c.caret);
    EXPECT_EQ(MessageBeepCount() - beeps, c.beeps);
    EXPECT_EQ(edit->Modified(), c.text != c.start);
}

// The fixed characters of a picture are filled in; a character that does not fit only beeps.
INSTANTIATE_TEST_SUITE_P(FixedCharacters, PictureTyping,
                         ::testing::Values(TypingCase{"digits fill the dash", "###-####", "", "123", "123-", 4, 0},
                                           TypingCase{"a letter beeps", "###-####", "", "12a", "12", 2, 1},
                                           TypingCase{"a letter beeps after the dash", "###-####", "", "123a", "123-", 4, 1},
                                           TypingCase{"the rest after the dash", "###-####", "", "1234567", "123-4567", 8, 0}));
// Alternatives complete themselves with the right case: the demonstration's colour picture.
INSTANTIATE_TEST_SUITE_P(Alternatives, PictureTyping,
                         ::testing::Values(TypingCase{"n gives No", "{Yes,No}", "", "n", "No", 2, 0},
                                           TypingCase{"g gives Gr", ColourPicture, "", "g", "Gr", 2, 0},
                                           TypingCase{"g then e gives Green", ColourPicture, "", "ge", "Green", 5, 0},
                                           TypingCase{"b gives B", ColourPicture, "", "b", "B", 1, 0},
                                           TypingCase{"x beeps", ColourPicture, "", "x", "", 0, 1}));
// A text that already does not fit does not block typing: the check on leaving covers it.
INSTANTIATE_TEST_SUITE_P(AlreadyWrong, PictureTyping,
                         ::testing::Values(TypingCase{"typing goes on", "###", "xyz", "1", "xyz1", 4, 0}));

TEST_F(EditFormFixture, TypingReplacesTheSelectionAndBeepsRatherThanExceedMaxLength) {
    edit->Picture()->SetPictureMask("*#");
    edit->SetMaxLength(3);
    Enter();
    const int beeps = MessageBeepCount();
    Type("1234");
    EXPECT_EQ(edit->Text(), "123");
    EXPECT_EQ(MessageBeepCount() - beeps, 1);
    edit->SetSel(0, 2);
    Type("9");
    EXPECT_EQ(edit->Text(), "93");
    EXPECT_EQ(Line()->cursorPosition(), 1);
}

TEST_F(EditFormFixture, DeletePasteAndAltKeysSkipThePictureAndEnterThenChecksTheWholeText) {
    edit->Picture()->SetPictureMask("###");
    edit->SetText("123");
    Enter();
    ShownErrors errors;
    edit->SetSel(1, 2);
    Key(Qt::Key_Delete);
    EXPECT_EQ(edit->Text(), "13");
    QApplication::clipboard()->setText("ab");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "1ab3");
    Key(Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(edit->Text(), "1ab3") << "an Alt key is never typed";
    EXPECT_TRUE(errors.messages.isEmpty());

    const int beeps = MessageBeepCount();
    Key(Qt::Key_Return);
    EXPECT_EQ(errors.messages, QStringList{"Invalid input value"});
    EXPECT_EQ(MessageBeepCount() - beeps, 1);
    EXPECT_EQ(edit->Text(), "1ab3") << "the text stays as typed";
    EXPECT_TRUE(edit->Focused());

    Key(Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "123");
    EXPECT_FALSE(edit->Modified());
    Key(Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "123") << "Esc without changes does nothing";
}

TEST_F(EditFormFixture, AReadOnlyEditNeverRunsThePicture) {
    edit->Picture()->SetPictureMask("{Yes,No}");
    edit->SetText("Yes");
    edit->SetReadOnly(true);
    Enter();
    ShownErrors errors;
    const int beeps = MessageBeepCount();
    Type("n");
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "Yes");
    EXPECT_EQ(MessageBeepCount(), beeps);
    EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(EditFormFixture, KeyPressSeesTheCharacterFirstAndCanSwallowIt) {
    edit->Picture()->SetPictureMask("###");
    edit->OnKeyPress = [](TObject*, Char& key) {
        if (key == QLatin1Char('5')) key = Char();
        if (key == QLatin1Char('a')) key = QLatin1Char('7');
    };
    Enter();
    Type("15a");
    EXPECT_EQ(edit->Text(), "17");
}

} // namespace
