// The background's patterns and placements by their pixels, the splitter's hot spot by simulated
// mouse on the real widget, and the simple panel.
#include <QImage>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>
#include <memory>

#include "TestSupport.h"
#include "lib/moxExtCtrls.h"
#include "lib/moxVclUtils.h"
#include "vcl/Forms.h"
#include "vcl/controls/ControlTestSupport.h"

using namespace mox::test;

namespace {

// Fixture for a background with no parent. Render sizes it and paints it onto a fresh bitmap, so
// At reads the painted pixels.
struct BackgroundFixture : ::testing::Test {
    std::unique_ptr<TmoxBackground> background = std::make_unique<TmoxBackground>(nullptr);
    std::unique_ptr<TBitmap> target;

    // Paints the background at W x H onto a bitmap and returns the colour at (x, y) afterwards.
    void Render(int w, int h) {
        background->SetBounds(0, 0, w, h);
        target = std::make_unique<TBitmap>(w, h);
        background->PaintTo(target->Canvas());
    }
    TColor At(int x, int y) { return target->Canvas()->Pixels(x, y); }
    // Builds a black-to-white gradient table; passed to GradientColor, it predicts the colour of a
    // given band.
    TGradientColors BlackToWhite() {
        TGradientColors colors;
        PrepareGradient(colors, clBlack, clWhite);
        return colors;
    }
    void Gradient(TGradientDirection direction, int smooth) {
        background->SetGradientColorStart(clBlack);
        background->SetGradientColorStop(clWhite);
        background->SetGradientDirection(direction);
        background->SetGradientSmooth(smooth);
    }
};

TEST_F(BackgroundFixture, StartsWithTheDocumentedLook) {
    // The defaults are 100 x 100, blue to black, band size 8, and the top row at x 50 shows the
    // start colour blue.
    EXPECT_EQ(background->Width(), 100);
    EXPECT_EQ(background->Height(), 100);
    EXPECT_EQ(background->GradientColorStart(), clBlue);
    EXPECT_EQ(background->GradientColorStop(), clBlack);
    EXPECT_EQ(background->GradientSmooth(), 8);
    Render(100, 100);
    EXPECT_EQ(At(50, 0), clBlue);
    background->SetGradientSmooth(0);
    // Band sizes of 0 and -9 are both stored as 1.
    EXPECT_EQ(background->GradientSmooth(), 1) << "a band size below 1 is taken as 1";
    background->SetGradientSmooth(-9);
    EXPECT_EQ(background->GradientSmooth(), 1);
}

// The centred horizontal pattern halves its band size (at least 1); the vertical one does not.
TEST_F(BackgroundFixture, CentredPatternsPutTheStartColourAlongTheMiddle) {
    // band is the expected band size: the horizontal centred pattern halves smooth (9 becomes 4,
    // and 1 stays 1 as the floor), while the vertical one keeps 9.
    struct Case {
        TGradientDirection direction;
        int smooth, band;
    } cases[] = {{gdHorizontalCenter, 1, 1}, {gdHorizontalCenter, 9, 4}, {gdVerticalCenter, 9, 9}};
    for (const Case& c : cases) {
        Gradient(c.direction, c.smooth);
        // 200 pixels along the pattern give two halves of 100, each of BandCount(100, band) bands.
        Render(200, 200);
        const bool vertical = c.direction == gdVerticalCenter;
        auto at = [&](int along) { return vertical ? At(along, 50) : At(50, along); };
        const int bands = mox::vclutils::BandCount(100, c.band);
        // Going outward from the middle, pixel 100 + band - 1 is still in the first, black band,
        // and pixel 100 + band starts band 1.
        EXPECT_EQ(at(100 + c.band - 1), clBlack) << c.smooth;
        EXPECT_EQ(at(100 + c.band), GradientColor(BlackToWhite(), 1, bands)) << c.smooth;
        // The upper edge, pixel 0, shows the stop colour white, while the lower edge, pixel 199,
        // shows colour index bands - 1.
        EXPECT_EQ(at(0), clWhite) << "the stop colour at the edges";
        EXPECT_EQ(at(199), GradientColor(BlackToWhite(), bands - 1, bands));
        // The half painted last may reach over the middle with its last band.
        if (100 % c.band == 0) {
            EXPECT_EQ(at(100), clBlack) << c.smooth;
        } else {
            TGradientColors reversed;
            PrepareGradient(reversed, clWhite, clBlack);
            EXPECT_EQ(at(100), GradientColor(reversed, bands - 1, bands)) << c.smooth;
        }
    }
}

TEST_F(BackgroundFixture, EveryPatternPaintsAtEveryBandSize) {
    // Every direction from gdHorizontal to gdSquareBox, at band sizes from 1 up to INT_MAX, must
    // paint over the top-left pixel.
    for (int d = gdHorizontal; d <= gdSquareBox; ++d)
        for (int smooth : {1, 2, 8, INT_MAX}) {
            Gradient(TGradientDirection(d), smooth);
            Render(64, 48);
            EXPECT_NE(At(0, 0), clBtnFace) << d << " " << smooth;
        }
    Gradient(gdSquareBox, 8);
    Render(64, 48);
    // The square box pattern at band size 8 puts the stop colour white in the corner.
    EXPECT_EQ(At(0, 0), clWhite);
    // A zero-sized background is also painted onto a 4 x 4 bitmap.
    background->SetBounds(0, 0, 0, 0);
    TBitmap none(4, 4);
    background->PaintTo(none.Canvas());
}

TEST_F(BackgroundFixture, PicturesArePlacedByTheirStyle) {
    // With the gradient off, the white colour shows wherever the picture does not.
    background->SetGradientVisible(false);
    background->SetColor(clWhite);
    TBitmap picture(200, 100);
    picture.Canvas()->Brush()->SetColor(clRed);
    picture.Canvas()->FillRect(Rect(0, 0, 200, 100));
    background->Image()->SetBitmap(&picture);

    // isFill scales 200 x 100 into 100 x 100 keeping its proportions, giving 100 x 50 at the
    // top-left with white below.
    background->SetImageStyle(isFill);
    Render(100, 100);
    EXPECT_EQ(At(99, 49), clRed) << "200 x 100 fills 100 x 50 at the top-left";
    EXPECT_EQ(At(50, 50), clWhite);

    // Centred, a larger picture is cut on both sides.
    background->SetImageStyle(isCenter);
    // Centred in 100 x 150, the 200 x 100 picture loses 50 on each side and starts (150 - 100) / 2
    // = 25 rows down, so rows 25 to 124 are red.
    Render(100, 150);
    EXPECT_EQ(At(0, 24), clWhite);
    EXPECT_EQ(At(0, 25), clRed);
    EXPECT_EQ(At(99, 124), clRed);
    EXPECT_EQ(At(99, 125), clWhite);

    background->SetImageStyle(isStretch);
    Render(100, 100);
    EXPECT_EQ(At(99, 99), clRed);

    TBitmap tile(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) tile.Canvas()->SetPixels(x, y, RGB(Byte(50 * x), Byte(100 * y), 9));
    background->Image()->SetBitmap(&tile);
    background->SetImageStyle(isTiled);
    Render(31, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 31; ++x) {
            ASSERT_EQ(At(x, y), RGB(Byte(50 * (x % 3)), Byte(100 * (y % 2)), 9)) << x << "," << y;
        }

    // With the picture hidden, only the white colour is painted.
    background->SetImageVisible(false);
    Render(31, 17);
    EXPECT_EQ(At(1, 0), clWhite);
}

TEST_F(BackgroundFixture, OnPaintDrawsOnTop) {
    // OnPaint runs after the background and draws a 5 x 5 lime square at the painted rectangle's
    // corner, which covers (2, 2) and leaves (20, 20) alone.
    background->OnPaint = [](TObject*, TCanvas* Canvas, const TRect& Rect) {
        Canvas->Brush()->SetColor(clLime);
        Canvas->FillRect(::Rect(Rect.Left, Rect.Top, Rect.Left + 5, Rect.Top + 5));
    };
    Render(50, 50);
    EXPECT_EQ(At(2, 2), clLime);
    EXPECT_NE(At(20, 20), clLime);
}

// On a form: what changes repaint and what does not.
TEST(Background, RepaintsOnlyWhenTheChangeShows) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 200);
    auto* background = new TmoxBackground(&form);
    background->SetParent(&form);
    int paints = 0;
    background->OnPaint = [&](TObject*, TCanvas*, const TRect&) { ++paints; };
    ShowActive(&form);
    // Events are processed before the change to flush pending paints, and twice after it so a
    // queued repaint can arrive before the count is compared.
    auto repaintsAfter = [&](const std::function<void()>& change) {
        QApplication::processEvents();
        const int before = paints;
        change();
        QApplication::processEvents();
        QApplication::processEvents();
        return paints > before;
    };
    // Without a picture, changing its style or visibility shows nothing and so does not repaint.
    EXPECT_FALSE(repaintsAfter([&] { background->SetImageStyle(isTiled); })) << "no picture";
    EXPECT_FALSE(repaintsAfter([&] { background->SetImageVisible(false); }));
    EXPECT_TRUE(repaintsAfter([&] { background->SetGradientDirection(gdSquareBox); }));
    EXPECT_TRUE(repaintsAfter([&] { background->SetGradientVisible(false); }));
    // With the gradient hidden, a change of its direction does not repaint either.
    EXPECT_FALSE(repaintsAfter([&] { background->SetGradientDirection(gdVertical); }));
    EXPECT_TRUE(repaintsAfter([&] { background->SetBounds(0, 0, 120, 80); }));
}

// Fixture with a 400 x 200 client area: a 150-pixel panel on the splitter's side, a 9-pixel
// splitter and a client-aligned rest. It counts OnHotSpotClick calls.
struct HotSpotFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPanel* side = nullptr;
    TmoxSplitter* splitter = nullptr;
    TPanel* rest = nullptr;
    int clicks = 0;

    // A neighbour of 150 pixels on the splitter's side, the rest filling the form (400 x 200).
    void Build(TAlign align) {
        form->SetBounds(0, 0, 400, 200);
        form->SetClientWidth(400);
        form->SetClientHeight(200);
        side = new TPanel(form.get());
        side->SetAlign(align);
        // The starting positions put the splitter on the inner side of the panel (for alRight,
        // splitter 240 and panel 250), so alignment places it between the panel and the rest.
        side->SetBounds(align == alRight ? 250 : 0, align == alBottom ? 50 : 0, 150, 150);
        side->SetParent(form.get());
        splitter = new TmoxSplitter(form.get());
        splitter->SetAlign(align);
        splitter->SetBounds(align == alRight ? 240 : 160, align == alBottom ? 40 : 160, 9, 9);
        splitter->SetParent(form.get());
        rest = new TPanel(form.get());
        rest->SetAlign(alClient);
        rest->SetParent(form.get());
        splitter->OnHotSpotClick = [this](TObject*) { ++clicks; };
        ShowActive(form.get());
    }
    // The centre is in the splitter widget's own coordinates, as QTest expects.
    QPoint HotSpotCentre() { return ToQRect(splitter->GetHotSpotRect()).center(); }
    void ClickHotSpot() {
        QWidget* w = splitter->ControlWidget();
        // The mouse is moved onto the hot spot before the click so the splitter registers it
        // there, as MouseInHotSpot shows in a later test.
        QTest::mouseMove(w, HotSpotCentre());
        QTest::mouseClick(w, Qt::LeftButton, {}, HotSpotCentre());
        QApplication::processEvents();
    }
    bool ArrowsPointRight() {
        // The arrow's tip column holds clHighlight only on the side it points to.
        QApplication::processEvents();
        const QImage shot = splitter->ControlWidget()->grab().toImage();
        const TRect r = splitter->GetHotSpotRect();
        const QColor highlight = ColorToQColor(clHighlight);
        // The upper arrow's base row: its base is on the left when it points right.
        const int y = r.Top + 2 + 6 - 2;
        return shot.pixelColor(r.Left + 2, y) == highlight && shot.pixelColor(r.Left + 4, y) != highlight;
    }
};

TEST_F(HotSpotFixture, AClickCollapsesTheNeighbourAndTheNextRestoresIt) {
    Build(alLeft);
    EXPECT_EQ(splitter->Width(), 9);
    // The 9-wide splitter has an 8 x 120 hot spot, centred on the 200-pixel height at (200 - 120)
    // / 2 = 40.
    EXPECT_TRUE(EqualRect(splitter->GetHotSpotRect(), Bounds(0, 40, 8, 120)));
    int asked = -1;
    splitter->OnCanResize = [&](TObject*, int& NewSize, bool& Accept) {
        asked = NewSize;
        Accept = true;
    };
    EXPECT_FALSE(ArrowsPointRight());
    ClickHotSpot();
    // The first click asks OnCanResize with the snap size 30, collapses the panel to 30 and saves
    // 150. The second click restores 150 and resets SavedSize to 0.
    EXPECT_EQ(asked, 30) << "the resize check is asked with the snap size";
    EXPECT_EQ(side->Width(), 30);
    EXPECT_EQ(splitter->SavedSize(), 150);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ArrowsPointRight());
    ClickHotSpot();
    EXPECT_EQ(side->Width(), 150);
    EXPECT_EQ(splitter->SavedSize(), 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(ArrowsPointRight());
}

TEST_F(HotSpotFixture, TheResizeCheckMayChangeOrRefuseAndWithoutAutoSnapTheSizeIsZero) {
    Build(alLeft);
    // This handler changes the size to 20 and leaves Accept untouched, and 20 is used.
    splitter->OnCanResize = [](TObject*, int& NewSize, bool&) { NewSize = 20; };
    ClickHotSpot();
    EXPECT_EQ(side->Width(), 20);
    ClickHotSpot();
    EXPECT_EQ(side->Width(), 150);
    // A refusal leaves the panel at 150 with nothing saved.
    splitter->OnCanResize = [](TObject*, int&, bool& Accept) { Accept = false; };
    ClickHotSpot();
    EXPECT_EQ(side->Width(), 150);
    EXPECT_EQ(splitter->SavedSize(), 0);
    splitter->OnCanResize = nullptr;
    // With no handler and AutoSnap off, a click collapses to 0, and the next click still finds the
    // 0-wide panel and restores 150.
    splitter->SetAutoSnap(false);
    ClickHotSpot();
    EXPECT_EQ(side->Width(), 0);
    ClickHotSpot();
    EXPECT_EQ(side->Width(), 150) << "a collapsed neighbour of size 0 is still found";
}

TEST_F(HotSpotFixture, ARightAlignedSplitterKeepsTheNeighboursRightEdge) {
    Build(alRight);
    // The right-aligned panel shrinks from its left side, so its right edge stays where it was
    // both ways.
    const int right = side->Left() + side->Width();
    ClickHotSpot();
    EXPECT_EQ(side->Width(), 30);
    EXPECT_EQ(side->Left() + side->Width(), right);
    ClickHotSpot();
    EXPECT_EQ(side->Width(), 150);
    EXPECT_EQ(side->Left() + side->Width(), right);
}

// Pressing on the hot spot and moving is a drag: no hot-spot click, and a neighbour dragged larger
// than the snap size is no longer collapsed.
TEST_F(HotSpotFixture, PressingAndMovingIsADragThatEndsTheCollapsedState) {
    Build(alLeft);
    ClickHotSpot();
    ASSERT_EQ(splitter->SavedSize(), 150);
    QWidget* w = splitter->ControlWidget();
    const QPoint from = HotSpotCentre();
    QTest::mouseMove(w, from);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    // A 60-pixel drag starting on the hot spot raises no click and leaves the panel wider than 30,
    // which clears SavedSize. The next click collapses it again and saves the dragged width.
    QTest::mouseMove(w, from + QPoint(60, 0));
    QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(60, 0));
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(side->Width(), 30);
    EXPECT_EQ(splitter->SavedSize(), 0);
    const int dragged = side->Width();
    ClickHotSpot();
    EXPECT_EQ(side->Width(), 30) << "the next click collapses again";
    EXPECT_EQ(splitter->SavedSize(), dragged);
}

TEST_F(HotSpotFixture, OverTheHotSpotTheArrowShowsAndTheCursorComesBack) {
    Build(alLeft);
    QWidget* w = splitter->ControlWidget();
    QTest::mouseMove(w, HotSpotCentre());
    EXPECT_TRUE(splitter->MouseInHotSpot());
    // Over the hot spot the cursor is crArrow; (4, 5) lies above the hot spot, which starts at y
    // 40, so crHSplit returns.
    EXPECT_EQ(splitter->Cursor(), crArrow);
    QTest::mouseMove(w, QPoint(4, 5));
    EXPECT_FALSE(splitter->MouseInHotSpot());
    EXPECT_EQ(splitter->Cursor(), crHSplit);
}

TEST_F(HotSpotFixture, WithoutANeighbourOnlyTheEventIsRaised) {
    Build(alLeft);
    // A disabled panel is not taken as the neighbour, so the click only raises the event and
    // nothing is resized or saved.
    side->SetEnabled(false);
    ClickHotSpot();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(side->Width(), 150);
    EXPECT_EQ(splitter->SavedSize(), 0);
    // Without alignment there is no hot spot and no neighbour.
    splitter->SetAlign(alNone);
    EXPECT_TRUE(IsRectEmpty(splitter->GetHotSpotRect()));
    EXPECT_EQ(splitter->FindNeighbour(), nullptr);
}

TEST(SimplePanel, HasNoOuterBevelAndNoCaptionFromItsName) {
    TForm form(nullptr);
    auto* panel = new TmoxSimplePanel(&form);
    panel->SetName("Panel1");
    // The caption stays empty despite the name Panel1, and the grabbed corner pixel is the panel's
    // white, with no outline drawn.
    EXPECT_EQ(panel->BevelOuter(), bvNone);
    EXPECT_EQ(panel->Caption(), "");
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 50, 30);
    panel->SetColor(clWhite);
    ShowActive(&form);
    const QImage shot = panel->ControlWidget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::white)) << "no outline at run time";
}

} // namespace
