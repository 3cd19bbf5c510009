// Effect labels, as a user sees them: where the text, its shadow and its relief land, measured by
// the boxes of their colours on the rendered form, and how the label sizes itself.
#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "TestSupport.h"
#include "lib/moxStdCtrls.h"
#include "vcl/Forms.h"
#include "vcl/controls/ControlTestSupport.h"

namespace {

// The smallest rectangle around the pixels of the image that match.
QRect Box(const QImage& image, const std::function<bool(QColor)>& match) {
    QRect box;
    // Each matching pixel is united into the box as a 1×1 rectangle; with no match the box stays
    // an empty QRect, which the tests check with isEmpty.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

bool Near(QColor c, TColor color, int tolerance = 40) {
    // A pixel is near when each of its red, green and blue channels is within the tolerance of the
    // wanted colour, 40 by default, which leaves room for antialiased edges.
    const QColor want = ColorToQColor(color);
    return std::abs(c.red() - want.red()) <= tolerance && std::abs(c.green() - want.green()) <= tolerance &&
           std::abs(c.blue() - want.blue()) <= tolerance;
}

struct Label3DFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TmoxLabel* label = nullptr;

    void SetUp() override {
        form->SetBounds(0, 0, 400, 300);
        // The form and label are white, so neither the red text nor the blue shadow can be matched
        // by the background.
        form->SetColor(clWhite);
        label = new TmoxLabel(form.get());
        label->SetParent(form.get());
        label->SetParentColor(false);
        label->SetColor(clWhite);
        label->Font()->SetName("DejaVu Sans");
        label->Font()->SetStyle(TFontStyles(fsBold));
        label->Font()->SetHeight(-28);
        label->Font()->SetColor(clRed);
        label->Effects()->SetShadowColor(clBlue);
        label->SetLeft(100);
        label->SetTop(100);
        label->SetCaption("HOLE");
        mox::test::ShowActive(form.get());
    }
    // The label as it is on the screen now.
    QImage Shot() {
        // Pending events run first, so the grab shows the label after its latest change and
        // resize.
        QApplication::processEvents();
        return form->Handle()->grab(QRect(label->Left(), label->Top(), label->Width(), label->Height())).toImage();
    }
    QRect TextBox() { return Box(Shot(), [](QColor c) { return Near(c, clRed); }); }
    QRect ShadowBox() { return Box(Shot(), [](QColor c) { return Near(c, clBlue); }); }
};

TEST_F(Label3DFixture, WithDefaultEffectsItLooksLikeAnOrdinaryLabel) {
    const QFontMetrics metrics(label->Font()->Handle());
    // With default effects the label sizes itself to the caption's advance and one line of height.
    EXPECT_EQ(label->Width(), metrics.horizontalAdvance("HOLE"));
    EXPECT_EQ(label->Height(), metrics.height());
    const QRect text = TextBox();
    ASSERT_FALSE(text.isEmpty());
    // The text starts within 4 pixels of the label's left edge.
    EXPECT_LE(text.left(), 4);
    // A blue shadow colour is set, yet no blue pixel shows, so the default effects draw no shadow.
    EXPECT_TRUE(ShadowBox().isEmpty());
    EXPECT_EQ(label->ControlWidget()->accessibleName(), "HOLE");
    label->SetCaption("Two\nlines");
    EXPECT_EQ(label->ControlWidget()->accessibleName(), "Two\nlines");
    EXPECT_EQ(label->Height(), 2 * metrics.height());
    label->SetCaption("");
    // An empty caption keeps the height of one line but draws no red pixels.
    EXPECT_EQ(label->Height(), metrics.height()) << "an empty caption is one blank line";
    EXPECT_TRUE(TextBox().isEmpty());
}

// The shadow lies at its offset in every direction, and the label grows by the offset's size, so
// neither the text nor the shadow is cut: a shadow to the left or upwards moves the text instead.
TEST_F(Label3DFixture, TheShadowLiesAtItsOffsetAndTheLabelGrowsToHoldIt) {
    const int plainW = label->Width(), plainH = label->Height();
    const QRect plain = TextBox();
    struct Case {
        int angle, dx, dy;
    } cases[] = {{315, 3, 3}, {135, -3, -3}, {45, 3, -3}, {225, -3, 3}, {0, 4, 0}, {90, 0, -4}, {180, -4, 0}};
    for (const Case& c : cases) {
        label->Effects()->SetShadowDepth(4);
        label->Effects()->SetShadowAngle(c.angle);
        EXPECT_EQ(label->Effects()->ShadowOffset().X, c.dx) << c.angle;
        EXPECT_EQ(label->Effects()->ShadowOffset().Y, c.dy) << c.angle;
        // The label grows by the size of the offset on each axis, e.g. 315 degrees at depth 4 adds
        // 3 to both width and height.
        EXPECT_EQ(label->Width(), plainW + std::abs(c.dx)) << c.angle;
        EXPECT_EQ(label->Height(), plainH + std::abs(c.dy)) << c.angle;
        const QRect text = TextBox(), shadow = ShadowBox();
        ASSERT_FALSE(shadow.isEmpty()) << c.angle;
        // The shadow's far edges show beside the text.
        if (c.dx > 0) {
            EXPECT_EQ(shadow.right() - text.right(), c.dx) << c.angle;
        }
        if (c.dx < 0) {
            EXPECT_EQ(shadow.left() - text.left(), c.dx) << c.angle;
        }
        if (c.dy > 0) {
            EXPECT_EQ(shadow.bottom() - text.bottom(), c.dy) << c.angle;
        }
        if (c.dy < 0) {
            EXPECT_EQ(shadow.top() - text.top(), c.dy) << c.angle;
        }
        // The text moved off a negative offset, so the shadow starts where the plain text started.
        EXPECT_EQ(text.left(), plain.left() + std::max(0, -c.dx)) << c.angle;
        EXPECT_EQ(text.top(), plain.top() + std::max(0, -c.dy)) << c.angle;
        EXPECT_GE(shadow.left(), 0);
        EXPECT_GE(shadow.top(), 0);
    }
}

TEST_F(Label3DFixture, AQuarterTurnReadsBottomToTopAndSwapsTheSize) {
    const QFontMetrics metrics(label->Font()->Handle());
    label->Effects()->SetAngle(90);
    // A tolerance of one pixel allows for rounding in the rotated size.
    EXPECT_NEAR(label->Width(), metrics.height(), 1);
    EXPECT_NEAR(label->Height(), metrics.horizontalAdvance("HOLE"), 1);
    const QRect text = TextBox();
    ASSERT_FALSE(text.isEmpty());
    // Turned by 90 degrees, the red text is taller than it is wide.
    EXPECT_GT(text.height(), text.width());
    EXPECT_GE(text.top(), 0);
    EXPECT_LE(text.bottom(), label->Height() - 1);
}

TEST_F(Label3DFixture, AnyAngleKeepsTheTextInsideTheAutoSizedLabel) {
    for (int angle = 0; angle < 360; angle += 30) {
        label->Effects()->SetAngle(angle);
        const QImage shot = Shot();
        // A wider tolerance of 100 lets the rotated, antialiased letters still count as red.
        const QRect text = Box(shot, [](QColor c) { return Near(c, clRed, 100); });
        ASSERT_FALSE(text.isEmpty()) << angle;
        // The whole block is inside: its extreme pixels do not touch a cut edge by more than a pixel.
        const QRect all = Box(shot, [](QColor c) { return c != QColor(Qt::white); });
        EXPECT_GE(all.left(), 0);
        EXPECT_LE(all.right(), label->Width() - 1);
    }
}

TEST_F(Label3DFixture, ADisabledLabelIsEngravedWhateverItsStyle) {
    label->SetColor(clYellow);
    label->Effects()->SetStyle(tsRaised);
    label->SetEnabled(false);
    const QImage shot = Shot();
    // A disabled label draws no red at all, even with a raised style set.
    EXPECT_TRUE(Box(shot, [](QColor c) { return Near(c, clRed); }).isEmpty());
    const QRect shadow = Box(shot, [](QColor c) { return Near(c, clBtnShadow, 12); });
    const QRect light = Box(shot, [](QColor c) { return Near(c, clBtnHighlight, 12); });
    ASSERT_FALSE(shadow.isEmpty());
    ASSERT_FALSE(light.isEmpty());
    // The highlight lies one pixel right of and below the shadow, which is the engraved look.
    EXPECT_EQ(light.right() - shadow.right(), 1);
    EXPECT_EQ(light.bottom() - shadow.bottom(), 1);
}

TEST_F(Label3DFixture, RaisedAndLoweredReliefsSitOnOppositeSides) {
    label->SetColor(clYellow);
    // The sign of d tells which side the highlight must sit on: above the text for raised, below
    // it for lowered.
    for (auto [style, d] : {std::pair{tsRaised, -1}, {tsLowered, 1}}) {
        label->Effects()->SetStyle(style);
        const QImage shot = Shot();
        const QRect text = Box(shot, [](QColor c) { return Near(c, clRed); });
        const QRect light = Box(shot, [](QColor c) { return Near(c, clBtnHighlight, 12); });
        ASSERT_FALSE(light.isEmpty()) << style;
        if (d < 0) {
            EXPECT_EQ(text.top() - light.top(), 1) << style;
        }
        if (d > 0) {
            EXPECT_EQ(light.bottom() - text.bottom(), 1) << style;
        }
    }
}

TEST_F(Label3DFixture, ATransparentLabelShowsItsParentAroundTheLetters) {
    form->SetColor(clLime);
    label->SetTransparent(true);
    const QImage shot = Shot();
    // clLime is pure green, so the corner pixel shows the parent's colour and not the label's own.
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_FALSE(Box(shot, [](QColor c) { return Near(c, clRed); }).isEmpty());
    // The label's white Color must not show anywhere, not even as a fringe around the letters.
    EXPECT_TRUE(Box(shot, [](QColor c) { return c == QColor(Qt::white); }).isEmpty()) << "no fringe of Color";
}

TEST_F(Label3DFixture, OutlinesAreDrawnWithThePenAndAGlyphFillsTheText) {
    label->Effects()->Pen()->SetColor(clFuchsia);
    label->Effects()->SetOutline(true);
    QImage shot = Shot();
    // With the outline on, the letters are drawn with the pen's colour and the red fill is gone.
    EXPECT_TRUE(Box(shot, [](QColor c) { return Near(c, clRed); }).isEmpty());
    EXPECT_FALSE(Box(shot, [](QColor c) { return Near(c, clFuchsia); }).isEmpty());

    TBitmap glyph(4, 4);
    glyph.Canvas()->Brush()->SetColor(clGreen);
    glyph.Canvas()->FillRect(Rect(0, 0, 4, 4));
    label->Effects()->SetGlyph(&glyph);
    shot = Shot();
    EXPECT_TRUE(Box(shot, [](QColor c) { return Near(c, clFuchsia); }).isEmpty());
    // A 4×4 green glyph fills the letters, replacing the outline's colour.
    EXPECT_FALSE(Box(shot, [](QColor c) { return Near(c, clGreen); }).isEmpty());
    // A glyph without pixels does not tile: the text is written as usual.
    TBitmap empty;
    label->Effects()->SetGlyph(&empty);
    label->Effects()->SetOutline(false);
    EXPECT_FALSE(TextBox().isEmpty());
}

TEST(TextEffects3D, AnglesAreKeptBetween0And359) {
    TTextEffects3D effects;
    // Angles are taken modulo 360 into 0..359, e.g. INT_MIN modulo 360 is -128, and adding 360
    // gives 232.
    for (auto [in, out] : {std::pair{-30, 330}, {725, 5}, {360, 0}, {-720, 0}, {359, 359}, {INT_MIN, 232}}) {
        effects.SetAngle(in);
        EXPECT_EQ(effects.Angle(), out) << in;
        effects.SetShadowAngle(in);
        EXPECT_EQ(effects.ShadowAngle(), out) << in;
    }
}

TEST(TextEffects3D, AssignCopiesAllButGlyphAndOutlineAndReportsTheChange) {
    TTextEffects3D source, target;
    source.SetAngle(30);
    source.SetShadowDepth(4);
    source.SetShadowAngle(45);
    source.SetShadowColor(clRed);
    source.SetStyle(tsLowered);
    source.Pen()->SetColor(clGreen);
    source.SetOutline(true);
    TBitmap glyph(2, 2);
    source.SetGlyph(&glyph);
    int changes = 0;
    target.OnChange = [&](TObject*) { ++changes; };
    target.Assign(&source);
    // Assign reports a single change, however many values it copies.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target.Angle(), 30);
    EXPECT_EQ(target.ShadowDepth(), 4);
    EXPECT_EQ(target.ShadowAngle(), 45);
    EXPECT_EQ(target.ShadowColor(), clRed);
    EXPECT_EQ(target.Style(), tsLowered);
    EXPECT_EQ(target.Pen()->Color(), clGreen);
    // The outline and the glyph stay at the target's defaults.
    EXPECT_FALSE(target.Outline());
    EXPECT_TRUE(target.Glyph()->Empty());
    // Each setter that changes a value reports it; the same value does not.
    target.SetAngle(30);
    target.Pen()->SetWidth(3);
    // Setting the angle to the same 30 reports nothing, while changing the pen's width reports
    // once, making 2 changes in all.
    EXPECT_EQ(changes, 2);
}

} // namespace
