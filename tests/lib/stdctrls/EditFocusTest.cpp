// Entering and leaving the library edit: the check of the whole text on exit (once, keeping the
// focus), widening while focused or on a click, and Esc after a failed exit.
#include <QContextMenuEvent>

#include "EditTestSupport.h"

namespace {

using mox::test::EditFormFixture;
using mox::test::ShownErrors;

TEST_F(EditFormFixture, LeavingWithAModifiedTextThatDoesNotFitShowsOneMessageAndKeepsTheFocus) {
    edit->Picture()->SetPictureMask("{Yes,No}");
    Enter();
    Type("n");
    EXPECT_EQ(edit->Text(), "No");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "N");
    log.clear();
    ShownErrors errors;
    const int beeps = MessageBeepCount();
    Key(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(errors.messages, QStringList{"Invalid input value"});
    EXPECT_EQ(MessageBeepCount() - beeps, 1);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_TRUE(edit->IsFocused()) << "the edit goes on editing natively";
    EXPECT_TRUE(log.isEmpty()) << "the control that was to get the focus sees no OnEnter";
    EXPECT_EQ(edit->Text(), "N");

    // Esc goes back to the text from before the first entry; then the edit may be left.
    Key(Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(errors.messages.size(), 1);
}

TEST_F(EditFormFixture, LeavingAFittingOrUnmodifiedTextRaisesNothing) {
    edit->Picture()->SetPictureMask("{Yes,No}");
    ShownErrors errors;
    edit->SetText("Maybe");
    Enter();
    other->SetFocus();
    EXPECT_TRUE(other->Focused()) << "a text set by the program that was not changed";
    Enter();
    edit->SelectAll();
    Type("y");
    EXPECT_EQ(edit->Text(), "Yes");
    other->SetFocus();
    EXPECT_TRUE(other->Focused());
    EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(EditFormFixture, ExpandModesWidenAndShrinkTheEdit) {
    edit->SetExpandWidth(249);
    Enter();
    EXPECT_EQ(edit->Width(), 249);
    other->SetFocus();
    EXPECT_EQ(edit->Width(), 161);

    edit->SetExpandWidth(0);
    Enter();
    EXPECT_EQ(edit->Width(), 161);
    other->SetFocus();

    edit->SetExpandWidth(249);
    edit->SetExpandMode(emDblClick);
    QTest::mouseDClick(Line(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(edit->Width(), 249);
    QTest::mouseDClick(Line(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(edit->Width(), 161);

    // The right button widens and shrinks; no context menu comes up.
    edit->SetExpandMode(emRightClick);
    int menus = 0;
    edit->OnContextPopup = [&](TObject*, TPoint, bool& Handled) {
        ++menus;
        Handled = true;
    };
    const auto rightClick = [this] {
        QTest::mousePress(Line(), Qt::RightButton, {}, QPoint(20, 10));
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 10), Line()->mapToGlobal(QPoint(20, 10)));
        QApplication::sendEvent(Line(), &request);
        QTest::mouseRelease(Line(), Qt::RightButton, {}, QPoint(20, 10));
    };
    rightClick();
    EXPECT_EQ(edit->Width(), 249);
    rightClick();
    EXPECT_EQ(edit->Width(), 161);
    EXPECT_EQ(menus, 0);

    // Changing the mode shrinks first.
    rightClick();
    edit->SetExpandMode(emNone);
    EXPECT_EQ(edit->Width(), 161);
}

} // namespace
