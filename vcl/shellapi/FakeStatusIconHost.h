#pragma once
// A status-icon host for tests: records what the desktop's tray would be asked to show, and plays
// the desktop's mouse reports on an icon. It is the host for as long as it lives.
#include <QList>

#include "vcl/shellapi/NotifyIcon.h"

namespace mox::shellapi {

class TFakeStatusIconHost : public TStatusIconHost {
public:
    struct TCall {
        enum TKind { Show, Hide } Kind;
        quintptr Key;
        QImage Icon;
        String Tip;
    };

    TFakeStatusIconHost();
    ~TFakeStatusIconHost() override;
    TFakeStatusIconHost(const TFakeStatusIconHost&) = delete;
    TFakeStatusIconHost& operator=(const TFakeStatusIconHost&) = delete;

    bool Available() override { return available_; }
    void SetAvailable(bool Value) { available_ = Value; }
    void Show(quintptr Key, const QImage& Icon, const String& Tip) override;
    void Hide(quintptr Key) override;

    // Hands queued requests over (the icons follow the calls on the user-interface thread's loop).
    void Settle();
    QList<TCall> Calls();
    void ClearCalls();
    // Whether the icon of Wnd and ID is shown now, and with what.
    bool Shown(HWND Wnd, unsigned ID);
    QImage IconOf(HWND Wnd, unsigned ID);
    String TipOf(HWND Wnd, unsigned ID);
    // Plays a click on the icon of Wnd and ID at Position, as the desktop would report it.
    void Click(HWND Wnd, unsigned ID, TStatusIconClick Click, TPoint Position = {});

private:
    const TCall* Last(quintptr key);
    QList<TCall> calls_;
    bool available_ = true;
    TStatusIconHost* previous_;
};

// The key that the hosts see for the icon of Wnd and ID; 0 when no such icon was added.
quintptr StatusIconKey(HWND Wnd, unsigned ID);

} // namespace mox::shellapi
