// Controls that follow actions, and shortcuts of menus and actions pressed in a form.
#include <gtest/gtest.h>

#include <QPointer>

#include "../controls/ControlTestSupport.h"
#include "../menus/MenuTestSupport.h"
#include "FormsFixtures.h"
#include "vcl/ActnList.h"
#include "vcl/Classes.h"
#include "vcl/Forms.h"

namespace {

using mox::test::TestButton;
using mox::test::TestEdit;

// The fixture's action records each sender and the control that ran it. save is a QPointer, so it
// reads null once the action is deleted.
class ControlActions : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        list = new TActionList(form.get());
        save = new TAction(form.get());
        save->SetActionList(list);
        save->SetCaption("&Save");
        save->SetHint("Save|Saves the file");
        save->OnExecute = [this](TObject* sender) {
            executed << sender;
            // ActionComponent is read inside OnExecute, where it names the control that started
            // the run.
            component = save->ActionComponent();
        };
        button = new TestButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(10, 10, 80, 25);
        edit = new TestEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 50, 100, 22);
    }
    // Resetting the form destroys the components it owns while the fixture still exists, and the
    // handlers capture the fixture's members.
    void TearDown() override { form.reset(); }

    std::unique_ptr<TForm> form;
    TActionList* list = nullptr;
    QPointer<TAction> save;
    TestButton* button = nullptr;
    TestEdit* edit = nullptr;
    QList<TObject*> executed;
    TComponent* component = nullptr;
};

TEST_F(ControlActions, AControlShowsItsActionAndFollowsItsChanges) {
    button->SetCaption("Old");
    // Taking the action replaces the caption "Old" and the hint with the action's.
    button->SetAction(save.data());
    EXPECT_EQ(button->Action(), save.data());
    EXPECT_EQ(button->Caption(), "&Save");
    EXPECT_EQ(button->Hint(), "Save|Saves the file");
    save->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    save->SetVisible(false);
    EXPECT_FALSE(button->Visible());
    save->SetCaption("Save &all");
    EXPECT_EQ(button->Caption(), "Save &all");
    // A caption changed by hand stays the control's own.
    button->SetCaption("Mine");
    save->SetCaption("Save again");
    EXPECT_EQ(button->Caption(), "Mine");
}

TEST_F(ControlActions, ClickingTheControlRunsTheActionOnItsBehalf) {
    int ownClicks = 0;
    button->OnClick = [&](TObject*) { ++ownClicks; };
    button->SetAction(save.data());
    mox::test::ShowActive(form.get());
    // The click reaches the action with the action as sender and with ActionComponent set to the
    // button. The button's own OnClick does not run.
    QTest::mouseClick(button->ControlWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(executed.size(), 1);
    EXPECT_EQ(executed[0], save.data());
    EXPECT_EQ(component, button);
    EXPECT_EQ(ownClicks, 0) << "the action replaced the handler set before it";

    // A handler set afterwards is the control's own again.
    button->OnClick = [&](TObject*) { ++ownClicks; };
    QTest::mouseClick(button->ControlWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ownClicks, 1);
    EXPECT_EQ(executed.size(), 1);

    // A disabled action leaves the control disabled: the click does nothing.
    button->OnClick = nullptr;
    save->SetEnabled(false);
    QTest::mouseClick(button->ControlWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(executed.size(), 1);
}

TEST_F(ControlActions, AnActionThatGoesLeavesTheControl) {
    button->SetAction(save.data());
    // Deleting through data() clears the QPointer. The button's Action then reads null, so Click
    // runs nothing.
    delete save.data();
    EXPECT_EQ(button->Action(), nullptr);
    button->Click();
    EXPECT_TRUE(executed.isEmpty());
    EXPECT_EQ(button->Caption(), "&Save") << "the control keeps what it showed";
}

TEST(ControlActionResources, AControlReadWithAnActionKeepsWhatTheResourceGaveIt) {
    RegisterFormsFixtures();
    RegisterClasses<TActionList, TAction>();
    // edName's own hint is read before its Action. The action's Caption and Enabled reach the
    // edit, but its hint does not replace the edit's, and writing keeps the Action link.
    std::unique_ptr<TComponent> root(ObjectTextToComponent(R"(object ActionForm: TForm
  object edName: TFormsTestEdit
    Hint = 'Own hint'
    Action = acName
    TabOrder = 0
  end
  object alActions: TActionList
    object acName: TAction
      Caption = 'Name'
      Enabled = False
      Hint = 'The name'
    end
  end
end
)"));
    auto* edit = qobject_cast<TFormsTestEdit*>(root->FindComponent("edName"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Action(), root->FindComponent("acName"));
    EXPECT_EQ(edit->Hint(), "Own hint");
    EXPECT_FALSE(edit->Enabled());
    EXPECT_EQ(edit->Caption(), "Name");
    EXPECT_TRUE(ComponentToObjectText(root.get()).contains("Action = acName"));
}

class FormShortCuts : public ControlActions {
protected:
    // Ctrl+P belongs to the Print menu item and Ctrl+S to the save action. The edit logs every key
    // it receives except Control, so the log shows which keys got through.
    void SetUp() override {
        ControlActions::SetUp();
        menu = new TMainMenu(form.get());
        TMenuItem* file = mox::test::AddItem(menu->Items(), "&File", form.get());
        print = mox::test::AddItem(file, "&Print", form.get());
        print->SetShortCut(ShortCut('P', ssCtrl));
        print->OnClick = [this](TObject*) { log << "print"; };
        form->SetMenu(menu);
        save->SetShortCut(ShortCut('S', ssCtrl));
        edit->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
            if (key != VK_CONTROL) log << QString("key %1").arg(key);
        };
        mox::test::ShowActive(form.get());
        edit->SetFocus();
    }
    TMainMenu* menu = nullptr;
    TMenuItem* print = nullptr;
    QStringList log;
};

TEST_F(FormShortCuts, TheMenusAndTheActionsShortCutsRunBeforeTheFocusedControlSeesTheKey) {
    // Ctrl+P runs the menu item, and the edit never logs it. Ctrl+S runs the action, which logs
    // nothing, so the log stays "print".
    QTest::keyClick(edit->Line(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(log.join(", "), "print");
    QTest::keyClick(edit->Line(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(executed.size(), 1);
    EXPECT_EQ(log.join(", "), "print");
    // Disabled, the item and the action leave the key to the control.
    print->SetEnabled(false);
    save->SetEnabled(false);
    QTest::keyClick(edit->Line(), Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(edit->Line(), Qt::Key_S, Qt::ControlModifier);
    // With both disabled, the edit sees the keys and logs them as 80 and 83, the codes of P and S.
    EXPECT_EQ(log.join(", "), "print, key 80, key 83");
    EXPECT_EQ(executed.size(), 1);
}

TEST_F(FormShortCuts, AnMDIChildsKeysReachItsMDIFormsMenu) {
    // The fixture's form becomes the MDI form. The child has its own edit, and Ctrl+P pressed
    // there reaches the parent's menu item.
    form->SetFormStyle(fsMDIForm);
    mox::test::ShowActive(form.get());
    auto* child = new TForm(form.get());
    child->SetFormStyle(fsMDIChild);
    auto* childEdit = new TestEdit(child);
    childEdit->SetParent(child);
    child->Show();
    childEdit->SetFocus();
    QTest::keyClick(childEdit->Line(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(log.join(", "), "print");
}

} // namespace
