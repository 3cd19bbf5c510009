// The colour combo box as a user meets it: the 43 entries, choosing a colour by program (listed,
// unlisted with and without "Custom..."), renaming and recreating keep the chosen entry, names
// hidden only with whole-row selection, "Custom..." opening the colour dialog (confirmed and
// cancelled), and the swatch's frame and fill.
#include <QColorDialog>
#include <QComboBox>
#include <QTimer>

#include "ListComboTestSupport.h"

namespace {

using mox::test::ViewportImage;

// Each OnChange appends "change" to the form's log, so a test can count the changes one selection
// raises.
struct ColorComboFixture : mox::test::ListComboForm {
    TmoxColorComboBox* combo = nullptr;
    void SetUp() override {
        ListComboForm::SetUp();
        combo = Place<TmoxColorComboBox>(10, 10, 160, 24);
        combo->OnChange = [this](TObject*) { log << "change"; };
    }
    // The control's handle is the QComboBox itself, and its drop-down list is the view.
    QComboBox* Widget() { return static_cast<QComboBox*>(combo->Handle()); }
    QAbstractItemView* View() { return Widget()->view(); }
    // The row is scrolled into view first, because a row outside the viewport has no point to
    // click. The click then goes to the centre of its rectangle.
    void ClickRow(int Row) {
        View()->scrollTo(View()->model()->index(Row, 0));
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                          View()->visualRect(View()->model()->index(Row, 0)).center());
    }
    // Answers the colour dialog that the next close-up opens.
    void AnswerDialog(std::function<void(QColorDialog*)> Answer) {
        // The dialog runs modally inside the click that opens it, so the answer is scheduled
        // beforehand and runs within the dialog's event loop. A failed ASSERT_NE leaves only this
        // lambda, not the test.
        QTimer::singleShot(50, [Answer] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            Answer(dialog);
        });
    }
};

TEST_F(ColorComboFixture, TheDefaultOptionsListFortyThreeEntriesInOrder) {
    Show();
    // The 43 entries are "Default", 16 standard colours from "Black" to "White", the system
    // colours from "ScrollBar", and "Custom..." last.
    ASSERT_EQ(combo->Items()->Count(), 43);
    EXPECT_EQ(combo->Items()->Get(0), "Default");
    EXPECT_EQ(combo->Items()->Get(1), "Black");
    EXPECT_EQ(combo->Items()->Get(16), "White");
    EXPECT_EQ(combo->Items()->Get(17), "ScrollBar");
    EXPECT_EQ(combo->Items()->Get(38), "3DDkShadow");
    EXPECT_EQ(combo->Items()->Get(39), "3DLight");
    EXPECT_EQ(combo->Items()->Get(41), "InfoBk");
    EXPECT_EQ(combo->Items()->Get(42), "Custom...");
    EXPECT_EQ(combo->ItemColor(10), clRed);
    EXPECT_EQ(combo->ItemColor(30), clHighlight);
    // An index past the end yields DefaultColor.
    EXPECT_EQ(combo->ItemColor(99), combo->DefaultColor());
    EXPECT_FALSE(mox::test::LinesOf(combo->Items()).contains("None"));

    // 16 standard colours plus "Custom..." make 17 entries, and "Black" comes first because there
    // is no "Default".
    combo->SetOptions(cloStandard | cloCustom);
    EXPECT_EQ(combo->Items()->Count(), 17);
    EXPECT_EQ(combo->Items()->Get(0), "Black");
}

TEST_F(ColorComboFixture, ChoosingAColourByProgram) {
    Show();
    struct Case {
        const char* name;
        TColorListOptions options;
        TColor colour;
        int item;
        TColor selected;
    };
    const QList<Case> cases{
        {"a listed colour", cloStandard | cloSystem | cloCustom | cloDefault, clRed, 10, clRed},
        {"a system colour", cloStandard | cloSystem | cloCustom | cloDefault, clBtnFace, 32, clBtnFace},
        {"an unlisted colour becomes the custom one", cloStandard | cloSystem | cloCustom | cloDefault,
         TColor(0x123456), 42, TColor(0x123456)},
        {"an unlisted colour without Custom chooses nothing", cloStandard | cloDefault, TColor(0x654321), -1,
         clBlack},
    };
    // The options are set before the log is cleared, so only the selection's own change is
    // counted, and each case expects exactly one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        combo->SetOptions(c.options);
        log.clear();
        combo->SetSelectedColor(c.colour);
        EXPECT_EQ(combo->ItemIndex(), c.item);
        EXPECT_EQ(combo->SelectedColor(), c.selected);
        EXPECT_EQ(log, QStringList{"change"});
    }
    // The unlisted colour from the third case is still the custom colour after the options change.
    EXPECT_EQ(combo->CustomColor(), TColor(0x123456));
}

TEST_F(ColorComboFixture, RenamingAndRecreatingKeepTheChosenEntryEvenWhenAnotherHasItsColour) {
    Show();
    combo->SetItemIndex(1); // "Black", the colour of "Default" too
    // Renaming an entry keeps the chosen index.
    combo->ColorNames()->SetRed("Rot");
    EXPECT_EQ(combo->Items()->Get(10), "Rot");
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->SetStyle(csOwnerDrawFixed); // makes the window again
    // The selection survives by entry, not by colour, so it stays on "Black" although "Default"
    // has the same colour.
    EXPECT_EQ(combo->Items()->Get(combo->ItemIndex()), "Black");

    // A fresh names object is copied whole, so "Red" comes back over "Rot".
    TmoxColorNames names;
    names.SetBlack("Schwarz");
    combo->SetColorNames(&names);
    EXPECT_EQ(combo->Items()->Get(1), "Schwarz");
    EXPECT_EQ(combo->Items()->Get(10), "Red") << "Assign copies every name";
    EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST_F(ColorComboFixture, NamesHideOnlyWithWholeRowSelection) {
    // Hiding the names forces whole-row selection on, and turning that selection off brings the
    // names back.
    combo->SetRowSelect(false);
    combo->SetShowColorNames(false);
    EXPECT_TRUE(combo->RowSelect());
    combo->SetRowSelect(false);
    EXPECT_TRUE(combo->ShowColorNames());
}

TEST_F(ColorComboFixture, ASelectedColourSetBeforeTheWindowIsChosenWhenItIsMade) {
    // A colour set before the window exists is remembered and chosen when the window is made.
    combo->SetSelectedColor(clNavy);
    EXPECT_EQ(combo->SelectedColor(), clNavy);
    Show();
    EXPECT_EQ(combo->Items()->Get(combo->ItemIndex()), "Navy");
}

TEST_F(ColorComboFixture, CustomOpensTheColourDialogWhoseConfirmationSetsTheCustomColour) {
    combo->CustomColors()->Add("ColorA=0000FF");
    Show();
    combo->SetFocus();

    // The answer must be scheduled before the click on "Custom..." that opens the dialog.
    combo->SetDroppedDown(true);
    QColor offered;
    AnswerDialog([&](QColorDialog* dialog) {
        offered = QColorDialog::customColor(0);
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        QColorDialog::setCustomColor(1, QColor(0, 255, 0));
        dialog->accept();
    });
    ClickRow(42);
    EXPECT_EQ(offered, QColor(255, 0, 0)) << "the custom colours go to the dialog";
    EXPECT_EQ(combo->CustomColor(), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(combo->SelectedColor(), RGB(0x12, 0x34, 0x56));
    // The dialog's second custom slot is written back under the name "ColorB".
    EXPECT_EQ(combo->CustomColors()->Values("ColorB"), "00FF00");

    combo->SetDroppedDown(true);
    AnswerDialog([](QColorDialog* dialog) {
        dialog->setCurrentColor(Qt::white);
        dialog->reject();
    });
    ClickRow(42);
    EXPECT_EQ(combo->CustomColor(), RGB(0x12, 0x34, 0x56)) << "cancelling keeps it";

    combo->SetDroppedDown(true);
    // Escape closes the list without choosing, so "Custom..." opens nothing.
    QTest::keyClick(View(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a cancelled list opens no dialog";
}

TEST_F(ColorComboFixture, TheSwatchIsFramedAndFilledWithTheItemsColour) {
    Show();
    combo->SetDroppedDown(true);
    const QImage image = ViewportImage(View());
    const QRect row = View()->visualRect(View()->model()->index(10, 0)); // Red
    // Ten pixels in, the swatch shows the row's fill, red for row 10.
    EXPECT_EQ(image.pixelColor(row.left() + 10, row.center().y()), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(row.left() + 2, row.center().y()).rgb(), ColorToQColor(clBtnShadow).rgb())
        << "the frame";
    // One pixel in lies outside the frame and shows the window colour.
    EXPECT_EQ(image.pixelColor(row.left() + 1, row.center().y()).rgb(), ColorToQColor(clWindow).rgb());
    combo->SetDroppedDown(false);

    combo->SetShowColorNames(false);
    combo->SetSelectedColor(clBlue);
    // The grab is scaled to the widget's size so its pixels match widget coordinates. The count of
    // blue pixels along the middle line shows how wide the swatch is.
    const QImage face = Widget()->grab().toImage().scaled(Widget()->size());
    int blue = 0;
    for (int x = 0; x < face.width(); ++x)
        blue += face.pixelColor(x, face.height() / 2) == QColor(Qt::blue);
    EXPECT_GT(blue, combo->Width() / 2) << "without names the swatch takes the row";
}

} // namespace
