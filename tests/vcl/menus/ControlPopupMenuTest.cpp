// A right click on a control pops up its popup menu for it.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QPointer>

#include "../controls/ControlTestSupport.h"
#include "MenuTestSupport.h"
#include "vcl/Forms.h"

namespace {

using mox::test::TestButton;

// Fixture: a 300x200 form holds a panel, a button inside the panel, and a popup menu with one
// item. The form owns all of them, so resetting the form in TearDown frees them together. OnPopup
// records each sender and copies PopupComponent at that moment, so the tests can check what was
// set before the handler ran.
class ControlPopupMenu : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        panel = new TCustomControl(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(10, 10, 200, 150);
        button = new TestButton(form.get());
        // The button is placed inside the panel so that, when the button has no menu, the panel is
        // the parent it falls back on.
        button->SetParent(panel);
        button->SetBounds(10, 10, 80, 25);
        menu = new TPopupMenu(form.get());
        item = mox::test::AddItem(menu->Items(), "&Copy");
        // componentAtPopup is read inside the handler rather than afterwards, which proves
        // PopupComponent is already set when OnPopup runs.
        menu->OnPopup = [this](TObject* sender) {
            popups << sender;
            componentAtPopup = menu->PopupComponent();
        };
        mox::test::ShowActive(form.get());
    }
    void TearDown() override {
        // AFreedMenuIsNoLongerTheControlsMenu deletes the menu, and the QPointer then reads null,
        // so this hides a shown menu only when one still exists.
        if (QMenu* shown = menu ? menu->Menu() : nullptr) shown->hide();
        form.reset();
    }
    // Acts as a user's right click at (5,5) in the control's widget: a mouse click, then the
    // context-menu event with local and global positions. processEvents lets the popup open before
    // the test checks.
    static void RightClick(TControl* Control) {
        QWidget* w = Control->ControlWidget();
        const QPoint at(5, 5);
        QTest::mouseClick(w, Qt::RightButton, {}, at);
        // The platform follows the right button with its context-menu request.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &request);
        QApplication::processEvents();
    }

    std::unique_ptr<TForm> form;
    TCustomControl* panel = nullptr;
    TestButton* button = nullptr;
    // A QPointer, so a test that deletes the menu leaves a null pointer here rather than a
    // dangling one.
    QPointer<TPopupMenu> menu;
    TMenuItem* item = nullptr;
    // Each OnPopup sender in order; its size is the number of popups so far.
    QList<TObject*> popups;
    TComponent* componentAtPopup = nullptr;
};

TEST_F(ControlPopupMenu, ARightClickPopsTheMenuUpForTheControl) {
    button->SetPopupMenu(menu.data());
    RightClick(button);
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(popups[0], menu.data());
    EXPECT_EQ(componentAtPopup, button) << "PopupComponent is set before OnPopup";
    EXPECT_EQ(menu->PopupComponent(), button);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu->Menu()));
    // PopupPoint is the click's global position: the button-local (5,5) mapped to the screen.
    const QPoint expected = button->ControlWidget()->mapToGlobal(QPoint(5, 5));
    EXPECT_EQ(menu->PopupPoint().X, expected.x());
    EXPECT_EQ(menu->PopupPoint().Y, expected.y());

    int clicks = 0;
    item->OnClick = [&](TObject*) { ++clicks; };
    // Picks the item as a user would, by clicking the centre of its action's rectangle in the
    // shown QMenu.
    QTest::mouseClick(menu->Menu(), Qt::LeftButton, {},
                      menu->Menu()->actionGeometry(item->Handle()).center());
    EXPECT_EQ(clicks, 1);
}

// The button has no menu, so the right click passes to the panel, and the panel becomes the
// PopupComponent.
TEST_F(ControlPopupMenu, AControlWithoutAMenuLeavesTheRightClickToItsParent) {
    panel->SetPopupMenu(menu.data());
    RightClick(button);
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(menu->PopupComponent(), panel);
}

// With AutoPopup off, a right click neither runs OnPopup nor shows the menu. With it back on, an
// OnContextPopup that sets handled also stops the popup.
TEST_F(ControlPopupMenu, AMenuWithoutAutoPopupAndAHandledContextPopupStayClosed) {
    button->SetPopupMenu(menu.data());
    menu->SetAutoPopup(false);
    RightClick(button);
    EXPECT_TRUE(popups.isEmpty());
    EXPECT_FALSE(menu->Menu()->isVisible());

    menu->SetAutoPopup(true);
    bool handle = true;
    QList<TPoint> asked;
    // Records the position it is given and answers with handle, so one installed handler can first
    // refuse the popup and later allow it.
    button->OnContextPopup = [&](TObject*, TPoint pos, bool& handled) {
        asked << pos;
        handled = handle;
    };
    RightClick(button);
    EXPECT_TRUE(popups.isEmpty());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].X, 5) << "in the control's coordinates";
    // The same handler now leaves handled false, so this click opens the menu once.
    handle = false;
    RightClick(button);
    EXPECT_EQ(popups.size(), 1);
}

TEST_F(ControlPopupMenu, AFreedMenuIsNoLongerTheControlsMenu) {
    button->SetPopupMenu(menu.data());
    // Deleting the menu must also clear the button's link to it; the QPointer member becomes null
    // too.
    delete menu.data();
    EXPECT_EQ(button->PopupMenu(), nullptr);
    RightClick(button);
    EXPECT_TRUE(popups.isEmpty());
}

// SetDefault switches the bold font of the item's action on and off, and leaves the other item's
// font unchanged.
TEST(MenuItemDefault, TheDefaultItemIsShownInBold) {
    TPopupMenu menu(nullptr);
    TMenuItem* open = mox::test::AddItem(menu.Items(), "&Open");
    TMenuItem* other = mox::test::AddItem(menu.Items(), "&Print");
    open->SetDefault(true);
    EXPECT_TRUE(open->Handle()->font().bold());
    EXPECT_FALSE(other->Handle()->font().bold());
    open->SetDefault(false);
    EXPECT_FALSE(open->Handle()->font().bold());
}

} // namespace

#include <QAbstractScrollArea>

#include "vcl/StdCtrls.h"

namespace {

// Lists and memos get the right click on their viewport: it still pops up the control's menu, or
// the parent's when the control has none.
TEST_F(ControlPopupMenu, ARightClickOnAListsOrMemosItemsPopsUpTheirMenu) {
    // Three scroll-area controls in the panel: a list and a memo that have the menu, and a bare
    // list with none. The panel has the menu too, for the bare list to fall back on.
    auto* list = new TListBox(form.get());
    list->SetParent(panel);
    list->SetBounds(10, 40, 100, 60);
    list->Items()->Add("one");
    auto* memo = new TMemo(form.get());
    memo->SetParent(panel);
    memo->SetBounds(110, 40, 80, 60);
    auto* bare = new TListBox(form.get());
    bare->SetParent(panel);
    bare->SetBounds(10, 105, 100, 40);
    list->SetPopupMenu(menu.data());
    memo->SetPopupMenu(menu.data());
    panel->SetPopupMenu(menu.data());
    for (TControl* control : {static_cast<TControl*>(list), static_cast<TControl*>(memo), static_cast<TControl*>(bare)}) {
        popups.clear();
        // List and memo take mouse input on their viewport child, so the click and the context
        // event go there and not to the control's own widget.
        QWidget* viewport = static_cast<QAbstractScrollArea*>(control->ControlWidget())->viewport();
        const QPoint at(5, 5);
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &request);
        QApplication::processEvents();
        ASSERT_EQ(popups.size(), 1) << control->ClassName().toStdString();
        // The bare list has no menu, so its parent panel's menu opens, with the panel as the
        // component.
        EXPECT_EQ(componentAtPopup, control == bare ? static_cast<TComponent*>(panel) : control);
        // Hidden so that each pass starts with no menu on screen.
        menu->Menu()->hide();
    }
}

} // namespace
