#pragma once
// Delivery of a service's report to a utility window with the screen position it saw.
#include "vcl/Types.h"
#include "vcl/classes/UtilityWindow.h"

namespace mox::classes {
// SendMessage on the user-interface thread with Position as GetMessagePos during the delivery.
LRESULT SendMessageAt(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam, TPoint Position);
} // namespace mox::classes
