// The tray icon through the tests' tray: what it shows, each click the desktop reports, the popup
// menu and its default item, and the animation's frames, stepped by hand and on the timer's thread.
#include <QImage>
#include <QMenu>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "TestSupport.h"
#include "lib/moxFileCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/classes/FormResources.h"
#include "vcl/ThreadTestSupport.h"
#include "vcl/controls/ControlTestSupport.h"
#include "vcl/shellapi/FakeStatusIconHost.h"

using namespace mox::test;
using mox::shellapi::TFakeStatusIconHost;
using mox::shellapi::TStatusIconClick;

namespace {

// Every image is 16 by 16, the size of the image list the frames go into, and has a single colour,
// so one pixel read back from the tray tells which image is shown.
QImage Filled(QColor color) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Each frame index gets its own colour: frame 0 is (20,100,200) and frame 3 is (140,100,110).
// Indexes 0 to 5 keep every component inside 0..255.
QColor FrameColor(int i) { return QColor(40 * i + 20, 100, 200 - 30 * i); }

// Image i of the list is filled with FrameColor(i). The list is created with owner as its owner,
// so owner frees it unless a test deletes it first.
TCustomImageList* MakeFrames(TComponent* owner, int count) {
    auto* list = new TImageList(16, 16, owner);
    for (int i = 0; i < count; ++i) {
        TBitmap bitmap(16, 16);
        bitmap.SetImage(Filled(FrameColor(i)));
        list->Add(&bitmap, nullptr);
    }
    return list;
}

// The letter keeps the expected event lists short. Any button other than left or right is written
// "M".
QString ButtonName(TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; }

// Each test gets a fresh fake host and owner. host is declared before owner, so it is destroyed
// after owner and still exists when owner frees the tray. events records each mouse event in the
// order it is raised.
struct TrayFixture : ::testing::Test {
    TFakeStatusIconHost host;
    std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
    TmoxTrayIcon* tray = nullptr;
    QStringList events;

    void SetUp() override {
        tray = new TmoxTrayIcon(owner.get());
        tray->Icon()->SetImage(Filled(Qt::red));
        // The text holds the button, " double" when ssDouble is in the shift state, and the
        // position, e.g. "down L double 30,40".
        tray->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
            events << QString("down %1%2 %3,%4").arg(ButtonName(b), s & ssDouble ? " double" : "").arg(x).arg(y);
        };
        tray->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int, int) { events << "up " + ButtonName(b); };
        tray->OnClick = [this](TObject*, TMouseButton b, TShiftState, int, int) { events << "click " + ButtonName(b); };
        tray->OnDblClick = [this](TObject*) { events << "dblclick"; };
    }
    bool Shown() { return host.Shown(tray->Handle(), 0); }
    // The log is cleared first so each check sees only this click's events. Every click is
    // reported at (30,40) on icon 0 of the tray's handle.
    void Click(TStatusIconClick click) {
        events.clear();
        host.Click(tray->Handle(), 0, click, {30, 40});
    }
};

TEST_F(TrayFixture, TheIconIsShownWithTheShortHintAsTip) {
    EXPECT_TRUE(TmoxTrayIcon::Available());
    EXPECT_TRUE(tray->IconAdded());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(host.IconOf(tray->Handle(), 0).pixelColor(3, 3), QColor(Qt::red));
    // Only the part before '|' becomes the tip.
    tray->SetHint("Mox demo|The long part of the hint");
    EXPECT_EQ(host.TipOf(tray->Handle(), 0), "Mox demo");
    // A 70-character hint is cut to 63 characters.
    tray->SetHint(QString(70, u'x'));
    EXPECT_EQ(host.TipOf(tray->Handle(), 0), QString(63, u'x'));
    // A character outside the basic plane is never cut in half.
    tray->SetHint(QString(62, u'y') + QString::fromUcs4(U"\U0001F600") + "z");
    // 62 'y's plus the emoji's two UTF-16 units make 64 units. The 63-unit cut would fall inside
    // the pair, so the tip ends after the 'y's, and the trailing "z" is dropped as well.
    EXPECT_EQ(host.TipOf(tray->Handle(), 0), QString(62, u'y'));
    tray->SetActive(false);
    EXPECT_FALSE(tray->IconAdded());
    EXPECT_FALSE(Shown());
    tray->SetActive(true);
    EXPECT_TRUE(Shown());
}

// While the host reports no tray, reactivating does not add the icon. Once the tray is available
// again, any later update adds it.
TEST_F(TrayFixture, WithoutATrayTheIconIsNotAdded) {
    host.SetAvailable(false);
    tray->SetActive(false);
    tray->SetActive(true);
    EXPECT_FALSE(TmoxTrayIcon::Available());
    EXPECT_FALSE(tray->IconAdded());
    host.SetAvailable(true);
    tray->SetHint("again");
    EXPECT_TRUE(tray->IconAdded()) << "a later update adds it";
}

// Each click as the desktop reports it, and what the component raises for it.
TEST_F(TrayFixture, EachReportedClickRaisesItsEvents) {
    // The expected events are listed in the order they are raised.
    struct Case {
        TStatusIconClick click;
        QStringList raised;
    } cases[] = {
        {TStatusIconClick::Left, {"down L 30,40", "click L", "up L"}},
        // The double click's button-up has no button-down before it: no click.
        {TStatusIconClick::Double, {"dblclick", "down L double 30,40", "up L"}},
        {TStatusIconClick::Right, {"down R 30,40", "click R", "up R"}},
        {TStatusIconClick::Middle, {"down M 30,40", "up M"}},
    };
    for (const Case& c : cases) {
        Click(c.click);
        EXPECT_EQ(events, c.raised) << int(c.click);
    }
    // A disabled tray raises nothing for a click, yet its icon stays in the tray.
    tray->SetEnabled(false);
    Click(TStatusIconClick::Left);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(Shown()) << "the icon stays";
}

// With auto-popup on, a right click raises OnPopup and records the tray as the popup component,
// and no "click R" is raised.
TEST_F(TrayFixture, ARightClickPopsTheMenuUpInsteadOfOnClick) {
    auto* menu = new TPopupMenu(owner.get());
    auto* item = new TMenuItem(menu);
    item->SetCaption("Open");
    menu->Items()->Add(item);
    int popups = 0;
    menu->OnPopup = [&](TObject*) { ++popups; };
    tray->SetPopupMenu(menu);
    Click(TStatusIconClick::Right);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(menu->PopupComponent(), tray);
    EXPECT_EQ(events, (QStringList{"down R 30,40", "up R"}));
    // The shown menu is closed before the next click.
    menu->Menu()->close();
    // Without auto-popup, the right click falls back to OnClick.
    menu->SetAutoPopup(false);
    Click(TStatusIconClick::Right);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(events, (QStringList{"down R 30,40", "click R", "up R"}));
    // Freeing the menu clears the tray's reference to it.
    delete menu;
    EXPECT_EQ(tray->PopupMenu(), nullptr);
}

// An enabled default item takes the double click in place of OnDblClick. Once that item is
// disabled, "dblclick" is raised again.
TEST_F(TrayFixture, ADoubleClickClicksTheEnabledDefaultItem) {
    auto* menu = new TPopupMenu(owner.get());
    auto* plain = new TMenuItem(menu);
    auto* byDefault = new TMenuItem(menu);
    byDefault->SetDefault(true);
    menu->Items()->Add(plain);
    menu->Items()->Add(byDefault);
    int clicked = 0;
    byDefault->OnClick = [&](TObject*) { ++clicked; };
    tray->SetPopupMenu(menu);
    Click(TStatusIconClick::Double);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(events, (QStringList{"down L double 30,40", "up L"}));
    byDefault->SetEnabled(false);
    Click(TStatusIconClick::Double);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(events.first(), "dblclick");
}

// Four frames stepped by hand: 0, 1, 2, 3, 0, each shown on the tray.
TEST_F(TrayFixture, TheAnimationCyclesThroughTheFrames) {
    TCustomImageList* frames = MakeFrames(owner.get(), 4);
    tray->SetAnimate(true);
    EXPECT_FALSE(tray->Animate()) << "no frames, no animation";
    tray->SetIcons(frames);
    EXPECT_FALSE(tray->Animate()) << "a list alone does not start it";
    // The long interval keeps the timer from stepping the frames itself, so only NextFrame moves
    // them.
    tray->SetInterval(60000);
    tray->SetAnimate(true);
    ASSERT_TRUE(tray->Animate());
    EXPECT_TRUE(tray->TimerRunning());
    EXPECT_EQ(tray->FrameIndex(), 0);
    // The index wraps from 3 back to 0, and each step puts that frame's colour on the tray.
    for (int expected : {1, 2, 3, 0}) {
        tray->NextFrame();
        EXPECT_EQ(tray->FrameIndex(), expected);
        EXPECT_EQ(host.IconOf(tray->Handle(), 0).pixelColor(3, 3), FrameColor(expected)) << expected;
    }
    // Animate stays on while the icon is removed, so the timer restarts when the icon returns.
    tray->SetActive(false);
    EXPECT_FALSE(tray->TimerRunning()) << "no timer while the icon is removed";
    tray->SetActive(true);
    EXPECT_TRUE(tray->TimerRunning());
    tray->SetAnimate(false);
    EXPECT_FALSE(tray->TimerRunning());
}

// Read from a form resource, Animate comes before the Icons it needs: it is remembered while the
// form loads and takes effect once everything is read.
TEST_F(TrayFixture, AnimateReadFromAFormResourceStartsOnceItsIconsAreRead) {
    TForm form(nullptr);
    TCustomImageList* frames = MakeFrames(&form, 3);
    frames->SetName("frames");
    auto* animated = new TmoxTrayIcon(&form);
    animated->SetName("tray");
    animated->SetIcons(frames);
    animated->SetInterval(60000);
    animated->SetAnimate(true);
    ASSERT_TRUE(animated->Animate());
    // The form is written as text. The assertions after it show that Animate is written before
    // Icons, which is the order the reading side must cope with.
    const QString text = ComponentToObjectText(&form);
    ASSERT_GE(text.indexOf("Animate = True"), 0) << text.toStdString();
    ASSERT_LT(text.indexOf("Animate = True"), text.indexOf("Icons = frames")) << text.toStdString();

    TForm copy(nullptr);
    ReadComponentFromText(&copy, text);
    auto* read = qobject_cast<TmoxTrayIcon*>(copy.FindComponent("tray"));
    ASSERT_TRUE(read);
    // On reading, the Icons reference resolves by name to the copy's own frames, not the original
    // form's.
    EXPECT_EQ(read->Icons(), copy.FindComponent("frames"));
    EXPECT_TRUE(read->Animate());
    EXPECT_TRUE(read->TimerRunning());
    EXPECT_EQ(read->FrameIndex(), 0);
}

// On the timer's thread: frames advance, and an animation that loses its frames, is switched off
// or is destroyed while it runs ends without waiting for itself.
TEST_F(TrayFixture, ARunningAnimationEndsCleanlyWhicheverWayItStops) {
    Watchdog watchdog("tray animation", 20000);
    // Each round ends a running animation in a different way: round 0 switches it off, round 1
    // empties its list, and round 2 frees the tray while it ticks.
    for (int round = 0; round < 3; ++round) {
        TCustomImageList* frames = MakeFrames(owner.get(), 4);
        tray->SetIcons(frames);
        // A one-unit interval makes the frames advance on the timer's thread, which the wait that
        // follows confirms.
        tray->SetInterval(1);
        tray->SetAnimate(true);
        const int first = tray->FrameIndex();
        ASSERT_TRUE(WaitUntil([&] { return tray->FrameIndex() != first; }, 3000)) << round;
        if (round == 0) {
            tray->SetAnimate(false);
        } else if (round == 1) {
            // Emptying the list ends the animation at once.
            frames->Clear();
            EXPECT_FALSE(tray->Animate());
        } else {
            const HWND wnd = tray->Handle();
            // The tray is freed while its timer runs. Its handle is kept beforehand so the host
            // can still be asked about it.
            delete tray;
            tray = nullptr;
            EXPECT_FALSE(host.Shown(wnd, 0)) << "a destroyed tray icon leaves the tray";
            // The frames go last, and the loop ends because there is no tray left for the checks
            // below.
            delete frames;
            break;
        }
        EXPECT_FALSE(tray->TimerRunning());
        // Freeing the image list clears the tray's Icons reference.
        delete frames;
        EXPECT_EQ(tray->Icons(), nullptr);
    }
    // The condition never holds, so the full wait runs out, and any late tick from a stopped timer
    // happens while the test still runs.
    SpinUntil([] { return false; }, 20);
}

} // namespace
