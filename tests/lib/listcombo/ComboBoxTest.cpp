// The combo box with images as a user meets it: OnCloseUp tells an accepted choice from a cancelled
// one, Escape on the dropped list only cancels, quick search while dropped or without an edit,
// the dropped list's width, rows added after the window exists, and the closed face's drawing.
#include <QComboBox>
#include <QLineEdit>

#include "ListComboTestSupport.h"

namespace {

using mox::test::ColourImages;
using mox::test::ViewportImage;

// Fixture with a drop-down-list combo of four items: Red 0, Green 1, Blue 2, Black 3. Its OnChange
// and OnCloseUp handlers append to log, so each test can compare the exact events and their order.
struct ImageComboFixture : mox::test::ListComboForm {
    TmoxComboBox* combo = nullptr;
    void SetUp() override {
        ListComboForm::SetUp();
        // Place parents the combo on the form at 10,10 with a size of 160 x 24, so its own width
        // is 160.
        combo = Place<TmoxComboBox>(10, 10, 160, 24);
        combo->SetStyle(csDropDownList);
        for (const char* s : {"Red", "Green", "Blue", "Black"})
            combo->Items()->Add(s);
        // Records the item index as it stands when OnChange fires, for example "change 2" after
        // Blue is chosen.
        combo->OnChange = [this](TObject*) { log << QStringLiteral("change %1").arg(combo->ItemIndex()); };
        // Accept is only read here and left unchanged, so the log shows whether the combo offered
        // the close as accepted or cancelled.
        combo->OnCloseUp = [this](TObject*, bool& Accept) {
            log << QStringLiteral("closeup %1").arg(Accept ? "accept" : "cancel");
        };
    }
    // The form is shown before the combo takes focus, so key clicks sent to the widget reach a
    // focused control.
    void ShowFocused() {
        Show();
        combo->SetFocus();
    }
    // The combo's handle is the QComboBox itself, which lets the tests reach its popup view and
    // line edit through Qt.
    QComboBox* Widget() { return static_cast<QComboBox*>(combo->Handle()); }
    QAbstractItemView* View() { return Widget()->view(); }
    // Clicks the centre of the row's rectangle in the popup's viewport, so the list must be
    // dropped for the row to have a visible rectangle.
    void ClickRow(int Row) {
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                          View()->visualRect(View()->model()->index(Row, 0)).center());
    }
};

// The cases run in order on the same combo, so the item index carries over between them. The click
// picks row 2, then Down and Enter move to 3, and Escape and SetDroppedDown(false) both leave it
// at 3.
TEST_F(ImageComboFixture, OnCloseUpTellsAChosenItemFromACancelledList) {
    ShowFocused();
    struct Case {
        const char* name;
        std::function<void(ImageComboFixture&)> close;
        const char* report;
        int item;
    };
    const QList<Case> cases{
        {"a click on an item", [](ImageComboFixture& f) { f.ClickRow(2); }, "closeup accept", 2},
        {"Enter",
         [](ImageComboFixture& f) {
             QTest::keyClick(f.View(), Qt::Key_Down);
             QTest::keyClick(f.View(), Qt::Key_Return);
         },
         "closeup accept", 3},
        {"Escape", [](ImageComboFixture& f) { QTest::keyClick(f.View(), Qt::Key_Escape); }, "closeup cancel",
         3},
        {"the program closing it", [](ImageComboFixture& f) { f.combo->SetDroppedDown(false); },
         "closeup cancel", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each drop must clear SelectionCancelled, so a cancel from the previous case does not
        // carry into the next one.
        combo->SetDroppedDown(true);
        ASSERT_TRUE(combo->DroppedDown());
        EXPECT_FALSE(combo->SelectionCancelled());
        // Cleared after dropping, so only what closing produces is checked.
        log.clear();
        c.close(*this);
        EXPECT_FALSE(combo->DroppedDown());
        ASSERT_FALSE(log.isEmpty());
        // Only the first entry is checked: the close-up report must come before any "change" entry
        // that an accepted choice adds.
        EXPECT_EQ(log.first(), c.report);
        // SelectionCancelled must agree with the report: true exactly when it ends in "cancel".
        EXPECT_EQ(combo->SelectionCancelled(), QString(c.report).endsWith("cancel"));
        EXPECT_EQ(combo->ItemIndex(), c.item);
    }
}

// Escape on the dropped list keeps Blue (2) and reports only a cancelled close. Escape on the
// closed combo, sent to the widget rather than the view, selects item 0 and fires OnChange.
TEST_F(ImageComboFixture, EscapeOnTheDroppedListOnlyCancelsWhileClosedItGoesToTheFirstItem) {
    ShowFocused();
    combo->SetItemIndex(2);
    combo->SetDroppedDown(true);
    QTest::keyClick(View(), Qt::Key_Escape);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(log, QStringList{"closeup cancel"});
    log.clear();
    QTest::keyClick(Widget(), Qt::Key_Escape);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(log, QStringList{"change 0"});
}

// Typing "b" then "l" stops at Blue (2), the first item beginning with "bl". Adding "a" within the
// second narrows to Black (3).
TEST_F(ImageComboFixture, QuickSearchWorksOnTheDroppedListAndOnAComboWithoutAnEdit) {
    ShowFocused();
    QTest::keyClicks(Widget(), "bl");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(log.last(), "change 2");
    QTest::keyClicks(Widget(), "a");
    EXPECT_EQ(combo->ItemIndex(), 3) << "'bla' within a second";
    // Sending WM_TIMER with SearchTimerId clears the typed prefix, as an expired search timer
    // does, so later typing starts fresh.
    combo->Perform(WM_TIMER, mox::listcombo::SearchTimerId);

    // With an edit and no auto-complete, letters typed into the edit belong to it: they neither
    // change ItemIndex nor fill SearchText.
    combo->SetStyle(csDropDown);
    combo->SetAutoComplete(false);
    combo->SetFocus();
    combo->SetItemIndex(-1);
    QTest::keyClicks(Widget()->lineEdit(), "g");
    EXPECT_EQ(combo->ItemIndex(), -1) << "typing into the edit does not search";
    EXPECT_EQ(combo->SearchText(), "");
    // On the dropped list, "gr" moves the view's current row to Green (1). ItemIndex follows only
    // when Return accepts it.
    combo->SetDroppedDown(true);
    QTest::keyClicks(View(), "gr");
    EXPECT_EQ(combo->SearchText(), "gr");
    EXPECT_EQ(View()->currentIndex().row(), 1);
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_EQ(combo->ItemIndex(), 1);
}

// A width set before Show applies when the list drops. Setting -5 keeps 300, and setting 0 makes
// CB_GETDROPPEDWIDTH report the combo's own width of 160.
TEST_F(ImageComboFixture, DropDownWidthWidensTheListAndANegativeWidthIsIgnored) {
    combo->SetDropDownWidth(300);
    ShowFocused();
    combo->SetDroppedDown(true);
    EXPECT_GE(View()->width(), 300);
    combo->SetDroppedDown(false);
    combo->SetDropDownWidth(-5);
    EXPECT_EQ(combo->DropDownWidth(), 300);
    combo->SetDropDownWidth(0);
    EXPECT_EQ(combo->Perform(CB_GETDROPPEDWIDTH), combo->Width());
}

// A row added after the window exists is measured at once: item 4 in a 26-point font raises
// MaxItemHeight above the 16-pixel image row. Every dropped row, checked on row 0, takes that
// height, and deleting item 4 restores it.
TEST_F(ImageComboFixture, RowsAddedAfterTheWindowExistsGrowTheRowHeight) {
    auto images = ColourImages(16, 16, {clRed});
    combo->SetImages(images.get());
    ShowFocused();
    const int before = combo->MaxItemHeight();
    // The handler is installed after Show, so `before` is measured without it; only index 4, the
    // added "Large", gets the bigger font.
    combo->OnGetItemParams = [](TObject*, int Index, TOwnerDrawState, TFont* Font, TColor&, int&, int&,
                                int&) {
        if (Index == 4) Font->SetSize(26);
    };
    combo->Items()->Add("Large");
    EXPECT_GT(combo->MaxItemHeight(), before);
    combo->SetDroppedDown(true);
    // Lets the popup lay out before its row rectangles are read.
    QApplication::processEvents();
    EXPECT_EQ(View()->visualRect(View()->model()->index(0, 0)).height(), combo->MaxItemHeight());
    combo->SetDroppedDown(false);
    combo->Items()->Delete(4);
    EXPECT_EQ(combo->MaxItemHeight(), before);
}

// The list rows get an indent of 30, but a blue pixel in the first 30 columns at mid-height shows
// that the closed face draws image 2 without it. OnDrawItem is not called in csDropDownList but is
// called after switching to csOwnerDrawFixed.
TEST_F(ImageComboFixture, TheClosedFaceShowsTheImageWithoutIndentAndOnDrawItemOnlyInOwnerDrawStyles) {
    auto images = ColourImages(16, 16, {clRed, clLime, clBlue, clYellow});
    combo->SetImages(images.get());
    combo->OnGetItemIndent = [](TObject*, int, int& Indent) { Indent = 30; };
    int userDrawn = 0;
    combo->OnDrawItem = [&](TWinControl*, int, TRect, TOwnerDrawState) { ++userDrawn; };
    combo->SetItemIndex(2);
    ShowFocused();
    // grab() returns device pixels; scaling back to the widget size makes x count logical pixels.
    QImage face = Widget()->grab().toImage().scaled(Widget()->size());
    EXPECT_EQ(userDrawn, 0) << "csDropDownList";
    bool blueNearLeft = false;
    for (int x = 0; x < 30; ++x)
        blueNearLeft |= face.pixelColor(x, face.height() / 2) == QColor(Qt::blue);
    EXPECT_TRUE(blueNearLeft) << "the closed face draws no indent";

    combo->SetStyle(csOwnerDrawFixed);
    (void)Widget()->grab();
    EXPECT_GT(userDrawn, 0);
}

// Freeing the image list while the popup shows resets Images to nullptr, and the second paint runs
// without images.
TEST_F(ImageComboFixture, AnImageListFreedWhileDroppedIsLetGoOf) {
    auto images = ColourImages(20, 20, {clRed});
    combo->SetImages(images.get());
    ShowFocused();
    combo->SetDroppedDown(true);
    (void)ViewportImage(View());
    images.reset();
    EXPECT_EQ(combo->Images(), nullptr);
    (void)ViewportImage(View());
    combo->SetDroppedDown(false);
}

} // namespace
