// Hints: the short part as the control's tooltip, the long part as the application's hint while
// the mouse is over the control (or a menu item).
#include <gtest/gtest.h>

#include "../controls/ControlTestSupport.h"
#include "../menus/MenuTestSupport.h"
#include "vcl/Forms.h"

namespace {

// Splitting happens at the first bar only, so "a|b|c" gives "a" and "b|c". A hint without a bar
// serves as both parts, and a bar at either end leaves that side's part empty.
TEST(HintParts, TheShortPartIsBeforeTheBarAndTheLongOneAfterIt) {
    const struct {
        const char* hint;
        const char* shortHint;
        const char* longHint;
    } cases[] = {
        {"Save|Saves the file", "Save", "Saves the file"},
        {"Save", "Save", "Save"},
        {"|Only long", "", "Only long"},
        {"Only short|", "Only short", ""},
        {"a|b|c", "a", "b|c"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // The whole hint is streamed after each failed check, so the failing row of the table is
        // named in the output.
        EXPECT_EQ(GetShortHint(c.hint), c.shortHint) << c.hint;
        EXPECT_EQ(GetLongHint(c.hint), c.longHint) << c.hint;
    }
}

class Hints : public ::testing::Test {
protected:
    // The panel fills the top 100 pixels and holds save (with a hint) and plain (without one);
    // other sits on the form at y 150, outside the panel, and neither it nor the form has a hint.
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        form->SetShowHint(true);
        panel = new TCustomControl(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, 300, 100);
        panel->SetHint("Panel|The panel");
        save = new mox::test::TestButton(form.get());
        save->SetParent(panel);
        save->SetBounds(10, 10, 80, 25);
        save->SetHint("Save|Saves the file");
        plain = new mox::test::TestButton(form.get());
        plain->SetParent(panel);
        plain->SetBounds(100, 10, 80, 25);
        other = new mox::test::TestButton(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 150, 80, 25);
        // Clearing the application's hint first means nothing left over from another test can show
        // up in heard.
        Application->SetHint(String());
        // Every hint the application announces is recorded, so a test can check the order of
        // changes and not only the last one.
        Application->OnHint = [this](TObject*) { heard << Application->Hint(); };
        mox::test::ShowActive(form.get());
        // The point 250,190 is below the panel and to the right of other, so the mouse rests on
        // the bare form; heard is then cleared so that the hints from this move are not counted.
        QTest::mouseMove(form->Handle(), QPoint(250, 190));
        heard.clear();
    }
    void TearDown() override {
        // The handler captures this, so it is removed before the fixture goes away.
        Application->OnHint = nullptr;
        form.reset();
    }
    std::unique_ptr<TForm> form;
    TCustomControl* panel = nullptr;
    mox::test::TestButton* save = nullptr;
    mox::test::TestButton* plain = nullptr;
    mox::test::TestButton* other = nullptr;
    QStringList heard;
};

TEST_F(Hints, TheControlUnderTheMouseGivesItsLongHintAndLeavingClearsIt) {
    // The tooltip holds only the part before the bar because the form's ShowHint was set in SetUp.
    EXPECT_EQ(save->ControlWidget()->toolTip(), "Save") << "the short part, as the form shows hints";
    QTest::mouseMove(save->ControlWidget(), QPoint(5, 5));
    EXPECT_EQ(Application->Hint(), "Saves the file");
    // The form under other has no hint of its own, so the application's hint becomes empty, and
    // that empty entry is what gives heard its trailing " / ".
    QTest::mouseMove(other->ControlWidget(), QPoint(5, 5));
    EXPECT_EQ(Application->Hint(), "");
    // On its way the mouse crossed the panel.
    EXPECT_EQ(heard.join(" / "), "The panel / Saves the file / ");
}

TEST_F(Hints, AControlWithoutAHintGivesItsParentsHint) {
    QTest::mouseMove(plain->ControlWidget(), QPoint(5, 5));
    // plain's hint is empty, so the long part of its parent panel's hint is used.
    EXPECT_EQ(Application->Hint(), "The panel");
    // The tooltip does not borrow the parent's short part.
    EXPECT_EQ(plain->ControlWidget()->toolTip(), "") << "no tooltip of its own";
}

TEST_F(Hints, WithoutShowHintThereIsNoTooltipButTheLongHintStillComes) {
    // ShowHint is turned off after the tooltips were already set, so this also checks that an
    // existing tooltip is removed.
    form->SetShowHint(false);
    EXPECT_EQ(save->ControlWidget()->toolTip(), "");
    QTest::mouseMove(save->ControlWidget(), QPoint(5, 5));
    EXPECT_EQ(Application->Hint(), "Saves the file");
}

TEST_F(Hints, AMenuItemUnderTheMouseGivesItsLongHint) {
    TPopupMenu menu(nullptr);
    TMenuItem* open = mox::test::AddItem(menu.Items(), "&Open");
    open->SetHint("Open|Opens a file");
    menu.Popup(20, 20);
    QMenu* shown = menu.Menu();
    // The mouse is moved onto the item only after the menu's window is exposed; otherwise
    // actionGeometry could not be trusted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    QTest::mouseMove(shown, shown->actionGeometry(open->Handle()).center());
    EXPECT_EQ(Application->Hint(), "Opens a file");
    shown->hide();
    // Hiding the menu clears the hint the item gave.
    EXPECT_EQ(Application->Hint(), "");
}

} // namespace
