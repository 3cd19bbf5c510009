// Cancel mode beyond the program's own clicks: what a drop-down hears when the program loses the
// activation, when the form that holds it is moved, sized, hidden or deactivated, and when the user
// presses outside the program while a control holds the mouse.
#include <QGuiApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "vcl/Forms.h"

#include "ControlTestSupport.h"

namespace {

using mox::test::ShowActive;
using mox::test::TestEdit;

// An edit that notes every cancel-mode notification and who sent it, as a combo edit closes its
// drop-down on it.
class CancelledEdit : public TestEdit {
public:
    using TestEdit::TestEdit;
    QList<TControl*> senders;

protected:
    void CMCancelMode(TMessage& Message) override {
        senders << reinterpret_cast<TControl*>(Message.LParam);
        TestEdit::CMCancelMode(Message);
    }
};

struct CancelModeFixture : ::testing::Test {
    std::unique_ptr<TForm> form;
    CancelledEdit* edit = nullptr;
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 300, 200);
        edit = new CancelledEdit(form.get());
        edit->SetBounds(10, 10, 100, 22);
        edit->SetParent(form.get());
        ShowActive(form.get());
        edit->SetFocus();
        ASSERT_EQ(form->ActiveControl(), edit);
        edit->senders.clear();
    }
};

TEST_F(CancelModeFixture, TheProgramLosingTheActivationCancelsTheActiveControlsMode) {
    // As the platform tells it: the program is active, then another program takes the activation.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(edit->senders.isEmpty());
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    ASSERT_EQ(edit->senders.size(), 1);
    EXPECT_EQ(edit->senders[0], nullptr);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(edit->senders.size(), 1) << "coming back cancels nothing";
}

TEST_F(CancelModeFixture, MovingSizingAndHidingTheFormCancelTheActiveControlsMode) {
    // As the window manager does it: the window moves and the form learns of it.
    form->Handle()->move(140, 120);
    QApplication::processEvents();
    EXPECT_EQ(form->Left(), 140);
    ASSERT_FALSE(edit->senders.isEmpty()) << "moved";
    edit->senders.clear();
    form->Handle()->resize(320, 210);
    QApplication::processEvents();
    ASSERT_FALSE(edit->senders.isEmpty()) << "sized";
    edit->senders.clear();
    form->Hide();
    QApplication::processEvents();
    ASSERT_FALSE(edit->senders.isEmpty()) << "hidden";
    EXPECT_EQ(edit->senders.first(), nullptr);
}

TEST_F(CancelModeFixture, AnotherWindowTakingTheActivationCancelsWithThatWindowsControlAsSender) {
    TForm other(nullptr);
    other.SetBounds(500, 100, 200, 100);
    ShowActive(&other);
    ASSERT_TRUE(other.Active());
    ASSERT_FALSE(edit->senders.isEmpty());
    EXPECT_EQ(edit->senders.last(), &other);
}

TEST_F(CancelModeFixture, APressOutsideTheProgramEndsTheCaptureAndCancelsTheActiveControl) {
    auto* holder = new CancelledEdit(form.get());
    holder->SetBounds(10, 50, 100, 22);
    holder->SetParent(form.get());
    holder->SetMouseCapture(true);
    ASSERT_TRUE(holder->MouseCapture());
    // Where no window of the program is: the capturing widget is told of it.
    const QPoint outside(5000, 5000);
    QWidget* w = holder->Handle();
    QMouseEvent press(QEvent::MouseButtonPress, w->mapFromGlobal(QPointF(outside)), QPointF(outside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    EXPECT_FALSE(holder->MouseCapture());
    ASSERT_EQ(holder->senders.size(), 1);
    EXPECT_EQ(holder->senders[0], nullptr);
    ASSERT_EQ(edit->senders.size(), 1);
    EXPECT_EQ(edit->senders[0], nullptr);
    // A press inside the program is the control's own: no cancel from outside.
    holder->SetMouseCapture(true);
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(holder->senders.size(), 1);
}

} // namespace
