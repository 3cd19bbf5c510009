// The repeat button held and released with the mouse, its guards against a click handler that
// turns repeating off or frees the button, and the spin buttons' limits, keys, Ctrl clicks and
// drawn arrows.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "TestSupport.h"
#include "lib/moxButtons.h"
#include "vcl/Forms.h"
#include "vcl/controls/ControlTestSupport.h"

namespace {

using mox::test::ShowActive;

// The button is watched through a QPointer, so a test whose click handler deletes it sees the
// pointer become null instead of dangling. clicks counts every OnClick.
struct RepeatForm : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    QPointer<TmoxRepeatButton> button;
    int clicks = 0;
    void SetUp() override {
        form->SetBounds(0, 0, 300, 200);
        button = new TmoxRepeatButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(10, 10, 40, 30);
        button->OnClick = [this](TObject*) { ++clicks; };
        ShowActive(form.get());
    }
    QWidget* View() const { return button->ControlWidget(); }
    // (20, 15) lies inside the 40 by 30 button, so press and release both land on it.
    void Press() { QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(20, 15)); }
    void Release() { QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(20, 15)); }
    // Runs the event loop for the given time so the repeat timer can fire. Each pass spends at
    // most 5 ms, so the loop checks the clock often.
    static void Hold(int Milliseconds) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < Milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

// With repeating off, holding the button produces no clicks, releasing produces exactly one, and
// no repeat timer is ever created.
TEST_F(RepeatForm, WithoutRepeatingAPressClicksOnceOnRelease) {
    Press();
    Hold(300);
    EXPECT_EQ(clicks, 0);
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->RepeatTimer(), nullptr);
}

// With a 150 ms pause and a 50 ms interval, nothing happens in the first 120 ms. By 450 ms there
// should be about seven ticks, and the wide bounds allow for timer slack. Release adds exactly one
// click, and the timer is then disabled, so waiting adds none.
TEST_F(RepeatForm, HeldItClicksAfterThePauseThenEveryIntervalAndOnceMoreOnRelease) {
    button->SetRepeated(true);
    button->RepeatOptions()->SetPause(150);
    button->RepeatOptions()->SetInterval(50);
    Press();
    Hold(120);
    EXPECT_EQ(clicks, 0) << "nothing before the pause";
    Hold(330);
    // Ticks at 150, 200, ..., 450 ms: about seven, as far as the timer's resolution allows.
    EXPECT_GE(clicks, 4);
    EXPECT_LE(clicks, 8);
    const int held = clicks;
    Release();
    EXPECT_EQ(clicks, held + 1);
    Hold(150);
    EXPECT_EQ(clicks, held + 1) << "released, it stops";
    EXPECT_FALSE(button->RepeatTimer()->Enabled());
}

// After a 60 ms pause at least one tick has come by 100 ms. Once the mouse leaves the button, the
// 60 ms wait lets any pending tick land before the count is taken; after that no clicks come.
// Moving back clicks once at once, and releasing away from the button ends the press.
TEST_F(RepeatForm, DraggedOffItStopsAndDraggedBackItClicksAtOnce) {
    button->SetRepeated(true);
    button->RepeatOptions()->SetPause(60);
    button->RepeatOptions()->SetInterval(40);
    Press();
    Hold(100);
    ASSERT_GE(clicks, 1);
    QTest::mouseMove(View(), QPoint(200, 100));
    Hold(60);
    const int off = clicks;
    Hold(150);
    EXPECT_EQ(clicks, off) << "no clicks while off the button";
    QTest::mouseMove(View(), QPoint(20, 15));
    EXPECT_EQ(clicks, off + 1);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(200, 100));
}

// With a 30 ms pause, a handler that switches repeating off leaves only that one tick in 120 ms.
// The release still raises its own click. A handler that deletes the button during a tick must end
// repeating without a further click, leaving the count at three.
TEST_F(RepeatForm, AnOnClickThatTurnsRepeatingOffOrFreesTheButtonEndsRepeatingSafely) {
    button->SetRepeated(true);
    button->RepeatOptions()->SetPause(30);
    button->OnClick = [this](TObject*) {
        ++clicks;
        button->SetRepeated(false);
    };
    Press();
    Hold(120);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Repeated());
    Release();
    EXPECT_EQ(clicks, 2) << "the release's own click";

    button->SetRepeated(true);
    button->OnClick = [this](TObject*) {
        ++clicks;
        delete button.data();
    };
    Press();
    Hold(120);
    EXPECT_TRUE(button.isNull());
    EXPECT_EQ(clicks, 3);
}

// Assign copies Pause and Interval from another options object and raises OnChange once. A source
// of another type, here a bitmap, changes nothing and raises nothing. A negative interval is
// stored as 0, and that still counts as a change.
TEST(RepeatOptions, AssignCopiesBothValuesAndRaisesTheChangeEventOtherSourcesAreIgnored) {
    TmoxRepeatOptions a, b;
    int changes = 0;
    a.OnChange = [&](TObject*) { ++changes; };
    b.SetPause(10);
    b.SetInterval(20);
    a.Assign(&b);
    EXPECT_EQ(a.Pause(), 10);
    EXPECT_EQ(a.Interval(), 20);
    EXPECT_EQ(changes, 1);
    TBitmap other;
    a.Assign(&other);
    EXPECT_EQ(changes, 1);
    a.SetInterval(-5);
    EXPECT_EQ(a.Interval(), 0);
    EXPECT_EQ(changes, 2);
}

// ---- spin buttons --------------------------------------------------------------------------------------

struct SpinForm : ::testing::Test {
    // A plain pointer suffices because the form owns the spin buttons and outlives every use in a
    // test.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TmoxSpinButtons* spin = nullptr;
    QStringList log;
    void SetUp() override {
        form->SetBounds(0, 0, 300, 200);
        spin = new TmoxSpinButtons(form.get());
        spin->SetParent(form.get());
        spin->SetBounds(10, 10, 20, 30);
        // Logging the position on each change lets a test see which steps were actually taken.
        spin->OnChange = [this](TObject*) { log << QString::number(spin->Position()); };
    }
    // Clicks the centre of the chosen sub-button's own widget, with optional modifiers such as
    // Ctrl.
    void ClickButton(TSpinButtonKind Kind, Qt::KeyboardModifiers Modifiers = {}) {
        QWidget* view = spin->Button(Kind)->ControlWidget();
        QTest::mouseClick(view, Qt::LeftButton, Modifiers, QPoint(view->width() / 2, view->height() / 2));
    }
};

// A new control is as wide as the style's scroll bar extent and one and a half times as high; an
// extent of 16 gives 16 by 24. The up button repeats, and its Tag is 1 against the down button's
// 0.
TEST_F(SpinForm, HasTheDefaultsAndTheSizeOfAScrollBarsArrows) {
    TmoxSpinButtons fresh(nullptr);
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(fresh.Width(), extent);
    EXPECT_EQ(fresh.Height(), extent + extent / 2);
    EXPECT_EQ(fresh.Increment(), 1);
    EXPECT_EQ(fresh.PageSize(), 10);
    EXPECT_EQ(fresh.Orientation(), orVertical);
    EXPECT_EQ(fresh.Direction(), drUpDown);
    EXPECT_EQ(fresh.Color(), clBtnFace);
    EXPECT_TRUE(fresh.Button(sbkUp)->Repeated());
    EXPECT_EQ(fresh.Button(sbkUp)->Tag(), 1);
    EXPECT_EQ(fresh.Button(sbkDown)->Tag(), 0);
}

// With no Min or Max set, three up clicks reach 3 and a Ctrl click adds PageSize, giving 13. Even
// at a million neither button is disabled.
TEST_F(SpinForm, WithoutLimitsThePositionGrowsWithoutBoundAndBothButtonsStayEnabled) {
    ShowActive(form.get());
    for (int i = 0; i < 3; ++i) ClickButton(sbkUp);
    EXPECT_EQ(spin->Position(), 3);
    ClickButton(sbkUp, Qt::ControlModifier);
    EXPECT_EQ(spin->Position(), 13) << "Ctrl steps by PageSize";
    spin->SetPosition(1e6);
    EXPECT_TRUE(spin->Button(sbkUp)->Enabled());
    EXPECT_TRUE(spin->Button(sbkDown)->Enabled());
}

// At Max the up button is disabled until Wrap is set. Then up from 20 wraps to Min, which is 0,
// and down from 0 wraps back to 20.
TEST_F(SpinForm, AtTheUpperLimitTheUpButtonIsDisabledUnlessItWraps) {
    spin->SetMax(20);
    spin->SetPosition(20);
    EXPECT_FALSE(spin->Button(sbkUp)->Enabled());
    EXPECT_TRUE(spin->Button(sbkDown)->Enabled());
    spin->SetWrap(true);
    EXPECT_TRUE(spin->Button(sbkUp)->Enabled());
    ShowActive(form.get());
    ClickButton(sbkUp);
    EXPECT_EQ(spin->Position(), 0);
    ClickButton(sbkDown);
    EXPECT_EQ(spin->Position(), 20);
}

// Raising Min above Max lifts Max to match and clamps the position to 30. Lowering Max below Min
// lowers Min, and the position follows to 10. A NaN position or an infinite limit throws
// EInvalidOp and leaves Max as it was.
TEST_F(SpinForm, SettingALimitKeepsMinBelowMaxAndThePositionInside) {
    spin->SetMax(20);
    spin->SetPosition(5);
    spin->SetMin(30);
    EXPECT_EQ(spin->Max(), 30);
    EXPECT_EQ(spin->Position(), 30);
    spin->SetMax(10);
    EXPECT_EQ(spin->Min(), 10);
    EXPECT_EQ(spin->Position(), 10);
    EXPECT_THROW(spin->SetPosition(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(spin->SetMax(std::numeric_limits<double>::infinity()), EInvalidOp);
    EXPECT_EQ(spin->Max(), 10);
}

// The handler allows only values below 2. The first click reaches 1; the second would reach 2 and
// is refused. The position stays 1, and OnChange ran once.
TEST_F(SpinForm, OnChangingMayRefuseAStep) {
    spin->OnChanging = [](TObject*, const double& NewValue, bool& Allow) { Allow = NewValue < 2; };
    ShowActive(form.get());
    ClickButton(sbkUp);
    ClickButton(sbkUp);
    EXPECT_EQ(spin->Position(), 1);
    EXPECT_EQ(log, QStringList{"1"});
}

// Up and Down step by Increment, PageUp and PageDown by PageSize, so the sum is 1 + 1 + 10 - 1 -
// 10 = 1. Each key raises OnSpinButtonClick with its direction.
TEST_F(SpinForm, ArrowAndPageKeysStepTheFocusedButtons) {
    spin->SetTabStop(true);
    QStringList clicked;
    spin->OnSpinButtonClick = [&](TObject*, TSpinButtonKind Kind) { clicked << (Kind == sbkUp ? "up" : "down"); };
    ShowActive(form.get());
    spin->SetFocus();
    QApplication::processEvents();
    QWidget* w = spin->ControlWidget();
    QTest::keyClick(w, Qt::Key_Up);
    QTest::keyClick(w, Qt::Key_Up);
    QTest::keyClick(w, Qt::Key_PageUp);
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_PageDown);
    EXPECT_EQ(spin->Position(), 1 + 1 + 10 - 1 - 10);
    EXPECT_EQ(clicked, (QStringList{"up", "up", "up", "down", "down"}));
    EXPECT_TRUE(spin->Focused()) << "the arrows stay with the spin buttons";
}

TEST_F(SpinForm, TheArrowsAreBlackTrianglesDrawnToTheButtonsSize) {
    spin->SetBounds(10, 10, 40, 60);
    ShowActive(form.get());
    const QImage up = spin->Button(sbkUp)->Glyph()->Image();
    const QImage down = spin->Button(sbkDown)->Glyph()->Image();
    // Buttons 40 x 30: S = 26, b = 8: up points up between rows 8 and 16, down the other way.
    ASSERT_EQ(up.size(), QSize(26, 26));
    // Masking with 0xFFFFFF drops the alpha byte, so a black pixel compares as 0 whatever its
    // alpha.
    EXPECT_EQ(up.pixel(12, 15) & 0xFFFFFF, 0u) << "the wide base of the up arrow, low";
    EXPECT_NE(up.pixel(5, 9) & 0xFFFFFF, 0u) << "beside its tip";
    EXPECT_EQ(down.pixel(12, 9) & 0xFFFFFF, 0u) << "the wide base of the down arrow, high";
    EXPECT_NE(down.pixel(5, 15) & 0xFFFFFF, 0u);
    // Outside the arrow the glyph is filled with the button face colour.
    EXPECT_EQ(QColor(up.pixel(0, 0)), ColorToQColor(clBtnFace));
    // On the screen: the up button's face holds black where its arrow is.
    const QImage face = spin->Button(sbkUp)->ControlWidget()->grab().toImage();
    bool black = false;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) black |= (face.pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_TRUE(black);

    // Left-right direction redraws the up button's arrow to point right, with its base on the
    // left.
    spin->SetDirection(drLeftRight);
    const QImage right = spin->Button(sbkUp)->Glyph()->Image();
    EXPECT_EQ(right.pixel(9, 13) & 0xFFFFFF, 0u) << "the base of the right arrow, at the left";
    EXPECT_NE(right.pixel(15, 6) & 0xFFFFFF, 0u);
}

// Laid out horizontally at 40 by 20, the down button sits at the left edge plus one, and the up
// button is 20 wide and ends one before the right edge, at 19. At zero size the glyph is empty,
// and stepping still changes the position.
TEST_F(SpinForm, LaysOutHorizontallyAndSurvivesASizeOfNothing) {
    spin->SetOrientation(orHorizontal);
    spin->SetBounds(10, 10, 40, 20);
    ShowActive(form.get());
    EXPECT_EQ(spin->Button(sbkDown)->Left(), 1);
    EXPECT_EQ(spin->Button(sbkUp)->Left(), 40 - 20 - 1);
    EXPECT_EQ(spin->Button(sbkUp)->Width(), 20);
    spin->SetBounds(10, 10, 0, 0);
    QApplication::processEvents();
    EXPECT_TRUE(spin->Button(sbkUp)->Glyph()->Empty());
    spin->StepUp(false);
    EXPECT_EQ(spin->Position(), 1);
}

} // namespace
