// The icons are kept in a table that any thread may change under a lock; the host is told on the
// user-interface thread to bring an icon to the table's state of that moment. So the order in which
// requests from several threads reach the host does not matter: each one shows the latest state.
#include "vcl/shellapi/NotifyIcon.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <map>
#include <optional>

#include "vcl/classes/Thread.h"
#include "vcl/classes/UtilityWindow_p.h"
#include "vcl/shellapi/FakeStatusIconHost.h"
#include "vcl/shellapi/TrayIconHost_p.h"

namespace mox::shellapi {
namespace {

struct Icon {
    HWND wnd = 0;
    unsigned id = 0;
    bool message = false;
    Cardinal callback = 0;
    QImage picture;
    String tip;
};

struct Icons {
    QMutex lock;
    std::map<quintptr, Icon> icons;
    quintptr next = 1;
    // Used on the user-interface thread only.
    TStatusIconHost* host = nullptr;
    TTrayIconHost* tray = nullptr;
};

Icons& State() {
    static Icons* icons = new Icons;
    return *icons;
}

quintptr FindKey(Icons& s, HWND wnd, unsigned id) {
    for (const auto& [key, icon] : s.icons)
        if (icon.wnd == wnd && icon.id == id) return key;
    return 0;
}

TStatusIconHost* Host() {
    Icons& s = State();
    if (s.host) return s.host;
    if (!s.tray) s.tray = new TTrayIconHost;
    return s.tray;
}

std::optional<Icon> Lookup(quintptr key) {
    Icons& s = State();
    QMutexLocker locker(&s.lock);
    const auto it = s.icons.find(key);
    if (it == s.icons.end()) return std::nullopt;
    return it->second;
}

// Brings the host's icon to the table's state (user-interface thread).
void Sync(quintptr key) {
    if (const auto icon = Lookup(key)) Host()->Show(key, icon->picture, icon->tip);
    else Host()->Hide(key);
}

void SyncOnMainThread(quintptr key) {
    if (IsMainThread()) {
        Sync(key);
        return;
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [key] { Sync(key); }, Qt::QueuedConnection);
}

void Apply(Icon& icon, const NOTIFYICONDATA& data) {
    if (data.uFlags & NIF_MESSAGE) {
        icon.message = true;
        icon.callback = data.uCallbackMessage;
    }
    if (data.uFlags & NIF_ICON) icon.picture = data.hIcon;
    if (data.uFlags & NIF_TIP) icon.tip = data.szTip.left(NotifyIconTipLength);
}

} // namespace

bool StatusIconsAvailable() {
    bool available = false;
    auto ask = [&] { available = Host()->Available(); };
    if (IsMainThread()) ask();
    else TThread::Synchronize(nullptr, ask);
    return available;
}

TStatusIconHost* SetStatusIconHost(TStatusIconHost* NewHost) {
    Icons& s = State();
    TStatusIconHost* old = s.host;
    std::vector<quintptr> keys;
    {
        QMutexLocker locker(&s.lock);
        for (const auto& entry : s.icons)
            keys.push_back(entry.first);
    }
    for (quintptr key : keys)
        Host()->Hide(key);
    s.host = NewHost;
    for (quintptr key : keys)
        Sync(key);
    return old;
}

void ReportStatusIconClick(quintptr Key, TStatusIconClick Click, TPoint Position) {
    for (Cardinal mouse : MouseMessagesOf(Click)) {
        // Looked up for each message: the window may delete its icon on the first.
        const auto icon = Lookup(Key);
        if (!icon || !icon->message) return;
        mox::classes::SendMessageAt(icon->wnd, icon->callback, WPARAM(icon->id), LPARAM(mouse), Position);
    }
}

QList<Cardinal> MouseMessagesOf(TStatusIconClick Click) {
    switch (Click) {
    case TStatusIconClick::Left: return {WM_LBUTTONDOWN, WM_LBUTTONUP};
    case TStatusIconClick::Double: return {WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    case TStatusIconClick::Right: return {WM_RBUTTONDOWN, WM_RBUTTONUP};
    case TStatusIconClick::Middle: return {WM_MBUTTONDOWN, WM_MBUTTONUP};
    }
    return {};
}

quintptr StatusIconKey(HWND Wnd, unsigned ID) {
    Icons& s = State();
    QMutexLocker locker(&s.lock);
    return FindKey(s, Wnd, ID);
}

} // namespace mox::shellapi

BOOL Shell_NotifyIcon(DWORD Message, const NOTIFYICONDATA* Data) {
    using namespace mox::shellapi;
    if (!Data) return false;
    Icons& s = State();
    quintptr key = 0;
    {
        QMutexLocker locker(&s.lock);
        key = FindKey(s, Data->Wnd, Data->uID);
        switch (Message) {
        case NIM_ADD: {
            if (key || !IsWindow(Data->Wnd)) return false;
            key = s.next++;
            Icon& icon = s.icons[key];
            icon.wnd = Data->Wnd;
            icon.id = Data->uID;
            Apply(icon, *Data);
            break;
        }
        case NIM_MODIFY:
            if (!key) return false;
            Apply(s.icons[key], *Data);
            break;
        case NIM_DELETE:
            if (!key) return false;
            s.icons.erase(key);
            break;
        default: return false;
        }
    }
    SyncOnMainThread(key);
    return true;
}
