// List boxes as a user meets them: clicks and keys choose items, typing does not search, owner
// drawing gets the platform's item states, and the item messages let a descendant keep step.
#include <QListWidget>
#include <QScrollBar>

#include "StdCtrlsTestSupport.h"

namespace {

// A list box that records what it is asked to draw and the item messages it sees.
class RecordingListBox : public TListBox {
public:
    using TListBox::TListBox;
    // Texts of the item messages, in order; WM_SETFONT is logged as "font".
    QStringList messages;
    QList<std::pair<int, TOwnerDrawState>> drawn;
    // For add and insert, LParam points at the item's String. Every message is forwarded after
    // logging.
    void WndProc(TMessage& Message) override {
        switch (Message.Msg) {
        case LB_ADDSTRING:
            messages << "add " + *reinterpret_cast<String*>(Message.LParam);
            break;
        case LB_INSERTSTRING:
            messages << QString("insert %1 ").arg(Message.WParam) +
                            *reinterpret_cast<String*>(Message.LParam);
            break;
        case LB_DELETESTRING:
            messages << QString("delete %1").arg(Message.WParam);
            break;
        case LB_RESETCONTENT:
            messages << "reset";
            break;
        case WM_SETFONT:
            messages << "font";
            break;
        default:
            break;
        }
        TListBox::WndProc(Message);
    }

protected:
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override {
        drawn << std::pair{Index, State};
        TListBox::DrawItem(Index, Rect, State);
    }
};

// Five fruit items with an edit beside them, focused at the end of setup. The two checks there
// show that taking the focus chooses nothing and raises no OnClick.
struct ListFixture : mox::test::StdFormFixture {
    RecordingListBox* list = nullptr;
    TEdit* edit = nullptr;
    int clicks = 0;
    void SetUp() override {
        StdFormFixture::SetUp();
        list = new RecordingListBox(form.get());
        list->SetParent(form.get());
        list->SetBounds(10, 10, 150, 120);
        for (const char* s : {"Apple", "Banana", "Cherry", "Date", "Elderberry"})
            list->Items()->Add(s);
        list->OnClick = [this](TObject*) { ++clicks; };
        edit = Place<TEdit>(200, 10);
        Show();
        list->SetFocus();
        EXPECT_EQ(list->ItemIndex(), -1) << "taking the focus chooses nothing";
        EXPECT_EQ(clicks, 0);
    }
    QListWidget* Widget() { return static_cast<QListWidget*>(list->Handle()); }
    QWidget* Viewport() { return Widget()->viewport(); }
    // Centre of a row's rectangle, in the viewport coordinates that the mouse clicks use.
    QPoint RowPoint(int row) { return Widget()->visualItemRect(Widget()->item(row)).center(); }
};

TEST_F(ListFixture, ClicksAndArrowKeysChooseItemsAndRaiseOnClickButTheProgramsChoiceDoesNot) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, RowPoint(2));
    // A click on row 2 chooses it and raises one OnClick. Down then moves to 3 and raises another.
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    Key(Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(clicks, 2);
    list->SetItemIndex(0);
    EXPECT_EQ(Widget()->currentRow(), 0);
    // SetItemIndex moves the widget's current row without raising OnClick.
    EXPECT_EQ(clicks, 2);
    list->SetItemIndex(99);
    EXPECT_EQ(list->ItemIndex(), -1) << "an index outside the list chooses nothing";
    EXPECT_EQ(form->ActiveControl(), list) << "the arrows stay in the list";
}

TEST_F(ListFixture, TypingDoesNotMoveTheSelectionByQtsOwnSearch) {
    list->SetItemIndex(0);
    // Qt's own search would jump to Cherry here. The index stays 0 and no OnClick is raised.
    QTest::keyClicks(Widget(), "ch");
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(clicks, 0);
    // The characters still reach KeyPress, where a descendant searches.
    QString typed;
    list->OnKeyPress = [&](TObject*, Char& key) { typed += key; };
    QTest::keyClicks(Widget(), "da");
    EXPECT_EQ(typed, "da");
    EXPECT_EQ(list->ItemIndex(), 0);
}

TEST_F(ListFixture, ItemsKeepTheirObjectsAndEveryChangeIsAMessage) {
    TObject marker;
    list->messages.clear();
    // Trace: Fig goes to the end at 5; Zucchini at 0 shifts everything down, so index 3 is Cherry.
    // SetStrings replaces it as delete 3 plus insert 3. Deleting Apple at 1 moves Coconut to 2 and
    // Fig to 5.
    list->Items()->AddObject("Fig", &marker);
    list->Items()->Insert(0, "Zucchini");
    list->SetItemIndex(3);
    list->Items()->SetStrings(3, "Coconut");
    list->Items()->Delete(1);
    EXPECT_EQ(list->Items()->Objects(5), &marker);
    EXPECT_EQ(list->Items()->IndexOfObject(&marker), 5);
    EXPECT_EQ(list->ItemIndex(), 2) << "the replaced item stays chosen and moved up with the deletion";
    EXPECT_EQ(Widget()->item(2)->text(), "Coconut");
    EXPECT_EQ(list->messages,
              (QStringList{"add Fig", "insert 0 Zucchini", "delete 3", "insert 3 Coconut", "delete 1"}));
    list->messages.clear();
    // Clear sends a single LB_RESETCONTENT, and the font change a WM_SETFONT.
    list->Items()->Clear();
    list->Font()->SetSize(12);
    EXPECT_EQ(list->messages, (QStringList{"reset", "font"}));
    EXPECT_EQ(Widget()->count(), 0);
    EXPECT_EQ(list->ItemIndex(), -1);
    // Deleting 0 from an empty list throws, and so does inserting at 5, past its end.
    EXPECT_THROW(list->Items()->Delete(0), EStringListError);
    EXPECT_THROW(list->Items()->Insert(5, "x"), EStringListError);
}

TEST_F(ListFixture, ASortedListPlacesAddedItemsAndSortsWhatItHolds) {
    TListBox loose(nullptr);
    for (const char* s : {"pear", "Apple", "banana"})
        loose.Items()->Add(s);
    loose.SetItemIndex(0);
    // Sorting ignores case: Apple, banana, pear.
    loose.SetSorted(true);
    EXPECT_EQ(loose.Items()->ToQStringList(), (QStringList{"Apple", "banana", "pear"}));
    // Add returns the sorted position: Cherry goes after banana at 2, and aardvark before Apple at
    // 0.
    EXPECT_EQ(loose.Items()->Add("Cherry"), 2);
    EXPECT_EQ(loose.Items()->Add("aardvark"), 0);
    EXPECT_EQ(loose.Items()->ToQStringList(), (QStringList{"aardvark", "Apple", "banana", "Cherry", "pear"}));
    // A windowless list keeps its items and choice for the window.
    loose.SetItemIndex(3);
    loose.SetParent(form.get());
    // The window made on SetParent gets all 5 items and the held choice 3.
    EXPECT_EQ(static_cast<QListWidget*>(loose.Handle())->count(), 5);
    EXPECT_EQ(loose.ItemIndex(), 3);
    loose.SetParent(nullptr);
}

TEST_F(ListFixture, MultiSelectExtendsWithShiftAndCtrl) {
    list->SetMultiSelect(true);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, RowPoint(1));
    // The Shift-click chooses rows 1 to 3, and the Ctrl-click then takes 2 out, leaving 1 and 3.
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ShiftModifier, RowPoint(3));
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(2));
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_EQ((QList<bool>{list->Selected(0), list->Selected(1), list->Selected(2), list->Selected(3)}),
              (QList<bool>{false, true, false, true}));
    // At least one OnClick is expected per click.
    EXPECT_GE(clicks, 3);
    list->SelectAll();
    EXPECT_EQ(list->SelCount(), 5);
    list->SetSelected(4, false);
    EXPECT_EQ(list->SelCount(), 4);
    list->ClearSelection();
    EXPECT_EQ(list->SelCount(), 0);
    // Index 5 is past the last item, 4, and throws EListError.
    EXPECT_THROW(list->Selected(5), EListError);
}

TEST_F(ListFixture, OwnerDrawnItemsAreDrawnThroughDrawItemWithThePlatformsState) {
    list->SetStyle(lbOwnerDrawFixed);
    // The 20-pixel rows are checked through ItemRect below.
    list->SetItemHeight(20);
    list->SetFocus();
    list->SetItemIndex(1);
    list->drawn.clear();
    (void)Widget()->grab();
    ASSERT_FALSE(list->drawn.isEmpty());
    QMap<int, TOwnerDrawState> states;
    // A row may be drawn more than once, so the map keeps the last state of each index.
    for (const auto& [index, state] : list->drawn)
        states[index] = state;
    EXPECT_EQ(states.keys(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(states[1] & odSelected);
    // The chosen row in the focused list is drawn as both selected and focused.
    EXPECT_TRUE(states[1] & odFocused);
    EXPECT_FALSE(states[0] & (odSelected | odFocused));
    EXPECT_EQ(list->ItemRect(2).Height(), 20);

    // OnDrawItem draws instead of the plain text.
    QList<int> painted;
    // The handler gets the list itself as the control and fills each item's rectangle on its
    // canvas.
    list->OnDrawItem = [&](TWinControl* control, int index, TRect rect, TOwnerDrawState) {
        EXPECT_EQ(control, list);
        static_cast<TListBox*>(control)->Canvas()->FillRect(rect);
        painted << index;
    };
    (void)Widget()->grab();
    EXPECT_FALSE(painted.isEmpty());
    // The standard style never calls DrawItem.
    list->SetStyle(lbStandard);
    list->drawn.clear();
    painted.clear();
    (void)Widget()->grab();
    EXPECT_TRUE(list->drawn.isEmpty());
    EXPECT_TRUE(painted.isEmpty());
}

TEST_F(ListFixture, VariableRowsAreMeasuredAndTheScrollWidthAllowsHorizontalScrolling) {
    list->SetStyle(lbOwnerDrawVariable);
    // Heights follow 10 + 5 * index: row 0 is 10 and row 3 is 25.
    list->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 10 + 5 * index; };
    EXPECT_EQ(list->ItemRect(0).Height(), 10);
    EXPECT_EQ(list->ItemRect(3).Height(), 25);
    list->SetScrollWidth(600);
    // The events are processed so the scroll bar takes the new 600-pixel range before it is read.
    QApplication::processEvents();
    EXPECT_GT(Widget()->horizontalScrollBar()->maximum(), 0);
    Widget()->horizontalScrollBar()->setValue(50);
    EXPECT_EQ(list->HorizontalScrollPos(), 50);
    // SB_LEFT scrolls back to position 0.
    list->Perform(WM_HSCROLL, SB_LEFT);
    EXPECT_EQ(list->HorizontalScrollPos(), 0);
    String prefix = "ch";
    // The search from the start finds Cherry at 2 for "ch", regardless of case.
    EXPECT_EQ(list->Perform(LB_FINDSTRING, WPARAM(-1), LPARAM(&prefix)), 2);
}

} // namespace

namespace {

TEST_F(ListFixture, AHandlerThatRemakesTheWindowUnderTheMouseOrTheListDoesNotBreakIt) {
    // Changing the style remakes the window while its viewport is still delivering the press.
    list->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        // The press remakes the window from inside the viewport's own event handling. The test
        // expects this style, not the OnClick one, to be left at the end.
        list->SetStyle(lbOwnerDrawFixed);
    };
    list->OnClick = [this](TObject*) { list->SetStyle(lbOwnerDrawVariable); };
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, RowPoint(1));
    QApplication::processEvents();
    EXPECT_EQ(list->Style(), lbOwnerDrawFixed);
    // The choice made by the click survives the remaking, and the new window has all five items.
    EXPECT_EQ(list->ItemIndex(), 1) << "the new window keeps the choice";
    EXPECT_EQ(static_cast<QListWidget*>(list->Handle())->count(), 5);
    list->OnMouseDown = nullptr;
    list->OnClick = nullptr;
    // An exception in a handler is shown, and the list goes on.
    mox::test::ShownErrors errors;
    list->OnClick = [](TObject*) { throw Exception("refused"); };
    // The handle is fetched afresh because the earlier style change made a new window.
    QTest::mouseClick(static_cast<QListWidget*>(list->Handle())->viewport(), Qt::LeftButton, {},
                      static_cast<QListWidget*>(list->Handle())
                          ->visualItemRect(static_cast<QListWidget*>(list->Handle())->item(3))
                          .center());
    EXPECT_EQ(errors.messages, (QStringList{"refused"}));
    // The click still chooses row 3 even though OnClick threw.
    EXPECT_EQ(list->ItemIndex(), 3);
}

} // namespace
