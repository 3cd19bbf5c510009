#pragma once
// The native button's style bits (BS_) that a button control may ask for in its creation
// parameters: its kind, where the caption sits, several lines, a bitmap instead of the caption and
// the push-like look of check boxes and radio buttons. The framework's buttons draw them with Qt's
// style (see the library's styled buttons).
inline constexpr unsigned BS_PUSHBUTTON = 0x0000;
inline constexpr unsigned BS_DEFPUSHBUTTON = 0x0001;
inline constexpr unsigned BS_CHECKBOX = 0x0002;
inline constexpr unsigned BS_AUTOCHECKBOX = 0x0003;
inline constexpr unsigned BS_RADIOBUTTON = 0x0004;
inline constexpr unsigned BS_3STATE = 0x0005;
inline constexpr unsigned BS_AUTO3STATE = 0x0006;
inline constexpr unsigned BS_AUTORADIOBUTTON = 0x0009;
inline constexpr unsigned BS_TYPEMASK = 0x000F;
inline constexpr unsigned BS_LEFTTEXT = 0x0020;
inline constexpr unsigned BS_BITMAP = 0x0080;
inline constexpr unsigned BS_LEFT = 0x0100;
inline constexpr unsigned BS_RIGHT = 0x0200;
inline constexpr unsigned BS_CENTER = 0x0300;
inline constexpr unsigned BS_TOP = 0x0400;
inline constexpr unsigned BS_BOTTOM = 0x0800;
inline constexpr unsigned BS_VCENTER = 0x0C00;
inline constexpr unsigned BS_PUSHLIKE = 0x1000;
inline constexpr unsigned BS_MULTILINE = 0x2000;
