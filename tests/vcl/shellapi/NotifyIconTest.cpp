// Status icons through the fake host: what the tray is asked to show, the mouse reports that come back
// to the icon's utility window, and calls from a worker thread that never wait for the user-interface
// thread.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "TestSupport.h"
#include "vcl/ShellAPI.h"
#include "vcl/classes/Synchronize.h"
#include "vcl/shellapi/FakeStatusIconHost.h"

using mox::shellapi::TFakeStatusIconHost;
using mox::shellapi::TStatusIconClick;

namespace {

// A 16-pixel square of one colour. The tray's recorded icon is compared with a fresh picture of
// the same colour.
QImage Picture(QRgb colour) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// One message as the window saw it: id and mouse are WPARAM and LPARAM, and at is GetMessagePos at
// delivery. The defaulted == lets whole lists be compared.
struct Received {
    Cardinal msg;
    WPARAM id;
    LPARAM mouse;
    TPoint at;
    friend bool operator==(const Received&, const Received&) = default;
};

// A utility window that records what it receives.
struct Window {
    QList<Received> received;
    // Members start in declaration order, so received exists before any message can be appended to
    // it.
    HWND wnd = AllocateHWnd([this](TMessage& m) {
        received.append({m.Msg, m.WParam, m.LParam, LParamToPoint(LPARAM(GetMessagePos()))});
    });
    ~Window() { DeallocateHWnd(wnd); }
};

// Builds a request with WM_USER as the callback message. uFlags decide which of message, icon and
// tip a call takes from it.
NOTIFYICONDATA Data(HWND wnd, unsigned id, unsigned flags, QRgb colour = 0xFF0000FF, const QString& tip = {}) {
    NOTIFYICONDATA d;
    d.Wnd = wnd;
    d.uID = id;
    d.uFlags = flags;
    d.uCallbackMessage = WM_USER;
    d.hIcon = Picture(colour);
    d.szTip = tip;
    return d;
}

} // namespace

TEST(NotifyIcon, AddModifyAndDeleteShowChangeAndRemoveTheIcon) {
    TFakeStatusIconHost tray;
    Window w;
    auto d = Data(w.wnd, 0, NIF_MESSAGE | NIF_ICON | NIF_TIP, 0xFF0000FF, "first");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    EXPECT_TRUE(tray.Shown(w.wnd, 0));
    EXPECT_EQ(tray.IconOf(w.wnd, 0), Picture(0xFF0000FF));
    EXPECT_EQ(tray.TipOf(w.wnd, 0), QStringLiteral("first"));
    // A modify changes only what its flags name.
    auto tipOnly = Data(w.wnd, 0, NIF_TIP, 0xFF00FF00, "second");
    // Only the tip changes; the green picture in tipOnly is ignored because NIF_ICON is not set.
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &tipOnly));
    EXPECT_EQ(tray.IconOf(w.wnd, 0), Picture(0xFF0000FF));
    EXPECT_EQ(tray.TipOf(w.wnd, 0), QStringLiteral("second"));
    auto iconOnly = Data(w.wnd, 0, NIF_ICON, 0xFF00FF00);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &iconOnly));
    EXPECT_EQ(tray.IconOf(w.wnd, 0), Picture(0xFF00FF00));
    // Window and id alone identify the icon, so the first request deletes it. The host's last
    // recorded call is then a hide.
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &d));
    EXPECT_FALSE(tray.Shown(w.wnd, 0));
    const auto calls = tray.Calls();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.last().Kind, TFakeStatusIconHost::TCall::Hide);
}

TEST(NotifyIcon, RequestsThatDoNotFitTheIconsFail) {
    TFakeStatusIconHost tray;
    Window w;
    auto d = Data(w.wnd, 1, NIF_ICON);
    // Modify or delete of an icon not yet added fails, as do a second add of the same window and
    // id, a handle that is no window, a null request and an unknown command.
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &d)); // not added yet
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &d));
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &d)); // added already
    auto other = Data(w.wnd, 2, NIF_ICON);
    EXPECT_TRUE(Shell_NotifyIcon(NIM_ADD, &other)); // another identifier is another icon
    auto noWindow = Data(HWND(999999), 0, NIF_ICON);
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &noWindow));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, nullptr));
    EXPECT_FALSE(Shell_NotifyIcon(7, &d));
    // Removes both icons added above.
    Shell_NotifyIcon(NIM_DELETE, &d);
    Shell_NotifyIcon(NIM_DELETE, &other);
}

TEST(NotifyIcon, ALongTipIsCut) {
    TFakeStatusIconHost tray;
    Window w;
    auto d = Data(w.wnd, 0, NIF_ICON | NIF_TIP, 0xFF0000FF, QString(200, u'x'));
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    // A 200-character tip is kept to its first NotifyIconTipLength characters.
    EXPECT_EQ(tray.TipOf(w.wnd, 0), QString(NotifyIconTipLength, u'x'));
    Shell_NotifyIcon(NIM_DELETE, &d);
}

TEST(NotifyIcon, ClicksComeBackAsTheMouseMessagesTheyAreMadeOf) {
    TFakeStatusIconHost tray;
    Window w;
    auto d = Data(w.wnd, 5, NIF_MESSAGE | NIF_ICON);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    struct Case {
        TStatusIconClick click;
        QList<Cardinal> messages;
    };
    // Each click is replayed as its down and up messages. Each is sent as the callback message,
    // with the icon id in WPARAM and the mouse message in LPARAM, while GetMessagePos gives the
    // click point.
    for (const Case& c : {Case{TStatusIconClick::Left, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
                          Case{TStatusIconClick::Double, {WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
                          Case{TStatusIconClick::Right, {WM_RBUTTONDOWN, WM_RBUTTONUP}},
                          Case{TStatusIconClick::Middle, {WM_MBUTTONDOWN, WM_MBUTTONUP}}}) {
        w.received.clear();
        tray.Click(w.wnd, 5, c.click, {120, 340});
        QList<Received> expected;
        for (Cardinal m : c.messages)
            expected.append({WM_USER, 5, LPARAM(m), {120, 340}});
        EXPECT_EQ(w.received, expected);
    }
    // After the delete, the same click reaches nobody.
    Shell_NotifyIcon(NIM_DELETE, &d);
    w.received.clear();
    tray.Click(w.wnd, 5, TStatusIconClick::Left);
    EXPECT_TRUE(w.received.isEmpty());
}

TEST(NotifyIcon, AnIconWithoutACallbackMessageReportsNothing) {
    TFakeStatusIconHost tray;
    Window w;
    // Without NIF_MESSAGE, clicks are dropped.
    auto d = Data(w.wnd, 0, NIF_ICON);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    tray.Click(w.wnd, 0, TStatusIconClick::Left);
    EXPECT_TRUE(w.received.isEmpty());
    // A later modify with NIF_MESSAGE turns reports on with its own callback number, and a right
    // click then gives its two messages.
    auto message = Data(w.wnd, 0, NIF_MESSAGE);
    message.uCallbackMessage = WM_USER + 7;
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &message));
    tray.Click(w.wnd, 0, TStatusIconClick::Right);
    ASSERT_EQ(w.received.size(), 2);
    EXPECT_EQ(w.received[0].msg, WM_USER + 7);
    Shell_NotifyIcon(NIM_DELETE, &d);
}

TEST(NotifyIcon, AWindowThatDeletesItsIconOnTheFirstMessageGetsNoSecond) {
    TFakeStatusIconHost tray;
    int received = 0;
    NOTIFYICONDATA d;
    // d is captured by reference and filled in after, because the request must name the handle
    // this call creates.
    HWND wnd = AllocateHWnd([&](TMessage&) {
        ++received;
        Shell_NotifyIcon(NIM_DELETE, &d);
    });
    d = Data(wnd, 0, NIF_MESSAGE | NIF_ICON);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    // The handler deletes the icon on the first message, so the host must not go on to send the
    // matching up message.
    tray.Click(wnd, 0, TStatusIconClick::Left);
    EXPECT_EQ(received, 1);
    DeallocateHWnd(wnd);
}

TEST(NotifyIcon, AWorkerThreadChangesTheIconWithoutWaitingForTheUserInterfaceThread) {
    TFakeStatusIconHost tray;
    Window w;
    auto d = Data(w.wnd, 0, NIF_ICON);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    std::atomic<bool> ok{true};
    // The main thread runs no events while the worker works: a call that waited for it would hang.
    std::thread worker([&] {
        // Fifty modifies run while the main thread is blocked in join. Each must return true, and
        // the tray must end on the last colour, 49.
        for (int i = 0; i < 50; ++i) {
            auto frame = Data(w.wnd, 0, NIF_ICON, 0xFF000000 | QRgb(i));
            ok = ok && Shell_NotifyIcon(NIM_MODIFY, &frame);
        }
    });
    worker.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(tray.IconOf(w.wnd, 0), Picture(0xFF000000 | 49));
    Shell_NotifyIcon(NIM_DELETE, &d);
}

TEST(NotifyIcon, AvailabilityIsTheHostsAndIconsStayAddedWithoutATray) {
    TFakeStatusIconHost tray;
    // With no tray the add still succeeds and the icon is kept, so it shows as soon as the host
    // becomes available.
    tray.SetAvailable(false);
    EXPECT_FALSE(mox::shellapi::StatusIconsAvailable());
    Window w;
    auto d = Data(w.wnd, 0, NIF_ICON);
    EXPECT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    tray.SetAvailable(true);
    EXPECT_TRUE(mox::shellapi::StatusIconsAvailable());
    EXPECT_TRUE(tray.Shown(w.wnd, 0));
    Shell_NotifyIcon(NIM_DELETE, &d);
}

TEST(UtilityWindow, MessagesReachTheWindowOnTheUserInterfaceThread) {
    std::atomic<bool> onMain{false};
    int posted = 0;
    // The handler returns WParam plus LParam. So the direct send gives 2+3=5, and the worker's
    // send gives 4+5=9 once CheckSynchronize runs it on the main thread.
    HWND wnd = AllocateHWnd([&](TMessage& m) {
        onMain = IsMainThread();
        if (m.Msg == WM_USER + 1) ++posted;
        m.Result = LRESULT(m.WParam + m.LParam);
    });
    EXPECT_TRUE(IsWindow(wnd));
    EXPECT_EQ(SendMessage(wnd, WM_USER, 2, 3), 5);
    LRESULT fromWorker = 0;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        fromWorker = SendMessage(wnd, WM_USER, 4, 5);
        done = true;
    });
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < 5000)
        CheckSynchronize(10);
    worker.join();
    EXPECT_EQ(fromWorker, 9);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(PostMessage(wnd, WM_USER + 1, 0, 0));
    EXPECT_EQ(posted, 0); // posted messages wait for the event loop
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, 1);
    // This message is posted and the window freed before any event runs.
    EXPECT_TRUE(PostMessage(wnd, WM_USER + 1, 0, 0));
    DeallocateHWnd(wnd);
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, 1); // dropped with the window
    // A freed handle is no window any more: sends give 0 and posts fail.
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(SendMessage(wnd, WM_USER, 1, 1), 0);
    EXPECT_FALSE(PostMessage(wnd, WM_USER, 0, 0));
}
