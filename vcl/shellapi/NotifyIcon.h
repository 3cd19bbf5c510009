#pragma once
// Status icons in the desktop's tray (Shell_NotifyIcon): add, change and delete an icon with its
// picture and tip; mouse activity on it comes back as the icon's callback message to its utility
// window (AllocateHWnd), with WParam the icon's identifier and LParam the mouse message, and
// GetMessagePos telling where the cursor was. The desktop reports clicks, not single button
// movements, so each click arrives as the pair of messages it is made of:
//   left click          WM_LBUTTONDOWN, WM_LBUTTONUP
//   left double click   WM_LBUTTONDBLCLK, WM_LBUTTONUP (after the first click's pair)
//   right click         WM_RBUTTONDOWN, WM_RBUTTONUP
//   middle click        WM_MBUTTONDOWN, WM_MBUTTONUP
// No WM_MOUSEMOVE is reported: the desktop does not tell of the mouse passing over the icon.
//
// Any thread may call Shell_NotifyIcon: the call checks and records the request at once and returns
// its result, and the icon itself (QSystemTrayIcon) follows on the user-interface thread without the
// caller waiting for it, so a worker that holds a lock the user-interface thread wants cannot
// dead-lock. Callbacks always run on the user-interface thread.
#include "vcl/classes/UtilityWindow.h"
#include "vcl/shellapi/FileInfo.h"
#include "vcl/windows/Handles.h"

inline constexpr DWORD NIM_ADD = 0;
inline constexpr DWORD NIM_MODIFY = 1;
inline constexpr DWORD NIM_DELETE = 2;

inline constexpr unsigned NIF_MESSAGE = 0x1;
inline constexpr unsigned NIF_ICON = 0x2;
inline constexpr unsigned NIF_TIP = 0x4;

// The longest tip, in characters; a longer one is cut.
inline constexpr int NotifyIconTipLength = 127;

struct NOTIFYICONDATA {
    // With uID, names the icon; the window receives its callback messages.
    HWND Wnd = 0;
    unsigned uID = 0;
    // Which of the three fields below the call sets (on NIM_ADD the others start empty).
    unsigned uFlags = 0;
    Cardinal uCallbackMessage = 0;
    HICON hIcon;
    String szTip;
};

// NIM_ADD adds the icon (false when the window does not exist or already has an icon of that
// identifier); NIM_MODIFY changes the fields that uFlags name (false for an icon that was not
// added); NIM_DELETE removes it (false for an icon that was not added). Adding succeeds whether or
// not the desktop has a tray (StatusIconsAvailable tells): the icon is kept and handed to the tray
// as Qt finds one.
BOOL Shell_NotifyIcon(DWORD Message, const NOTIFYICONDATA* Data);

namespace mox::shellapi {

// Whether the desktop has a tray to show status icons in.
bool StatusIconsAvailable();

// How the desktop reports a click on a status icon.
enum class TStatusIconClick { Left, Double, Right, Middle };

// What shows the icons: the desktop's tray (QSystemTrayIcon), or a test's fake. Its calls come on the
// user-interface thread; Key names one icon. Show makes the icon visible with this picture and tip
// (again after each change); Hide removes it.
class TStatusIconHost {
public:
    virtual ~TStatusIconHost() = default;
    virtual bool Available() = 0;
    virtual void Show(quintptr Key, const QImage& Icon, const String& Tip) = 0;
    virtual void Hide(quintptr Key) = 0;
};

// Puts Host in place of the current one (null: the desktop's tray again) and returns the one it
// replaces. Icons added before are shown by the new host.
TStatusIconHost* SetStatusIconHost(TStatusIconHost* Host);
// Tells the icon's window of a click at Position (screen coordinates); hosts call it on the
// user-interface thread.
void ReportStatusIconClick(quintptr Key, TStatusIconClick Click, TPoint Position);
// The mouse messages that stand for a click, in their order.
QList<Cardinal> MouseMessagesOf(TStatusIconClick Click);

} // namespace mox::shellapi
