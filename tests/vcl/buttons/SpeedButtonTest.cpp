// Speed buttons as a user meets them: pressing, dragging off, groups that stay exclusive, glyph
// frames for each state and the layout of glyph and caption.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QImage>
#include <QMetaEnum>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/Buttons.h"

namespace {

using mox::buttons::CalcButtonLayout;
using mox::buttons::GlyphFrameIndex;

// Three 25 x 25 speed buttons stand side by side at x 10, 40 and 70 on a shown form. Each click
// records the button's name after checking that the sender is that button.
struct SpeedButtonFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    QList<TSpeedButton*> buttons;
    QStringList clicks;
    void SetUp() override {
        form->SetBounds(0, 0, 300, 100);
        for (int i = 0; i < 3; ++i) {
            auto* b = new TSpeedButton(form.get());
            b->SetName(QString("Button%1").arg(i));
            b->SetBounds(10 + i * 30, 10, 25, 25);
            b->SetParent(form.get());
            b->OnClick = [this, b](TObject* Sender) {
                EXPECT_EQ(Sender, b);
                clicks << b->Name();
            };
            buttons << b;
        }
        mox::test::ShowActive(form.get());
    }
    // (5, 5) lies inside the button, so both the press and the release land on it.
    void Click(int i) { QTest::mouseClick(buttons[i]->ControlWidget(), Qt::LeftButton, {}, QPoint(5, 5)); }
    QList<bool> Downs() const {
        QList<bool> downs;
        for (auto* b : buttons)
            downs << b->Down();
        return downs;
    }
    // Repaints first so the grab shows the current state, then crops the form's image to the
    // button's bounds, making (0, 0) the button's corner.
    QImage Shot(TSpeedButton* b) {
        b->Repaint();
        return form->Handle()->grab().toImage().copy(ToQRect(b->BoundsRect()));
    }
};

TEST_F(SpeedButtonFixture, APlainButtonClicksOnReleaseAndNeverStaysDown) {
    QWidget* w = buttons[0]->ControlWidget();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    // The press puts the button down, but the click waits for the release.
    EXPECT_EQ(buttons[0]->State(), bsDown);
    EXPECT_TRUE(clicks.isEmpty()) << "no click before the release";
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, QStringList{"Button0"});
    EXPECT_EQ(buttons[0]->State(), bsUp);
    EXPECT_FALSE(buttons[0]->Down());
    buttons[0]->SetDown(true);
    EXPECT_FALSE(buttons[0]->Down()) << "only a button of a group stays down";
}

TEST_F(SpeedButtonFixture, DraggingOffRaisesTheButtonAndReleasingOutsideDoesNotClick) {
    QWidget* w = buttons[0]->ControlWidget();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    // (60, 5) is past the 25-pixel width, so the held button shows up while it keeps tracking the
    // mouse.
    QTest::mouseMove(w, QPoint(60, 5));
    EXPECT_EQ(buttons[0]->State(), bsUp);
    QTest::mouseMove(w, QPoint(6, 6));
    EXPECT_EQ(buttons[0]->State(), bsDown) << "back over the button it goes down again";
    QTest::mouseMove(w, QPoint(6, 60));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(6, 60));
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_EQ(buttons[0]->State(), bsUp);
}

TEST_F(SpeedButtonFixture, ButtonsOfAGroupStayExclusive) {
    for (auto* b : buttons)
        b->SetGroupIndex(1);
    Click(0);
    EXPECT_EQ(Downs(), (QList<bool>{true, false, false}));
    // The button down in a group reports bsExclusive; clicking another button of the group raises
    // it back to bsUp.
    EXPECT_EQ(buttons[0]->State(), bsExclusive);
    Click(2);
    EXPECT_EQ(Downs(), (QList<bool>{false, false, true}));
    EXPECT_EQ(buttons[0]->State(), bsUp);
    // Clicking the down button again still fires OnClick but keeps it down, because AllowAllUp is
    // false.
    Click(2);
    EXPECT_EQ(Downs(), (QList<bool>{false, false, true})) << "the last one down stays down";
    EXPECT_EQ(clicks, (QStringList{"Button0", "Button2", "Button2"}));
    buttons[1]->SetDown(true);
    EXPECT_EQ(Downs(), (QList<bool>{false, true, false})) << "setting Down in code keeps the group exclusive";
}

TEST_F(SpeedButtonFixture, AllowAllUpLetsTheLastButtonOfTheGroupComeUpForTheWholeGroup) {
    for (auto* b : buttons)
        b->SetGroupIndex(2);
    buttons[1]->SetAllowAllUp(true);
    // AllowAllUp set on one button is shared by every button with the same GroupIndex.
    EXPECT_TRUE(buttons[0]->AllowAllUp()) << "the group shares AllowAllUp";
    Click(0);
    // With AllowAllUp, the second click raises the only down button, leaving none down.
    Click(0);
    EXPECT_EQ(Downs(), (QList<bool>{false, false, false}));
}

TEST_F(SpeedButtonFixture, GroupsAreSeparateAndADisabledButtonIgnoresTheMouse) {
    buttons[0]->SetGroupIndex(1);
    buttons[1]->SetGroupIndex(2);
    Click(0);
    Click(1);
    // Buttons with different group indexes never release each other.
    EXPECT_EQ(Downs(), (QList<bool>{true, true, false}));
    buttons[2]->SetEnabled(false);
    EXPECT_EQ(buttons[2]->State(), bsDisabled);
    Click(2);
    EXPECT_EQ(clicks, (QStringList{"Button0", "Button1"}));
}

// A strip of four frames, red, blue, lime and yellow, on a white background that is transparent.
void LoadStrip(TSpeedButton* b) {
    TBitmap strip(40, 10);
    const TColor colors[] = {clRed, clBlue, clLime, clYellow};
    for (int i = 0; i < 4; ++i) {
        strip.Canvas()->Brush()->SetColor(clWhite);
        // Each 10 x 10 frame is white with a 6 x 6 coloured square from 2 to 8, so only the square
        // differs from the background.
        strip.Canvas()->FillRect(Rect(i * 10, 0, i * 10 + 10, 10));
        strip.Canvas()->Brush()->SetColor(colors[i]);
        strip.Canvas()->FillRect(Rect(i * 10 + 2, 2, i * 10 + 8, 8));
    }
    b->SetGlyph(&strip);
    // With four frames, GlyphFrameIndex gives up 0, disabled 1, down 2 and exclusive 3.
    b->SetNumGlyphs(4);
}

TEST_F(SpeedButtonFixture, EachStateShowsItsFrameOfTheGlyphStripWithoutTheTransparentColour) {
    TSpeedButton* b = buttons[0];
    b->SetGroupIndex(1);
    LoadStrip(b);
    // The glyph is centred: the 10 x 10 frame of a 25 x 25 button starts at (8, 8) (one more pressed).
    EXPECT_EQ(Shot(b).pixelColor(12, 12), QColor(Qt::red));
    EXPECT_NE(Shot(b).pixelColor(8, 8), QColor(Qt::white)) << "the frame's background is transparent";
    QTest::mousePress(b->ControlWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    // While pressed the glyph shifts by one pixel, so the lime square of the down frame covers
    // (13, 13).
    EXPECT_EQ(Shot(b).pixelColor(13, 13), QColor(Qt::green));
    QTest::mouseRelease(b->ControlWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    // Released in a group, the button stays down as exclusive and shows the yellow fourth frame.
    EXPECT_EQ(Shot(b).pixelColor(13, 13), QColor(Qt::yellow));
    b->SetEnabled(false);
    // A disabled button shows the blue second frame at the unshifted position.
    EXPECT_EQ(Shot(b).pixelColor(12, 12), QColor(Qt::blue));
}

TEST_F(SpeedButtonFixture, AFlatButtonShowsItsEdgeOnlyUnderTheMouse) {
    TSpeedButton* b = buttons[0];
    b->SetFlat(true);
    // Away from the mouse, the flat button's corner shows the form's colour, with no edge drawn.
    const QRgb face = Shot(b).pixel(0, 0);
    EXPECT_EQ(face, ColorToQColor(form->Color()).rgb());
    // The enter event goes straight to the widget, so no real cursor is needed.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(b->ControlWidget(), &enter);
    EXPECT_TRUE(b->MouseInControl());
    EXPECT_EQ(Shot(b).pixel(0, 0), ColorToQColor(clBtnHighlight).rgb());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b->ControlWidget(), &leave);
    EXPECT_EQ(Shot(b).pixel(0, 0), face);
}

struct FrameCase {
    TButtonState state;
    int numGlyphs;
    int index;
};

class GlyphFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GlyphFrameTest, AStateShowsItsFrameOrTheUpFrame) {
    EXPECT_EQ(GlyphFrameIndex(GetParam().state, GetParam().numGlyphs), GetParam().index);
}

// A state uses its own frame only when the strip holds enough frames: index 1 for disabled, 2 for
// down and 3 for exclusive. Otherwise it falls back to the up frame 0, as bsDown of 2 does. Test
// names join the enum key and the count, such as bsDownOf3.
INSTANTIATE_TEST_SUITE_P(Frames, GlyphFrameTest,
                         ::testing::Values(FrameCase{bsUp, 1, 0}, FrameCase{bsDisabled, 1, 0},
                                           FrameCase{bsDisabled, 2, 1}, FrameCase{bsDown, 2, 0},
                                           FrameCase{bsDown, 3, 2}, FrameCase{bsExclusive, 3, 0},
                                           FrameCase{bsExclusive, 4, 3}),
                         [](const auto& info) {
                             return std::string(
                                        QMetaEnum::fromType<TButtonState>().valueToKey(info.param.state)) +
                                    "Of" + std::to_string(info.param.numGlyphs);
                         });

struct LayoutCase {
    const char* name;
    TButtonLayout layout;
    int margin, spacing;
    TPoint glyph;
    TRect text;
};

class ButtonLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// A 100 x 40 client, a 16 x 16 glyph and a 30 x 12 caption.
TEST_P(ButtonLayoutTest, GlyphAndCaptionGoWhereLayoutMarginAndSpacingSay) {
    const LayoutCase c = GetParam();
    // Each item is centred on its own across the layout's direction: (40 - 16) / 2 = 12 for the
    // glyph and (40 - 12) / 2 = 14 for the text in the left and right cases.
    const auto r =
        CalcButtonLayout(Rect(0, 0, 100, 40), {0, 0}, {16, 16}, {30, 12}, c.layout, c.margin, c.spacing);
    EXPECT_EQ(r.GlyphPos, c.glyph);
    EXPECT_EQ(r.TextBounds, c.text);
}

// Margin -1 centres the group and spacing -1 shares out the free space. LeftCentred is 16 + 4 + 30
// = 50 wide, so it starts at 25 and the text at 45. LeftEvenlySpread splits 54 spare pixels in
// three, giving 18. BottomWithMargin puts the glyph at 40 - 2 - 16 = 22 and halves the 10 pixels
// left, so the text ends 5 above it.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ButtonLayoutTest,
    ::testing::Values(
        LayoutCase{"LeftCentred", blGlyphLeft, -1, 4, {25, 12}, Rect(45, 14, 75, 26)},
        LayoutCase{"LeftWithMargin", blGlyphLeft, 3, 4, {3, 12}, Rect(23, 14, 53, 26)},
        LayoutCase{"LeftEvenlySpread", blGlyphLeft, -1, -1, {18, 12}, Rect(52, 14, 82, 26)},
        LayoutCase{"RightWithMargin", blGlyphRight, 5, 2, {79, 12}, Rect(47, 14, 77, 26)},
        LayoutCase{"TopCentred", blGlyphTop, -1, 2, {42, 5}, Rect(35, 23, 65, 35)},
        LayoutCase{"BottomWithMarginAndFreeSpacing", blGlyphBottom, 2, -1, {42, 22}, Rect(35, 5, 65, 17)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
