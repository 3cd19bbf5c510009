#pragma once
// The kinds, modes and options of the library's edit controls, and the notifications an edit sends
// its buttons and descendants.
#include <QObject>

#include "vcl/Messages.h"
#include "vcl/forms/CustomForm.h"

namespace moxEdits {
Q_NAMESPACE

// The built-in glyph of an edit button; gkCustom: whatever Glyph holds. The others name the bitmap
// resource "BTN_" + the name without "gk".
enum TEditButtonGlyphKind {
    gkCustom,
    gkDropDown,
    gkLookup,
    gkFind,
    gkFolder,
    gkComputer,
    gkCalendar,
    gkClock,
    gkAccept,
    gkReject,
    gkCalculator,
};
Q_ENUM_NS(TEditButtonGlyphKind)

// When an edit widens to its ExpandWidth.
enum TExpandMode { emNone, emFocus, emDblClick, emRightClick };
Q_ENUM_NS(TExpandMode)

// Which edges of a drop-down and its edit line up.
enum TDropDownAlign { daLeft, daRight, daCenter };
Q_ENUM_NS(TDropDownAlign)

// The parts of a popup window's bottom bar.
enum TPopupWindowOption {
    woCloseButton = 1 << 0,
    woSizeGrip = 1 << 1,
};
Q_DECLARE_FLAGS(TPopupWindowOptions, TPopupWindowOption)
Q_FLAG_NS(TPopupWindowOptions)

} // namespace moxEdits
Q_DECLARE_OPERATORS_FOR_FLAGS(moxEdits::TPopupWindowOptions)
using moxEdits::TEditButtonGlyphKind;
using enum moxEdits::TEditButtonGlyphKind;
using moxEdits::TExpandMode;
using enum moxEdits::TExpandMode;
using moxEdits::TDropDownAlign;
using enum moxEdits::TDropDownAlign;
using moxEdits::TPopupWindowOption;
using enum moxEdits::TPopupWindowOption;
using moxEdits::TPopupWindowOptions;

// Sent to an edit (and passed on to its popup) when its Flat changed.
inline constexpr Cardinal CM_MOXFLATCHANGED = 0xAFFF;
// Sent to an edit when its ReadOnly changed.
inline constexpr Cardinal CM_MOXREADONLYCHANGED = 0xAFFE;

// Raised when a drop-down closes; Accept tells whether the user confirmed the choice and may be
// changed by the handler.
using TCloseUpEvent = TCloseQueryEvent;
