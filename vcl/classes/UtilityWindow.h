#pragma once
// Utility windows: windows that nobody sees and that only receive messages, made for a component
// with AllocateHWnd and ended with DeallocateHWnd. The shell's services address their reports to
// one (the tray icon's mouse reports). A utility window lives on the user-interface thread: its
// method runs there, whichever thread sends or posts to it.
#include <functional>

#include "vcl/Messages.h"

// A utility window's handle: a number that names the window, never reused; 0 is none.
using HWND = std::uintptr_t;

// The method that receives a utility window's messages; it sets Message.Result.
using TWndMethod = std::function<void(TMessage& Message)>;

HWND AllocateHWnd(TWndMethod Method);
// Ends the window: messages posted to it and not yet delivered are dropped. A window may end itself
// from inside its method.
void DeallocateHWnd(HWND Wnd);
bool IsWindow(HWND Wnd);

// Delivers the message to the window's method and returns its result: at once on the user-interface
// thread, from another thread through a waited-for hand-over. 0 for a window that does not exist.
LRESULT SendMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam);
// Queues the message for the window on the user-interface thread and returns at once; false for a
// window that does not exist.
bool PostMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam);
// The default handling of a message a window's method does not handle: it does nothing and gives 0.
LRESULT DefWindowProc(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam);

// The screen position that came with the message being delivered (the cursor's position when the
// reporting service saw the event), packed as PointToLParam packs a point; outside a delivery, the
// cursor's current position.
LongWord GetMessagePos();
