/*
 * Icons are held in three forms kept in step: a QIcon handle, every image decoded from a file, and
 * one current image chosen as nearest to the size set through Width and Height. SetHandle,
 * SetImage, LoadFromStream, and Assign from null, an icon or a bitmap set all three together and
 * then report Changed. Handle builds a QIcon from the images when no handle is set, and Draw picks
 * the stored image nearest to the target rectangle. SaveToStream writes only the current image,
 * and the requested size can change only while the icon is empty.
 */
#include "vcl/graphics/Icon.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/GraphicsConsts_p.h"

using namespace GraphicsConsts;

namespace {

// Every pixel whose RGB equals the colour becomes fully transparent, whatever its alpha; with
// colour (255, 0, 255), for example, the pixel 0xFFFF00FF becomes 0.
QImage WithTransparentColor(const QImage& image, TColor color) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = ColorToQColor(ColorToRGB(color)).rgb() & 0x00FFFFFF;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == key) line[x] = 0;
    }
    return result;
}

// Sums the width and height differences: 32 x 32 is 32 from 48 x 48 and also 32 from 16 x 16, and
// the strict comparisons of the callers keep the first of equal candidates.
int SizeDistance(const QSize& a, const QSize& b) {
    return std::abs(a.width() - b.width()) + std::abs(a.height() - b.height());
}

} // namespace

TIcon::TIcon() = default;
TIcon::~TIcon() = default;

void TIcon::Assign(TPersistent* Source) {
    if (!Source) {
        icon_ = QIcon();
        images_.clear();
        image_ = QImage();
        Changed();
        return;
    }
    if (auto* icon = dynamic_cast<TIcon*>(Source)) {
        // Assigning an icon to itself changes nothing and reports nothing.
        if (icon == this) return;
        icon_ = icon->icon_;
        images_ = icon->images_;
        image_ = icon->image_;
        // The requested size is copied too, so later loads choose the same size.
        requested_ = icon->requested_;
        Changed();
        return;
    }
    // The transparent colour of a transparent bitmap becomes alpha 0 in the icon.
    if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
        const QImage picture = bitmap->Image();
        SetImage(bitmap->Transparent() ? WithTransparentColor(picture, bitmap->TransparentColor())
                                       : picture.convertToFormat(QImage::Format_ARGB32));
        return;
    }
    TGraphic::Assign(Source);
}

void TIcon::SetWidth(int Value) {
    // Only the requested size changes; it takes effect the next time a handle or stream is loaded.
    if (!Empty()) throw EInvalidGraphicOperation(QString::fromLatin1(SChangeIconSize));
    requested_.setWidth(Value);
}

void TIcon::SetHeight(int Value) {
    if (!Empty()) throw EInvalidGraphicOperation(QString::fromLatin1(SChangeIconSize));
    requested_.setHeight(Value);
}

QIcon TIcon::Handle() const {
    // With no images, the stored handle is returned even when it is null; otherwise a new QIcon is
    // built on every call.
    if (!icon_.isNull() || images_.isEmpty()) return icon_;
    QIcon icon;
    for (const QImage& image : images_)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

void TIcon::SetHandle(const QIcon& Value) {
    icon_ = Value;
    images_.clear();
    image_ = QImage();
    if (!Value.isNull()) {
        // The size nearest to the one asked for among those the icon has.
        QList<QSize> sizes = Value.availableSizes();
        // An icon that lists no sizes is asked for the requested size as it is.
        QSize best = requested_;
        if (!sizes.isEmpty()) {
            best = sizes.first();
            for (const QSize& size : sizes)
                if (SizeDistance(size, requested_) < SizeDistance(best, requested_)) best = size;
        }
        image_ = Value.pixmap(best).toImage().convertToFormat(QImage::Format_ARGB32);
        // Only the chosen size is kept as an image.
        images_ = {image_};
    }
    Changed();
}

void TIcon::SetImage(const QImage& Value) {
    // Clearing the handle makes Handle rebuild the icon from this image.
    image_ = Value.isNull() ? QImage() : Value.convertToFormat(QImage::Format_ARGB32);
    images_.clear();
    if (!image_.isNull()) images_.append(image_);
    icon_ = QIcon();
    Changed();
}

void TIcon::LoadFromStream(QIODevice* Stream) {
    QBuffer buffer;
    // The data is read into a buffer so that the reader can move through the images of a
    // multi-image file.
    buffer.setData(Stream->readAll());
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QList<QImage> images;
    QImage best;
    for (bool more = true; more; more = reader.jumpToNextImage()) {
        const QImage image = reader.read();
        if (image.isNull()) break;
        images.append(image.convertToFormat(QImage::Format_ARGB32));
        if (best.isNull() || SizeDistance(image.size(), requested_) < SizeDistance(best.size(), requested_))
            best = image;
        // A reader that reports one image or none reads only once.
        if (reader.imageCount() <= 1) break;
    }
    // Nothing is replaced when no image could be decoded.
    if (best.isNull()) throw EInvalidGraphic(QString::fromLatin1(SInvalidIcon));
    icon_ = QIcon();
    images_ = images;
    image_ = best.convertToFormat(QImage::Format_ARGB32);
    Changed();
}

void TIcon::SaveToStream(QIODevice* Stream) {
    if (Empty()) return;
    // An empty icon writes nothing, and only the current image is written; the other sizes held in
    // images are not.
    if (!image_.save(Stream, "ICO")) throw EInvalidGraphic(QString::fromLatin1(SInvalidIcon));
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect) {
    if (Empty()) return;
    // The size the icon holds that fits the rectangle best, stretched when none fits exactly.
    const QSize wanted(std::abs(Rect.Width()), std::abs(Rect.Height()));
    // Starting from the current image keeps it when sizes tie.
    QImage best = image_;
    for (const QImage& image : images_)
        if (SizeDistance(image.size(), wanted) < SizeDistance(best.size(), wanted)) best = image;
    if (best.size() == wanted)
        ACanvas->DrawImage(std::min(Rect.Left, Rect.Right), std::min(Rect.Top, Rect.Bottom), best);
    else
        ACanvas->StretchDrawImage(Rect, best);
}
