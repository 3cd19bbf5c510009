// The status bar: its panels side by side, the simple panel, the application's hint, and the bar
// read from a form resource.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/ComCtrls.h"
#include "vcl/classes/FormResources.h"
#include "vcl/forms/Application.h"

namespace {

// A status bar on a form whose client area is 300 by 120. Its font is red so that InkBetween can
// find its text in a grab of the bar.
struct StatusBarFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TStatusBar* bar = nullptr;
    void SetUp() override {
        form->SetBounds(0, 0, 300, 120);
        // The client size is set after SetBounds so the client area is exactly 300 by 120, which
        // the bottom-aligned bounds checked below rely on.
        form->SetClientWidth(300);
        form->SetClientHeight(120);
        bar = new TStatusBar(form.get());
        bar->SetParent(form.get());
        bar->Font()->SetColor(clRed);
        mox::test::ShowActive(form.get());
    }
    QImage Shot() {
        // Repaint comes before the grab so that changes made since the last paint show in the
        // image.
        bar->Repaint();
        return bar->ControlWidget()->grab().toImage();
    }
    // Whether the caption's red ink shows between the two columns.
    bool InkBetween(const QImage& shot, int from, int to) {
        // The loose thresholds let the partly blended pixels at the edges of red glyphs count as
        // ink. Greys and white fail, because their green and blue are as high as their red.
        for (int x = from; x < to; ++x)
            for (int y = 0; y < shot.height(); ++y)
                if (const QColor c = shot.pixelColor(x, y);
                    c.red() > 160 && c.green() < 110 && c.blue() < 110)
                    return true;
        return false;
    }
};

TEST_F(StatusBarFixture, TheBarLiesAlongTheBottomOfTheForm) {
    EXPECT_EQ(bar->Align(), alBottom);
    // The bar aligns to the bottom by default, and a height of 19 places it from y 101 to 120
    // across the full client width of 300.
    EXPECT_EQ(bar->BoundsRect(), Rect(0, 101, 300, 120));
}

TEST_F(StatusBarFixture, PanelsStandSideBySideAndTheLastReachesTheRightEdge) {
    TStatusPanel* first = bar->Panels()->Add();
    first->SetWidth(100);
    first->SetText("One");
    TStatusPanel* second = bar->Panels()->Add();
    second->SetText("Two");
    // The first panel spans its width of 100. The second has no width and stretches from 100 to
    // the right edge at 300; both run from y 2 to 19.
    EXPECT_EQ(bar->PanelRect(0), Rect(0, 2, 100, 19));
    EXPECT_EQ(bar->PanelRect(1), Rect(100, 2, 300, 19));
    QImage shot = Shot();
    EXPECT_TRUE(InkBetween(shot, 0, 100));
    // Left-aligned "Two" starts at x 100, so its ink appears within the first 40 pixels of the
    // second panel.
    EXPECT_TRUE(InkBetween(shot, 100, 140));
    second->SetAlignment(taRightJustify);
    shot = Shot();
    // Once right-justified, the text lies only between 200 and 300.
    EXPECT_FALSE(InkBetween(shot, 100, 200)) << "right-aligned text moves to the panel's right";
    EXPECT_TRUE(InkBetween(shot, 200, 300));
}

TEST_F(StatusBarFixture, TheSimplePanelShowsItsTextInPlaceOfThePanels) {
    // One empty panel; while SimplePanel is false, the SimpleText "Ready" does not show.
    bar->Panels()->Add()->SetText("");
    bar->SetSimpleText("Ready");
    EXPECT_FALSE(InkBetween(Shot(), 0, 300)) << "the panels show, and they are empty";
    bar->SetSimplePanel(true);
    // With SimplePanel true, "Ready" is drawn from the bar's left edge, inside the first 60
    // pixels.
    EXPECT_TRUE(InkBetween(Shot(), 0, 60));
}

TEST_F(StatusBarFixture, AutoHintShowsTheLongPartOfTheApplicationsHint) {
    bar->SetAutoHint(true);
    // The text after the bar is the long part of the hint; with no panels it goes to SimpleText.
    Application->SetHint("Open|Opens a file");
    EXPECT_EQ(bar->SimpleText(), "Opens a file");
    bar->Panels()->Add();
    // A hint without a bar is used whole, and with a panel present the first panel receives it.
    Application->SetHint("Save");
    EXPECT_EQ(bar->Panels()->Items(0)->Text(), "Save") << "with panels the first one takes the hint";
    int hints = 0;
    // Once OnHint is assigned, each hint calls the handler instead of updating the display, so the
    // panel keeps "Save".
    bar->OnHint = [&](TObject*) { ++hints; };
    Application->SetHint("Close");
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(bar->Panels()->Items(0)->Text(), "Save")
        << "a handler of its own takes the place of the display";
    // With AutoHint off the bar no longer follows the application's hint, so clearing it does not
    // call OnHint.
    bar->SetAutoHint(false);
    Application->SetHint("");
    EXPECT_EQ(hints, 1);
}

TEST_F(StatusBarFixture, AnOwnerDrawnPanelIsDrawnByOnDrawPanel) {
    TStatusPanel* panel = bar->Panels()->Add();
    panel->SetStyle(psOwnerDraw);
    TRect drawn;
    // The handler checks the sender and the panel, records the rectangle it is given, and fills it
    // blue on the bar's own canvas.
    bar->OnDrawPanel = [&](TStatusBar* Sender, TStatusPanel* Panel, const TRect& R) {
        EXPECT_EQ(Sender, bar);
        EXPECT_EQ(Panel, panel);
        drawn = R;
        Sender->Canvas()->Brush()->SetColor(clBlue);
        Sender->Canvas()->FillRect(R);
    };
    const QImage shot = Shot();
    // The only panel spans the bar at 0,2,300,19, and the rectangle handed to the handler is that
    // area inset by 1 on every side.
    EXPECT_EQ(drawn, Rect(1, 3, 299, 18)) << "inside the panel's bevel";
    // Point (150, 10) lies inside the filled rectangle, so the grab must show blue there.
    EXPECT_EQ(shot.pixelColor(150, 10), QColor(Qt::blue));
}

TEST(StatusBarResource, PanelsAreReadFromAFormResource) {
    TForm form(nullptr);
    // The second panel has neither Text nor Width, so only its alignment is checked.
    ReadComponentFromText(&form, R"(object Form1: TForm
  object StatusBar1: TStatusBar
    Panels = <
      item
        Text = 'Row 1'
        Width = 80
      end
      item
        Alignment = taCenter
      end>
    SimpleText = 'Idle'
  end
end)");
    auto* bar = qobject_cast<TStatusBar*>(form.FindComponent("StatusBar1"));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->Panels()->Count(), 2);
    EXPECT_EQ(bar->Panels()->Items(0)->Text(), "Row 1");
    EXPECT_EQ(bar->Panels()->Items(0)->Width(), 80);
    EXPECT_EQ(bar->Panels()->Items(1)->Alignment(), taCenter);
    EXPECT_EQ(bar->SimpleText(), "Idle");
}

} // namespace
