// The dialog button bar: where it puts its buttons, what a form resource stores of them, and how
// a click, Enter and Esc end a modal form (or, reset to mrNone by the handler, keep it open).
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "TestSupport.h"
#include "lib/moxExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/classes/FormResources.h"
#include "vcl/controls/ControlTestSupport.h"

namespace {

// Fixture with a form named BarForm whose client area is 401 x 200 and a bar named Bar; these
// names appear in the form text. OnButtonClick logs the kind and the form's ModalResult as
// "kind:result".
struct BarForm : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TmoxDialogButtons* bar = nullptr;
    QStringList log;
    void SetUp() override {
        form->SetName("BarForm");
        form->SetClientWidth(401);
        form->SetClientHeight(200);
        bar = new TmoxDialogButtons(form.get());
        bar->SetName("Bar");
        bar->SetParent(form.get());
        bar->OnButtonClick = [this](TObject*, TDialogButtonKind Kind) {
            // The ModalResult read here shows whether the form's result is already set when the
            // handler runs; the Ok click logs "0:1".
            log << QString::number(int(Kind)) + ":" + QString::number(form->ModalResult());
        };
    }
    TButton* Push(TDialogButtonKind Kind) const { return bar->Buttons(Kind)->Button(); }
    // Runs Job once the modal loop runs, and returns ShowModal's result.
    TModalResult ShowModalWith(std::function<void()> Job) {
        // The single-shot timer fires only once ShowModal's loop processes events. It activates
        // the form and waits up to 2000 ms so simulated mouse and key events reach it.
        QTimer::singleShot(0, [this, Job] {
            QApplication::setActiveWindow(form->Handle());
            (void)QTest::qWaitForWindowActive(form->Handle(), 2000);
            Job();
        });
        return form->ShowModal();
    }
};

TEST_F(BarForm, SitsAtTheBottomWithCancelAndOkRightAlignedAndHelpHidden) {
    // Aligned to the bottom, 36 high and the full 401 wide, so its top is 200 - 36 = 164.
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->Height(), 36);
    EXPECT_EQ(bar->Width(), 401);
    EXPECT_EQ(bar->Top(), 200 - 36);
    // The buttons are right-aligned: Cancel at 401 - 8 - 75 = 318, and Ok one 75-pixel button plus
    // an 8-pixel gap further left at 318 - 83 = 235.
    EXPECT_EQ(Push(dbkCancel)->Left(), 318);
    EXPECT_EQ(Push(dbkOk)->Left(), 235);
    EXPECT_EQ(Push(dbkOk)->Top(), 6);
    EXPECT_EQ(Push(dbkCancel)->Top(), 6);
    EXPECT_FALSE(bar->ButtonHelp()->Visible());
    // The hidden Help button has no parent.
    EXPECT_EQ(Push(dbkHelp)->Parent(), nullptr);
    EXPECT_EQ(bar->ButtonOk()->Caption(), "OK");
    EXPECT_EQ(bar->ButtonCancel()->Caption(), "Cancel");
    EXPECT_EQ(bar->ButtonHelp()->Caption(), "&Help");
    EXPECT_TRUE(bar->ButtonOk()->Default());
    EXPECT_EQ(bar->ButtonOk()->ModalResult(), mrOk);
    EXPECT_EQ(bar->ButtonCancel()->ModalResult(), mrCancel);
    EXPECT_TRUE(Push(dbkCancel)->Cancel());
}

TEST_F(BarForm, ShowingHelpMovesTheOthers83PixelsLeftAndAColumnStacksThem) {
    bar->ButtonHelp()->SetVisible(true);
    // A visible Help takes the rightmost place at 318, shifting Cancel and Ok left by 83 each.
    EXPECT_EQ(Push(dbkHelp)->Left(), 318);
    EXPECT_EQ(Push(dbkCancel)->Left(), 318 - 83);
    EXPECT_EQ(Push(dbkOk)->Left(), 235 - 83);
    bar->SetButtonOrientation(boVertical);
    // In a column each button sits 8 from the left, with tops 12, 48 and 84, one button every 36
    // pixels.
    for (auto [kind, top] : {std::pair{dbkOk, 12}, {dbkCancel, 48}, {dbkHelp, 84}}) {
        EXPECT_EQ(Push(kind)->Left(), 8);
        EXPECT_EQ(Push(kind)->Top(), top);
    }
    bar->SetButtonOrientation(boHorizontal);
    form->SetClientWidth(500);
    // A wider form lays the bar out again, putting Help at 500 - 8 - 75 = 417.
    EXPECT_EQ(Push(dbkHelp)->Left(), 500 - 8 - 75) << "a new size lays out again";
}

TEST_F(BarForm, AssignCopiesTheButtonsPropertiesAndOtherSourcesAreIgnored) {
    TmoxDialogButtons other(nullptr);
    other.ButtonHelp()->SetVisible(true);
    other.ButtonHelp()->SetCaption("Hilfe");
    other.ButtonHelp()->SetEnabled(false);
    other.ButtonHelp()->SetModalResult(mrRetry);
    other.ButtonHelp()->SetDefault(true);
    // SetButtonHelp copies each property of the other bar's Help button. Assign from a bitmap
    // afterwards leaves the caption as it was.
    bar->SetButtonHelp(other.ButtonHelp());
    EXPECT_TRUE(bar->ButtonHelp()->Visible());
    EXPECT_EQ(bar->ButtonHelp()->Caption(), "Hilfe");
    EXPECT_FALSE(bar->ButtonHelp()->Enabled());
    EXPECT_EQ(bar->ButtonHelp()->ModalResult(), mrRetry);
    EXPECT_TRUE(bar->ButtonHelp()->Default());
    TBitmap notAButton;
    bar->ButtonHelp()->Assign(&notAButton);
    EXPECT_EQ(bar->ButtonHelp()->Caption(), "Hilfe");
}

TEST_F(BarForm, AFormWithDefaultButtonsStoresNoneAndAChangedCaptionStoresOnlyTheCaption) {
    // Default buttons and the bar's alBottom are not written to the text. Changing only Ok's
    // caption adds only ButtonOk.Caption.
    String text = ComponentToObjectText(form.get());
    EXPECT_FALSE(text.contains("ButtonOk")) << text.toStdString();
    EXPECT_FALSE(text.contains("ButtonCancel")) << text.toStdString();
    EXPECT_FALSE(text.contains("Align")) << text.toStdString();
    bar->ButtonOk()->SetCaption("Go");
    text = ComponentToObjectText(form.get());
    EXPECT_TRUE(text.contains("ButtonOk.Caption = 'Go'")) << text.toStdString();
    EXPECT_FALSE(text.contains("ButtonOk.Default")) << text.toStdString();
    EXPECT_FALSE(text.contains("ButtonOk.Visible")) << text.toStdString();
    EXPECT_FALSE(text.contains("ButtonOk.ModalResult")) << text.toStdString();
    // Read back into a new form, the caption comes with it.
    std::unique_ptr<TForm> copy = std::make_unique<TForm>(nullptr);
    ReadComponentFromText(copy.get(), text);
    // The bar is found by the name "Bar" given in SetUp.
    auto* copied = qobject_cast<TmoxDialogButtons*>(copy->FindComponent("Bar"));
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->ButtonOk()->Caption(), "Go");
    EXPECT_EQ(copied->ButtonCancel()->Caption(), "Cancel");
}

TEST_F(BarForm, ClickingOkRaisesOnButtonClickAfterSettingTheResultAndTheModalFormCloses) {
    const TModalResult result = ShowModalWith([this] {
        QTest::mouseClick(Push(dbkOk)->ControlWidget(), Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    // "0:1" shows the form's ModalResult was already mrOk when OnButtonClick ran.
    EXPECT_EQ(log, QStringList{"0:1"});
}

TEST_F(BarForm, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
    // The edit takes focus, so Enter and Esc go to the focused widget and reach the form's default
    // and cancel buttons through it.
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    EXPECT_EQ(ShowModalWith([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }), mrOk);
    EXPECT_EQ(ShowModalWith([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }), mrCancel);
    // The second run logs the Cancel kind together with mrCancel.
    EXPECT_EQ(log, (QStringList{"0:1", "1:2"}));
}

TEST_F(BarForm, AHandlerThatResetsTheResultKeepsTheDialogOpen) {
    int refusals = 0;
    bar->OnButtonClick = [&](TObject*, TDialogButtonKind Kind) {
        // Only the first Ok click resets the result to mrNone; refusals counts every Ok click,
        // reaching 2 with the second one, which closes the form.
        if (Kind == dbkOk && refusals++ == 0) form->SetModalResult(mrNone);
    };
    const TModalResult result = ShowModalWith([this] {
        QTest::mouseClick(Push(dbkOk)->ControlWidget(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(form->Visible()) << "still open after the refused click";
        QTest::mouseClick(Push(dbkOk)->ControlWidget(), Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(refusals, 2);
}

TEST_F(BarForm, AHiddenButtonAnswersNeitherEnterNorEscAndIsNoWindow) {
    bar->ButtonCancel()->SetVisible(false);
    bar->ButtonOk()->SetVisible(false);
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    const TModalResult result = ShowModalWith([this] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(form->Visible());
        // The hidden Cancel button never gets a handle, and no visible push button exists as a
        // top-level window.
        EXPECT_FALSE(Push(dbkCancel)->HandleAllocated());
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible() && w != form->Handle() && w->inherits("QPushButton"));
        // Close ends the modal loop without any button, giving mrCancel and leaving the log empty.
        form->Close();
    });
    EXPECT_EQ(result, mrCancel) << "closed, not pressed";
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
