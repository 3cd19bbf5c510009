// Image-list colours and tiling. The tiling doubles the painted block, so an area of W by H takes
// about log2(W / w) + log2(H / h) copies instead of one per tile. The canvas copies a piece of its
// own image out before it paints it back, so each doubling may read what the one before painted.
#include <algorithm>

#include "lib/moxVclUtils.h"

COLORREF ImageListColor(TColor Color) {
    if (Color == clNone) return CLR_NONE;
    if (Color == clDefault) return CLR_DEFAULT;
    return COLORREF(ColorToRGB(Color));
}

void TileFill(HDC DC, int X, int Y, LongWord Rop, int TileHeight, int TileWidth, HDC Source, int AreaHeight,
              int AreaWidth) {
    if (!DC || !Source || TileWidth <= 0 || TileHeight <= 0 || AreaWidth <= 0 || AreaHeight <= 0) return;
    const int firstW = std::min(TileWidth, AreaWidth);
    const int firstH = std::min(TileHeight, AreaHeight);
    const int srcX = Source == DC ? X : 0;
    const int srcY = Source == DC ? Y : 0;
    BitBlt(DC, X, Y, firstW, firstH, Source, srcX, srcY, Rop);
    // 64 bits: the doubling may pass 2^31 on its last step.
    qint64 w = firstW;
    while (w < AreaWidth) {
        const int piece = int(std::min<qint64>(w, AreaWidth - w));
        BitBlt(DC, int(X + w), Y, piece, firstH, DC, X, Y, Rop);
        w *= 2;
    }
    qint64 h = firstH;
    while (h < AreaHeight) {
        const int piece = int(std::min<qint64>(h, AreaHeight - h));
        BitBlt(DC, X, int(Y + h), AreaWidth, piece, DC, X, Y, Rop);
        h *= 2;
    }
}
