// The splitter resizes its neighbour when the user drags it, within MinSize and the space left,
// and asks OnCanResize first.
#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QTest>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/ExtCtrls.h"

namespace {

// Each test calls Build once. The panels and the splitter it makes are created with the form as
// their owner.
struct SplitterFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPanel* side = nullptr;
    TSplitter* splitter = nullptr;
    TPanel* rest = nullptr;
    // Counts OnMoved calls; Build wires the handler.
    int moves = 0;

    // A neighbour of 150 pixels on the splitter's side, the rest filling the form (400 x 200).
    void Build(TAlign align) {
        form->SetBounds(0, 0, 400, 200);
        // Setting the client size after the bounds makes the client area exactly 400 x 200,
        // whatever the frame takes.
        form->SetClientWidth(400);
        form->SetClientHeight(200);
        side = new TPanel(form.get());
        side->SetAlign(align);
        // The side panel starts at the edge it aligns to: x 250 for alRight (250 + 150 = 400), y
        // 50 for alBottom (50 + 150 = 200), and 0 otherwise.
        side->SetBounds(align == alRight ? 250 : 0, align == alBottom ? 50 : 0, 150, 150);
        side->SetParent(form.get());
        splitter = new TSplitter(form.get());
        splitter->SetAlign(align);
        // The splitter starts just beyond the side panel's free edge: at 240 before a right panel,
        // at 40 above a bottom one, or at 160 past a left one. Alignment then stacks it next to
        // that panel.
        splitter->SetBounds(align == alRight ? 240 : 160, align == alBottom ? 40 : 160, 3, 3);
        splitter->SetParent(form.get());
        rest = new TPanel(form.get());
        rest->SetAlign(alClient);
        rest->SetParent(form.get());
        splitter->OnMoved = [this](TObject*) { ++moves; };
        mox::test::ShowActive(form.get());
    }
    // Drags the splitter by Delta pixels along its axis (positive: right or down).
    void Drag(int Delta) {
        QWidget* w = splitter->ControlWidget();
        // Left and right splitters are vertical bars and move along x; top and bottom ones move
        // along y.
        const bool vertical = splitter->Align() == alLeft || splitter->Align() == alRight;
        const QPoint from(1, 1);
        const QPoint to = vertical ? QPoint(1 + Delta, 1) : QPoint(1, 1 + Delta);
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, to);
        // With rsUpdate the splitter has moved under the mouse: the release is where the mouse is now.
        const QPoint released = splitter->ResizeStyle() == rsUpdate ? from : to;
        QTest::mouseRelease(w, Qt::LeftButton, {}, released);
    }
};

TEST_F(SplitterFixture, ANewSplitterStandsLeftAndFindsItsNeighbour) {
    Build(alLeft);
    EXPECT_EQ(splitter->Width(), 3);
    EXPECT_EQ(splitter->MinSize(), 30);
    EXPECT_TRUE(splitter->AutoSnap());
    EXPECT_EQ(splitter->ResizeStyle(), rsPattern);
    EXPECT_EQ(splitter->Cursor(), -14) << "the horizontal split cursor";
    // Although it was placed at 160, the splitter is aligned against the side panel's right edge
    // at 150.
    EXPECT_EQ(splitter->Left(), 150);
    EXPECT_EQ(splitter->FindControl(), side);
}

class SplitterStyleTest : public SplitterFixture, public ::testing::WithParamInterface<TResizeStyle> {};

TEST_P(SplitterStyleTest, ADragResizesTheNeighbourAndRaisesOnMoved) {
    Build(alLeft);
    splitter->SetResizeStyle(GetParam());
    Drag(50);
    // Dragging 50 from 150 gives 200. The splitter follows to 200, and the rest starts 3 pixels
    // on, at 203.
    EXPECT_EQ(side->Width(), 200);
    EXPECT_EQ(splitter->Left(), 200);
    EXPECT_EQ(rest->Left(), 203);
    EXPECT_GE(moves, 1);
    EXPECT_FALSE(splitter->Sizing());
}

INSTANTIATE_TEST_SUITE_P(Styles, SplitterStyleTest, ::testing::Values(rsUpdate, rsLine, rsPattern),
                         [](const auto& info) {
                             // Each instance is named by its enum key, such as rsLine.
                             return std::string(QMetaEnum::fromType<TResizeStyle>().valueToKey(info.param));
                         });

TEST_F(SplitterFixture, ALineStyleLeavesTheNeighbourAloneUntilTheMouseIsReleased) {
    Build(alLeft);
    splitter->SetResizeStyle(rsLine);
    QWidget* w = splitter->ControlWidget();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(1, 1));
    // Moving from x 1 to -39 is 40 pixels left, so the release leaves the panel at 150 - 40 = 110.
    QTest::mouseMove(w, QPoint(-39, 1));
    EXPECT_EQ(side->Width(), 150) << "only the line moves";
    EXPECT_TRUE(splitter->Sizing());
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-39, 1));
    EXPECT_EQ(side->Width(), 110);
}

struct LimitCase {
    const char* name;
    bool autoSnap;
    int delta;
    int expected;
};

class SplitterLimitTest : public SplitterFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SplitterLimitTest, TheNeighbourStaysWithinMinSizeAndTheSpaceLeft) {
    // All cases start from a width of 150. A drag of -140 proposes 10, which is under MinSize 30:
    // without AutoSnap it stops at 30, and with AutoSnap it shuts to 0. A drag of -120 proposes
    // exactly 30 and stays open. A drag of +400 stops at 367.
    const LimitCase c = GetParam();
    Build(alLeft);
    splitter->SetResizeStyle(rsUpdate);
    splitter->SetAutoSnap(c.autoSnap);
    Drag(c.delta);
    EXPECT_EQ(side->Width(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Limits, SplitterLimitTest,
                         ::testing::Values(LimitCase{"BelowMinSizeStopsAtMinSize", false, -140, 30},
                                           LimitCase{"BelowMinSizeSnapsShutWithAutoSnap", true, -140, 0},
                                           LimitCase{"AtMinSizeStaysOpen", true, -120, 30},
                                           // 400 less the splitter's 3 and MinSize for the rest.
                                           LimitCase{"BeyondTheSpaceLeftStopsThere", false, 400, 367}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplitterFixture, OnCanResizeSeesTheProposedSizeAndMayChangeOrRefuseIt) {
    Build(alLeft);
    splitter->SetResizeStyle(rsUpdate);
    QList<int> asked;
    // Drag(25) proposes 175, which the handler rounds down to 170. Drag(40) then proposes 210,
    // which is over 180, and is refused.
    splitter->OnCanResize = [&](TObject* Sender, int& NewSize, bool& Accept) {
        EXPECT_EQ(Sender, splitter);
        asked << NewSize;
        if (NewSize > 180)
            Accept = false;
        else
            NewSize = NewSize / 10 * 10;
    };
    Drag(25);
    EXPECT_EQ(asked, QList<int>{175});
    EXPECT_EQ(side->Width(), 170);
    Drag(40);
    EXPECT_EQ(side->Width(), 170) << "a refused size leaves the neighbour as it was";
}

TEST_F(SplitterFixture, ARightAlignedSplitterKeepsTheNeighboursRightEdge) {
    Build(alRight);
    EXPECT_EQ(splitter->FindControl(), side);
    splitter->SetResizeStyle(rsLine);
    Drag(-30);
    // Dragging a right splitter 30 to the left widens the panel to 180 while its right edge stays
    // at 400, which leaves the splitter at 400 - 180 - 3 = 217.
    EXPECT_EQ(side->Width(), 180);
    EXPECT_EQ(side->Left() + side->Width(), 400);
    EXPECT_EQ(splitter->Left(), 217);
}

TEST_F(SplitterFixture, ABottomAlignedSplitterResizesTheHeightAndShowsTheVerticalCursor) {
    Build(alBottom);
    EXPECT_EQ(splitter->Cursor(), -15);
    splitter->SetResizeStyle(rsUpdate);
    Drag(-10);
    // Moving up 10 grows the bottom panel from 150 to 160, with its bottom edge kept at 200.
    EXPECT_EQ(side->Height(), 160);
    EXPECT_EQ(side->Top() + side->Height(), 200);
}

} // namespace
