#pragma once
// The events of the list and combo boxes with images, and the kinds of the colour and font pickers.
#include <QFlags>
#include <QMetaType>
#include <QObject>
#include <functional>

#include "lib/stdctrls/EditTypes.h"
#include "vcl/Graphics.h"
#include "vcl/Messages.h"
#include "vcl/stdctrls/StdCtrlsTypes.h"

namespace moxListCombo {
Q_NAMESPACE

// Which entries a colour combo lists.
enum TColorListOption {
    cloStandard = 1 << 0,
    cloSystem = 1 << 1,
    cloCustom = 1 << 2,
    cloDefault = 1 << 3,
};
Q_DECLARE_FLAGS(TColorListOptions, TColorListOption)
Q_FLAG_NS(TColorListOptions)

// Whose fonts a font combo lists.
enum TFontDevice {
    fdScreen,
    fdPrinter,
    fdBoth
};
Q_ENUM_NS(TFontDevice)

// Which fonts a font combo lists.
enum TFontTypes {
    ftAll,
    ftTrueType,
    ftFixedPitch
};
Q_ENUM_NS(TFontTypes)

// fssFontSample shows each name in its own font.
enum TFontShowStyle {
    fssFontName,
    fssFontSample
};
Q_ENUM_NS(TFontShowStyle)

} // namespace moxListCombo
Q_DECLARE_OPERATORS_FOR_FLAGS(moxListCombo::TColorListOptions)
using moxListCombo::TColorListOption;
using enum moxListCombo::TColorListOption;
using moxListCombo::TColorListOptions;
using moxListCombo::TFontDevice;
using enum moxListCombo::TFontDevice;
using moxListCombo::TFontTypes;
using enum moxListCombo::TFontTypes;
using moxListCombo::TFontShowStyle;
using enum moxListCombo::TFontShowStyle;

namespace mox::listcombo {
// The quick-search timer of the list and combo boxes, as the WParam of the WM_TIMER its expiry sends
// the control: its four bytes in memory order spell "SRCH".
inline constexpr WPARAM SearchTimerId = 0x48435253;
} // namespace mox::listcombo

// Asks the indent of an item in pixels (Indent starts at 0).
using TGetItemIndentEvent = std::function<void(TObject* Sender, int Index, int& Indent)>;
Q_DECLARE_METATYPE(TGetItemIndentEvent)
// Asks the look of an item: AFont (the control's font) and Background (the highlight or the
// control's colour) arrive set; the image, state image and overlay arrive as Index, Index and -1.
using TGetItemParamsEvent =
    std::function<void(TObject* Sender, int Index, TOwnerDrawState State, TFont* AFont, TColor& Background,
                       int& ImageIndex, int& StateIndex, int& OverlayIndex)>;
Q_DECLARE_METATYPE(TGetItemParamsEvent)
