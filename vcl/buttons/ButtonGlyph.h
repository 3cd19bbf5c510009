#pragma once
// The glyph and caption of a button: where they go for a layout, margin and spacing, and how a
// frame of the glyph strip is drawn for a button state.
#include "vcl/Types.h"
#include "vcl/buttons/ButtonsTypes.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace mox::buttons {

struct TButtonLayoutResult {
    TPoint GlyphPos;
    TRect TextBounds;
};

// The glyph's and the caption's places in Client, moved by Offset (a pressed button's one pixel).
// Margin -1 centres the pair; Spacing -1 spreads the free space evenly (with Margin -1 too: a third
// each to the margin, the spacing and the far side). Spacing counts only when both are there.
TButtonLayoutResult CalcButtonLayout(const TRect& Client, const TPoint& Offset, const TSize& GlyphSize,
                                     const TSize& TextSize, TButtonLayout Layout, int Margin, int Spacing);

// The frame of the strip that a state shows: up 0, disabled 1, down 2, exclusive 3, and the up
// frame where the strip has no frame for the state (a down state needs three frames).
int GlyphFrameIndex(TButtonState State, int NumGlyphs);

// The size of one frame of the strip, or (0, 0) for an empty glyph.
TSize GlyphFrameSize(TBitmap* Glyph, int NumGlyphs);

// Draws the glyph frame of the state and the caption in Client; the strip's bottom-left colour is
// transparent. A disabled button without a frame of its own shows an embossed grey glyph, and its
// caption engraved.
void DrawButtonFace(TCanvas* Canvas, const TRect& Client, const TPoint& Offset, TBitmap* Glyph, int NumGlyphs,
                    const String& Caption, TButtonLayout Layout, int Margin, int Spacing, TButtonState State);

} // namespace mox::buttons
