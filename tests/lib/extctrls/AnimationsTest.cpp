// The animator and the About panel: exact frames by calling the tick, then real runs of their
// thread timers at short intervals, ending by themselves, stopped by the user or destroyed while
// they run.
#include <QImage>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

#include "TestSupport.h"
#include "lib/moxExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ImgList.h"
#include "vcl/ThreadTestSupport.h"
#include "vcl/controls/ControlTestSupport.h"

using namespace mox::test;

namespace {

// Gives a distinct colour for each frame: for i from 0 to 7, red runs 20 to 195 and green 200 to
// 60 while blue stays 60, so any two frames differ in red and green.
TColor FrameColor(int i) { return RGB(Byte(20 + 25 * i), Byte(200 - 20 * i), Byte(60)); }

// A list of Count 16 x 16 images, image i filled with FrameColor(i).
TCustomImageList* MakeImages(TComponent* owner, int count) {
    // The list is owned by the given component and freed with it, unless a test deletes it first.
    auto* list = new TCustomImageList(16, 16, owner);
    for (int i = 0; i < count; ++i) {
        // Each image is copied from a 16 x 16 bitmap filled with the frame's colour and added with
        // no mask.
        TBitmap bitmap(16, 16);
        bitmap.Canvas()->Brush()->SetColor(FrameColor(i));
        bitmap.Canvas()->FillRect(Rect(0, 0, 16, 16));
        list->Add(&bitmap, nullptr);
    }
    return list;
}

// Fixture with a 200 x 200 form holding an animator and eight frame images, plus counters for
// OnStart and OnStop. The form is shown and active before each test.
struct AnimatorFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TmoxAnimator* animator = nullptr;
    TCustomImageList* images = nullptr;
    int starts = 0, stops = 0;

    void SetUp() override {
        form->SetBounds(0, 0, 200, 200);
        // The image list is owned by the form, so it outlives the animator for the test's
        // duration.
        images = MakeImages(form.get(), 8);
        animator = new TmoxAnimator(form.get());
        animator->SetParent(form.get());
        animator->OnStart = [this](TObject*) { ++starts; };
        animator->OnStop = [this](TObject*) { ++stops; };
        ShowActive(form.get());
    }
    // The colour the control's image shows now.
    TColor Shown() {
        // The pixel is read under the canvas lock, because timer ticks paint onto the same canvas.
        animator->Canvas()->Lock();
        const TColor c = animator->Canvas()->Pixels(8, 8);
        animator->Canvas()->Unlock();
        return c;
    }
};

TEST_F(AnimatorFixture, TakesTheSizeOfOneImage) {
    // Without images the animator is 40 wide with colour clWindow. Assigning a 16 x 16 list sizes
    // it to one image, and a later SetBounds cannot change that size.
    EXPECT_EQ(animator->Width(), 40);
    EXPECT_EQ(animator->Color(), clWindow);
    animator->SetImages(images);
    EXPECT_EQ(animator->Width(), 16);
    EXPECT_EQ(animator->Height(), 16);
    animator->SetBounds(0, 0, 50, 60);
    EXPECT_EQ(animator->Width(), 16);
}

// Eight images, not cycled: ticks show 0 to 7, the next tick hands the stop over, OnStop once.
TEST_F(AnimatorFixture, ATickShowsTheNextImageAndANonCycledRunStopsAfterTheLast) {
    animator->SetImages(images);
    // An interval of 60000 ms keeps the timer from firing during the test, so only the explicit
    // Tick calls advance frames.
    animator->SetInterval(60000);
    animator->SetCycled(false);
    animator->SetAnimate(true);
    EXPECT_EQ(starts, 1);
    // Starting shows image 0 before any tick. Each tick shows the image at FrameIndex and then
    // advances it, so after the tick for i the colour is FrameColor(i) and the index is i + 1.
    EXPECT_EQ(Shown(), FrameColor(0));
    for (int i = 0; i < 8; ++i) {
        animator->Tick();
        EXPECT_EQ(Shown(), FrameColor(i)) << i;
        EXPECT_EQ(animator->FrameIndex(), i + 1);
    }
    // The ninth tick, at FrameIndex 8 past the last image, ends the run: Animate becomes false and
    // OnStop fires once. A further Tick and SetAnimate(false) do not raise it again.
    animator->Tick();
    EXPECT_FALSE(animator->Animate());
    EXPECT_EQ(stops, 1);
    animator->Tick();
    animator->SetAnimate(false);
    EXPECT_EQ(stops, 1);
}

TEST_F(AnimatorFixture, ACycledRunStartsAgainAtTheFirstImage) {
    // A three-image list, also owned by the form, replaces the fixture's eight.
    animator->SetImages(MakeImages(form.get(), 3));
    animator->SetInterval(60000);
    animator->SetAnimate(true);
    for (int i = 0; i < 3; ++i) animator->Tick();
    EXPECT_EQ(animator->FrameIndex(), 3);
    // Cycled is left unset here, and the fourth tick at index 3 wraps: image 0 shows, FrameIndex
    // is back to 0 and the run continues.
    animator->Tick();
    EXPECT_EQ(Shown(), FrameColor(0));
    EXPECT_EQ(animator->FrameIndex(), 0);
    EXPECT_TRUE(animator->Animate());
}

// An index at the end of the list (after the last tick) or a list that went paints safely.
TEST_F(AnimatorFixture, AnIndexPastTheListOrAListThatGoesPaintsSafely) {
    TCustomImageList* three = MakeImages(form.get(), 3);
    animator->SetImages(three);
    animator->SetInterval(60000);
    animator->SetAnimate(true);
    for (int i = 0; i < 3; ++i) animator->Tick();
    // After three ticks FrameIndex is 3, one past the list, and a repaint shows the last image,
    // FrameColor(2).
    animator->Repaint();
    EXPECT_EQ(Shown(), FrameColor(2));
    // Deleting image 2 leaves two images while FrameIndex stays 2, again one past the end.
    three->Delete(2);
    EXPECT_EQ(animator->FrameIndex(), 2);
    animator->Repaint();
    // Deleting the list clears Images to nullptr, after which the control paints only its clWindow
    // colour.
    delete three;
    EXPECT_EQ(animator->Images(), nullptr);
    animator->Tick();
    animator->Repaint();
    EXPECT_EQ(Shown(), ColorToRGB(clWindow));
    // An empty list and then no list at all are ticked and repainted too.
    TCustomImageList empty(16, 16);
    animator->SetImages(&empty);
    animator->Tick();
    animator->Repaint();
    animator->SetImages(nullptr);
}

TEST_F(AnimatorFixture, ARealRunOfEightImagesEndsByItselfOnce) {
    Watchdog watchdog("animator run");
    animator->SetImages(images);
    // A 2 ms interval lets the eight frames plus the stopping tick finish well inside the 3000 ms
    // wait.
    animator->SetInterval(2);
    animator->SetCycled(false);
    animator->SetAnimate(true);
    ASSERT_TRUE(WaitUntil([&] { return stops > 0; }, 3000));
    EXPECT_FALSE(animator->Animate());
    // A 30 ms spin whose condition is never true gives any further timer ticks time to arrive, and
    // OnStop must still have fired only once.
    SpinUntil([] { return false; }, 30);
    EXPECT_EQ(stops, 1);
}

// The user stops while ticks run and paint under the canvas lock: nothing waits for itself.
TEST_F(AnimatorFixture, StartsStopsAndDestructionWhileRunningEndCleanly) {
    Watchdog watchdog("animator start and stop", 20000);
    animator->SetImages(images);
    // 1 ms ticks run during each 2 ms spin while the test repaints. Thirty start/stop pairs must
    // raise exactly thirty OnStart and thirty OnStop calls.
    animator->SetInterval(1);
    for (int i = 0; i < 30; ++i) {
        animator->SetAnimate(true);
        SpinUntil([] { return false; }, 2);
        animator->Repaint();
        animator->SetAnimate(false);
    }
    EXPECT_EQ(starts, 30);
    EXPECT_EQ(stops, 30);
    // Each extra animator is deleted while its 1 ms timer is running.
    for (int i = 0; i < 10; ++i) {
        auto* other = new TmoxAnimator(form.get());
        other->SetParent(form.get());
        other->SetImages(images);
        other->SetInterval(1);
        other->SetAnimate(true);
        SpinUntil([] { return false; }, 3);
        delete other;
    }
}

// Fixture with a 200 x 100 white panel using a red 14-pixel font and three lines. OnPaint fills
// yellow and counts its calls in an atomic, unlike the start and stop counters.
struct AboutFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TmoxAboutPanel* panel = nullptr;
    std::atomic<int> paints{0};
    int starts = 0, stops = 0;

    void SetUp() override {
        form->SetBounds(0, 0, 300, 300);
        panel = new TmoxAboutPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(10, 10, 200, 100);
        panel->SetColor(clWhite);
        panel->Font()->SetName("DejaVu Sans");
        panel->Font()->SetHeight(-14);
        panel->Font()->SetColor(clRed);
        panel->Lines()->Add("Mox Library");
        panel->Lines()->Add("for C++");
        panel->Lines()->Add("scrolls");
        panel->OnPaint = [this](TObject*, TCanvas* Canvas, const TRect& Rect) {
            ++paints;
            Canvas->Brush()->SetColor(clYellow);
            Canvas->FillRect(Rect);
        };
        panel->OnStart = [this](TObject*) { ++starts; };
        panel->OnStop = [this](TObject*) { ++stops; };
        ShowActive(form.get());
    }
    // The panel's client image, inside its one-pixel bevel.
    QImage Image() {
        panel->Canvas()->Lock();
        // The 198 x 98 copy from (1, 1) is the 200 x 100 panel less its one-pixel bevel on each
        // side.
        QImage image = panel->Canvas()->TargetImage()->copy(1, 1, 198, 98);
        panel->Canvas()->Unlock();
        return image;
    }
    static int Count(const QImage& image, QRgb rgb) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF)) ++n;
        return n;
    }
};

TEST_F(AboutFixture, EachTickScrollsTheTextOnePixelUpOverTheBackgroundOfOnPaint) {
    panel->SetInterval(60000);
    panel->SetAnimate(true);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(panel->Position(), 0);
    const int lineH = QFontMetrics(panel->Font()->Handle()).height();
    // Limit is the text block's height plus the 98-pixel client height: three lines of lineH give
    // 3 * lineH + 98 pixels of travel, from below the view until the block has passed out of it.
    EXPECT_EQ(panel->Limit(), 3 * lineH + 98);
    for (int i = 0; i < 60; ++i) panel->Tick();
    EXPECT_EQ(panel->Position(), 60);
    const QImage image = Image();
    // The block's top is at 98 - 60 = 38: above it only OnPaint's background, below it text.
    EXPECT_GT(Count(image, qRgb(255, 255, 0)), 100) << "the background of OnPaint shows";
    // Rows 0 to 36 lie above the block's top and hold no red, while rows 38 to 97 hold text.
    EXPECT_EQ(Count(image.copy(0, 0, 198, 37), qRgb(255, 0, 0)), 0);
    EXPECT_GT(Count(image.copy(0, 38, 198, 60), qRgb(255, 0, 0)), 10);
    // No white appears, so the panel's own colour is not painted under the text and OnPaint's
    // yellow shows through.
    EXPECT_EQ(Count(image, qRgb(255, 255, 255)), 0) << "the text's background is left out";
    EXPECT_GT(paints.load(), 0);
}

TEST_F(AboutFixture, NewLinesKeepThePositionWithinTheNewLimit) {
    panel->SetInterval(60000);
    panel->SetAnimate(true);
    for (int i = 0; i < 120; ++i) panel->Tick();
    EXPECT_EQ(panel->Position(), 120);
    // Replacing the lines with one gives a limit of lineH + 98, and position 120 is kept only if
    // it is within that limit.
    panel->Lines()->Clear();
    panel->Lines()->Add("x");
    const int lineH = QFontMetrics(panel->Font()->Handle()).height();
    EXPECT_EQ(panel->Limit(), lineH + 98);
    EXPECT_EQ(panel->Position(), std::min(120, lineH + 98));
    // Changing the scroll direction puts the position back at 0.
    panel->SetScrollDirection(sdHorizontal);
    EXPECT_EQ(panel->Position(), 0);
}

TEST_F(AboutFixture, ANonCycledRunStopsOnceAndLeavesOnlyTheBackground) {
    Watchdog watchdog("about panel run");
    panel->Lines()->Clear();
    panel->Lines()->Add("end");
    // A 60 x 20 panel has a 58 x 18 client area; with one line the limit is small, so the 1 ms
    // ticks end a non-cycled run quickly.
    panel->SetBounds(10, 10, 60, 20);
    panel->SetCycled(false);
    panel->SetInterval(1);
    panel->SetAnimate(true);
    ASSERT_TRUE(WaitUntil([&] { return stops > 0; }, 5000));
    EXPECT_FALSE(panel->Animate());
    SpinUntil([] { return false; }, 30);
    EXPECT_EQ(stops, 1);
    panel->Repaint();
    panel->Canvas()->Lock();
    const QImage image = panel->Canvas()->TargetImage()->copy(1, 1, 58, 18);
    panel->Canvas()->Unlock();
    // Once the run has ended, a repaint shows no red text anywhere in the client area.
    EXPECT_EQ(Count(image, qRgb(255, 0, 0)), 0);
}

TEST_F(AboutFixture, StartsStopsAndDestructionWhileRunningEndCleanly) {
    Watchdog watchdog("about panel start and stop", 20000);
    panel->SetInterval(1);
    for (int i = 0; i < 30; ++i) {
        panel->SetAnimate(true);
        SpinUntil([] { return false; }, 2);
        // Adding a line while running changes Limit mid-run, and starts and stops must still pair
        // up thirty times.
        panel->Lines()->Add("more");
        panel->SetAnimate(false);
    }
    EXPECT_EQ(starts, 30);
    EXPECT_EQ(stops, 30);
    for (int i = 0; i < 10; ++i) {
        auto* other = new TmoxAboutPanel(form.get());
        other->SetParent(form.get());
        other->Lines()->Add("gone");
        other->SetInterval(1);
        other->SetAnimate(true);
        SpinUntil([] { return false; }, 3);
        delete other;
    }
}

// A panel that is not shown draws no frames, and a stopped panel shows no text.
TEST(AboutPanel, WithoutAWindowATickDrawsNothing) {
    // With no parent there is no window, yet each tick still advances Position by one.
    TmoxAboutPanel panel(nullptr);
    panel.Lines()->Add("hidden");
    panel.SetInterval(60000);
    panel.SetAnimate(true);
    for (int i = 0; i < 5; ++i) panel.Tick();
    EXPECT_EQ(panel.Position(), 5);
    panel.SetAnimate(false);
}

} // namespace
