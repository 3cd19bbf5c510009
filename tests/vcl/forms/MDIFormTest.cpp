// MDI forms: children living in the MDI form's client area, their activation, arrangement,
// closing and the window menu that lists them.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include "../controls/ControlTestSupport.h"
#include "../menus/MenuTestSupport.h"
#include "vcl/Forms.h"

namespace {

using mox::test::ShowActive;

// The fixture holds its MDI form in a QPointer, so delete in TearDown does nothing if a test has
// already freed the form.
class MDIForm : public ::testing::Test {
protected:
    void SetUp() override {
        parent = new TForm(nullptr);
        parent->SetName("MainForm");
        // The style is set before the form is shown, so its window is created as an MDI form with
        // a client area.
        parent->SetFormStyle(fsMDIForm);
        parent->SetBounds(0, 0, 640, 480);
        ShowActive(parent);
    }
    void TearDown() override { delete parent.data(); }

    // Each child is owned by the MDI form and freed with it, and is always 200 by 150. The events
    // are processed so that the subwindow exists and is active before the caller reads any state.
    TForm* AddChild(const QString& Caption, int Left = 0, int Top = 0) {
        auto* child = new TForm(parent);
        child->SetFormStyle(fsMDIChild);
        child->SetCaption(Caption);
        child->SetBounds(Left, Top, 200, 150);
        child->Show();
        QApplication::processEvents();
        return child;
    }
    // The cast gives null for a form whose handle is not a QMdiSubWindow, such as a form that is
    // not an MDI child.
    static QMdiSubWindow* WindowOf(TCustomForm* Form) { return qobject_cast<QMdiSubWindow*>(Form->Handle()); }

    QPointer<TForm> parent;
};

TEST_F(MDIForm, ChildrenLiveInTheClientAreaAtTheirOwnPosition) {
    TForm* child = AddChild("Orders", 30, 40);
    QMdiSubWindow* window = WindowOf(child);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(parent->ClientHandle(), nullptr);
    EXPECT_EQ(window->mdiArea(), parent->ClientHandle());
    // A child placed at 30,40 shows at 30,40 inside the client area, not inside the whole form.
    EXPECT_EQ(window->geometry(), QRect(30, 40, 200, 150)) << "Left and Top are relative to the MDI client";
    EXPECT_EQ(window->windowTitle(), "Orders");
    EXPECT_TRUE(window->isVisible());
    // The area takes what the form's client area has.
    EXPECT_EQ(parent->ClientHandle()->geometry(), QRect(0, 0, parent->ClientWidth(), parent->ClientHeight()));
    // The child's controls sit inside its frame.
    auto* edit = new mox::test::TestEdit(child);
    edit->SetParent(child);
    // The child's controls sit in the subwindow's inner widget, not in its frame.
    EXPECT_EQ(edit->Handle()->parentWidget(), window->widget());
    EXPECT_LT(child->ClientWidth(), child->Width());
    EXPECT_LT(child->ClientHeight(), child->Height());
    // Moving the subwindow moves the form.
    window->move(50, 60);
    EXPECT_EQ(child->Left(), 50);
    EXPECT_EQ(child->Top(), 60);
}

TEST_F(MDIForm, TheActiveChildComesFirstAndNextAndPreviousCycleThroughThem) {
    TForm* first = AddChild("First");
    TForm* second = AddChild("Second", 40, 40);
    ASSERT_EQ(parent->MDIChildCount(), 2);
    // The child shown last is the active one and comes first in MDIChildren, so index 0 is second
    // and index 1 is first; index 2 is past the count and throws.
    EXPECT_EQ(parent->ActiveMDIChild(), second);
    EXPECT_EQ(parent->MDIChildren(0), second);
    EXPECT_EQ(parent->MDIChildren(1), first);
    EXPECT_THROW(parent->MDIChildren(2), EListError);
    EXPECT_TRUE(second->Active());
    EXPECT_FALSE(first->Active());

    QStringList log;
    first->OnActivate = [&](TObject*) { log << "first on"; };
    first->OnDeactivate = [&](TObject*) { log << "first off"; };
    second->OnActivate = [&](TObject*) { log << "second on"; };
    second->OnDeactivate = [&](TObject*) { log << "second off"; };
    parent->Next();
    QApplication::processEvents();
    EXPECT_EQ(parent->ActiveMDIChild(), first);
    EXPECT_EQ(parent->MDIChildren(0), first);
    parent->Previous();
    QApplication::processEvents();
    EXPECT_EQ(parent->ActiveMDIChild(), second);
    // On each switch the old child is deactivated before the new one is activated: Next goes from
    // second to first, and Previous goes back.
    EXPECT_EQ(log, (QStringList{"second off", "first on", "first off", "second on"}));
    // The screen's active form is the active MDI child, not the MDI form around it.
    EXPECT_EQ(Screen->ActiveForm(), second);

    // A form that is no MDI form has no children.
    TForm plain(nullptr);
    EXPECT_EQ(plain.MDIChildCount(), 0);
    EXPECT_EQ(plain.ActiveMDIChild(), nullptr);
    EXPECT_EQ(plain.ClientHandle(), nullptr);
}

TEST_F(MDIForm, TileCascadeAndArrangeIconsPlaceTheChildren) {
    TForm* a = AddChild("A");
    TForm* b = AddChild("B");
    parent->Tile();
    QApplication::processEvents();
    EXPECT_FALSE(QRect(a->Left(), a->Top(), a->Width(), a->Height())
                     .intersects(QRect(b->Left(), b->Top(), b->Width(), b->Height())))
        << "tiled children do not overlap";
    parent->Cascade();
    QApplication::processEvents();
    EXPECT_NE(a->Left(), b->Left());
    EXPECT_NE(a->Top(), b->Top());

    // Both children are minimized and a is then moved away to 300,10; ArrangeIcons must still line
    // them up along the bottom of the viewport, a before b.
    WindowOf(a)->showMinimized();
    WindowOf(b)->showMinimized();
    WindowOf(a)->move(300, 10);
    parent->ArrangeIcons();
    const int bottom = parent->ClientHandle()->viewport()->height();
    for (TForm* f : {a, b}) {
        // QRect's bottom() is top + height - 1, hence the + 1 before comparing with the viewport's
        // height.
        EXPECT_EQ(WindowOf(f)->geometry().bottom() + 1, bottom) << f->Caption().toStdString();
    }
    EXPECT_LE(WindowOf(a)->x() + WindowOf(a)->width(), WindowOf(b)->x() + 1) << "side by side in order";
}

TEST_F(MDIForm, ClosingAChildMinimizesItUnlessItFreesItself) {
    TForm* child = AddChild("Child");
    QPointer<TForm> guard(child);
    QStringList log;
    bool allow = false;
    // canClose follows allow, so the first close is refused and the second is allowed.
    child->OnCloseQuery = [&](TObject*, bool& canClose) {
        log << "query";
        canClose = allow;
    };
    TCloseAction chosen = caNone;
    bool choose = false;
    child->OnClose = [&](TObject*, TCloseAction& action) {
        log << QString("close %1").arg(int(action));
        if (choose) action = chosen;
    };
    // The subwindow's close button goes through Close.
    WindowOf(child)->close();
    // A refused query stops the close before OnClose is called.
    EXPECT_EQ(log, QStringList{"query"});
    EXPECT_TRUE(WindowOf(child)->isVisible());

    allow = true;
    WindowOf(child)->close();
    // choose is still false, so the default caMinimize is kept: the child is minimized rather than
    // freed, and it still counts as an MDI child.
    EXPECT_EQ(log.last(), QString("close %1").arg(int(caMinimize))) << "an MDI child's default action";
    EXPECT_EQ(child->WindowState(), wsMinimized);
    EXPECT_TRUE(WindowOf(child)->isMinimized());
    EXPECT_EQ(parent->MDIChildCount(), 1);

    choose = true;
    chosen = caFree;
    // With caFree the form is freed later, so events are processed before guard is checked for
    // null.
    child->Close();
    QApplication::processEvents();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(parent->MDIChildCount(), 0);
    EXPECT_TRUE(parent->ClientHandle()->subWindowList().isEmpty());
}

TEST_F(MDIForm, TheWindowMenuListsTheChildrenAndActivatesTheChosenOne) {
    auto* menu = new TMainMenu(parent);
    TMenuItem* windows = mox::test::AddItem(menu->Items(), "&Windows");
    mox::test::AddItem(windows, "&Tile");
    parent->SetMenu(menu);
    // Setting the window menu makes that item list the MDI children, numbered in the order they
    // were made, with the active one checked.
    parent->SetWindowMenu(windows);
    TForm* first = AddChild("Orders");
    TForm* second = AddChild("Customers");
    ASSERT_EQ(parent->ActiveMDIChild(), second);

    QMenu* shown = windows->SubMenu();
    ASSERT_NE(shown, nullptr);
    shown->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    QStringList texts;
    QAction* orders = nullptr;
    for (QAction* action : shown->actions()) {
        if (action->isSeparator()) continue;
        texts << action->text() + (action->isChecked() ? " *" : "");
        if (action->text().contains("Orders")) orders = action;
    }
    // Customers is checked because it was shown last, and Tile, the item added by hand, comes
    // before the list.
    EXPECT_EQ(texts, (QStringList{"&Tile", "&1 Orders", "&2 Customers *"}));
    // The listed children are actions on the shown menu only; the item's Count still sees just
    // Tile.
    EXPECT_EQ(windows->Count(), 1) << "the list is no part of the menu's items";
    ASSERT_NE(orders, nullptr);
    QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(orders).center());
    QApplication::processEvents();
    EXPECT_EQ(parent->ActiveMDIChild(), first);

    // A closed child leaves the list the next time it opens.
    delete second;
    // The menu is hidden and opened again because the list is rebuilt when the menu opens, so the
    // deleted child drops out then.
    shown->hide();
    shown->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    int listed = 0;
    for (QAction* action : shown->actions())
        listed += action->text().startsWith("&1") || action->text().startsWith("&2");
    EXPECT_EQ(listed, 1);
    shown->hide();
}

TEST_F(MDIForm, TheMDIFormsMenuBarStaysAboveItsClientArea) {
    auto* menu = new TMainMenu(parent);
    mox::test::AddItem(menu->Items(), "&File");
    parent->SetMenu(menu);
    QApplication::processEvents();
    QMenuBar* bar = menu->MenuBar();
    // The menu bar belongs to the form's window at its top, the client height leaves it out, and
    // the client area starts below it.
    ASSERT_EQ(bar->parentWidget(), parent->Handle());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry().top(), 0);
    EXPECT_EQ(parent->ClientHeight(), parent->Height() - bar->height());
    EXPECT_GE(parent->ClientHandle()->mapTo(parent->Handle(), QPoint(0, 0)).y(), bar->height());

    // A child's own menu is not shown: the MDI form's bar stays.
    TForm* child = AddChild("Child");
    auto* childMenu = new TMainMenu(child);
    mox::test::AddItem(childMenu->Items(), "&Edit");
    child->SetMenu(childMenu);
    // A child's menu gets no parent widget, while the MDI form's bar stays where it was.
    EXPECT_EQ(childMenu->MenuBar()->parentWidget(), nullptr);
    EXPECT_EQ(bar->parentWidget(), parent->Handle());
}

TEST(MDIChild, WithoutAnMDIFormTheChildCannotBeShown) {
    TForm child(nullptr);
    child.SetFormStyle(fsMDIChild);
    try {
        child.Show();
        FAIL() << "no exception";
    } catch (const EInvalidOperation& e) {
        // Showing an MDI child while no MDI form exists throws this exact message, and no handle
        // is left behind.
        EXPECT_EQ(e.Message(), "Cannot create form. No MDI forms are currently active");
    }
    EXPECT_FALSE(child.HandleAllocated());
}

TEST(MDIChild, FreeingTheMDIFormFirstLeavesItsChildrenWithoutWindows) {
    auto* parent = new TForm(nullptr);
    parent->SetFormStyle(fsMDIForm);
    parent->Show();
    // The child is not owned by the MDI form, so it outlives it here; only its windows and those
    // of its controls go with the MDI form.
    TForm child(nullptr);
    child.SetFormStyle(fsMDIChild);
    auto* edit = new mox::test::TestEdit(&child);
    edit->SetParent(&child);
    child.Show();
    ASSERT_TRUE(edit->HandleAllocated());
    delete parent;
    EXPECT_FALSE(child.HandleAllocated());
    EXPECT_FALSE(edit->HandleAllocated());
    // With no MDI form left, a new handle cannot be made, so HandleNeeded throws.
    EXPECT_THROW(child.HandleNeeded(), EInvalidOperation);
}

} // namespace

namespace {

// The mouse on the bare background of an MDI child and of a form with a menu bar reaches the form,
// at client coordinates.
TEST_F(MDIForm, TheMouseOnAFormsBackgroundReachesTheForm) {
    // Two cases share the loop: an MDI child at 10,10 and a plain form with a menu bar.
    TForm* child = AddChild("Orders", 10, 10);
    auto* menu = new TMainMenu(child);
    mox::test::AddItem(menu->Items(), "&File");
    auto* plain = new TForm(nullptr);
    plain->SetBounds(0, 0, 300, 200);
    plain->SetMenu(new TMainMenu(plain));
    mox::test::AddItem(plain->Menu()->Items(), "&File");
    ShowActive(plain);
    for (TForm* form : {child, plain}) {
        QStringList clicks;
        form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
            clicks << QStringLiteral("%1,%2").arg(X).arg(Y);
        };
        // A click at 20,30 in the client widget reaches OnMouseDown as 20,30 in both cases, so
        // neither the frame nor the menu bar shifts the coordinates.
        QTest::mouseClick(form->ClientWidget(), Qt::LeftButton, {}, QPoint(20, 30));
        EXPECT_EQ(clicks, QStringList({"20,30"})) << form->Caption().toStdString();
    }
    // plain has no owner and is deleted here; the child goes with the MDI form in TearDown.
    delete plain;
}

} // namespace
