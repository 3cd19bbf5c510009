#pragma once
// The messages of the standard controls: the clipboard and undo messages every edit answers, the
// edit, list box and combo box requests, and the notifications a control sends itself (CN_COMMAND
// with the notification code in the high word of WParam), so that a descendant sees each of them in
// WndProc before the control acts on it.
#include "vcl/Messages.h"

inline constexpr WPARAM MakeWParam(Word Low, Word High) {
    return WPARAM(Low) | (WPARAM(High) << 16);
}
inline constexpr Word HiWordOf(WPARAM W) {
    return Word((W >> 16) & 0xFFFF);
}

inline constexpr Cardinal WM_HSCROLL = 0x0114;
inline constexpr Cardinal WM_VSCROLL = 0x0115;
inline constexpr Cardinal WM_CUT = 0x0300;
inline constexpr Cardinal WM_COPY = 0x0301;
inline constexpr Cardinal WM_PASTE = 0x0302;
inline constexpr Cardinal WM_CLEAR = 0x0303;
inline constexpr Cardinal WM_UNDO = 0x0304;

inline constexpr WPARAM SB_LEFT = 6;

// Edits. EM_SETMARGINS: WParam the EC_ flags, LParam the left margin in the low word and the right
// margin in the high word; EM_GETMARGINS answers them packed the same way.
inline constexpr Cardinal EM_GETSEL = 0x00B0;
inline constexpr Cardinal EM_SETSEL = 0x00B1;
inline constexpr Cardinal EM_CANUNDO = 0x00C6;
inline constexpr Cardinal EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr Cardinal EM_SETMARGINS = 0x00D3;
inline constexpr Cardinal EM_GETMARGINS = 0x00D4;
inline constexpr WPARAM EC_LEFTMARGIN = 0x0001;
inline constexpr WPARAM EC_RIGHTMARGIN = 0x0002;

// List boxes: LParam of the string messages points to the String; the answer is the item's index.
inline constexpr Cardinal LB_ADDSTRING = 0x0180;
inline constexpr Cardinal LB_INSERTSTRING = 0x0181;
inline constexpr Cardinal LB_DELETESTRING = 0x0182;
inline constexpr Cardinal LB_RESETCONTENT = 0x0184;
inline constexpr Cardinal LB_GETTOPINDEX = 0x018E;
inline constexpr Cardinal LB_FINDSTRING = 0x018F;
inline constexpr Cardinal LB_SETTOPINDEX = 0x0197;
inline constexpr Cardinal LB_SETITEMHEIGHT = 0x01A0;
inline constexpr Cardinal LB_GETITEMHEIGHT = 0x01A1;
inline constexpr Cardinal LB_GETHORIZONTALEXTENT = 0x0193;
inline constexpr Cardinal LB_SETHORIZONTALEXTENT = 0x0194;
inline constexpr LRESULT LB_ERR = -1;

// Combo boxes.
inline constexpr Cardinal CB_ADDSTRING = 0x0143;
inline constexpr Cardinal CB_DELETESTRING = 0x0144;
inline constexpr Cardinal CB_INSERTSTRING = 0x014A;
inline constexpr Cardinal CB_RESETCONTENT = 0x014B;
inline constexpr Cardinal CB_FINDSTRING = 0x014C;
inline constexpr Cardinal CB_SHOWDROPDOWN = 0x014F;
inline constexpr Cardinal CB_SETITEMHEIGHT = 0x0153;
inline constexpr Cardinal CB_GETITEMHEIGHT = 0x0154;
inline constexpr Cardinal CB_GETDROPPEDSTATE = 0x0157;
inline constexpr Cardinal CB_SETDROPPEDWIDTH = 0x0160;
inline constexpr Cardinal CB_GETDROPPEDWIDTH = 0x015F;
inline constexpr LRESULT CB_ERR = -1;

// The notifications a control sends itself.
inline constexpr Cardinal CN_BASE = 0xBC00;
inline constexpr Cardinal CN_COMMAND = CN_BASE + WM_COMMAND;
inline constexpr Word EN_CHANGE = 0x0300;
inline constexpr Word LBN_SELCHANGE = 1;
inline constexpr Word LBN_DBLCLK = 2;
inline constexpr Word CBN_SELCHANGE = 1;
inline constexpr Word CBN_DBLCLK = 2;
inline constexpr Word CBN_EDITCHANGE = 5;
inline constexpr Word CBN_DROPDOWN = 7;
inline constexpr Word CBN_CLOSEUP = 8;
inline constexpr Word CBN_SELENDOK = 9;
inline constexpr Word CBN_SELENDCANCEL = 10;

// The window styles of list and combo boxes that ask for owner drawing.
inline constexpr unsigned LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr unsigned LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr unsigned CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr unsigned CBS_OWNERDRAWVARIABLE = 0x0020;
