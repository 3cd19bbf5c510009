// The gradient painters. Colours are interpolated in 16.16 fixed point, as the painters have always
// coloured their bands, so band k of n has exactly the colour GradientColor(k, n). Band edges are
// computed in 64 bits (top + k x S passes 2^31 for large band sizes) and kept within a range no
// device reaches, so a huge band size paints one band instead of overflowing. Each painter paints
// through one painter of the canvas and leaves the canvas's own pen and brush as they were.
#include <QPainter>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "lib/moxVclUtils.h"

namespace {

// Far beyond any device, near enough to 0 that Qt's integer rectangles never overflow.
constexpr qint64 Far = qint64(1) << 24;

int Clamped(qint64 Value) { return int(std::clamp(Value, -Far, Far)); }

QColor BandColor(const TGradientColors& colors, int index, int count) {
    return ColorToQColor(GradientColor(colors, index, count));
}

// Fills the rectangle between two edges given in 64 bits; nothing when it has no pixels.
void FillBand(QPainter& painter, qint64 left, qint64 top, qint64 right, qint64 bottom, const QColor& color) {
    const int l = Clamped(left), t = Clamped(top), r = Clamped(right), b = Clamped(bottom);
    if (r > l && b > t) painter.fillRect(QRect(l, t, r - l, b - t), color);
}

} // namespace

namespace mox::vclutils {

int BandCount(int Length, int BandSize) {
    if (Length <= 0) return 0;
    const int size = std::max(1, BandSize);
    return Length / size + (Length % size > 0 ? 1 : 0);
}

} // namespace mox::vclutils

using mox::vclutils::BandCount;

void PrepareGradient(TGradientColors& Colors, TColor StartColor, TColor StopColor) {
    const LongWord start = LongWord(ColorToRGB(StartColor));
    const LongWord stop = LongWord(ColorToRGB(StopColor));
    for (int c = 0; c < 3; ++c) {
        Colors[c] = ((start >> (8 * c)) & 0xFF) << 16;
        Colors[3 + c] = ((stop >> (8 * c)) & 0xFF) << 16;
    }
}

TColor GradientColor(const TGradientColors& Colors, int Index, int Count) {
    int rgb[3];
    for (int c = 0; c < 3; ++c) {
        const double start = Colors[c];
        const double value = Count == 0 ? start : start + (double(Colors[3 + c]) - start) * Index / Count;
        // nearbyint rounds halves to even in the default rounding mode.
        rgb[c] = std::clamp(int(std::nearbyint(value)) >> 16, 0, 255);
    }
    return RGB(Byte(rgb[0]), Byte(rgb[1]), Byte(rgb[2]));
}

void FillGradientHorizontal(TCanvas* Canvas, const TRect& Rect, int BandSize, const TGradientColors& Colors) {
    const qint64 size = std::max(1, BandSize);
    const int n = BandCount(Rect.Height(), BandSize);
    if (!Canvas || n == 0 || Rect.Width() <= 0) return;
    Canvas->WithPainter([&](QPainter& painter) {
        for (int k = 0; k < n; ++k)
            FillBand(painter, Rect.Left, Rect.Top + k * size, Rect.Right, Rect.Top + (k + 1) * size,
                     BandColor(Colors, k, n));
    });
}

void FillGradientVertical(TCanvas* Canvas, const TRect& Rect, int BandSize, const TGradientColors& Colors) {
    const qint64 size = std::max(1, BandSize);
    const int n = BandCount(Rect.Width(), BandSize);
    if (!Canvas || n == 0 || Rect.Height() <= 0) return;
    Canvas->WithPainter([&](QPainter& painter) {
        const QPaintDevice* device = painter.device();
        if (!painter.transform().isIdentity() || !device) {
            for (int k = 0; k < n; ++k)
                FillBand(painter, Rect.Left + k * size, Rect.Top, Rect.Left + (k + 1) * size, Rect.Bottom,
                         BandColor(Colors, k, n));
            return;
        }
        // Every row is the same: one row of the bands (the last one may reach past the rectangle),
        // cut to the device, is copied onto each row; painting column after column is much slower.
        const qint64 x0 = std::max<qint64>(Rect.Left, 0);
        const qint64 x1 = std::min<qint64>(Rect.Left + n * size, device->width());
        const qint64 y0 = std::max<qint64>(Rect.Top, 0);
        const qint64 y1 = std::min<qint64>(Rect.Bottom, device->height());
        if (x1 <= x0 || y1 <= y0) return;
        QImage row(int(x1 - x0), 1, QImage::Format_RGB32);
        QRgb* line = reinterpret_cast<QRgb*>(row.scanLine(0));
        for (qint64 x = x0; x < x1;) {
            const int k = int((x - Rect.Left) / size);
            const qint64 end = std::min(x1, Rect.Left + (k + 1) * size);
            const QRgb rgb = BandColor(Colors, k, n).rgb();
            for (; x < end; ++x) line[x - x0] = rgb;
        }
        for (qint64 y = y0; y < y1; ++y)
            painter.drawImage(QPoint(int(x0), int(y)), row);
    });
}

void FillGradientDiagonal(TCanvas* Canvas, const TRect& Rect, int BandSize, bool RightHand,
                          const TGradientColors& Colors) {
    const qint64 size = std::max(1, BandSize);
    const int w = Rect.Width(), h = Rect.Height();
    const int bx = BandCount(w, BandSize);
    const int by = BandCount(h, BandSize);
    const int n = bx + by;
    if (!Canvas || bx == 0 || by == 0) return;
    // A pixel's band is its distance along the diagonal, (x - left) + (y - top) from the top-left
    // corner (from the top-right one: right - 1 - x instead): every row is the first row moved by one
    // pixel. One strip of W + H pixels holds the bands in order, and each row is a piece of it.
    const qint64 length = qint64(w) + h;
    if (length > Far) return;
    QImage strip(int(length), 1, QImage::Format_RGB32);
    QRgb* line = reinterpret_cast<QRgb*>(strip.scanLine(0));
    for (qint64 t = 0; t < length;) {
        const int k = int(t / size);
        const qint64 end = std::min(length, (k + 1) * size);
        const QRgb rgb = BandColor(Colors, k, n).rgb();
        for (; t < end; ++t) line[RightHand ? length - 1 - t : t] = rgb;
    }
    Canvas->WithPainter([&](QPainter& painter) {
        painter.setClipRect(ToQRect(Rect), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        for (int dy = 0; dy < h; ++dy) {
            const qint64 x = RightHand ? qint64(Rect.Right) - length + dy : qint64(Rect.Left) - dy;
            painter.drawImage(QPoint(int(x), Rect.Top + dy), strip);
        }
    });
}

void FillGradientBox(TCanvas* Canvas, const TRect& Rect, int BandSize, const TGradientColors& Colors) {
    const int size = std::max(1, BandSize);
    const int w = Rect.Width(), h = Rect.Height();
    const int bx = BandCount(w, BandSize);
    const int by = BandCount(h, BandSize);
    const int m = std::min(bx, by);
    if (!Canvas || m == 0) return;
    // Ring thicknesses chosen so that all rings reach the centre together.
    const double hStep = by < bx ? double(size) * w / h : double(size);
    const double vStep = by < bx ? double(size) : double(size) * h / w;
    auto insetX = [&](int k) { return qint64(std::nearbyint(k * hStep / 2)); };
    auto insetY = [&](int k) { return qint64(std::nearbyint(k * vStep / 2)); };
    const qint64 left = Rect.Left, top = Rect.Top, right = Rect.Right, bottom = Rect.Bottom;
    Canvas->WithPainter([&](QPainter& painter) {
        for (int k = 0; k < m; ++k) {
            const QColor color = BandColor(Colors, m - k, m);
            const qint64 ox = insetX(k), oy = insetY(k);
            if (k == m - 1) {
                FillBand(painter, left + ox, top + oy, right - ox, bottom - oy, color);
                break;
            }
            const qint64 ix = insetX(k + 1), iy = insetY(k + 1);
            FillBand(painter, left + ox, top + oy, right - ox, top + iy, color);         // top
            FillBand(painter, left + ox, bottom - iy, right - ox, bottom - oy, color);   // bottom
            FillBand(painter, left + ox, top + iy, left + ix, bottom - iy, color);       // left
            FillBand(painter, right - ix, top + iy, right - ox, bottom - iy, color);     // right
        }
    });
}
