/*
 * Places and paints a button's glyph and caption. DrawButtonFace measures the caption, gets both
 * positions from CalcButtonLayout, cuts the state's frame from the glyph strip with the
 * transparent colour cleared, embosses it for a disabled button without its own frame, and
 * engraves a disabled caption. The layout works along one axis, across for left and right glyphs
 * and down for top and bottom, and centres both items on the other.
 */
#include "vcl/buttons/ButtonGlyph.h"

#include <QImage>
#include <algorithm>

#include "vcl/graphics/Colors.h"
#include "vcl/graphics/Gdi.h"

namespace mox::buttons {

TButtonLayoutResult CalcButtonLayout(const TRect& Client, const TPoint& Offset, const TSize& GlyphSize,
                                     const TSize& TextSize, TButtonLayout Layout, int Margin, int Spacing) {
    const TPoint clientSize{Client.Width(), Client.Height()};
    const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    TPoint glyphPos, textPos;
    // Across the layout's axis both are centred.
    if (horizontal) {
        // The +1 gives an odd spare pixel to the leading side: client 23 and glyph 16 leave 4
        // above and 3 below.
        glyphPos.Y = (clientSize.Y - GlyphSize.cy + 1) / 2;
        textPos.Y = (clientSize.Y - TextSize.cy + 1) / 2;
    } else {
        glyphPos.X = (clientSize.X - GlyphSize.cx + 1) / 2;
        textPos.X = (clientSize.X - TextSize.cx + 1) / 2;
    }
    // With one item absent Spacing is 0, so an automatic margin takes the centring branch below.
    if (TextSize.cx == 0 || GlyphSize.cx == 0) Spacing = 0;
    const int client = horizontal ? clientSize.X : clientSize.Y;
    const int glyph = horizontal ? GlyphSize.cx : GlyphSize.cy;
    const int text = horizontal ? TextSize.cx : TextSize.cy;
    if (Margin == -1) {
        if (Spacing == -1) {
            // Client 60, glyph 16 and text 20 leave 24: margin and spacing get 8 each and the far
            // side the last 8.
            Margin = (client - (glyph + text)) / 3;
            Spacing = Margin;
        } else {
            Margin = (client - (glyph + Spacing + text) + 1) / 2;
        }
    } else if (Spacing == -1) {
        // Fixed margin: the caption is centred in the space after the glyph. Margin 2, client 60,
        // glyph 16 and text 20 give (60 - 18 - 20) / 2 = 11 on each side of it.
        Spacing = (client - (Margin + glyph) - text) / 2;
    }
    switch (Layout) {
    case blGlyphLeft:
        glyphPos.X = Margin;
        textPos.X = glyphPos.X + GlyphSize.cx + Spacing;
        break;
    case blGlyphRight:
        glyphPos.X = clientSize.X - Margin - GlyphSize.cx;
        textPos.X = glyphPos.X - Spacing - TextSize.cx;
        break;
    case blGlyphTop:
        glyphPos.Y = Margin;
        textPos.Y = glyphPos.Y + GlyphSize.cy + Spacing;
        break;
    case blGlyphBottom:
        glyphPos.Y = clientSize.Y - Margin - GlyphSize.cy;
        textPos.Y = glyphPos.Y - Spacing - TextSize.cy;
        break;
    }
    TButtonLayoutResult result;
    result.GlyphPos = {glyphPos.X + Client.Left + Offset.X, glyphPos.Y + Client.Top + Offset.Y};
    const int left = textPos.X + Client.Left + Offset.X, top = textPos.Y + Client.Top + Offset.Y;
    result.TextBounds = Rect(left, top, left + TextSize.cx, top + TextSize.cy);
    return result;
}

int GlyphFrameIndex(TButtonState State, int NumGlyphs) {
    NumGlyphs = std::clamp(NumGlyphs, 1, 4);
    if (State == bsDown && NumGlyphs < 3) return 0;
    // The enum order is the frame order; bsExclusive (3) in a three-frame strip falls back to
    // frame 0.
    const int index = int(State);
    return index < NumGlyphs ? index : 0;
}

TSize GlyphFrameSize(TBitmap* Glyph, int NumGlyphs) {
    if (!Glyph || Glyph->Empty()) return {0, 0};
    // Frames lie side by side, so a 64-wide strip of 4 gives 16-wide frames.
    return {Glyph->Width() / std::clamp(NumGlyphs, 1, 4), Glyph->Height()};
}

namespace {
// A glyph with the transparent colour cleared: the alpha channel marks what is drawn.
QImage TransparentFrame(TBitmap* Glyph, int Index, const TSize& Size) {
    QImage frame =
        Glyph->Image().copy(Index * Size.cx, 0, Size.cx, Size.cy).convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off on both sides, so pixels match by RGB alone and become fully
    // transparent.
    const QRgb key = ColorToQColor(Glyph->TransparentColor()).rgb() & 0xFFFFFF;
    for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
    return frame;
}

// The platform's disabled glyph: the dark pixels of the image engraved, highlight below and
// right, shadow on top.
QImage Embossed(const QImage& Frame) {
    QImage result(Frame.width() + 1, Frame.height() + 1, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    const QRgb light = ColorToQColor(clBtnHighlight).rgb(), shadow = ColorToQColor(clBtnShadow).rgb();
    // Highlight goes first at one pixel down and right, then shadow in place over it, so highlight
    // shows only past the shadow's edge.
    for (const auto& [color, shift] : {std::pair{light, 1}, std::pair{shadow, 0}})
        for (int y = 0; y < Frame.height(); ++y)
            for (int x = 0; x < Frame.width(); ++x) {
                const QRgb p = Frame.pixel(x, y);
                // Only opaque pixels darker than grey 192 are engraved; light and cleared pixels
                // vanish.
                if (qAlpha(p) != 0 && qGray(p) < 192) result.setPixel(x + shift, y + shift, color);
            }
    return result;
}
} // namespace

void DrawButtonFace(TCanvas* Canvas, const TRect& Client, const TPoint& Offset, TBitmap* Glyph, int NumGlyphs,
                    const String& Caption, TButtonLayout Layout, int Margin, int Spacing,
                    TButtonState State) {
    const TSize glyphSize = GlyphFrameSize(Glyph, NumGlyphs);
    TSize textSize{0, 0};
    if (!Caption.isEmpty()) {
        TRect bounds = Rect(0, 0, Client.Width(), 0);
        Canvas->DrawText(Caption, bounds, DT_CALCRECT | DT_SINGLELINE);
        textSize = {bounds.Width(), bounds.Height()};
    }
    const TButtonLayoutResult layout =
        CalcButtonLayout(Client, Offset, glyphSize, textSize, Layout, Margin, Spacing);
    if (glyphSize.cx > 0) {
        const int index = GlyphFrameIndex(State, NumGlyphs);
        QImage frame = TransparentFrame(Glyph, index, glyphSize);
        // With two or more frames the strip has its own disabled image, index 1, so only a single
        // frame is embossed.
        if (State == bsDisabled && NumGlyphs < 2) frame = Embossed(frame);
        Canvas->DrawImage(layout.GlyphPos.X, layout.GlyphPos.Y, frame);
    }
    if (textSize.cx > 0) {
        TRect bounds = layout.TextBounds;
        Canvas->Brush()->SetStyle(bsClear);
        const unsigned flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        // Highlight one pixel down and right, shadow in place, then the font's colour is restored
        // for later drawing.
        if (State == bsDisabled) {
            const TColor color = Canvas->Font()->Color();
            OffsetRect(bounds, 1, 1);
            Canvas->Font()->SetColor(clBtnHighlight);
            Canvas->DrawText(Caption, bounds, flags);
            OffsetRect(bounds, -1, -1);
            Canvas->Font()->SetColor(clBtnShadow);
            Canvas->DrawText(Caption, bounds, flags);
            Canvas->Font()->SetColor(color);
        } else {
            Canvas->DrawText(Caption, bounds, flags);
        }
    }
}

} // namespace mox::buttons
