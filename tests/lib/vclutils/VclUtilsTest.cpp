#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <climits>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "lib/moxVclUtils.h"

namespace {

// A white bitmap to paint on and read back.
struct Surface {
    Surface(int w, int h) : bitmap(w, h) {}
    TCanvas* Canvas() { return bitmap.Canvas(); }
    TColor At(int x, int y) { return bitmap.Canvas()->Pixels(x, y); }
    TBitmap bitmap;
};

TGradientColors BlackToWhite() {
    TGradientColors colors;
    PrepareGradient(colors, clBlack, clWhite);
    return colors;
}

TColor Gray(int level) { return RGB(Byte(level), Byte(level), Byte(level)); }

} // namespace

// The interpolation: step 0 is the start colour, steps round halves to even on the 16.16 values.
TEST(GradientColor, InterpolatesInFixedPointFromTheStartColour) {
    TGradientColors colors;
    PrepareGradient(colors, RGB(10, 20, 30), RGB(110, 220, 30));
    EXPECT_EQ(GradientColor(colors, 0, 10), RGB(10, 20, 30));
    EXPECT_EQ(GradientColor(colors, 5, 10), RGB(60, 120, 30));
    EXPECT_EQ(GradientColor(colors, 10, 10), RGB(110, 220, 30));
    // 255 x 65536 x 9 / 10 = 15040512, which is 229.5 in 16.16: the shift keeps 229.
    EXPECT_EQ(GradientColor(BlackToWhite(), 9, 10), Gray(229));
    // No steps at all is the start colour, not a division by zero.
    EXPECT_EQ(GradientColor(BlackToWhite(), 3, 0), clBlack);
}

TEST(GradientColor, ResolvesSystemColoursFirst) {
    TGradientColors colors;
    PrepareGradient(colors, clBtnFace, clBtnFace);
    EXPECT_EQ(GradientColor(colors, 1, 2), ColorToRGB(clBtnFace));
}

TEST(BandCount, CountsPartialBandsAndClampsTheBandSize) {
    struct Case {
        int length, size, bands;
    } cases[] = {{95, 10, 10}, {100, 10, 10}, {101, 10, 11}, {0, 10, 0}, {-5, 10, 0},
                 {5, 0, 5},    {5, -3, 5},    {5, INT_MAX, 1}, {INT_MAX, 1, INT_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(mox::vclutils::BandCount(c.length, c.size), c.bands) << c.length << " / " << c.size;
}

// Ten bands over 95 rows: the first exactly the start colour, the tenth 9/10 of the way.
TEST(FillGradientHorizontal, PaintsBandsFromTopToBottom) {
    Surface s(20, 95);
    FillGradientHorizontal(s.Canvas(), Rect(0, 0, 20, 95), 10, BlackToWhite());
    for (int y : {0, 5, 9}) {
        EXPECT_EQ(s.At(7, y), clBlack) << y;
    }
    EXPECT_EQ(s.At(7, 10), GradientColor(BlackToWhite(), 1, 10));
    EXPECT_EQ(s.At(0, 90), Gray(229));
    EXPECT_EQ(s.At(19, 94), Gray(229));
}

TEST(FillGradientVertical, PaintsBandsFromLeftToRight) {
    Surface s(95, 20);
    FillGradientVertical(s.Canvas(), Rect(0, 0, 95, 20), 10, BlackToWhite());
    EXPECT_EQ(s.At(9, 19), clBlack);
    EXPECT_EQ(s.At(10, 0), GradientColor(BlackToWhite(), 1, 10));
    EXPECT_EQ(s.At(94, 10), Gray(229));
}

TEST(FillGradientDiagonal, RunsAwayFromTheChosenTopCorner) {
    Surface left(40, 40), right(40, 40);
    FillGradientDiagonal(left.Canvas(), Rect(0, 0, 40, 40), 10, false, BlackToWhite());
    FillGradientDiagonal(right.Canvas(), Rect(0, 0, 40, 40), 10, true, BlackToWhite());
    EXPECT_EQ(left.At(1, 1), clBlack);
    EXPECT_EQ(right.At(38, 1), clBlack);
    // The far corners lie in the last bands: the colour has moved most of the way.
    EXPECT_GT(GetRValue(left.At(38, 38)), 150);
    EXPECT_GT(GetRValue(right.At(1, 38)), 150);
    // Opposite corners of one row differ between the two hands.
    EXPECT_NE(left.At(38, 1), right.At(38, 1));
}

TEST(FillGradientBox, HasTheStopColourOutsideAndMovesInwards) {
    Surface s(60, 40);
    FillGradientBox(s.Canvas(), Rect(0, 0, 60, 40), 10, BlackToWhite());
    EXPECT_EQ(s.At(0, 0), clWhite);
    EXPECT_EQ(s.At(59, 39), clWhite);
    EXPECT_EQ(s.At(30, 0), clWhite);
    // The centre has the innermost ring's colour, step 1 of 4.
    EXPECT_EQ(s.At(30, 20), GradientColor(BlackToWhite(), 1, 4));
}

// Band sizes at the edges of their range, and rectangles near the end of the coordinates, paint or
// do nothing, but never divide by zero or overflow.
TEST(GradientPainters, ExtremeBandSizesAndRectanglesStaySound) {
    for (int size : {0, -7, 1, INT_MAX}) {
        Surface s(30, 30);
        const TRect r = Rect(0, 0, 30, 30);
        FillGradientHorizontal(s.Canvas(), r, size, BlackToWhite());
        EXPECT_EQ(s.At(3, 0), clBlack) << size;
        if (size == INT_MAX) {
            EXPECT_EQ(s.At(3, 29), clBlack);
        }
        if (size <= 1) {
            EXPECT_EQ(s.At(3, 29), GradientColor(BlackToWhite(), 29, 30));
        }
        FillGradientVertical(s.Canvas(), r, size, BlackToWhite());
        FillGradientDiagonal(s.Canvas(), r, size, true, BlackToWhite());
        FillGradientBox(s.Canvas(), r, size, BlackToWhite());
        if (size == INT_MAX) {
            EXPECT_EQ(s.At(15, 15), clWhite);
        }
    }
    Surface s(10, 10);
    FillGradientHorizontal(s.Canvas(), Rect(0, INT_MAX - 20, 10, INT_MAX), INT_MAX - 1, BlackToWhite());
    FillGradientVertical(s.Canvas(), Rect(INT_MAX - 20, 0, INT_MAX, 10), INT_MAX - 1, BlackToWhite());
    FillGradientHorizontal(s.Canvas(), Rect(0, 0, 10, 0), 1, BlackToWhite());
    FillGradientBox(s.Canvas(), Rect(0, 0, 0, 10), 1, BlackToWhite());
    EXPECT_EQ(s.At(5, 5), clWhite);
}

namespace {
// A tile of 3 by 2 pixels with six colours, at (x, y).
void DrawTile(TCanvas* canvas, int x, int y) {
    for (int ty = 0; ty < 2; ++ty)
        for (int tx = 0; tx < 3; ++tx)
            canvas->SetPixels(x + tx, y + ty, RGB(Byte(40 * tx), Byte(100 * ty), 7));
}
} // namespace

TEST(TileFill, RepeatsTheTileOverTheAreaOnly) {
    Surface s(30, 20);
    DrawTile(s.Canvas(), 2, 1);
    TileFill(s.Canvas()->Handle(), 2, 1, SRCCOPY, 2, 3, s.Canvas()->Handle(), 15, 25);
    for (int y = 1; y < 16; ++y)
        for (int x = 2; x < 27; ++x)
            ASSERT_EQ(s.At(x, y), RGB(Byte(40 * ((x - 2) % 3)), Byte(100 * ((y - 1) % 2)), 7)) << x << "," << y;
    EXPECT_EQ(s.At(27, 5), clWhite);
    EXPECT_EQ(s.At(5, 16), clWhite);
    EXPECT_EQ(s.At(1, 5), clWhite);
}

TEST(TileFill, AZeroSizedTileOrAreaPaintsNothing) {
    Surface s(10, 10);
    DrawTile(s.Canvas(), 0, 0);
    const QImage before = s.bitmap.Image();
    for (auto [tw, th, aw, ah] : {std::array{0, 2, 10, 10}, {3, 0, 10, 10}, {3, 2, 0, 10}, {3, 2, 10, -1}})
        TileFill(s.Canvas()->Handle(), 0, 0, SRCCOPY, th, tw, s.Canvas()->Handle(), ah, aw);
    EXPECT_EQ(s.bitmap.Image(), before);
}

TEST(ImageListColor, MapsTheSpecialValues) {
    EXPECT_EQ(ImageListColor(clNone), 0xFFFFFFFFu);
    EXPECT_EQ(ImageListColor(clDefault), 0xFF000000u);
    EXPECT_EQ(ImageListColor(clRed), COLORREF(0x0000FF));
    EXPECT_EQ(ImageListColor(clBtnFace), COLORREF(ColorToRGB(clBtnFace)));
}

namespace {
Qt::CursorShape ShownShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}
} // namespace

// Nested operations restore each other's cursor in order; the outer hourglass survives the inner pop.
TEST(CursorStack, NestedPushesRestoreInOrder) {
    ASSERT_EQ(Screen->Cursor(), crDefault);
    PushCursor(crHourGlass);
    EXPECT_EQ(ShownShape(), Qt::WaitCursor);
    PushCursor(crHandPoint);
    EXPECT_EQ(ShownShape(), Qt::PointingHandCursor);
    PopCursor();
    EXPECT_EQ(ShownShape(), Qt::WaitCursor);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    PopCursor();
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A pop without a push shows the default cursor.
    Screen->SetCursor(crCross);
    PopCursor();
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST(CursorStack, OtherThreadsChangeNothing) {
    std::unique_ptr<QThread> thread(QThread::create([] {
        PushCursor(crHourGlass);
        PopCursor();
        PopCursor();
        PushCursor(crHourGlass);
    }));
    thread->start();
    thread->wait();
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(FitRectToScreen, MovesOntoTheScreenWithoutResizing) {
    const int w = Screen->Width(), h = Screen->Height();
    ASSERT_GT(w, 100);
    struct Case {
        TRect in, out;
    } cases[] = {
        {Bounds(w - 50, 10, 100, 40), Bounds(w - 100, 10, 100, 40)},
        {Bounds(-30, -20, 100, 40), Bounds(0, 0, 100, 40)},
        {Bounds(10, h - 10, 100, 40), Bounds(10, h - 40, 100, 40)},
        // Wider than the screen: the width stays and the left edge ends at 0.
        {Bounds(50, 10, w + 200, 40), Bounds(0, 10, w + 200, 40)},
        {Bounds(10, 10, 100, 40), Bounds(10, 10, 100, 40)},
    };
    for (Case c : cases) {
        FitRectToScreen(c.in);
        EXPECT_TRUE(EqualRect(c.in, c.out)) << c.in.Left << "," << c.in.Top;
    }
}

TEST(CenterWindow, PutsTheWindowInTheMiddleOfTheScreenAtItsSize) {
    QWidget window;
    window.resize(200, 100);
    CenterWindow(&window);
    EXPECT_EQ(window.pos(), QPoint((Screen->Width() - 200) / 2, (Screen->Height() - 100) / 2));
    EXPECT_EQ(window.size(), QSize(200, 100));
    CenterWindow(nullptr);
}
