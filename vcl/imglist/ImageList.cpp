// Each image is kept as a picture of its own with its mask folded into the alpha channel when it is
// added (Split), so that every drawing style is one composition over the canvas. The pictures are
// swapped whole under a lock, so a worker drawing the list sees one state or the other; form
// resources carry the list as one strip with a small header ("MXIL").
#include "vcl/imglist/ImageList.h"

#include <algorithm>

#include <QBuffer>
#include <QDataStream>
#include <QFileInfo>
#include <QPainter>

#include "vcl/classes/Errors.h"
#include "vcl/classes/Filer.h"
#include "vcl/graphics/Resources.h"
#include "vcl/imglist/ImgListConsts_p.h"
#include "vcl/sysutils/ScopeExit.h"

using namespace ImgListConsts;

namespace {

constexpr QRgb Transparent = 0;

// Any alpha above zero counts, so a partly transparent pixel belongs to the image in masks, shapes
// and blending.
bool IsOpaque(QRgb pixel) {
    return qAlpha(pixel) != 0;
}

QRgb RgbOf(TColor color) {
    // qRgb sets alpha to 255; callers that compare colours mask the alpha off again.
    const auto value = std::uint32_t(ColorToRGB(color));
    return qRgb(GetRValue(value), GetGValue(value), GetBValue(value));
}

// Only the low three bytes are read, so any flag bits above them drop out.
QColor FromColorRef(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// A colour property as the drawing flags take it: clNone and clDefault keep their special meaning.
COLORREF ToColorRef(TColor color) {
    if (color == clNone) return CLR_NONE;
    if (color == clDefault) return CLR_DEFAULT;
    return COLORREF(ColorToRGB(color)) & 0x00FFFFFF;
}

// Alpha becomes 255 and the colour stays. A pixel made transparent by a mask colour (0) shows
// black, while one whose alpha a mask bitmap cleared shows its own colour again. The parameter is
// a copy, so the caller's image is untouched.
QImage Opaque(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xFF000000u;
    }
    return image;
}

// One colour where the image is opaque, nothing elsewhere: the shapes of the disabled look.
QImage Shape(const QImage& image, const QColor& color, bool (*inShape)(QRgb)) {
    // The result has the source's size and stays transparent wherever inShape is false.
    QImage result(image.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    const QRgb paint = color.rgba();
    for (int y = 0; y < image.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (inShape(source[x])) line[x] = paint;
    }
    return result;
}

// What the disabled look shows of an image: its opaque pixels that are not white.
bool InDisabledShape(QRgb pixel) {
    return IsOpaque(pixel) && (pixel & 0x00FFFFFF) != 0x00FFFFFF;
}

} // namespace

// -1 in an overlay slot means no image is assigned to that slot.
TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {
    overlays_.fill(-1);
}

// Sizes below 1 throw before anything is stored.
TCustomImageList::TCustomImageList(int AWidth, int AHeight, TComponent* AOwner) : TCustomImageList(AOwner) {
    if (AWidth < 1 || AHeight < 1) throw EInvalidOperation(QString::fromLatin1(SInvalidImageSize));
    width_ = AWidth;
    height_ = AHeight;
}

// Each registered link is told it has no sender, so no link keeps pointing at the destroyed list.
TCustomImageList::~TCustomImageList() {
    for (TChangeLink* link : std::as_const(links_))
        link->SetSender(nullptr);
    links_.clear();
}

void TCustomImageList::Assign(TPersistent* Source) {
    auto* list = dynamic_cast<TCustomImageList*>(Source);
    if (!list) {
        TComponent::Assign(Source);
        return;
    }
    if (list == this) return;
    QList<QImage> images;
    std::array<int, 15> overlays;
    {
        // The source is read under its own lock, and this list is written under its own, one after
        // the other; since both locks are never held at once, two lists assigning each other
        // cannot wait on each other.
        QMutexLocker locker(&list->lock_);
        images = list->images_;
        overlays = list->overlays_;
    }
    {
        QMutexLocker locker(&lock_);
        images_ = images;
        overlays_ = overlays;
    }
    // The plain settings are copied without a lock, and one Change reports the whole assignment.
    width_ = list->width_;
    height_ = list->height_;
    bkColor_ = list->bkColor_;
    blendColor_ = list->blendColor_;
    drawingStyle_ = list->drawingStyle_;
    imageType_ = list->imageType_;
    masked_ = list->masked_;
    shareImages_ = list->shareImages_;
    allocBy_ = list->allocBy_;
    Change();
}

namespace {
// "MXIL", then the version, the image size, the count and the 15 overlays as 32-bit numbers.
constexpr char DataMagic[4] = {'M', 'X', 'I', 'L'};
// ReadData rejects data of any other version.
constexpr qint32 DataVersion = 1;
// A list larger than this is no list a form holds.
constexpr qint64 MaxDataPixels = qint64(1) << 26;

// Every failed check in ReadData ends here, before the list is touched.
[[noreturn]] void InvalidData() {
    throw EReadError(QString::fromLatin1(SInvalidImageListData));
}
} // namespace

// The layout is 4 magic bytes and 4 + 15 32-bit numbers, an 80-byte header, followed by the images
// side by side in one PNG strip.
QByteArray TCustomImageList::WriteData() const {
    QList<QImage> images;
    std::array<int, 15> overlays;
    {
        QMutexLocker locker(&lock_);
        images = images_;
        overlays = overlays_;
    }
    // The strip is at least 1 pixel wide, so an empty list still writes a valid PNG of the list's
    // height.
    QImage strip(std::max(1, width_ * int(images.size())), height_, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    {
        QPainter painter(&strip);
        // Source mode copies each pixel's alpha as it is, instead of blending it onto the
        // transparent fill.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int i = 0; i < images.size(); ++i)
            painter.drawImage(i * width_, 0, images[i]);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    // Little-endian, so data written on one machine reads the same on any other.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData(DataMagic, sizeof DataMagic);
    out << DataVersion << qint32(width_) << qint32(height_) << qint32(images.size());
    for (int overlay : overlays)
        out << qint32(overlay);
    // The PNG follows the header in the same buffer, from the position the stream has reached.
    strip.save(&buffer, "PNG");
    return data;
}

// All checks run before images_ and overlays_ are replaced, so bad data leaves the list as it was.
// Only the images, the overlays and the size are read; colours, style and masked_ keep their
// values.
void TCustomImageList::ReadData(const QByteArray& Data) {
    QBuffer buffer;
    buffer.setData(Data);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.setByteOrder(QDataStream::LittleEndian);
    char magic[sizeof DataMagic] = {};
    if (in.readRawData(magic, sizeof magic) != int(sizeof magic) || !std::equal(magic, magic + 4, DataMagic))
        InvalidData();
    qint32 version = 0, width = 0, height = 0, count = 0;
    in >> version >> width >> height >> count;
    std::array<int, 15> overlays;
    for (int& overlay : overlays) {
        qint32 value = -1;
        in >> value;
        // An overlay naming an image the data does not have, such as 7 when count is 5, becomes
        // -1.
        overlay = value >= 0 && value < count ? value : -1;
    }
    // Short data fails through the stream status. The pixel limit is 2^26 = 67,108,864, or 262,144
    // images of 16 x 16. Because height is at least 1, the limit also bounds width * count, so
    // that int product in the next check cannot overflow.
    if (in.status() != QDataStream::Ok || version != DataVersion || width < 1 || height < 1 || count < 0 ||
        qint64(width) * height * std::max<qint64>(1, count) > MaxDataPixels)
        InvalidData();
    // The strip must be exactly as wide as WriteData makes it, which is 1 pixel for an empty list.
    QImage strip;
    if (!strip.load(&buffer, "PNG") || strip.width() != std::max(1, width * count) ||
        strip.height() != height)
        InvalidData();
    // The conversion gives each slice the ARGB32 format that the drawing code reads pixel by
    // pixel.
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    QList<QImage> images;
    for (int i = 0; i < count; ++i)
        images.append(strip.copy(i * width, 0, width, height));
    {
        QMutexLocker locker(&lock_);
        images_ = images;
        overlays_ = overlays;
    }
    width_ = width;
    height_ = height;
    Change();
}

void TCustomImageList::DefineProperties(TFiler* Filer) {
    TComponent::DefineProperties(Filer);
    auto* ancestor = dynamic_cast<TCustomImageList*>(Filer->Ancestor());
    // Against an ancestor, the strip is written only when the bytes differ; otherwise it is
    // written only when the list has images.
    const bool hasData = ancestor ? ancestor->WriteData() != WriteData() : Count() > 0;
    Filer->DefineBinaryProperty(
        QStringLiteral("Bitmap"), [this](const QByteArray& Data) { ReadData(Data); },
        [this] { return WriteData(); }, hasData);
}

// A new size invalidates every image, so all images and overlays are dropped; a size below 1
// throws before anything changes.
void TCustomImageList::Reset(int width, int height) {
    if (width < 1 || height < 1) throw EInvalidOperation(QString::fromLatin1(SInvalidImageSize));
    {
        QMutexLocker locker(&lock_);
        images_.clear();
        overlays_.fill(-1);
    }
    width_ = width;
    height_ = height;
    Change();
}

void TCustomImageList::SetWidth(int Value) {
    // Setting the same width keeps the images; any other width clears them.
    if (Value != width_) Reset(Value, height_);
}

void TCustomImageList::SetHeight(int Value) {
    if (Value != height_) Reset(width_, Value);
}

int TCustomImageList::Count() const {
    // The lock is taken because a worker may be changing images_ at the same time.
    QMutexLocker locker(&lock_);
    return int(images_.size());
}

void TCustomImageList::SetBkColor(TColor Value) {
    // Each setter reports a change only when the value really changes.
    if (bkColor_ == Value) return;
    bkColor_ = Value;
    Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
    if (drawingStyle_ == Value) return;
    drawingStyle_ = Value;
    Change();
}

void TCustomImageList::SetImageType(TImageType Value) {
    if (imageType_ == Value) return;
    imageType_ = Value;
    Change();
}

void TCustomImageList::SetMasked(bool Value) {
    if (masked_ == Value) return;
    masked_ = Value;
    Change();
}

// Adding, replacing and removing

QList<QImage> TCustomImageList::Split(TBitmap* image, TBitmap* mask, std::optional<TColor> maskColor) const {
    // A strip is cut into pieces width_ wide, and leftover columns are dropped: a 40-pixel strip
    // with width_ 16 gives 2 images, and a strip narrower than width_ gives none. A mask colour
    // takes effect only when masked_ is set, and it then wins over any mask bitmap; a mask bitmap
    // is used whatever masked_ is.
    QList<QImage> result;
    if (!image || image->Empty()) return result;
    const QImage picture = image->Image().convertToFormat(QImage::Format_ARGB32);
    const QImage maskPicture =
        mask && !mask->Empty() ? mask->Image().convertToFormat(QImage::Format_RGB32) : QImage();
    std::optional<QRgb> key;
    // clDefault takes the colour of the strip's top-left pixel as the mask colour.
    if (maskColor && masked_)
        key = (*maskColor == clDefault ? picture.pixel(0, 0) : RgbOf(*maskColor)) & 0x00FFFFFF;
    const int count = picture.width() / width_;
    const int rows = std::min(height_, picture.height());
    for (int i = 0; i < count; ++i) {
        // Rows the strip does not have stay transparent.
        QImage piece(width_, height_, QImage::Format_ARGB32);
        piece.fill(Transparent);
        for (int y = 0; y < rows; ++y) {
            const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + i * width_;
            auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
            for (int x = 0; x < width_; ++x) {
                // The source alpha is ignored, so every pixel starts opaque.
                QRgb pixel = source[x] | 0xFF000000u;
                if (key) {
                    // The platform blackens the masked pixels of the image.
                    if ((pixel & 0x00FFFFFF) == *key) pixel = Transparent;
                } else if (!maskPicture.isNull()) {
                    // The mask is read in strip coordinates. A white mask pixel clears only the
                    // alpha and keeps the colour, and mask pixels beyond the mask's size leave the
                    // image opaque.
                    const int mx = i * width_ + x;
                    const bool clear =
                        maskPicture.valid(mx, y) && (maskPicture.pixel(mx, y) & 0x00FFFFFF) == 0x00FFFFFF;
                    if (clear) pixel &= 0x00FFFFFF;
                }
                line[x] = pixel;
            }
        }
        result.append(piece);
    }
    return result;
}

// The index is not checked here; callers check it first. An empty list of pieces returns -1 and
// reports no change.
int TCustomImageList::InsertImages(int index, const QList<QImage>& images) {
    if (images.isEmpty()) return -1;
    {
        QMutexLocker locker(&lock_);
        for (int i = 0; i < images.size(); ++i)
            images_.insert(index + i, images[i]);
        // Overlays at or after the insertion point move with their images; slot 3, for example,
        // becomes 5 when 2 pieces go in at 1.
        for (int& overlay : overlays_)
            if (overlay >= index) overlay += int(images.size());
    }
    Change();
    // The result is the index of the first piece inserted.
    return index;
}

void TCustomImageList::CheckIndex(int index, int limit) const {
    // limit is inclusive. Inserts pass Count(), so appending is allowed; other calls pass Count()
    // - 1, which rejects every index on an empty list.
    if (index < 0 || index > limit) throw EInvalidOperation(QString::fromLatin1(SImageIndexError));
}

// Appends every piece of the strip; the result is -1 when the bitmap gives no pieces.
int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
    return InsertImages(Count(), Split(Image, Mask, std::nullopt));
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
    return InsertImages(Count(), Split(Image, nullptr, MaskColor));
}

int TCustomImageList::AddIcon(TIcon* Image) {
    // A null or empty icon adds nothing and returns -1.
    if (!Image || Image->Empty()) return -1;
    QImage picture = Image->Image().convertToFormat(QImage::Format_ARGB32);
    // An icon of any other size is stretched smoothly to the list's size, ignoring its aspect
    // ratio.
    if (picture.size() != QSize(width_, height_))
        picture = picture.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return InsertImages(Count(), {picture});
}

void TCustomImageList::AddImages(TCustomImageList* Value) {
    if (!Value || Value == this) return;
    QList<QImage> images;
    // Each image comes through the other list's Image, so that list's masked_ setting applies; the
    // count is read again on each pass.
    for (int i = 0; i < Value->Count(); ++i) {
        QImage image = Value->Image(i);
        if (image.size() != QSize(width_, height_))
            image = image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        images.append(image);
    }
    InsertImages(Count(), images);
}

void TCustomImageList::Insert(int Index, TBitmap* Image, TBitmap* Mask) {
    // Index is checked before the bitmap is split, so a bad index throws even for an empty bitmap.
    CheckIndex(Index, Count());
    InsertImages(Index, Split(Image, Mask, std::nullopt));
}

void TCustomImageList::InsertMasked(int Index, TBitmap* Image, TColor MaskColor) {
    CheckIndex(Index, Count());
    InsertImages(Index, Split(Image, nullptr, MaskColor));
}

void TCustomImageList::InsertIcon(int Index, TIcon* Image) {
    CheckIndex(Index, Count());
    // The icon is appended and then moved, so Move shifts the overlays; when Index equals the old
    // count, the icon is already in place.
    const int added = AddIcon(Image);
    if (added >= 0 && Index != added) Move(added, Index);
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
    // Only the first piece of the strip is used, and the overlays are left as they are.
    CheckIndex(Index, Count() - 1);
    const QList<QImage> images = Split(Image, Mask, std::nullopt);
    if (images.isEmpty()) throw EInvalidOperation(QString::fromLatin1(SReplaceImage));
    {
        QMutexLocker locker(&lock_);
        images_[Index] = images.first();
    }
    Change();
}

void TCustomImageList::ReplaceMasked(int Index, TBitmap* NewImage, TColor MaskColor) {
    CheckIndex(Index, Count() - 1);
    const QList<QImage> images = Split(NewImage, nullptr, MaskColor);
    if (images.isEmpty()) throw EInvalidOperation(QString::fromLatin1(SReplaceImage));
    {
        QMutexLocker locker(&lock_);
        images_[Index] = images.first();
    }
    Change();
}

void TCustomImageList::ReplaceIcon(int Index, TIcon* Image) {
    CheckIndex(Index, Count() - 1);
    // A missing or empty icon throws instead of leaving the slot unchanged.
    if (!Image || Image->Empty()) throw EInvalidOperation(QString::fromLatin1(SReplaceImage));
    QImage picture = Image->Image().convertToFormat(QImage::Format_ARGB32);
    if (picture.size() != QSize(width_, height_))
        picture = picture.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    {
        QMutexLocker locker(&lock_);
        images_[Index] = picture;
    }
    Change();
}

void TCustomImageList::Delete(int Index) {
    // -1 removes every image.
    if (Index == -1) {
        Clear();
        return;
    }
    CheckIndex(Index, Count() - 1);
    {
        QMutexLocker locker(&lock_);
        // Overlays 2 and 5, for example, become -1 and 4 when image 2 is deleted.
        images_.removeAt(Index);
        // Overlays keep pointing at their images.
        for (int& overlay : overlays_)
            overlay = overlay == Index ? -1 : overlay > Index ? overlay - 1 : overlay;
    }
    Change();
}

void TCustomImageList::Clear() {
    {
        QMutexLocker locker(&lock_);
        images_.clear();
        overlays_.fill(-1);
    }
    // Change is reported even when the list was already empty.
    Change();
}

void TCustomImageList::Move(int CurIndex, int NewIndex) {
    CheckIndex(CurIndex, Count() - 1);
    CheckIndex(NewIndex, Count() - 1);
    // Both indices must name existing images; moving an image onto itself does nothing and reports
    // no change.
    if (CurIndex == NewIndex) return;
    {
        QMutexLocker locker(&lock_);
        images_.move(CurIndex, NewIndex);
        // Overlays follow their images: moving image 1 to 3 maps overlay 1 to 3, 2 to 1 and 3 to
        // 2.
        for (int& overlay : overlays_) {
            if (overlay < 0) continue;
            if (overlay == CurIndex)
                overlay = NewIndex;
            else if (CurIndex < NewIndex && overlay > CurIndex && overlay <= NewIndex)
                --overlay;
            else if (NewIndex < CurIndex && overlay >= NewIndex && overlay < CurIndex)
                ++overlay;
        }
    }
    Change();
}

bool TCustomImageList::Overlay(int ImageIndex, TOverlay Overlay) {
    QMutexLocker locker(&lock_);
    // The slot and the image are checked together under the lock, and a bad one returns false;
    // assigning a slot reports no change.
    if (Overlay < 0 || Overlay >= int(overlays_.size()) || ImageIndex < 0 || ImageIndex >= images_.size())
        return false;
    overlays_[std::size_t(Overlay)] = ImageIndex;
    return true;
}

// Reading and drawing

QImage TCustomImageList::Image(int Index) const {
    return Composite(Index, 0);
}

QImage TCustomImageList::Composite(int index, int overlay) const {
    QImage image, over;
    {
        QMutexLocker locker(&lock_);
        // overlay is the 1-based slot number taken from the drawing flags, with 0 meaning none.
        if (index < 0 || index >= images_.size()) return QImage();
        image = images_[index];
        if (overlay >= 1 && overlay <= int(overlays_.size())) {
            const int overlayIndex = overlays_[std::size_t(overlay - 1)];
            if (overlayIndex >= 0 && overlayIndex < images_.size()) over = images_[overlayIndex];
        }
    }
    // Without masked_, the image is drawn fully opaque and the overlay is left out.
    if (!masked_) {
        image = Opaque(image);
        over = QImage();
    }
    if (!over.isNull()) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(0, 0, over);
    }
    return image;
}

bool TCustomImageList::DrawEx(int Index, TCanvas* Canvas, int X, int Y, int DX, int DY, COLORREF Bk,
                              COLORREF Fg, unsigned Style) {
    // The overlay slot is taken from the overlay bits of Style.
    QImage image = Composite(Index, int((Style & ILD_OVERLAYMASK) >> 8));
    if (image.isNull() || !Canvas) return false;
    // A DX or DY of 0 or less keeps the full width or height; positive values crop from the
    // top-left corner.
    if (DX > 0 || DY > 0) image = image.copy(0, 0, DX > 0 ? DX : image.width(), DY > 0 ? DY : image.height());
    // ILD_MASK is tested before ILD_IMAGE, and either one ends the call before any background or
    // blending is applied.
    if (Style & ILD_MASK) {
        // The mask itself: black where the image is, white around it.
        QImage mask(image.size(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                mask.setPixel(x, y, IsOpaque(image.pixel(x, y)) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        Canvas->DrawImage(X, Y, mask);
        return true;
    }
    if (Style & ILD_IMAGE) {
        Canvas->DrawImage(X, Y, Opaque(image));
        return true;
    }
    std::optional<QRgb> background;
    // Unless the drawing is transparent, a Bk of CLR_DEFAULT means the list's BkColor; CLR_NONE,
    // or a BkColor of clNone or clDefault, leaves no background.
    if (!(Style & ILD_TRANSPARENT)) {
        const COLORREF bk = Bk == CLR_DEFAULT ? ToColorRef(bkColor_) : Bk;
        if (bk != CLR_NONE && bk != CLR_DEFAULT) background = FromColorRef(bk).rgb();
    }
    qreal blend = 0;
    // ILD_BLEND50 wins when both blend flags are set.
    if (Style & ILD_BLEND50)
        blend = 0.5;
    else if (Style & ILD_BLEND25)
        blend = 0.25;
    // With Fg CLR_NONE, blending fades the image into the canvas by lowering its alpha, so alpha
    // 255 at 0.5 becomes 128. Otherwise the colours mix with Fg: red 200 at 0.25 with a blend red
    // of 0 gives 150.
    const bool withDestination = blend > 0 && Fg == CLR_NONE;
    // Fg CLR_DEFAULT blends with the highlight colour.
    const QColor blendColor = Fg == CLR_DEFAULT ? ColorToQColor(clHighlight) : FromColorRef(Fg);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb pixel = line[x];
            if (IsOpaque(pixel)) {
                if (blend > 0 && !withDestination)
                    pixel =
                        qRgba(qRound(qRed(pixel) * (1 - blend) + blendColor.red() * blend),
                              qRound(qGreen(pixel) * (1 - blend) + blendColor.green() * blend),
                              qRound(qBlue(pixel) * (1 - blend) + blendColor.blue() * blend), qAlpha(pixel));
                if (withDestination)
                    pixel = (pixel & 0x00FFFFFF) | (QRgb(qRound(qAlpha(pixel) * (1 - blend))) << 24);
            } else if (background) {
                // Only fully transparent pixels take the background; partly transparent ones keep
                // their alpha.
                pixel = *background;
            }
            line[x] = pixel;
        }
    }
    Canvas->DrawImage(X, Y, image);
    return true;
}

void TCustomImageList::DoDraw(int Index, TCanvas* Canvas, int X, int Y, unsigned Style, bool Enabled) {
    if (Enabled) {
        // Enabled drawing passes the list's own background and blend colours.
        DrawEx(Index, Canvas, X, Y, 0, 0, ToColorRef(bkColor_), ToColorRef(blendColor_), Style);
        return;
    }
    // The disabled look uses only the overlay bits of Style and ignores the other flags.
    const QImage image = Composite(Index, int((Style & ILD_OVERLAYMASK) >> 8));
    if (image.isNull() || !Canvas) return;
    // The disabled look: the image's shape embossed, a highlight below and to the right of a shadow.
    Canvas->DrawImage(X + 1, Y + 1, Shape(image, ColorToQColor(clBtnHighlight), InDisabledShape));
    // The shadow is drawn second, over the highlight, so the highlight shows only where it sticks
    // out one pixel below and to the right.
    Canvas->DrawImage(X, Y, Shape(image, ColorToQColor(clBtnShadow), InDisabledShape));
}

namespace {
// Each drawing style maps to one flag, and itMask adds ILD_MASK to it.
unsigned StyleFlags(TDrawingStyle style, TImageType type) {
    unsigned flags = ILD_NORMAL;
    switch (style) {
    case dsFocus:
        flags = ILD_FOCUS;
        break;
    case dsSelected:
        flags = ILD_SELECTED;
        break;
    case dsTransparent:
        flags = ILD_TRANSPARENT;
        break;
    case dsNormal:
        break;
    }
    return flags | (type == itMask ? ILD_MASK : 0u);
}
} // namespace

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
    // Uses the list's DrawingStyle and ImageType.
    Draw(Canvas, X, Y, Index, drawingStyle_, imageType_, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle,
                            TImageType AImageType, bool Enabled) {
    DoDraw(Index, Canvas, X, Y, StyleFlags(ADrawingStyle, AImageType), Enabled);
}

void TCustomImageList::DrawOverlay(TCanvas* Canvas, int X, int Y, int ImageIndex, TOverlay Overlay,
                                   bool Enabled) {
    DrawOverlay(Canvas, X, Y, ImageIndex, Overlay, drawingStyle_, imageType_, Enabled);
}

void TCustomImageList::DrawOverlay(TCanvas* Canvas, int X, int Y, int ImageIndex, TOverlay Overlay,
                                   TDrawingStyle ADrawingStyle, TImageType AImageType, bool Enabled) {
    // An overlay slot outside 0 to 14 draws nothing.
    if (Overlay < 0 || Overlay >= int(overlays_.size())) return;
    // The slot is passed 1-based, which is how Composite reads it back.
    DoDraw(ImageIndex, Canvas, X, Y, StyleFlags(ADrawingStyle, AImageType) | IndexToOverlayMask(Overlay + 1),
           Enabled);
}

bool TCustomImageList::GetBitmap(int Index, TBitmap* Image) {
    // The bitmap is resized to the list's size, and the image is drawn with the list's settings.
    if (!Image || Index < 0 || Index >= Count()) return false;
    Image->SetSize(width_, height_);
    Draw(Image->Canvas(), 0, 0, Index);
    return true;
}

bool TCustomImageList::GetIcon(int Index, TIcon* Image) {
    // The icon gets the image with masked_ applied and no overlay; a null icon or a bad index
    // returns false.
    const QImage image = Composite(Index, 0);
    if (!Image || image.isNull()) return false;
    Image->SetImage(image);
    return true;
}

// Loading strips

bool TCustomImageList::ResourceLoad(TResType ResType, const String& Name, TColor MaskColor) {
    // Bitmaps and icons are looked up under different resource kinds, and finding no path returns
    // false.
    const String kind = ResType == rtBitmap ? QStringLiteral("bitmaps") : QStringLiteral("icons");
    const String path = FindResource(kind, Name);
    return !path.isEmpty() && FileLoad(ResType, path, MaskColor);
}

bool TCustomImageList::FileLoad(TResType ResType, const String& Name, TColor MaskColor) {
    // A name that is not an existing file returns false without touching the list.
    if (!QFileInfo(Name).isFile()) return false;
    try {
        if (ResType == rtBitmap) {
            TBitmap strip;
            strip.LoadFromFile(Name);
            // The update bracket turns the changes of Reset and Add into one Change, and ScopeExit
            // ends the bracket even if adding throws.
            BeginUpdate();
            const mox::sysutils::ScopeExit endUpdate([&] { EndUpdate(); });
            // The list keeps its width, takes its height from the file and drops every image it
            // had.
            Reset(width_, strip.Height());
            AddMasked(&strip, MaskColor);
        } else {
            TIcon icon;
            icon.LoadFromFile(Name);
            BeginUpdate();
            const mox::sysutils::ScopeExit endUpdate([&] { EndUpdate(); });
            Reset(width_, icon.Height());
            AddIcon(&icon);
        }
    } catch (const EInvalidGraphic&) {
        // Only an invalid graphic returns false; any other exception passes to the caller.
        return false;
    }
    return true;
}

// Change links

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
    if (!Value) return;
    // A link registered with another list is removed from it first, so a link has one sender;
    // registering the same link twice adds it once.
    if (Value->Sender() && Value->Sender() != this) Value->Sender()->UnRegisterChanges(Value);
    if (!links_.contains(Value)) links_.append(Value);
    Value->SetSender(this);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
    if (!Value) return;
    // The link's sender is cleared only if it is this list.
    links_.removeAll(Value);
    if (Value->Sender() == this) Value->SetSender(nullptr);
}

void TCustomImageList::BeginUpdate() {
    // Calls nest, and only the outermost EndUpdate can report.
    ++updateCount_;
}

void TCustomImageList::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate does nothing; the closing one reports a single
    // Change, and only if something changed in the meantime.
    if (updateCount_ > 0 && --updateCount_ == 0 && changed_) Change();
}

void TCustomImageList::Change() {
    if (updateCount_ > 0) {
        changed_ = true;
        return;
    }
    changed_ = false;
    // A link may leave the list while it is told.
    const QList<TChangeLink*> links = links_;
    for (TChangeLink* link : links)
        if (links_.contains(link)) link->Change();
    if (OnChange) OnChange(this);
}

bool ImageList_Draw(HIMAGELIST ImageList, int Index, HDC Dest, int X, int Y, unsigned Style) {
    // A null list draws nothing and returns false; CLR_DEFAULT picks the list's background and the
    // highlight blend colour.
    return ImageList && ImageList->DrawEx(Index, Dest, X, Y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, Style);
}

bool ImageList_DrawEx(HIMAGELIST ImageList, int Index, HDC Dest, int X, int Y, int DX, int DY, COLORREF Bk,
                      COLORREF Fg, unsigned Style) {
    return ImageList && ImageList->DrawEx(Index, Dest, X, Y, DX, DY, Bk, Fg, Style);
}

int ImageList_GetImageCount(HIMAGELIST ImageList) {
    // A null list counts as 0 images.
    return ImageList ? ImageList->Count() : 0;
}
