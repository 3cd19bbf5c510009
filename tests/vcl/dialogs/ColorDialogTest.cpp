// The colour dialog returns the colour the user typed and keeps the custom colours.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QLineEdit>
#include <QTimer>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/Dialogs.h"

namespace {

// Queues Act with a zero timeout so that it runs inside the modal dialog's own event loop, after
// the dialog exists. A 5-second timer that belongs to the dialog rejects a dialog that Act left
// open, so a failing check ends the test instead of hanging it. Dialog is captured by reference,
// so the TColorDialog must outlive the Execute call.
void WhenShown(TColorDialog& Dialog, std::function<void(QColorDialog*)> Act) {
    Dialog.OnShow = [&Dialog, Act](TObject*) {
        QTimer::singleShot(0, [&Dialog, Act] {
            QColorDialog* dialog = Dialog.Dialog();
            ASSERT_NE(dialog, nullptr);
            QTimer::singleShot(5000, dialog, [dialog] {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            });
            Act(dialog);
        });
    };
}

// The dialog's field for the colour as "#RRGGBB".
QLineEdit* HtmlEdit(QColorDialog* D) {
    // Picks the first line edit whose text starts with '#', since only the colour field shows a
    // value in that form; returns nullptr when none matches, and the test asserts against that.
    for (auto* edit : D->findChildren<QLineEdit*>())
        if (edit->text().startsWith('#')) return edit;
    return nullptr;
}

TEST(ColorDialog, ReturnsTheColourTheUserTypedAndTheCustomColours) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(clRed);
    dialog.CustomColors()->Add("ColorA=FF0000");
    dialog.CustomColors()->Add("ColorC=00FF00");
    WhenShown(dialog, [](QColorDialog* D) {
        EXPECT_TRUE(D->testOption(QColorDialog::DontUseNativeDialog));
        EXPECT_EQ(D->currentColor(), QColor(Qt::red));
        // ColorA goes to slot 0 and ColorC to slot 2, by the letter after "Color".
        EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::blue))
            << "the platform's number: blue in the high byte";
        EXPECT_EQ(QColorDialog::customColor(2), QColor(Qt::green));
        QLineEdit* edit = HtmlEdit(D);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, "#123456");
        QTest::keyClick(edit, Qt::Key_Return);
        // Return may already have accepted the dialog, so accept is called only while it is still
        // shown.
        if (D->isVisible()) D->accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(dialog.CustomColors()->Values("ColorA"), "FF0000");
    // ColorB was never set, yet slot 1 is written back as FFFFFF.
    EXPECT_EQ(dialog.CustomColors()->Values("ColorB"), "FFFFFF");
    EXPECT_EQ(dialog.CustomColors()->Values("ColorC"), "00FF00");
}

TEST(ColorDialog, CancellingKeepsTheColour) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(clNavy);
    WhenShown(dialog, [](QColorDialog* D) {
        D->setCurrentColor(Qt::yellow);
        D->reject();
    });
    // The yellow set before reject is dropped: Execute returns false and Color keeps the navy set
    // before showing.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), clNavy);
}

} // namespace
