#pragma once
// CN_DRAWITEM: the message a list or combo box sends itself for every item it paints, so that a
// descendant sees it in WndProc (or overrides CNDrawItem) and may change the rectangle or the state
// before the default handling prepares the canvas, calls DrawItem (or fills the rectangle when
// there is no item) and draws the focus rectangle over that same rectangle.
#include "vcl/Messages.h"
#include "vcl/Types.h"
#include "vcl/stdctrls/StdCtrlsMessages.h"
#include "vcl/stdctrls/StdCtrlsTypes.h"

class QPainter;

inline constexpr Cardinal WM_DRAWITEM = 0x002B;
inline constexpr Cardinal CN_DRAWITEM = CN_BASE + WM_DRAWITEM;

// LParam of CN_DRAWITEM points to it.
struct TDrawItemStruct {
    // The item, -1 when there is none (an empty closed combo).
    int itemID = -1;
    TOwnerDrawState itemState;
    // The painter the item is drawn with (the platform's device context).
    QPainter* hDC = nullptr;
    TRect rcItem;
};
