/*
 * Records the Show and Hide calls that the icon table makes, instead of driving a tray, and
 * answers tests from that record. Construction installs this object as the host and keeps the host
 * it replaced, which the destructor puts back. Requests from other threads reach the host through
 * the user-interface thread's event loop, so each query first runs Settle to let pending calls
 * land in the list.
 */
#include "vcl/shellapi/FakeStatusIconHost.h"

#include <QCoreApplication>

namespace mox::shellapi {

// SetStatusIconHost hides existing icons on the old host and shows them on this one, so the record
// starts with a Show for each icon already added.
TFakeStatusIconHost::TFakeStatusIconHost() : previous_(SetStatusIconHost(this)) {}

TFakeStatusIconHost::~TFakeStatusIconHost() {
    SetStatusIconHost(previous_);
}

void TFakeStatusIconHost::Show(quintptr Key, const QImage& Icon, const String& Tip) {
    calls_.append({TCall::Show, Key, Icon, Tip});
}

void TFakeStatusIconHost::Hide(quintptr Key) {
    calls_.append({TCall::Hide, Key, {}, {}});
}

void TFakeStatusIconHost::Settle() {
    QCoreApplication::processEvents();
}

QList<TFakeStatusIconHost::TCall> TFakeStatusIconHost::Calls() {
    Settle();
    return calls_;
}

void TFakeStatusIconHost::ClearCalls() {
    Settle();
    calls_.clear();
}

const TFakeStatusIconHost::TCall* TFakeStatusIconHost::Last(quintptr key) {
    Settle();
    // The newest call for the key decides the state: a Hide after a Show means the icon is not
    // shown.
    for (auto it = calls_.crbegin(); it != calls_.crend(); ++it)
        if (it->Key == key) return &*it;
    return nullptr;
}

bool TFakeStatusIconHost::Shown(HWND Wnd, unsigned ID) {
    const quintptr key = StatusIconKey(Wnd, ID);
    // Key 0 means no icon of that window and identifier exists, so nothing is looked up.
    const TCall* last = key ? Last(key) : nullptr;
    return last && last->Kind == TCall::Show;
}

QImage TFakeStatusIconHost::IconOf(HWND Wnd, unsigned ID) {
    const quintptr key = StatusIconKey(Wnd, ID);
    const TCall* last = key ? Last(key) : nullptr;
    return last && last->Kind == TCall::Show ? last->Icon : QImage();
}

String TFakeStatusIconHost::TipOf(HWND Wnd, unsigned ID) {
    const quintptr key = StatusIconKey(Wnd, ID);
    const TCall* last = key ? Last(key) : nullptr;
    return last && last->Kind == TCall::Show ? last->Tip : String();
}

void TFakeStatusIconHost::Click(HWND Wnd, unsigned ID, TStatusIconClick Click, TPoint Position) {
    Settle();
    // A click on an icon that was never added (key 0) is dropped.
    if (const quintptr key = StatusIconKey(Wnd, ID)) ReportStatusIconClick(key, Click, Position);
}

} // namespace mox::shellapi
