// The image: where its picture lands, its canvas that draws on the picture, and what it shows.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/ExtCtrls.h"
#include "vcl/classes/Errors.h"

namespace {

// Each test gets a 100x80 image at (10, 10) on a shown form. Load paints a one-colour bitmap and
// assigns it to the picture. Shot repaints and crops the form grab to the image's area, so shot
// coordinates equal image coordinates.
struct ImageFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TImage* image = nullptr;
    void SetUp() override {
        form->SetBounds(0, 0, 300, 200);
        image = new TImage(form.get());
        image->SetBounds(10, 10, 100, 80);
        image->SetParent(form.get());
        mox::test::ShowActive(form.get());
    }
    // A picture of the given size in one colour.
    void Load(int w, int h, TColor color) {
        TBitmap bitmap(w, h);
        bitmap.Canvas()->Brush()->SetColor(color);
        bitmap.Canvas()->FillRect(Rect(0, 0, w, h));
        image->Picture()->SetBitmap(&bitmap);
    }
    QImage Shot() {
        image->Repaint();
        return form->Handle()->grab().toImage().copy(10, 10, 100, 80);
    }
};

// w and h are the picture's size, the three flags go to the matching setters, and expected is the
// DestRect in image coordinates.
struct PlaceCase {
    const char* name;
    int w, h;
    bool stretch, center, proportional;
    TRect expected;
};

class ImagePlaceTest : public ImageFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ImagePlaceTest, ThePictureLandsWhereTheSettingsSay) {
    const PlaceCase c = GetParam();
    Load(c.w, c.h, clBlue);
    image->SetStretch(c.stretch);
    image->SetCenter(c.center);
    image->SetProportional(c.proportional);
    EXPECT_EQ(image->DestRect(), c.expected);
    const QImage shot = Shot();
    const TRect r = c.expected;
    // Right and Bottom are exclusive, so Right - 2 and Bottom - 2 are one pixel in from the last
    // drawn column and row.
    EXPECT_EQ(shot.pixelColor(r.Left + 1, r.Top + 1), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(r.Right - 2, r.Bottom - 2), QColor(Qt::blue));
    // The pixel just right of the picture is checked only while it still lies inside the 100-wide
    // image.
    if (r.Right < 99) {
        EXPECT_NE(shot.pixelColor(r.Right + 1, r.Top + 1), QColor(Qt::blue));
    }
}

// Centred 20x10 in 100x80: left (100-20)/2 = 40, top (80-10)/2 = 35. Stretched in proportion: the
// scale is min(100/20, 80/10) = 5, giving 100x50, centred at top (80-50)/2 = 15. 400x100 in
// proportion: the scale is min(100/400, 80/100) = 0.25, giving 100x25 at the top left because
// Center is off. A small picture in proportion without Stretch is not enlarged.
INSTANTIATE_TEST_SUITE_P(
    Placements, ImagePlaceTest,
    ::testing::Values(PlaceCase{"Natural", 20, 10, false, false, false, Rect(0, 0, 20, 10)},
                      PlaceCase{"Centred", 20, 10, false, true, false, Rect(40, 35, 60, 45)},
                      PlaceCase{"Stretched", 20, 10, true, false, false, Rect(0, 0, 100, 80)},
                      PlaceCase{"StretchedInProportion", 20, 10, true, true, true, Rect(0, 15, 100, 65)},
                      PlaceCase{"LargeShrunkInProportion", 400, 100, false, false, true, Rect(0, 0, 100, 25)},
                      PlaceCase{"SmallKeptInProportion", 20, 10, false, false, true, Rect(0, 0, 20, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

// Asking an empty image for its canvas gives it a bitmap the size of the control, 100x80.
TEST_F(ImageFixture, TheCanvasDrawsOnABitmapOfTheControlsSizeAndTheImageShowsIt) {
    TCanvas* canvas = image->Canvas();
    ASSERT_NE(image->Picture()->Graphic(), nullptr);
    EXPECT_EQ(image->Picture()->Width(), 100);
    EXPECT_EQ(image->Picture()->Height(), 80);
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(Rect(0, 0, 100, 80));
    canvas->Brush()->SetColor(clLime);
    canvas->FillRect(Rect(10, 10, 20, 20));
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixelColor(50, 50), QColor(Qt::red));
    // clLime reads back as Qt::green, full green with no red or blue.
    EXPECT_EQ(shot.pixelColor(15, 15), QColor(Qt::green));
}

// With an icon as the picture, Canvas throws EInvalidOperation instead of returning a canvas.
TEST_F(ImageFixture, TheCanvasOfAPictureThatIsNoBitmapIsRefused) {
    TIcon icon;
    image->Picture()->SetIcon(&icon);
    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(Qt::red);
    image->Picture()->Icon()->SetImage(square);
    try {
        image->Canvas();
        FAIL() << "no error";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Can only modify an image if it contains a bitmap");
    }
}

TEST_F(ImageFixture, AutoSizeTakesThePicturesSize) {
    // AutoSize is switched on before loading, so the control follows the picture that arrives
    // later.
    image->SetAutoSize(true);
    Load(33, 21, clBlue);
    EXPECT_EQ(image->Width(), 33);
    EXPECT_EQ(image->Height(), 21);
}

} // namespace
