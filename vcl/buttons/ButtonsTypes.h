#pragma once
// The enumerations of the speed button and the bitmap button.
#include <QObject>

namespace Buttons {
Q_NAMESPACE

// Where the glyph sits beside the caption.
enum TButtonLayout {
    blGlyphLeft,
    blGlyphRight,
    blGlyphTop,
    blGlyphBottom
};
Q_ENUM_NS(TButtonLayout)

// The look of a speed button; also the frame of its glyph strip that it shows.
enum TButtonState {
    bsUp,
    bsDisabled,
    bsDown,
    bsExclusive
};
Q_ENUM_NS(TButtonState)

// A bitmap button's standard kind: its glyph, caption and modal result.
enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
Q_ENUM_NS(TBitBtnKind)

} // namespace Buttons
using Buttons::TButtonLayout;
using enum Buttons::TButtonLayout;
using Buttons::TButtonState;
using enum Buttons::TButtonState;
using Buttons::TBitBtnKind;
using enum Buttons::TBitBtnKind;

// The number of frames in a glyph strip, 1 to 4.
using TNumGlyphs = int;
