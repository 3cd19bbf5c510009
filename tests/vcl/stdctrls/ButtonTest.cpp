// Push buttons as a user meets them: mouse, Space, Enter and Esc through the form's dialog keys,
// the caption's accelerator, and ModalResult ending a modal form.
#include <QPushButton>
#include <QTimer>

#include "StdCtrlsTestSupport.h"

namespace {

struct ButtonFixture : mox::test::StdFormFixture {
    TEdit* edit = nullptr;
    TButton* ok = nullptr;
    TButton* cancel = nullptr;
    TButton* other = nullptr;
    void SetUp() override {
        StdFormFixture::SetUp();
        edit = Place<TEdit>(10, 10);
        ok = MakeButton("ok", "&OK", 40);
        cancel = MakeButton("cancel", "Cancel", 70);
        other = MakeButton("other", "Ot&her", 100);
        ok->SetDefault(true);
        cancel->SetCancel(true);
        Show();
    }
    TButton* MakeButton(const char* name, const char* caption, int top) {
        auto* b = Place<TButton>(10, top);
        b->SetName(name);
        b->SetCaption(caption);
        b->OnClick = [this, b](TObject*) { log << b->Name(); };
        return b;
    }
};

TEST_F(ButtonFixture, AMouseClickClicksOnce) {
    QTest::mouseClick(other->Handle(), Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{"other"}));
    // A press that leaves the button before the release is no click.
    QTest::mousePress(other->Handle(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(other->Handle(), Qt::LeftButton, {}, QPoint(500, 5));
    EXPECT_EQ(log, (QStringList{"other"}));
}

TEST_F(ButtonFixture, EnterClicksTheDefaultButtonOrTheFocusedOneAndEscTheCancelButton) {
    ASSERT_EQ(form->ActiveControl(), edit);
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape);
    EXPECT_EQ(log, (QStringList{"ok", "cancel"}));
    log.clear();
    other->SetFocus();
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    EXPECT_EQ(log, (QStringList{"other", "other"})) << "a focused button is the one Enter clicks";
    log.clear();
    ok->SetEnabled(false);
    edit->SetFocus();
    Key(Qt::Key_Return);
    EXPECT_TRUE(log.isEmpty()) << "a disabled default button is not clicked";
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ButtonFixture, TheAcceleratorClicksWithAltAndItsLetterAloneWhereNoCharacterIsTyped) {
    Key(Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(log, (QStringList{"other"}));
    EXPECT_EQ(edit->Text(), "");
    Key(Qt::Key_H);
    EXPECT_EQ(edit->Text(), "h") << "the edit takes the character";
    cancel->SetFocus();
    Key(Qt::Key_O);
    EXPECT_EQ(log, (QStringList{"other", "ok"}));
    // Qt makes no shortcut of its own from the caption.
    EXPECT_TRUE(static_cast<QPushButton*>(ok->Handle())->shortcut().isEmpty());
}

TEST(Button, ModalResultIsSetOnTheFormBeforeOnClickAndEndsTheModalForm) {
    TForm dialog(nullptr);
    dialog.SetBounds(0, 0, 200, 100);
    auto* yes = new TButton(&dialog);
    yes->SetParent(&dialog);
    yes->SetModalResult(mrYes);
    TModalResult seen = mrNone;
    yes->OnClick = [&](TObject*) { seen = dialog.ModalResult(); };
    dialog.OnShow = [&](TObject*) {
        QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(yes->Handle(), Qt::LeftButton); });
    };
    EXPECT_EQ(dialog.ShowModal(), mrYes);
    EXPECT_EQ(seen, mrYes);
    EXPECT_FALSE(dialog.Visible());
    // A button without a modal result leaves the form open: Escape on the cancel button ends it.
    yes->SetModalResult(mrNone);
    auto* no = new TButton(&dialog);
    no->SetParent(&dialog);
    no->SetTop(30);
    no->SetCancel(true);
    no->SetModalResult(mrCancel);
    int clicks = 0;
    dialog.OnShow = [&](TObject*) {
        QTimer::singleShot(0, &dialog, [&] {
            QTest::mouseClick(yes->Handle(), Qt::LeftButton);
            clicks = dialog.Visible() ? 1 : 0;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
    };
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(clicks, 1);
}

TEST(Button, AnOnClickThatResetsTheModalResultKeepsTheModalFormOpen) {
    TForm dialog(nullptr);
    dialog.SetBounds(0, 0, 200, 100);
    auto* ok = new TButton(&dialog);
    ok->SetParent(&dialog);
    ok->SetModalResult(mrOk);
    // The first click finds the input wanting and keeps the dialog; the second lets it close.
    int clicks = 0;
    ok->OnClick = [&](TObject*) {
        if (++clicks == 1) dialog.SetModalResult(mrNone);
    };
    QStringList seen;
    dialog.OnShow = [&](TObject*) {
        QTimer::singleShot(0, &dialog, [&] {
            QTest::mouseClick(ok->Handle(), Qt::LeftButton);
            // Looked at once the loop has had its turn: the form must still be showing.
            QTimer::singleShot(20, &dialog, [&] {
                seen << (dialog.Visible() ? "open" : "closed");
                QTest::mouseClick(ok->Handle(), Qt::LeftButton);
            });
        });
    };
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(seen, QStringList{"open"});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(dialog.Visible());
}

} // namespace
