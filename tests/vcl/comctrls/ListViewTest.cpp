// The list view in report style as a user meets it: columns, items with sub-items, selection by
// mouse and keys with its events, caption editing, and the columns read from a form resource.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/ComCtrls.h"
#include "vcl/classes/FormResources.h"

namespace {

// A report-style list view with the columns Name and Size, each 120 wide, and three items. Each
// item has a size as its sub-item and a Data pointer to the matching entry of data. OnSelectItem
// logs "select X" or "unselect X" into events, and the form is shown and active before each test
// starts.
struct ListViewFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TListView* list = nullptr;
    QStringList events;
    // The values live in the fixture so the pointers handed to SetData stay valid for the whole
    // test.
    int data[3] = {10, 20, 30};
    void SetUp() override {
        form->SetBounds(0, 0, 400, 300);
        list = new TListView(form.get());
        list->SetBounds(10, 10, 350, 250);
        list->SetViewStyle(vsReport);
        list->SetParent(form.get());
        for (const char* caption : {"Name", "Size"}) {
            TListColumn* column = list->Columns()->Add();
            column->SetCaption(caption);
            column->SetWidth(120);
        }
        const char* rows[][2] = {{"alpha", "1 KB"}, {"beta", "2 KB"}, {"gamma", "3 KB"}};
        for (int i = 0; i < 3; ++i) {
            TListItem* item = list->Items()->Add();
            item->SetCaption(rows[i][0]);
            item->SubItems()->Add(rows[i][1]);
            item->SetData(&data[i]);
        }
        // Besides logging, the handler checks that every event comes from the list view itself.
        list->OnSelectItem = [this](TObject* Sender, TListItem* Item, bool Selected) {
            EXPECT_EQ(Sender, list);
            events << QString("%1 %2").arg(Selected ? "select" : "unselect", Item->Caption());
        };
        mox::test::ShowActive(form.get());
    }
    QTreeWidget* Widget() { return list->TreeWidget(); }
    // Clicks the centre of the row's rectangle on the viewport, which is where the tree widget
    // takes its mouse input; Mods lets a test hold Ctrl for a multi-select click.
    void ClickItem(int Index, Qt::KeyboardModifiers Mods = {}) {
        const QRect r = Widget()->visualItemRect(list->Items()->Item(Index)->ItemHandle());
        QTest::mouseClick(Widget()->viewport(), Qt::LeftButton, Mods, r.center());
    }
};

TEST_F(ListViewFixture, ColumnsAndItemsShowInTheWidget) {
    EXPECT_EQ(Widget()->columnCount(), 2);
    EXPECT_FALSE(Widget()->isHeaderHidden());
    EXPECT_EQ(Widget()->headerItem()->text(1), "Size");
    EXPECT_EQ(Widget()->header()->sectionSize(0), 120);
    EXPECT_EQ(Widget()->topLevelItemCount(), 3);
    EXPECT_EQ(Widget()->topLevelItem(1)->text(1), "2 KB");
    // A sub-item changed through SubItems must reach column 1 of the widget's row without any
    // other call.
    list->Items()->Item(1)->SubItems()->SetStrings(0, "5 KB");
    EXPECT_EQ(Widget()->topLevelItem(1)->text(1), "5 KB") << "a sub-item's change shows";
    list->Columns()->Items(0)->SetCaption("File");
    EXPECT_EQ(Widget()->headerItem()->text(0), "File");
    // Resizing the header section, as a user's drag would, must flow back into the column's Width,
    // here 77.
    Widget()->header()->resizeSection(1, 77);
    EXPECT_EQ(list->Columns()->Items(1)->Width(), 77) << "the user's width is the column's";
    // Data returns the pointer stored in SetUp, so item 2 reads 30 from data[2].
    EXPECT_EQ(*static_cast<int*>(list->Items()->Item(2)->Data()), 30);
}

TEST_F(ListViewFixture, ClickingAndKeysChangeTheSelectionAndTellEveryItem) {
    ClickItem(0);
    EXPECT_EQ(events, QStringList{"select alpha"});
    EXPECT_EQ(list->Selected(), list->Items()->Item(0));
    EXPECT_EQ(list->ItemFocused(), list->Items()->Item(0));
    events.clear();
    // Down moves from alpha to beta, and the loss of the old selection is reported before the new
    // one; SelCount stays 1 because MultiSelect is off.
    QTest::keyClick(Widget(), Qt::Key_Down);
    EXPECT_EQ(events, (QStringList{"unselect alpha", "select beta"}));
    EXPECT_TRUE(list->Items()->Item(1)->Selected());
    EXPECT_EQ(list->SelCount(), 1);
}

TEST_F(ListViewFixture, TheMouseOnTheItemsReachesTheControlsMouseEvents) {
    QStringList mouse;
    list->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        // GetItemAt turns the mouse-down coordinates back into the item under them; the log below
        // expects the mouse-down before the click.
        mouse << "down at " + list->GetItemAt(X, Y)->Caption();
    };
    list->OnClick = [&](TObject*) { mouse << "click " + list->Selected()->Caption(); };
    list->OnDblClick = [&](TObject*) { mouse << "dblclick"; };
    ClickItem(2);
    EXPECT_EQ(mouse, (QStringList{"down at gamma", "click gamma"}));
    const QRect r = Widget()->visualItemRect(list->Items()->Item(2)->ItemHandle());
    // Only contains is checked, because a double click also brings its own press and click events
    // into the log.
    QTest::mouseDClick(Widget()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(mouse.contains("dblclick"));
}

TEST_F(ListViewFixture, MultiSelectKeepsSeveralItemsSelected) {
    list->SetMultiSelect(true);
    ClickItem(0);
    // With Ctrl held, the second click adds gamma instead of replacing alpha, so no unselect event
    // is expected.
    ClickItem(2, Qt::ControlModifier);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_EQ(list->Selected(), list->Items()->Item(0)) << "Selected is the first selected item";
    EXPECT_EQ(events, (QStringList{"select alpha", "select gamma"}));
}

TEST_F(ListViewFixture, SelectingInCodeShowsAndRaisesTheEvents) {
    QList<TItemChange> changes;
    list->OnChange = [&](TObject*, TListItem*, TItemChange Change) { changes << Change; };
    // Selecting in code must reach the widget's item and raise OnSelectItem just as a click does.
    list->Items()->Item(2)->SetSelected(true);
    EXPECT_TRUE(list->Items()->Item(2)->ItemHandle()->isSelected());
    EXPECT_EQ(events, QStringList{"select gamma"});
    // SetSelected on the view replaces the whole selection, so gamma's unselect comes before
    // alpha's select.
    list->SetSelected(list->Items()->Item(0));
    EXPECT_EQ(events, (QStringList{"select gamma", "unselect gamma", "select alpha"}));
    list->Items()->Item(0)->SetCaption("first");
    // The first change logged is the state change caused by selecting, and the last is the text
    // change caused by the caption.
    EXPECT_EQ(changes.last(), ctText);
    EXPECT_EQ(changes.first(), ctState);
}

TEST_F(ListViewFixture, CaptionEditingAsksOnEditingAndOnEditedDecidesTheText) {
    TListItem* item = list->Items()->Item(1);
    list->SetSelected(item);
    Widget()->setFocus();
    // OnEditing refuses only the item captioned "alpha"; OnEdited trims the typed text, so "
    // delta " is stored as "delta".
    list->OnEditing = [&](TObject*, TListItem* Item, bool& Allow) { Allow = Item->Caption() != "alpha"; };
    list->OnEdited = [&](TObject*, TListItem*, String& S) { S = S.trimmed(); };
    // F2 opens the widget's line editor on the current item, beta.
    QTest::keyClick(Widget(), Qt::Key_F2);
    ASSERT_TRUE(list->IsEditing());
    auto* editor = Widget()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "  delta ");
    QTest::keyClick(editor, Qt::Key_Return);
    // Processing events lets the editor hand its text over after Return.
    QApplication::processEvents();
    EXPECT_EQ(item->Caption(), "delta");
    // EditCaption returns false for alpha because OnEditing refuses it. Below, it also returns
    // false for beta once the view is read-only, although OnEditing would allow that item.
    EXPECT_FALSE(list->Items()->Item(0)->EditCaption()) << "OnEditing refuses";
    list->SetReadOnly(true);
    EXPECT_FALSE(item->EditCaption());
}

TEST_F(ListViewFixture, DeletingAndInsertingItems) {
    list->OnDeletion = [&](TObject*, TListItem* Item) { events << "delete " + Item->Caption(); };
    list->OnInsert = [&](TObject*, TListItem* Item) { events << "insert " + QString::number(Item->Index()); };
    // Deleting index 1 removes beta, so gamma moves up to row 1.
    list->Items()->Delete(1);
    EXPECT_EQ(Widget()->topLevelItemCount(), 2);
    EXPECT_EQ(Widget()->topLevelItem(1)->text(0), "gamma");
    // Insert(0) fires OnInsert with index 0 before the caption is set, which is why the log shows
    // "insert 0" and not a name.
    TListItem* inserted = list->Items()->Insert(0);
    inserted->SetCaption("zero");
    EXPECT_EQ(Widget()->topLevelItem(0)->text(0), "zero");
    // After the delete and the insert the list holds zero, alpha and gamma, so index 3 is out of
    // range and throws EListError.
    EXPECT_THROW(list->Items()->Item(3), EListError);
    // Clear raises OnDeletion for every item, and the expected order runs from the last item back
    // to the first: gamma, alpha, zero.
    list->Items()->Clear();
    EXPECT_EQ(events,
              (QStringList{"delete beta", "insert 0", "delete gamma", "delete alpha", "delete zero"}));
    EXPECT_EQ(Widget()->topLevelItemCount(), 0);
}

TEST_F(ListViewFixture, ClickingAHeaderRaisesOnColumnClick) {
    TListColumn* clicked = nullptr;
    list->OnColumnClick = [&](TObject*, TListColumn* Column) { clicked = Column; };
    QHeaderView* header = Widget()->header();
    // The click lands 10 pixels into section 1, at half the header's height, so it hits the Size
    // column's header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    EXPECT_EQ(clicked, list->Columns()->Items(1));
}

// Reads a list view with two columns from form text: the first with a width of 150, the second
// right-justified with its width left at the default.
TEST(ListViewResource, ColumnsAreReadFromAFormResource) {
    TForm form(nullptr);
    ReadComponentFromText(&form, R"(object Form1: TForm
  object ListView1: TListView
    Columns = <
      item
        Caption = 'File'
        Width = 150
      end
      item
        Alignment = taRightJustify
        Caption = 'Size'
      end>
    ReadOnly = True
    ViewStyle = vsReport
  end
end)");
    auto* list = qobject_cast<TListView*>(form.FindComponent("ListView1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Columns()->Count(), 2);
    EXPECT_EQ(list->Columns()->Items(0)->Width(), 150);
    EXPECT_EQ(list->Columns()->Items(1)->Alignment(), taRightJustify);
    // The header is checked only after Show, so the columns read from the resource must reach the
    // widget once it appears.
    form.Show();
    EXPECT_EQ(list->TreeWidget()->headerItem()->text(0), "File");
    EXPECT_EQ(list->TreeWidget()->header()->sectionSize(0), 150);
}

} // namespace
