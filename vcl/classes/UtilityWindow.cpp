/*
 * Keeps a registry that maps small integer handles to message methods and delivers messages to
 * them. AllocateHWnd registers a method, and DeallocateHWnd removes it. SendMessage runs the
 * method and returns its Result; off the user-interface thread it goes through Synchronize.
 * PostMessage defers delivery to the event loop. GetMessagePos reports the position set by
 * SendMessageAt, or else the cursor position.
 */
#include "vcl/classes/UtilityWindow.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMutex>
#include <QMutexLocker>
#include <QScopedValueRollback>
#include <memory>
#include <optional>
#include <unordered_map>

#include "vcl/classes/Thread.h"
#include "vcl/classes/UtilityWindow_p.h"

namespace {

struct Windows {
    QMutex lock;
    std::unordered_map<HWND, std::shared_ptr<TWndMethod>> methods;
    // Handles count up from 1 and are not handed out again, so a stale handle finds no method
    // instead of a newer window's.
    HWND next = 1;
};

Windows& Registry() {
    static Windows* windows = new Windows;
    return *windows;
}

std::shared_ptr<TWndMethod> MethodOf(HWND Wnd) {
    Windows& w = Registry();
    QMutexLocker locker(&w.lock);
    auto it = w.methods.find(Wnd);
    return it == w.methods.end() ? nullptr : it->second;
}

// The position of the message being delivered on the user-interface thread, innermost delivery.
std::optional<TPoint> deliveryPosition;

LRESULT Deliver(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
    // Held for the call: the window may end itself inside its method.
    const std::shared_ptr<TWndMethod> method = MethodOf(Wnd);
    // An unknown or deallocated handle, or an empty method, gives 0.
    if (!method || !*method) return 0;
    TMessage message{Msg, WParam, LParam, 0, nullptr};
    (*method)(message);
    return message.Result;
}

} // namespace

HWND AllocateHWnd(TWndMethod Method) {
    Windows& w = Registry();
    QMutexLocker locker(&w.lock);
    const HWND wnd = w.next++;
    w.methods.emplace(wnd, std::make_shared<TWndMethod>(std::move(Method)));
    return wnd;
}

void DeallocateHWnd(HWND Wnd) {
    std::shared_ptr<TWndMethod> method;
    Windows& w = Registry();
    QMutexLocker locker(&w.lock);
    auto it = w.methods.find(Wnd);
    if (it == w.methods.end()) return;
    // The method is moved out so that its captures are destroyed when method leaves scope, after
    // the unlock.
    method = std::move(it->second);
    w.methods.erase(it);
    locker.unlock(); // the method's captures go outside the lock
}

bool IsWindow(HWND Wnd) {
    return MethodOf(Wnd) != nullptr;
}

LRESULT SendMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
    if (!IsWindow(Wnd)) return 0;
    if (IsMainThread()) return Deliver(Wnd, Msg, WParam, LParam);
    LRESULT result = 0;
    // Capturing by reference holds because Synchronize blocks this thread until the method has run
    // on the user-interface thread.
    TThread::Synchronize(nullptr, [&] { result = Deliver(Wnd, Msg, WParam, LParam); });
    return result;
}

bool PostMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!IsWindow(Wnd) || !app) return false;
    // Queued even on the user-interface thread: a posted message is delivered from the event loop.
    QMetaObject::invokeMethod(app, [=] { Deliver(Wnd, Msg, WParam, LParam); }, Qt::QueuedConnection);
    return true;
}

LRESULT DefWindowProc(HWND, Cardinal, WPARAM, LPARAM) {
    return 0;
}

LongWord GetMessagePos() {
    const TPoint p = deliveryPosition ? *deliveryPosition : ToPoint(QCursor::pos());
    return LongWord(PointToLParam(p));
}

namespace mox::classes {

LRESULT SendMessageAt(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam, TPoint Position) {
    // The previous value comes back on return, so a nested delivery does not change the outer
    // one's position.
    const QScopedValueRollback<std::optional<TPoint>> restore(deliveryPosition, Position);
    return Deliver(Wnd, Msg, WParam, LParam);
}

} // namespace mox::classes
