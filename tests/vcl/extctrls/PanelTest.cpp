// The panel as a user meets it: its client area inside the bevels, its caption, its clicks, and
// the panel read from a form resource.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/ExtCtrls.h"
#include "vcl/classes/FormResources.h"

namespace {

// Each test gets a 200x100 panel at (10, 10) on a shown form. Shot grabs the panel's own widget,
// so pixel coordinates are relative to the panel.
struct PanelFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPanel* panel = nullptr;
    void SetUp() override {
        form->SetBounds(0, 0, 300, 200);
        panel = new TPanel(form.get());
        panel->SetBounds(10, 10, 200, 100);
        panel->SetParent(form.get());
        mox::test::ShowActive(form.get());
    }
    QImage Shot() {
        panel->Repaint();
        return panel->ControlWidget()->grab().toImage();
    }
};

// inset is the expected distance of the alClient child from each edge of the panel.
struct FrameCase {
    const char* name;
    TBevelCut outer;
    TBevelCut inner;
    int bevelWidth;
    int borderWidth;
    TBorderStyle borderStyle;
    int inset;
};

class PanelFrameTest : public PanelFixture, public ::testing::WithParamInterface<FrameCase> {};

// The child is owned by the form but parented to the panel. The frame is changed after the child
// is aligned, so each setter must realign the panel's children.
TEST_P(PanelFrameTest, AnAlignedChildFillsTheAreaInsideTheBevelsAndTheBorder) {
    const FrameCase c = GetParam();
    auto* child = new TPanel(form.get());
    child->SetParent(panel);
    child->SetAlign(alClient);
    panel->SetBevelOuter(c.outer);
    panel->SetBevelInner(c.inner);
    panel->SetBevelWidth(c.bevelWidth);
    panel->SetBorderWidth(c.borderWidth);
    panel->SetBorderStyle(c.borderStyle);
    EXPECT_EQ(child->BoundsRect(), Rect(c.inset, c.inset, 200 - c.inset, 100 - c.inset));
}

// Both bevels of width 2 plus a border of 3 give 2 + 2 + 3 = 7. A space bevel of width 4 gives 4.
// A border width of 5 with bsSingle gives 7, so the single border style adds 2. In the last case
// the bevel counts as 1 and the border as 0, giving 1.
INSTANTIATE_TEST_SUITE_P(
    Frames, PanelFrameTest,
    ::testing::Values(FrameCase{"NoBevels", bvNone, bvNone, 1, 0, bsNone, 0},
                      FrameCase{"RaisedOuter", bvRaised, bvNone, 1, 0, bsNone, 1},
                      FrameCase{"BothBevelsWideWithBorder", bvRaised, bvLowered, 2, 3, bsNone, 7},
                      FrameCase{"SpaceBevel", bvSpace, bvNone, 4, 0, bsNone, 4},
                      FrameCase{"SingleBorderStyle", bvNone, bvNone, 1, 5, bsSingle, 7},
                      // A bevel is never narrower than one pixel, a border never negative.
                      FrameCase{"WidthsKeptInRange", bvLowered, bvNone, 0, -3, bsNone, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelFixture, TheBevelsShowLightAndShadowAndTheFaceTakesColor) {
    panel->SetColor(clYellow);
    const QImage shot = Shot();
    // With no bevel setting, column 0 and the last column, 199, show the default outer bevel.
    EXPECT_EQ(shot.pixel(0, 50), ColorToQColor(clBtnHighlight).rgb())
        << "a raised bevel is light on the left";
    EXPECT_EQ(shot.pixel(199, 50), ColorToQColor(clBtnShadow).rgb()) << "and dark on the right";
    // (5, 5) lies inside the bevels and shows the face colour.
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::yellow));
    panel->SetBevelOuter(bvLowered);
    EXPECT_EQ(Shot().pixel(0, 50), ColorToQColor(clBtnShadow).rgb());
}

// The columns in which the caption's (red, smoothed) pixels lie.
std::pair<int, int> CaptionColumns(const QImage& shot, QColor) {
    // Scans columns from left to right and marks a column when any of its pixels is reddish. The
    // loose thresholds also catch smoothed edge pixels. Returns {-1, -1} when no column matches.
    int first = -1, last = -1;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (const QColor c = shot.pixelColor(x, y); c.red() > 160 && c.green() < 110 && c.blue() < 110) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST_F(PanelFixture, TheCaptionIsDrawnWhereAlignmentPutsIt) {
    panel->Font()->SetColor(clRed);
    panel->SetCaption("Caption");
    auto [cFirst, cLast] = CaptionColumns(Shot(), Qt::red);
    ASSERT_GE(cFirst, 0) << "the caption is drawn";
    // The midpoint of the first and last red columns must lie within 4 pixels of column 100, the
    // centre of the 200-wide panel.
    EXPECT_NEAR((cFirst + cLast) / 2, 100, 4) << "centred by default";
    panel->SetAlignment(taLeftJustify);
    auto [lFirst, lLast] = CaptionColumns(Shot(), Qt::red);
    EXPECT_LT(lFirst, 6);
    panel->SetAlignment(taRightJustify);
    auto [rFirst, rLast] = CaptionColumns(Shot(), Qt::red);
    EXPECT_GT(rLast, 190);
    EXPECT_NEAR(lLast - lFirst, rLast - rFirst, 1) << "the same text, only moved";
}

TEST_F(PanelFixture, AClickOnThePanelRaisesOnClick) {
    int clicks = 0;
    panel->OnClick = [&](TObject* Sender) {
        EXPECT_EQ(Sender, panel);
        ++clicks;
    };
    // The click point is in the panel widget's own coordinates.
    QTest::mouseClick(panel->ControlWidget(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(clicks, 1);
}

TEST(PanelResource, APanelWithChildrenIsReadFromAFormResourceAndWrittenBackWithoutDefaults) {
    TForm form(nullptr);
    // The panel is 120x60. The default raised outer bevel (1), the lowered inner bevel (1) and
    // BorderWidth 2 leave an inset of 4, so the alClient bevel gets (4, 4, 116, 56).
    ReadComponentFromText(&form, R"(object Form1: TForm
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 120
    Height = 60
    BevelInner = bvLowered
    BorderWidth = 2
    Caption = 'Hello'
    object Bevel1: TBevel
      Align = alClient
      Shape = bsFrame
    end
  end
end)");
    auto* panel = qobject_cast<TPanel*>(form.FindComponent("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Caption(), "Hello");
    EXPECT_EQ(panel->BevelInner(), bvLowered);
    // The resource does not set Color, so the panel keeps clBtnFace.
    EXPECT_EQ(panel->Color(), clBtnFace);
    auto* bevel = qobject_cast<TBevel*>(form.FindComponent("Bevel1"));
    ASSERT_NE(bevel, nullptr);
    EXPECT_EQ(bevel->Parent(), panel);
    EXPECT_EQ(bevel->BoundsRect(), Rect(4, 4, 116, 56));
    // Writing back emits only properties that differ from their defaults: BevelInner is written,
    // while BevelOuter and Color are not.
    const String text = ComponentToObjectText(&form);
    EXPECT_TRUE(text.contains("BevelInner = bvLowered"));
    EXPECT_FALSE(text.contains("BevelOuter")) << text.toStdString();
    EXPECT_FALSE(text.contains(" Color =")) << "the default colour is not written";
}

} // namespace
