#pragma once
// The library's helpers for the screen and for painting: a stack of temporary cursors around long
// operations, the shift state, keeping rectangles and windows on the screen, image-list colours,
// tiling a picture over an area, and four gradient painters on one colour-interpolation scheme.
#include <array>

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

class QWidget;

// Shows Cursor over the application at once and remembers the cursor shown before; PopCursor goes
// back to it. Nested pairs restore each other in order. Only the user-interface thread changes the
// cursor: calls from other threads do nothing.
void PushCursor(TCursor Cursor);
// Shows the cursor the matching PushCursor replaced; without one, the default cursor.
void PopCursor();
// Shift, Ctrl, Alt and the mouse buttons held down now.
TShiftState GetShiftState();

// Moves (never resizes) Rect onto the primary screen: right and bottom edges first, then left and
// top, so a rectangle larger than the screen ends at 0.
void FitRectToScreen(TRect& Rect);
// Moves the window (a control's widget or any top-level widget) to the middle of the primary screen,
// kept on it, without resizing or activating it.
void CenterWindow(QWidget* Wnd);

// The colour as an image list takes it: plain RGB, clNone as CLR_NONE, clDefault as CLR_DEFAULT.
COLORREF ImageListColor(TColor Color);

// Repeats the tile (TileWidth by TileHeight) drawn at (X, Y) over the area of AreaWidth by
// AreaHeight by doubling the painted block to the right, then downwards, with the raster operation
// Rop. The tile is taken from Source at (X, Y) when Source is DC itself, else at (0, 0). A tile or
// an area without pixels paints nothing.
void TileFill(HDC DC, int X, int Y, LongWord Rop, int TileHeight, int TileWidth, HDC Source, int AreaHeight,
              int AreaWidth);

// The start and stop colours of a gradient: red, green and blue of each as 16.16 fixed point.
using TGradientColors = std::array<LongWord, 6>;

void PrepareGradient(TGradientColors& Colors, TColor StartColor, TColor StopColor);
// The colour at step Index of Count: start + (stop - start) * Index / Count of each component,
// rounded to the nearest (halves to even). Step 0 is the start colour; a Count of 0 gives it too.
TColor GradientColor(const TGradientColors& Colors, int Index, int Count);

// Bands of BandSize pixels (a size below 1 counts as 1) from the first colour to the last: across
// the rectangle from top to bottom (Horizontal), from left to right (Vertical), diagonally away from
// the top-left corner or, with RightHand, the top-right corner (Diagonal), or as rings from the
// edges (stop colour) to the centre (Box). A last band may reach past the rectangle's end.
void FillGradientHorizontal(TCanvas* Canvas, const TRect& Rect, int BandSize, const TGradientColors& Colors);
void FillGradientVertical(TCanvas* Canvas, const TRect& Rect, int BandSize, const TGradientColors& Colors);
void FillGradientDiagonal(TCanvas* Canvas, const TRect& Rect, int BandSize, bool RightHand,
                          const TGradientColors& Colors);
void FillGradientBox(TCanvas* Canvas, const TRect& Rect, int BandSize, const TGradientColors& Colors);

namespace mox::vclutils {
// The number of bands of BandSize (at least 1) that cover Length; 0 for a length of 0 or less.
int BandCount(int Length, int BandSize);
} // namespace mox::vclutils
