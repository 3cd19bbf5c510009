// The arrow keys in a focused list view move through its items; they are not the form's
// navigation between controls.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

// Two Down presses from the first of three rows should land on the third. They should raise
// OnSelectItem with Selected true for "two" and then "three", and leave the focus in the list view
// rather than on the edit below it.
TEST(ListViewKeys, TheDownArrowSelectsTheNextItemAndKeepsTheFocus) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
    auto* view = new TListView(form.get());
    view->SetParent(form.get());
    view->SetBounds(10, 10, 200, 120);
    view->SetViewStyle(vsReport);
    view->SetRowSelect(true);
    view->Columns()->Add()->SetCaption("Name");
    for (const char* name : {"one", "two", "three"}) view->Items()->Add()->SetCaption(name);
    // The edit gives the form a next control, so a Down arrow handled as navigation between
    // controls would move the focus there and fail the last check.
    auto* after = new TEdit(form.get());
    after->SetParent(form.get());
    after->SetBounds(10, 140, 100, 21);
    mox::test::ShowActive(form.get());
    view->SetFocus();
    view->SetSelected(view->Items()->Item(0));
    QStringList selected;
    // The handler is set after the first row is selected in code, so that selection of "one" is
    // not logged.
    view->OnSelectItem = [&](TObject*, TListItem* Item, bool Selected) {
        if (Selected) selected << Item->Caption();
    };
    QTest::keyClick(view->TreeWidget(), Qt::Key_Down);
    QTest::keyClick(view->TreeWidget(), Qt::Key_Down);
    EXPECT_EQ(view->Selected(), view->Items()->Item(2));
    EXPECT_EQ(selected, (QStringList{"two", "three"}));
    EXPECT_TRUE(view->Focused());
}
