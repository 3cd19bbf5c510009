// The canvas's pictures and pixels: drawing graphics, copies through raster operations, the copy
// with a transparent colour, and single pixels.
#include <QPainter>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/CanvasPainting_p.h"
#include "vcl/graphics/Graphic.h"

using mox::graphics::CanvasPainting;

namespace {

// QRect::normalized swaps the edges of a rectangle given with right before left or bottom before
// top, so copies, sizes and drawing positions work for rectangles given in either direction.
QRect Normalized(const TRect& r) {
    return ToQRect(r).normalized();
}

// The part of the image that Source names, mirrored where Source and Dest run in opposite
// directions, at the size of Dest.
QImage SourcePiece(const QImage& image, const TRect& dest, const TRect& source, bool scale) {
    // A flip is needed only when exactly one of the two rectangles runs backwards on an axis. If
    // both widths are negative, they cancel out and the piece is copied unmirrored.
    const bool flipX = (dest.Width() < 0) != (source.Width() < 0);
    const bool flipY = (dest.Height() < 0) != (source.Height() < 0);
    QImage piece = image.copy(Normalized(source));
    if (flipX || flipY) piece = piece.mirrored(flipX, flipY);
    const QSize size = Normalized(dest).size();
    // Fast transformation takes the nearest pixel without smoothing, so scaled pixels keep their
    // exact colours. BrushCopy depends on this to match its transparent colour after scaling. With
    // scale false, the piece keeps the source size and the caller's drawImage stretches it
    // instead.
    if (scale && piece.size() != size)
        piece = piece.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return piece;
}

// The image with every pixel of the colour made fully transparent.
QImage WithoutColor(const QImage& image, TColor color) {
    // Converting to ARGB32 gives every pixel a 32-bit value with alpha whatever the input format,
    // so each scan line can be read as QRgb and a match can be set to 0, which is fully
    // transparent.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    // The key and each pixel are masked to their red, green and blue bytes, so a pixel matches the
    // colour whatever its alpha.
    const QRgb key = ColorToQColor(ColorToRGB(color)).rgb() & 0x00FFFFFF;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == key) line[x] = 0;
    }
    return result;
}

// Only the modes that combine source with destination are mapped here. Modes that use the brush or
// no source are dealt with earlier in CopyThroughRop, and any other code gives nullopt.
std::optional<QPainter::CompositionMode> SourceRop(TCopyMode mode) {
    switch (mode) {
    case cmSrcCopy:
        return QPainter::CompositionMode_Source;
    case cmSrcAnd:
        return QPainter::RasterOp_SourceAndDestination;
    case cmSrcPaint:
        return QPainter::RasterOp_SourceOrDestination;
    case cmSrcInvert:
        return QPainter::RasterOp_SourceXorDestination;
    case cmSrcErase:
        return QPainter::RasterOp_SourceAndNotDestination;
    case cmNotSrcCopy:
        return QPainter::RasterOp_NotSource;
    case cmNotSrcErase:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case cmMergePaint:
        return QPainter::RasterOp_NotSourceOrDestination;
    default:
        return std::nullopt;
    }
}

} // namespace

// The destination is X, Y at the graphic's own width and height, so the graphic draws unstretched.
// A null or empty graphic draws nothing.
void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
}

// Unlike Draw, the graphic is scaled to fill Rect.
void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
    if (!Graphic || Graphic->Empty()) return;
    Graphic->Draw(this, Rect);
}

// A null Canvas, or one whose target is not an image, passes a null QImage. Blackness, whiteness
// and pattern modes still paint, while the source modes draw nothing. The canvas's current copy
// mode is used.
void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    // A copy within one image is safe: the piece is taken out before anything is painted.
    const QImage* image = Canvas ? Canvas->TargetImage() : nullptr;
    CopyImage(Dest, image ? *image : QImage(), Source, copyMode_);
}

void TCanvas::CopyImage(const TRect& Dest, const QImage& Image, const TRect& Source, TCopyMode Mode) {
    CanvasPainting p(this, CanvasPainting::UseNothing);
    // A zero width or height on either axis paints nothing.
    if (p && Dest.Width() != 0 && Dest.Height() != 0) CopyThroughRop(*p, Dest, Image, Source, Mode);
}

void TCanvas::CopyThroughRop(QPainter& Painter, const TRect& Dest, const QImage& Image, const TRect& Source,
                             TCopyMode Mode) {
    const QRect dest = Normalized(Dest);
    // A brush with no style falls back to a solid brush of its colour, so the pattern modes still
    // fill.
    QBrush pattern = brush_->Handle();
    if (pattern.style() == Qt::NoBrush) pattern = QBrush(ColorToQColor(brush_->Color()));
    Painter.setBackgroundMode(Qt::TransparentMode);
    switch (Mode) {
    // These modes ignore the source, so they run even when Image is null.
    case cmBlackness:
    case cmWhiteness:
        Painter.setCompositionMode(QPainter::CompositionMode_Source);
        Painter.fillRect(dest, Mode == cmBlackness ? Qt::black : Qt::white);
        return;
    case cmDstInvert:
        Painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        Painter.fillRect(dest, Qt::black);
        return;
    case cmPatCopy:
        Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        Painter.fillRect(dest, pattern);
        return;
    case cmPatInvert:
        Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        Painter.fillRect(dest, pattern);
        return;
    default:
        break;
    }
    // Only the modes below read the source, so they need a real image.
    if (Image.isNull()) return;
    // The raster operations work on the colour values alone.
    QImage piece = SourcePiece(Image, Dest, Source, true).convertToFormat(QImage::Format_RGB32);
    // cmMergeCopy paints source AND pattern. cmPatPaint inverts the piece, ORs the pattern into
    // it, then ORs the result onto the canvas, giving pattern OR NOT source OR destination.
    if (Mode == cmMergeCopy || Mode == cmPatPaint) {
        // Three operands: the source is combined with the brush first, aligned with the canvas.
        QPainter combine(&piece);
        // Shifting the brush origin by the destination's corner lines the pattern tiles up with
        // tiles painted straight on the canvas. For a destination at (8,8), the piece's pixel
        // (0,0) gets the pattern of canvas pixel (8,8).
        combine.setBrushOrigin(-dest.topLeft());
        if (Mode == cmMergeCopy) {
            combine.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            combine.fillRect(piece.rect(), pattern);
        } else {
            combine.setCompositionMode(QPainter::RasterOp_NotDestination);
            combine.fillRect(piece.rect(), Qt::black);
            combine.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            combine.fillRect(piece.rect(), pattern);
        }
        // The painter on the piece is ended before the piece is drawn, so its fills are complete.
        combine.end();
        Painter.setCompositionMode(Mode == cmMergeCopy ? QPainter::CompositionMode_Source
                                                       : QPainter::RasterOp_SourceOrDestination);
        Painter.drawImage(dest.topLeft(), piece);
        return;
    }
    // A code without a meaning here copies.
    Painter.setCompositionMode(SourceRop(Mode).value_or(QPainter::CompositionMode_Source));
    Painter.drawImage(dest.topLeft(), piece);
}

void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color) {
    // With a clear brush, the colour's pixels simply become transparent. Otherwise the brush
    // replaces them.
    if (!Bitmap || Bitmap->Empty()) return;
    if (brush_->Style() == bsClear) {
        DrawTransparent(Dest, Bitmap->Image(), Source, Color);
        return;
    }
    CanvasPainting p(this, CanvasPainting::UseNothing);
    if (!p || Dest.Width() == 0 || Dest.Height() == 0) return;
    const QRect dest = Normalized(Dest);
    // The piece is scaled before the colour is removed. Nearest-pixel scaling keeps the key colour
    // exact, so enlarged pixels still match.
    const QImage front = WithoutColor(SourcePiece(Bitmap->Image(), Dest, Source, true), Color);
    // The brush under the bitmap shows where the colour was.
    QImage combined(front.size(), QImage::Format_ARGB32_Premultiplied);
    // The composed image starts transparent, gets the brush, then has the bitmap drawn over it, so
    // the brush shows only where the colour was removed.
    combined.fill(Qt::transparent);
    QPainter compose(&combined);
    // The brush is aligned with the canvas, as in CopyThroughRop.
    compose.setBrushOrigin(-dest.topLeft());
    compose.fillRect(combined.rect(), brush_->Handle());
    compose.drawImage(0, 0, front);
    compose.end();
    p->drawImage(dest.topLeft(), combined);
}

void TCanvas::DrawTransparent(const TRect& Dest, const QImage& Image, const TRect& Source,
                              TColor TransparentColor) {
    CanvasPainting p(this, CanvasPainting::UseNothing);
    if (!p || Image.isNull() || Dest.Width() == 0 || Dest.Height() == 0) return;
    // The piece is not scaled here. drawImage into the normalized Dest rectangle stretches it
    // after the colour has been removed.
    const QImage piece = WithoutColor(SourcePiece(Image, Dest, Source, false), TransparentColor);
    p->drawImage(Normalized(Dest), piece);
}

void TCanvas::DrawImage(int X, int Y, const QImage& Image) {
    CanvasPainting p(this, CanvasPainting::UseNothing);
    if (p && !Image.isNull()) p->drawImage(X, Y, Image);
}

void TCanvas::StretchDrawImage(const TRect& Dest, const QImage& Image) {
    CanvasPainting p(this, CanvasPainting::UseNothing);
    // Unlike DrawImage, the image is stretched into Dest, and an empty Dest draws nothing.
    if (p && !Image.isNull() && !IsRectEmpty(Dest)) p->drawImage(ToQRect(Dest), Image);
}

QImage* TCanvas::TargetImage() const {
    // An external painter's device takes precedence over device_. Only an image device is
    // returned, so reading pixels and CopyRect get nothing from other devices.
    QPaintDevice* device = external_ ? external_->device() : device_;
    if (device && device->devType() == QInternal::Image) return static_cast<QImage*>(device);
    return nullptr;
}

TColor TCanvas::Pixels(int X, int Y) {
    if (!HandleAllocated()) CreateHandle();
    const QImage* image = TargetImage();
    // Outside the image, or with no image target, the result is TColor(-1). Otherwise the pixel's
    // alpha is dropped.
    if (!image || !image->valid(X, Y)) return TColor(-1);
    const QRgb pixel = image->pixel(X, Y);
    return RGB(Byte(qRed(pixel)), Byte(qGreen(pixel)), Byte(qBlue(pixel)));
}

void TCanvas::SetPixels(int X, int Y, TColor Color) {
    CanvasPainting p(this, CanvasPainting::UseNothing);
    if (!p) return;
    // Source composition makes the pixel take the colour exactly, alpha included, rather than
    // blending it with what was there.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(X, Y, 1, 1), ColorToQColor(Color));
}
