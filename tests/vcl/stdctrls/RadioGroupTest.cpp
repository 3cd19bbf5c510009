// Radio groups and check list boxes: items become buttons or check boxes that the user clicks and
// toggles with the keys.
#include <QListWidget>
#include <QRadioButton>

#include "StdCtrlsTestSupport.h"
#include "vcl/CheckLst.h"

namespace {

// Fixture with a four-item radio group whose OnClick logs the chosen index, so the tests can see
// each choice and its order.
struct RadioGroupFixture : mox::test::StdFormFixture {
    TRadioGroup* group = nullptr;
    void SetUp() override {
        StdFormFixture::SetUp();
        group = Place<TRadioGroup>(10, 10);
        group->SetBounds(10, 10, 200, 120);
        group->SetCaption("&Size");
        group->Items()->SetQStringList({"Small", "Medium", "Large", "Huge"});
        group->OnClick = [this](TObject*) { log << QString::number(group->ItemIndex()); };
        Show();
    }
};

TEST_F(RadioGroupFixture, EachItemIsAButtonAndClickingOneChoosesIt) {
    ASSERT_EQ(group->ButtonCount(), 4);
    EXPECT_EQ(group->Buttons(2)->Caption(), "Large");
    // The click lands 6 pixels into the button's own handle, inside the button, so it reaches that
    // button rather than the group.
    QTest::mouseClick(group->Buttons(1)->Handle(), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(log, (QStringList{"1"}));
    group->SetItemIndex(3);
    EXPECT_TRUE(group->Buttons(3)->Checked());
    EXPECT_FALSE(group->Buttons(1)->Checked());
    // Setting ItemIndex in code raises OnClick just as a click does, so the log gains "3".
    EXPECT_EQ(log, (QStringList{"1", "3"})) << "the program's choice raises OnClick too";
    group->SetItemIndex(10);
    // With four items an index of 10 is clamped to 3, and the choice stays on the last button.
    EXPECT_EQ(group->ItemIndex(), 3) << "beyond the items is the last item";
    // Arrow keys move the choice within the group.
    group->Buttons(3)->SetFocus();
    // Up from the fourth button, which has the focus, moves the choice to the third, index 2.
    Key(Qt::Key_Up);
    EXPECT_EQ(group->ItemIndex(), 2);
}

TEST_F(RadioGroupFixture, ColumnsArrangeTheButtonsAndChangedItemsRebuildThem) {
    // With two columns the four buttons fill column by column: 0 and 1 share the first column's
    // Left, and 2 starts the second column level with 0.
    group->SetColumns(2);
    EXPECT_EQ(group->Buttons(0)->Left(), group->Buttons(1)->Left());
    EXPECT_GT(group->Buttons(2)->Left(), group->Buttons(0)->Left());
    EXPECT_EQ(group->Buttons(2)->Top(), group->Buttons(0)->Top());
    // The first button's top lies below the height of one line of the group's font, so the caption
    // above it stays clear.
    EXPECT_GT(group->Buttons(0)->Top(), QFontMetrics(group->Font()->Handle()).height())
        << "below the caption";
    group->SetItemIndex(3);
    // Deleting the chosen last item rebuilds the buttons (three remain) and moves the choice to
    // the new last item, index 2.
    group->Items()->Delete(3);
    EXPECT_EQ(group->ButtonCount(), 3);
    EXPECT_EQ(group->ItemIndex(), 2);
    group->Items()->Clear();
    EXPECT_EQ(group->ButtonCount(), 0);
    // With no items there are no buttons and no choice, which is -1.
    EXPECT_EQ(group->ItemIndex(), -1);
}

// Fixture with a three-item check list box that has the focus; checks counts OnClickCheck, so user
// toggles can be told apart from changes made in code.
struct CheckListFixture : mox::test::StdFormFixture {
    TCheckListBox* list = nullptr;
    int checks = 0;
    void SetUp() override {
        StdFormFixture::SetUp();
        list = Place<TCheckListBox>(10, 10);
        list->SetBounds(10, 10, 160, 120);
        list->Items()->SetQStringList({"Bread", "Milk", "Eggs"});
        list->OnClickCheck = [this](TObject*) { ++checks; };
        Show();
        list->SetFocus();
    }
    QListWidget* Widget() { return static_cast<QListWidget*>(list->Handle()); }
    // The point is 5 pixels in from the row's left edge, where the check box is drawn, at the
    // row's vertical centre.
    QPoint CheckPoint(int row) {
        const QRect r = Widget()->visualItemRect(Widget()->item(row));
        return QPoint(r.left() + 5, r.center().y());
    }
};

TEST_F(CheckListFixture, AClickOnTheCheckBoxAndSpaceToggleButAClickOnTheTextOnlyChooses) {
    QTest::mouseClick(Widget()->viewport(), Qt::LeftButton, {}, CheckPoint(1));
    EXPECT_TRUE(list->Checked(1));
    EXPECT_EQ(checks, 1);
    const QRect text = Widget()->visualItemRect(Widget()->item(2));
    // A click 5 pixels from the row's right edge lands on the text: it makes row 2 current without
    // checking it.
    QTest::mouseClick(Widget()->viewport(), Qt::LeftButton, {}, QPoint(text.right() - 5, text.center().y()));
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_FALSE(list->Checked(2));
    // Space toggles the current item, row 2, and counts as a check click just like a click on the
    // box.
    Key(Qt::Key_Space);
    EXPECT_TRUE(list->Checked(2));
    EXPECT_EQ(checks, 2);
    // The program's change is no click.
    list->SetChecked(0, true);
    EXPECT_EQ(checks, 2);
}

TEST_F(CheckListFixture, GrayedOnlyWithAllowGrayedAndDisabledItemsCannotBeToggled) {
    // Without AllowGrayed, two Spaces go unchecked, checked, unchecked, and grayed never appears.
    list->SetItemIndex(0);
    Key(Qt::Key_Space);
    Key(Qt::Key_Space);
    EXPECT_EQ(list->State(0), cbUnchecked);
    list->SetAllowGrayed(true);
    // With AllowGrayed the cycle runs unchecked, grayed, checked.
    Key(Qt::Key_Space);
    EXPECT_EQ(list->State(0), cbGrayed);
    Key(Qt::Key_Space);
    EXPECT_EQ(list->State(0), cbChecked);
    list->SetItemEnabled(1, false);
    // A click on a disabled item's box neither toggles it nor raises OnClickCheck: checks is 4,
    // one for each Space pressed.
    QTest::mouseClick(Widget()->viewport(), Qt::LeftButton, {}, CheckPoint(1));
    EXPECT_EQ(list->State(1), cbUnchecked);
    EXPECT_EQ(checks, 4);
}

TEST_F(CheckListFixture, TheStatesFollowTheItemsThroughInsertDeleteAndSort) {
    list->SetChecked(1, true);
    list->SetItemEnabled(2, false);
    // Inserting at 0 shifts each state with its item: Milk's check moves from 1 to 2 and Eggs'
    // disabled flag from 2 to 3.
    list->Items()->Insert(0, "Apples");
    EXPECT_TRUE(list->Checked(2));
    EXPECT_FALSE(list->ItemEnabled(3));
    // Two deletes at 0 remove Apples, then Bread, so Milk comes back to index 0.
    list->Items()->Delete(0);
    list->Items()->Delete(0);
    EXPECT_TRUE(list->Checked(0)) << "Milk moved up with its state";
    EXPECT_FALSE(list->ItemEnabled(1));
    list->Items()->Add("Zest");
    // An added item starts unchecked.
    EXPECT_EQ(list->State(2), cbUnchecked);
    // Asking for the state of a row past the end, 3 with three items, throws EListError rather
    // than returning a default.
    EXPECT_THROW(list->State(3), EListError);
    list->Items()->Clear();
    EXPECT_THROW(list->Checked(0), EListError);
}

} // namespace
