// The styled push buttons, check boxes and radio buttons as a user meets them: the style bits each
// property asks for, where the caption's ink lands in a grab of the real widget, word wrap, glyphs,
// the push-like look, and the radio button's own checked state, clicks and accelerator.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "TestSupport.h"
#include "lib/buttons/ButtonStyler_p.h"
#include "lib/moxButtons.h"
#include "vcl/Forms.h"
#include "vcl/controls/ControlTestSupport.h"

namespace {

using mox::buttons::ButtonStyler;
using mox::test::ShowActive;

// ---- the style bits ----------------------------------------------------------------------------------

struct StyleCase {
    // expected holds only the bits BuildButtonStyle adds; the test ORs in WS_CHILD itself to show
    // that existing bits are kept.
    TAlignment alignment;
    TTextLayout layout;
    TButtonMode mode;
    bool wordWrap;
    bool glyph;
    unsigned expected;
};

class BuildButtonStyleCases : public ::testing::TestWithParam<StyleCase> {};

TEST_P(BuildButtonStyleCases, AddsTheBitsOfEachProperty) {
    const StyleCase& c = GetParam();
    TBitmap glyph;
    // A 4 by 4 size makes the bitmap non-empty; an unsized one counts as no glyph.
    if (c.glyph) glyph.SetSize(4, 4);
    unsigned style = WS_CHILD;
    // The style is passed by reference and the new bits are ORed into it, so WS_CHILD must
    // survive.
    BuildButtonStyle(style, c.alignment, c.layout, c.mode, c.wordWrap, &glyph);
    EXPECT_EQ(style, WS_CHILD | c.expected);
}

// Each property on its own, then all together; the bits keep what was there.
INSTANTIATE_TEST_SUITE_P(
    Bits, BuildButtonStyleCases,
    ::testing::Values(StyleCase{taLeftJustify, tlCenter, bmDefault, false, false, 0x100 | 0xC00},
                      StyleCase{taRightJustify, tlCenter, bmDefault, false, false, 0x200 | 0xC00},
                      StyleCase{taCenter, tlCenter, bmDefault, false, false, 0x300 | 0xC00},
                      StyleCase{taCenter, tlTop, bmDefault, false, false, 0x300 | 0x400},
                      StyleCase{taCenter, tlBottom, bmDefault, false, false, 0x300 | 0x800},
                      StyleCase{taCenter, tlCenter, bmPushButton, false, false, 0x300 | 0xC00 | 0x1000},
                      StyleCase{taCenter, tlCenter, bmDefault, true, false, 0x300 | 0xC00 | 0x2000},
                      StyleCase{taCenter, tlCenter, bmDefault, false, true, 0x300 | 0xC00 | 0x80},
                      StyleCase{taRightJustify, tlTop, bmPushButton, true, true, 0x200 | 0x400 | 0x1000 | 0x2000 | 0x80}));

// Both an empty bitmap and a null pointer leave the bitmap bit clear.
TEST(BuildButtonStyle, AnEmptyOrMissingGlyphAddsNoBitmapBit) {
    TBitmap empty;
    unsigned style = 0;
    BuildButtonStyle(style, taLeftJustify, tlTop, bmDefault, false, &empty);
    EXPECT_EQ(style & BS_BITMAP, 0u);
    style = 0;
    BuildButtonStyle(style, taLeftJustify, tlTop, bmDefault, false, nullptr);
    EXPECT_EQ(style & BS_BITMAP, 0u);
}

// ---- what the widgets show ---------------------------------------------------------------------------

// The box around the dark pixels (the caption's ink) of a widget's grab.
QRect InkBox(QWidget* Widget, QRect Within = {}) {
    // A pixel darker than gray level 80 is counted as ink. The box is the union of all such pixels
    // inside Within, or inside the whole grab when Within is null. With no ink it stays a null
    // rectangle.
    const QImage image = Widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (Within.isNull()) Within = image.rect();
    QRect box;
    for (int y = Within.top(); y <= Within.bottom(); ++y)
        for (int x = Within.left(); x <= Within.right(); ++x)
            if (qGray(image.pixel(x, y)) < 80) box |= QRect(x, y, 1, 1);
    return box;
}

int CountPixels(QWidget* Widget, QRgb Colour) {
    // Counts exact RGB matches, ignoring alpha. This lets the test check that a solid glyph is
    // drawn pixel for pixel.
    const QImage image = Widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (Colour & 0xFFFFFF)) ++n;
    return n;
}

struct ButtonForm : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    void SetUp() override { form->SetBounds(0, 0, 500, 400); }
    // Parent, bounds and caption are set in that order, before the form is shown by the test.
    template <class T> T* Add(int Left, int Top, int Width, int Height, const QString& Caption) {
        auto* control = new T(form.get());
        control->SetParent(form.get());
        control->SetBounds(Left, Top, Width, Height);
        control->SetCaption(Caption);
        return control;
    }
    static QWidget* WidgetOf(TControl* Control) { return Control->ControlWidget(); }
};

struct InkCase {
    TAlignment alignment;
    TTextLayout layout;
    int column; // 0 left, 1 centre, 2 right third
    int row;    // 0 top, 1 centre, 2 bottom third
};

class ButtonCaptionInk : public ButtonForm, public ::testing::WithParamInterface<InkCase> {};

// The 6-pixel margin in Within keeps the frame out of the ink box. The centre is then mapped to a
// third of the 240 by 90 button: an x of 200 gives 200 × 3 / 240 = 2, the right third.
TEST_P(ButtonCaptionInk, LandsWhereAlignmentAndLayoutPutIt) {
    const InkCase& c = GetParam();
    auto* button = Add<TmoxButton>(10, 10, 240, 90, "Ink");
    button->SetTextAlignment(c.alignment);
    button->SetLayout(c.layout);
    ShowActive(form.get());
    const QRect ink = InkBox(WidgetOf(button), QRect(6, 6, 228, 78));
    ASSERT_FALSE(ink.isNull());
    EXPECT_EQ(ink.center().x() * 3 / 240, c.column) << ink.x() << "," << ink.y() << " " << ink.width();
    EXPECT_EQ(ink.center().y() * 3 / 90, c.row) << ink.x() << "," << ink.y() << " " << ink.height();
}

INSTANTIATE_TEST_SUITE_P(Positions, ButtonCaptionInk,
                         ::testing::Values(InkCase{taLeftJustify, tlTop, 0, 0}, InkCase{taCenter, tlTop, 1, 0},
                                           InkCase{taRightJustify, tlTop, 2, 0},
                                           InkCase{taLeftJustify, tlCenter, 0, 1}, InkCase{taCenter, tlCenter, 1, 1},
                                           InkCase{taRightJustify, tlBottom, 2, 2},
                                           InkCase{taLeftJustify, tlBottom, 0, 2}));

TEST_F(ButtonForm, WordWrapShowsALongCaptionOnSeveralLinesAndSwitchingItOffKeepsTheFocus) {
    auto* button = Add<TmoxButton>(10, 10, 90, 80, "alpha beta gamma delta");
    ShowActive(form.get());
    button->SetFocus();
    QApplication::processEvents();
    QWidget* widget = WidgetOf(button);
    // One line of text is measured by the font's height, so the wrapped ink must be taller than
    // one and a half lines and the unwrapped ink no taller than one.
    const int lineHeight = widget->fontMetrics().height();
    const QRect oneLine = InkBox(widget, QRect(4, 4, 82, 72));
    button->SetWordWrap(true);
    QApplication::processEvents();
    // Turning word wrap on must restyle the same widget rather than replace it, which is why focus
    // can survive.
    EXPECT_EQ(WidgetOf(button), widget) << "restyled, not made again";
    const QRect wrapped = InkBox(widget, QRect(4, 4, 82, 72));
    EXPECT_GT(wrapped.height(), lineHeight + lineHeight / 2);
    EXPECT_LE(oneLine.height(), lineHeight);
    button->SetWordWrap(false);
    QApplication::processEvents();
    EXPECT_LE(InkBox(widget, QRect(4, 4, 82, 72)).height(), lineHeight);
    EXPECT_TRUE(widget->hasFocus());
    // Switching wrap off must also clear the multiline bit in the stored style, not just the look.
    EXPECT_EQ(ButtonStyler::Of(widget)->Style() & BS_MULTILINE, 0u);
}

TEST_F(ButtonForm, AGlyphReplacesTheCaptionAndClearingItBringsTheCaptionBack) {
    auto* button = Add<TmoxButton>(10, 10, 120, 40, "Caption");
    ShowActive(form.get());
    QWidget* widget = WidgetOf(button);
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    TBitmap glyph;
    glyph.SetImage(red);
    button->SetGlyph(&glyph);
    QApplication::processEvents();
    // The 16 by 16 red glyph must appear whole, as exactly 256 red pixels, with no dark caption
    // beside it.
    EXPECT_EQ(CountPixels(widget, qRgb(255, 0, 0)), 256);
    EXPECT_TRUE(InkBox(widget, QRect(4, 4, 112, 32)).isNull()) << "no caption beside the glyph";
    EXPECT_TRUE(ButtonStyler::Of(widget)->Style() & BS_BITMAP);
    // Clearing both the assignment and the image must remove every red pixel and bring the
    // caption's ink back.
    button->Glyph()->Assign(nullptr);
    button->Glyph()->SetImage(QImage());
    QApplication::processEvents();
    EXPECT_EQ(CountPixels(widget, qRgb(255, 0, 0)), 0);
    EXPECT_FALSE(InkBox(widget, QRect(4, 4, 112, 32)).isNull());
}

// In push-button mode the check box carries the push-like bit. A click checks it and raises
// OnClick once, and the checked grab differs from the unchecked one. A second click unchecks it.
TEST_F(ButtonForm, APushLikeCheckBoxTogglesAndKeepsItsCheckedStateAsASunkenButton) {
    auto* box = Add<TmoxCheckBox>(10, 10, 100, 30, "Toggle");
    box->SetButtonMode(bmPushButton);
    box->SetTextAlignment(taCenter);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    ShowActive(form.get());
    QWidget* widget = WidgetOf(box);
    EXPECT_TRUE(ButtonStyler::Of(widget)->Style() & BS_PUSHLIKE);
    const QImage up = widget->grab().toImage();
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 1);
    const QImage down = widget->grab().toImage();
    EXPECT_NE(up, down) << "a checked push-like box looks pressed";
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_FALSE(box->Checked());
    // The caption is centred, as TextAlignment asks.
    const QRect ink = InkBox(widget, QRect(4, 4, 92, 22));
    // The caption's ink centre must lie within 6 pixels of the middle of the 100-pixel-wide box.
    EXPECT_NEAR(ink.center().x(), 50, 6);
}

// Alignment, not TextAlignment, decides the side of the caption. Left alignment sets BS_LEFTTEXT,
// and right alignment clears it again.
TEST_F(ButtonForm, TheCheckBoxCaptionGoesLeftOfTheBoxWithLeftAlignment) {
    auto* box = Add<TmoxCheckBox>(10, 10, 200, 20, "Left");
    box->SetAlignment(taLeftJustify);
    ShowActive(form.get());
    EXPECT_TRUE(ButtonStyler::Of(WidgetOf(box))->Style() & BS_LEFTTEXT);
    box->SetAlignment(taRightJustify);
    EXPECT_FALSE(ButtonStyler::Of(WidgetOf(box))->Style() & BS_LEFTTEXT);
}

// ---- radio buttons ------------------------------------------------------------------------------------

struct RadioForm : ButtonForm {
    // Two library radio buttons with accelerators on A and B, and one framework radio button
    // already checked, share the form. clicks logs which library button raised OnClick.
    TmoxRadioButton* a = nullptr;
    TmoxRadioButton* b = nullptr;
    TRadioButton* plain = nullptr;
    QStringList clicks;
    void SetUp() override {
        ButtonForm::SetUp();
        a = Add<TmoxRadioButton>(10, 10, 113, 17, "&Alpha");
        b = Add<TmoxRadioButton>(10, 40, 113, 17, "&Beta");
        plain = Add<TRadioButton>(10, 70, 113, 17, "Plain");
        plain->SetChecked(true);
        a->OnClick = [this](TObject*) { clicks << "a"; };
        b->OnClick = [this](TObject*) { clicks << "b"; };
    }
    static void Click(TControl* Control) {
        // (8, 8) falls within the small 113 by 17 control, near its indicator.
        QTest::mouseClick(Control->ControlWidget(), Qt::LeftButton, {}, QPoint(8, 8));
    }
};

// A new radio button is 113 by 17, with caption setting and double clicks in its control style. It
// is not a tab stop, and it reports right alignment.
TEST_F(RadioForm, HasItsSizeDefaultsAndControlStyle) {
    EXPECT_EQ(TmoxRadioButton(nullptr).Width(), 113);
    EXPECT_EQ(TmoxRadioButton(nullptr).Height(), 17);
    EXPECT_EQ(TmoxRadioButton(nullptr).ControlStyle(), TControlStyle(csSetCaption | csDoubleClicks));
    EXPECT_FALSE(a->TabStop());
    EXPECT_EQ(a->GetControlsAlignment(), taRightJustify);
}

// Checking a library radio button unchecks the other library ones, including one created after the
// form was shown, but leaves the framework's checked. Only the checked one keeps the tab stop, and
// the underlying widgets' check states follow.
TEST_F(RadioForm, CheckingOneUnchecksTheLibrarysOthersButNotTheFrameworksAndMovesTheTabStop) {
    ShowActive(form.get());
    // One made at run time, after the form was shown.
    auto* late = Add<TmoxRadioButton>(10, 100, 113, 17, "Late");
    late->SetChecked(true);
    Click(a);
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(late->Checked());
    EXPECT_TRUE(plain->Checked());
    Click(b);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->TabStop());
    EXPECT_FALSE(a->TabStop());
    EXPECT_FALSE(late->TabStop());
    EXPECT_EQ(clicks, (QStringList{"a", "b"}));
    EXPECT_TRUE(static_cast<QAbstractButton*>(b->ControlWidget())->isChecked());
    EXPECT_FALSE(static_cast<QAbstractButton*>(a->ControlWidget())->isChecked());
}

// A second click on the checked button, and setting Checked again, must keep it checked, in the
// widget too, and raise no OnClick.
TEST_F(RadioForm, AClickOnACheckedRadioButtonNeitherUnchecksItNorRaisesOnClick) {
    ShowActive(form.get());
    Click(a);
    clicks.clear();
    Click(a);
    a->SetChecked(true);
    EXPECT_TRUE(a->Checked());
    EXPECT_TRUE(static_cast<QAbstractButton*>(a->ControlWidget())->isChecked());
    EXPECT_TRUE(clicks.isEmpty());
}

// Space on the focused radio button checks it and raises OnClick once.
TEST_F(RadioForm, SpaceChecksTheFocusedRadioButton) {
    ShowActive(form.get());
    b->SetFocus();
    QApplication::processEvents();
    QTest::keyClick(b->ControlWidget(), Qt::Key_Space);
    EXPECT_TRUE(b->Checked());
    EXPECT_EQ(clicks, QStringList{"b"});
}

// Alt+B moves focus to the button whose caption marks B, but neither checks it nor raises OnClick.
TEST_F(RadioForm, TheAcceleratorFocusesWithoutChecking) {
    ShowActive(form.get());
    a->SetFocus();
    QApplication::processEvents();
    QTest::keyClick(a->ControlWidget(), Qt::Key_B, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(b->Focused());
    EXPECT_FALSE(b->Checked());
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(RadioForm, ADoubleClickRaisesOnDblClick) {
    int doubles = 0;
    a->OnDblClick = [&](TObject*) { ++doubles; };
    ShowActive(form.get());
    QTest::mouseDClick(a->ControlWidget(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(doubles, 1);
}

// Left caption and push-like mode only add bits, and the type stays BS_RADIOBUTTON. Under
// right-to-left mode, GetControlsAlignment still reports right alignment.
TEST_F(RadioForm, CaptionOnTheLeftAndPushLikeAreStyleBits) {
    ShowActive(form.get());
    a->SetAlignment(taLeftJustify);
    a->SetButtonMode(bmPushButton);
    const unsigned style = ButtonStyler::Of(a->ControlWidget())->Style();
    EXPECT_EQ(style & BS_TYPEMASK, BS_RADIOBUTTON);
    EXPECT_TRUE(style & BS_LEFTTEXT);
    EXPECT_TRUE(style & BS_PUSHLIKE);
    a->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(a->GetControlsAlignment(), taRightJustify);
}

} // namespace
