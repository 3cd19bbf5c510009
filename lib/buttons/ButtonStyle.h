#pragma once
// The kinds of the library's buttons and spin buttons, and the button styles that the library's
// buttons add to the framework's: where the caption sits (horizontally and vertically), several
// lines, a bitmap instead of the caption, and the push-like look of check boxes and radio buttons,
// as the native button's style bits.
#include <QObject>

#include "vcl/StdCtrls.h"
#include "vcl/classes/Alignment.h"
#include "vcl/graphics/Bitmap.h"

namespace moxButtons {
Q_NAMESPACE

// The look of a check box or radio button: its own, or a push button that stays down while checked.
enum TButtonMode { bmDefault, bmPushButton };
Q_ENUM_NS(TButtonMode)

// Spin buttons side by side or stacked, and the way their arrows point.
enum TSpinOrientation { orHorizontal, orVertical };
Q_ENUM_NS(TSpinOrientation)
enum TSpinDirection { drLeftRight, drUpDown };
Q_ENUM_NS(TSpinDirection)
// The decrementing and the incrementing spin button.
enum TSpinButtonKind { sbkDown, sbkUp };
Q_ENUM_NS(TSpinButtonKind)
// How a spin edit shows its position: fixed-point, whole decimal or whole hexadecimal.
enum TSpinValueType { spvFloat, spvInteger, spvHex };
Q_ENUM_NS(TSpinValueType)

} // namespace moxButtons
using moxButtons::TButtonMode;
using enum moxButtons::TButtonMode;
using moxButtons::TSpinOrientation;
using enum moxButtons::TSpinOrientation;
using moxButtons::TSpinDirection;
using enum moxButtons::TSpinDirection;
using moxButtons::TSpinButtonKind;
using enum moxButtons::TSpinButtonKind;
using moxButtons::TSpinValueType;
using enum moxButtons::TSpinValueType;

// ORs into Style the bits for the caption's alignment (BS_LEFT, BS_RIGHT, BS_CENTER), its layout
// (BS_TOP, BS_VCENTER, BS_BOTTOM), BS_PUSHLIKE for bmPushButton, BS_MULTILINE for WordWrap and
// BS_BITMAP when Glyph holds a picture. Values outside their enumerations add nothing.
void BuildButtonStyle(unsigned& Style, TAlignment TextAlignment, TTextLayout Layout, TButtonMode ButtonMode,
                      bool WordWrap, const TBitmap* Glyph);
