// The scroll box: its ranges follow its children, and scrolling moves them in view.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/classes/FormResources.h"

namespace {

// The box is 204 by 154 at 10,10, while far reaches to 350 across and 290 down, well beyond what
// the box shows.
struct ScrollBoxFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TScrollBox* box = nullptr;
    TPanel* far = nullptr;
    void SetUp() override {
        form->SetBounds(0, 0, 400, 300);
        box = new TScrollBox(form.get());
        box->SetBounds(10, 10, 204, 154);
        box->SetParent(form.get());
        far = new TPanel(form.get());
        far->SetBounds(300, 250, 50, 40);
        far->SetParent(box);
        mox::test::ShowActive(form.get());
    }
    // Where the child shows in the box's window.
    QPoint Shown(TControl* C) { return C->ControlWidget()->mapTo(box->ControlWidget(), QPoint(0, 0)); }
};

TEST_F(ScrollBoxFixture, TheRangesCoverTheChildrenAndTheBarsShow) {
    EXPECT_TRUE(box->AutoScroll());
    // With AutoScroll the range is the far edge of the furthest child: 300 + 50 = 350 across and
    // 250 + 40 = 290 down.
    EXPECT_EQ(box->HorzScrollBar()->Range(), 350);
    EXPECT_EQ(box->VertScrollBar()->Range(), 290);
    EXPECT_TRUE(box->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
    far->SetBounds(10, 10, 50, 40);
    // At 10,10 the range becomes 10 + 50 = 60, which fits in the box's width, so the horizontal
    // bar hides.
    EXPECT_EQ(box->HorzScrollBar()->Range(), 60);
    EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible()) << "everything fits";
}

TEST_F(ScrollBoxFixture, ScrollingMovesTheChildrenInView) {
    const QPoint before = Shown(far);
    box->HorzScrollBar()->SetPosition(120);
    box->VertScrollBar()->SetPosition(100);
    EXPECT_EQ(box->HorzScrollBar()->Position(), 120);
    EXPECT_EQ(Shown(far), before - QPoint(120, 100));
    EXPECT_EQ(far->Left(), 300) << "the child keeps its place in the scrolled area";
    box->HorzScrollBar()->SetPosition(100000);
    // A position beyond the range is clamped, so it stays below the full range of 350.
    EXPECT_LT(box->HorzScrollBar()->Position(), 350) << "no further than the range";
    box->HorzScrollBar()->SetPosition(0);
    box->VertScrollBar()->SetPosition(0);
    // From 0,0, ScrollInView scrolls right until the whole panel is inside the viewport.
    box->ScrollInView(far);
    EXPECT_GT(box->HorzScrollBar()->Position(), 0);
    const QRect view = box->ScrollArea()->viewport()->geometry();
    EXPECT_TRUE(view.contains(QRect(Shown(far), QSize(50, 40)))) << "the child is wholly in view";
}

TEST_F(ScrollBoxFixture, TheWheelScrollsTheBox) {
    // A delta of -120 is one wheel notch towards the user; sent to the viewport, it scrolls the
    // box down.
    QWheelEvent wheel(QPointF(20, 20), QPointF(30, 30), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box->ScrollArea()->viewport(), &wheel);
    EXPECT_GT(box->VertScrollBar()->Position(), 0);
}

TEST_F(ScrollBoxFixture, ARangeOfTheProgramsOwnTurnsAutoScrollOff) {
    // Setting a range by hand turns AutoScroll off, so 1000 holds and allows position 700, far
    // past any child.
    box->HorzScrollBar()->SetRange(1000);
    EXPECT_FALSE(box->AutoScroll());
    EXPECT_EQ(box->HorzScrollBar()->Range(), 1000);
    box->HorzScrollBar()->SetPosition(700);
    EXPECT_EQ(box->HorzScrollBar()->Position(), 700);
    // Turning AutoScroll back on computes the range from the children again, giving 350.
    box->SetAutoScroll(true);
    EXPECT_EQ(box->HorzScrollBar()->Range(), 350);
}

TEST_F(ScrollBoxFixture, AnAlignedChildFillsTheVisibleArea) {
    // Without a border the client area is the box's full 204 width, which the top-aligned panel
    // takes.
    box->SetBorderStyle(bsNone);
    auto* top = new TPanel(form.get());
    top->SetAlign(alTop);
    top->SetHeight(20);
    top->SetParent(box);
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 204, 20));
    EXPECT_EQ(box->HorzScrollBar()->Range(), 350) << "aligned children do not widen the range";
}

TEST(ScrollBoxResource, ScrollBarsAreReadFromAFormResource) {
    TForm form(nullptr);
    // The text is read into the existing form, with the nested VertScrollBar properties given by
    // dotted names.
    ReadComponentFromText(&form, R"(object Form1: TForm
  object ScrollBox1: TScrollBox
    Width = 100
    Height = 80
    AutoScroll = False
    BorderStyle = bsNone
    VertScrollBar.Range = 400
    VertScrollBar.Increment = 16
  end
end)");
    auto* box = qobject_cast<TScrollBox*>(form.FindComponent("ScrollBox1"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->AutoScroll());
    EXPECT_EQ(box->BorderStyle(), bsNone);
    EXPECT_EQ(box->VertScrollBar()->Range(), 400);
    EXPECT_EQ(box->VertScrollBar()->Increment(), 16);
}

} // namespace
