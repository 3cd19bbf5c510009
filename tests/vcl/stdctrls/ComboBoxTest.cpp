// Combo boxes as a user meets them: choosing from the dropped list with the mouse and the keys,
// cancelling, typing into the edit, no search by typing, and owner drawing of the list and the
// closed face.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "StdCtrlsTestSupport.h"

namespace {

// Records each CN_COMMAND notification by name and each owner-draw call, then hands every one to
// TComboBox so the combo behaves as before.
class RecordingComboBox : public TComboBox {
public:
    using TComboBox::TComboBox;
    QStringList notes;
    QList<std::pair<int, TOwnerDrawState>> drawn;

protected:
    void CNCommand(TMessage& Message) override {
        // Indexed by the notification code in the high word of WParam; codes with an empty entry
        // still add an empty note.
        const char* names[] = {"",         "selchange",   "", "", "", "editchange", "", "dropdown", "closeup",
                               "selendok", "selendcancel"};
        // Codes above 10 fall outside the table and are passed on without a note.
        if (HiWordOf(Message.WParam) <= 10) notes << names[HiWordOf(Message.WParam)];
        TComboBox::CNCommand(Message);
    }
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override {
        // The pair is recorded before the base draws; the tests clear drawn just before a grab so
        // that only that paint is counted.
        drawn << std::pair{Index, State};
        TComboBox::DrawItem(Index, Rect, State);
    }
};

// A list-only combo of four colours whose events each append their own name to log, shown and
// focused before every test.
struct ComboFixture : mox::test::StdFormFixture {
    RecordingComboBox* combo = nullptr;
    void SetUp() override {
        StdFormFixture::SetUp();
        combo = new RecordingComboBox(form.get());
        combo->SetParent(form.get());
        combo->SetBounds(10, 10, 150, 21);
        combo->SetStyle(csDropDownList);
        for (const char* s : {"Red", "Green", "Blue", "Black"})
            combo->Items()->Add(s);
        // OnChange, OnClick, OnDropDown and OnCloseUp all share the one log, so the tests can
        // compare the order of the events as well as their presence.
        combo->OnChange = [this](TObject*) { log << "change"; };
        combo->OnClick = [this](TObject*) { log << "click"; };
        combo->OnDropDown = [this](TObject*) { log << "dropdown"; };
        combo->OnCloseUp = [this](TObject*) { log << "closeup"; };
        Show();
        combo->SetFocus();
    }
    // Handle() is the QComboBox itself, and View() is its popup item view, where the keys and
    // clicks for the dropped list are sent.
    QComboBox* Widget() { return static_cast<QComboBox*>(combo->Handle()); }
    QAbstractItemView* View() { return Widget()->view(); }
    void ClickRow(int row) {
        const QRect rect = View()->visualRect(View()->model()->index(row, 0));
        // Item views take mouse input on their viewport, so the click goes there, at the centre of
        // the row's visual rectangle.
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST_F(ComboFixture, ChoosingFromTheDroppedListRaisesTheEventsAndEscapeCancels) {
    combo->SetDroppedDown(true);
    ASSERT_TRUE(combo->DroppedDown());
    ClickRow(2);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "Blue");
    // The control's own notifications end with selchange after the close-up, while the events seen
    // by the program put OnCloseUp before OnClick and OnChange.
    EXPECT_EQ(combo->notes, (QStringList{"dropdown", "selendok", "closeup", "selchange"}));
    EXPECT_EQ(log, (QStringList{"dropdown", "closeup", "click", "change"}));

    combo->notes.clear();
    log.clear();
    combo->SetDroppedDown(true);
    QTest::keyClick(View(), Qt::Key_Down);
    // Down only moves the highlight inside the open list, so Escape leaves nothing to undo. No
    // selchange note follows, only selendcancel and closeup.
    QTest::keyClick(View(), Qt::Key_Escape);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 2) << "a cancelled list keeps the choice";
    EXPECT_EQ(combo->notes, (QStringList{"dropdown", "selendcancel", "closeup"}));
}

TEST_F(ComboFixture, OnSelectReplacesOnChangeForAChoiceAndTheProgramsChoiceRaisesNothing) {
    combo->OnSelect = [this](TObject*) { log << "select"; };
    // From no choice (-1), Down on the closed list chooses item 0. OnSelect is raised after
    // OnClick and takes the place of OnChange, which does not appear.
    Key(Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(log, (QStringList{"click", "select"}));
    log.clear();
    combo->SetItemIndex(3);
    // After SetItemIndex(3), the text "green" still finds "Green" at index 1, so the match ignores
    // case.
    combo->SetText("green");
    EXPECT_EQ(combo->ItemIndex(), 1) << "the text chooses the item of that text";
    // Index 17 is past the four items and gives -1. Neither this call nor the two above it logs
    // any event.
    combo->SetItemIndex(17);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ComboFixture, TypingDoesNotSearchTheListClosedOrDropped) {
    combo->SetItemIndex(0);
    QString typed;
    combo->OnKeyPress = [&](TObject*, Char& key) { typed += key; };
    // Qt's own keyboard search would jump to "Blue" or "Black" here. The choice stays at 0 because
    // these characters only reach OnKeyPress.
    QTest::keyClicks(Widget(), "bl");
    EXPECT_EQ(combo->ItemIndex(), 0);
    combo->SetDroppedDown(true);
    QTest::keyClicks(View(), "gr");
    EXPECT_EQ(View()->currentIndex().row(), 0);
    EXPECT_EQ(typed, "blgr") << "the typed characters reach KeyPress, open or closed";
    // A descendant's search may choose while the list is open; the list follows.
    combo->OnKeyPress = [&](TObject*, Char& key) {
        combo->SetItemIndex(combo->Items()->IndexOf("Black"));
        // Nulling the key keeps the K from reaching the list, so the highlight can only have moved
        // to row 3 because of SetItemIndex.
        key = QChar();
    };
    QTest::keyClick(View(), Qt::Key_K);
    EXPECT_EQ(View()->currentIndex().row(), 3);
    // Return accepts the highlighted row 3 and closes the list.
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboFixture, AnEditableComboRaisesOnChangeForTypingAndKeepsItsTextWithoutAWindow) {
    // The focus is set again after the change of style before typing into the line edit.
    combo->SetStyle(csDropDown);
    combo->SetFocus();
    log.clear();
    QTest::keyClicks(Widget()->lineEdit(), "Gr");
    EXPECT_EQ(combo->Text().left(2), "Gr");
    // GE rather than EQ: at least one OnChange is expected for each of the two characters typed.
    EXPECT_GE(log.count("change"), 2);
    combo->SetText("Purple");
    EXPECT_EQ(combo->Text(), "Purple");
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetMaxLength(3);
    combo->SetText("Orange");
    // With MaxLength 3, text set by the program is cut too: "Orange" becomes "Ora".
    EXPECT_EQ(combo->Text(), "Ora");

    TComboBox loose(nullptr);
    loose.Items()->Add("one");
    // Without a parent the combo has no window yet, so the text is held until SetParent makes one
    // and passes the text to it.
    loose.SetText("typed");
    loose.SetParent(form.get());
    EXPECT_EQ(static_cast<QComboBox*>(loose.Handle())->currentText(), "typed");
    // The stack-held combo is taken off the form again before it goes out of scope.
    loose.SetParent(nullptr);
}

TEST_F(ComboFixture, OwnerDrawnItemsAndTheClosedFaceAreDrawnThroughDrawItem) {
    combo->SetStyle(csOwnerDrawFixed);
    // The height of 18 is checked on the dropped rows below.
    combo->SetItemHeight(18);
    combo->SetFocus();
    combo->SetItemIndex(1);
    combo->drawn.clear();
    (void)Widget()->grab();
    ASSERT_FALSE(combo->drawn.isEmpty());
    EXPECT_EQ(combo->drawn.first().first, 1);
    EXPECT_TRUE(combo->drawn.first().second & odComboBoxEdit);
    EXPECT_TRUE(combo->drawn.first().second & odSelected) << "the focused closed face shows chosen";

    combo->SetDroppedDown(true);
    // Row 2 is made current in the view so that it is the row drawn as selected.
    View()->setCurrentIndex(View()->model()->index(2, 0));
    combo->drawn.clear();
    (void)View()->grab();
    QMap<int, TOwnerDrawState> rows;
    // A row may be drawn more than once, so the map keeps the last state of each index.
    for (const auto& [index, state] : combo->drawn)
        rows[index] = state;
    EXPECT_EQ(rows.keys(), (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(rows[2] & odSelected);
    EXPECT_FALSE(rows[0] & (odSelected | odComboBoxEdit));
    EXPECT_EQ(View()->visualRect(View()->model()->index(0, 0)).height(), 18);
    combo->SetDroppedDown(false);
}

TEST_F(ComboFixture, ItemChangesAreMessagesAndKeepObjects) {
    QStringList seen;
    TObject marker;
    // Yellow goes in at 1 and Delete(0) removes Red, so Yellow and its object move to index 0. The
    // count stays 4 + 1 - 1 = 4.
    combo->Items()->InsertObject(1, "Yellow", &marker);
    combo->Items()->Delete(0);
    EXPECT_EQ(combo->Items()->Objects(0), &marker);
    EXPECT_EQ(Widget()->itemText(0), "Yellow");
    EXPECT_EQ(Widget()->count(), 4);
    String prefix = "BL";
    // A WPARAM of -1 searches from the first item, and LParam points at the prefix. Over Yellow,
    // Green, Blue, Black, "BL" first matches Blue at 2, regardless of case.
    EXPECT_EQ(combo->Perform(CB_FINDSTRING, WPARAM(-1), LPARAM(&prefix)), 2);
    combo->Items()->Clear();
    EXPECT_EQ(Widget()->count(), 0);
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ComboFixture, EnterOnTheDroppedListIsAnAcceptedChoiceMadeBeforeTheCloseUp) {
    // The sentinel -2 is neither a row nor -1 (no choice), so it shows whether OnCloseUp ran at
    // all.
    int chosenAtCloseUp = -2;
    combo->OnCloseUp = [&](TObject*) { chosenAtCloseUp = combo->ItemIndex(); };
    combo->SetDroppedDown(true);
    // The notes are cleared after the list drops, so no dropdown note is expected below.
    combo->notes.clear();
    QTest::keyClick(View(), Qt::Key_Down);
    const int highlighted = View()->currentIndex().row();
    ASSERT_GE(highlighted, 0);
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->notes, (QStringList{"selendok", "closeup", "selchange"}));
    // The choice has already been made when OnCloseUp runs, which is what makes chosenAtCloseUp
    // equal the highlighted row.
    EXPECT_EQ(chosenAtCloseUp, highlighted);
    EXPECT_EQ(combo->ItemIndex(), highlighted);
}

} // namespace
