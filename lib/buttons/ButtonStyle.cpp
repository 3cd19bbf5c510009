/*
 * Only ORs bits in and never clears any, so bits already in Style stay. For example,
 * taRightJustify, tlTop and WordWrap add BS_RIGHT, BS_TOP and BS_MULTILINE.
 */
#include "lib/buttons/ButtonStyle.h"

void BuildButtonStyle(unsigned& Style, TAlignment TextAlignment, TTextLayout Layout, TButtonMode ButtonMode,
                      bool WordWrap, const TBitmap* Glyph) {
    switch (TextAlignment) {
    case taLeftJustify: Style |= BS_LEFT; break;
    case taRightJustify: Style |= BS_RIGHT; break;
    case taCenter: Style |= BS_CENTER; break;
    }
    switch (Layout) {
    case tlTop: Style |= BS_TOP; break;
    case tlCenter: Style |= BS_VCENTER; break;
    case tlBottom: Style |= BS_BOTTOM; break;
    }
    if (ButtonMode == bmPushButton) Style |= BS_PUSHLIKE;
    if (WordWrap) Style |= BS_MULTILINE;
    // An empty bitmap leaves BS_BITMAP off, so the caption is painted instead.
    if (Glyph && !Glyph->Empty()) Style |= BS_BITMAP;
}
