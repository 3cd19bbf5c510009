/*
 * A picture owns at most one graphic, a TBitmap or a TIcon, and never adopts a graphic handed to
 * it; such graphics are copied by class name and Assign. Take is the single place where the owned
 * graphic is replaced. It points the graphic's OnChange at the picture and reports the change to
 * the picture's own listeners. Form data carries the class name ahead of the graphic's own data,
 * so that ReadData can rebuild the right class.
 */
#include "vcl/graphics/Picture.h"

#include <QFileInfo>

#include "vcl/classes/Errors.h"
#include "vcl/classes/Filer.h"
#include "vcl/graphics/GraphicsConsts_p.h"

using namespace GraphicsConsts;

namespace {

// A new, empty graphic of the named class; none for a class the pictures do not know.
std::unique_ptr<TGraphic> NewGraphic(const String& className) {
    if (className == QLatin1String("TBitmap")) return std::make_unique<TBitmap>();
    if (className == QLatin1String("TIcon")) return std::make_unique<TIcon>();
    return nullptr;
}

std::unique_ptr<TGraphic> CopyOf(TGraphic* graphic) {
    // No graphic copies to no graphic, which clears the picture.
    if (!graphic) return nullptr;
    std::unique_ptr<TGraphic> copy = NewGraphic(graphic->ClassName());
    // A graphic of any class other than the two known ones throws before anything changes.
    if (!copy) throw EInvalidGraphic(Fmt(SInvalidGraphicClass, graphic->ClassName()));
    copy->Assign(graphic);
    return copy;
}

} // namespace

TPicture::TPicture() = default;

TPicture::~TPicture() {
    // The graphic is destroyed right after this body, so its hook is cut first; a change it
    // reports then cannot call into this picture.
    if (graphic_) graphic_->OnChange = nullptr;
}

void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    // The hook captures this, so it stays valid only while this picture owns the graphic; the
    // graphic it replaces was destroyed by the assignment above.
    if (graphic_) graphic_->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

void TPicture::Assign(TPersistent* Source) {
    if (!Source) {
        Take(nullptr);
        return;
    }
    if (auto* picture = dynamic_cast<TPicture*>(Source)) {
        // Another picture's graphic is copied; a picture assigned to itself is left alone.
        if (picture != this) Take(CopyOf(picture->Graphic()));
        return;
    }
    if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
        SetGraphic(graphic);
        return;
    }
    TPersistent::Assign(Source);
}

void TPicture::SetGraphic(TGraphic* Value) {
    // The picture's own graphic is kept as it is, and null clears the picture; the caller keeps
    // ownership of Value.
    if (Value && Value == graphic_.get()) return;
    Take(CopyOf(Value));
}

TBitmap* TPicture::Bitmap() {
    // Any other graphic, an icon included, is replaced by a new empty bitmap, and a change is
    // reported.
    if (!dynamic_cast<TBitmap*>(graphic_.get())) Take(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(graphic_.get());
}

TIcon* TPicture::Icon() {
    if (!dynamic_cast<TIcon*>(graphic_.get())) Take(std::make_unique<TIcon>());
    return static_cast<TIcon*>(graphic_.get());
}

void TPicture::LoadFromFile(const String& FileName) {
    // Case is ignored, so "Photo.PNG" gives "png" and a TBitmap; an unknown suffix throws before
    // the file is opened.
    const String suffix = QFileInfo(FileName).suffix().toLower();
    std::unique_ptr<TGraphic> graphic;
    if (suffix == QLatin1String("ico"))
        graphic = std::make_unique<TIcon>();
    else if (suffix == QLatin1String("bmp") || suffix == QLatin1String("png") ||
             suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
             suffix == QLatin1String("gif"))
        graphic = std::make_unique<TBitmap>();
    else
        throw EInvalidGraphic(Fmt(SUnknownExtension, suffix));
    // The graphic is loaded before Take, so a failed load leaves the current graphic in place.
    graphic->LoadFromFile(FileName);
    Take(std::move(graphic));
}

void TPicture::SaveToFile(const String& FileName) {
    // An empty picture writes no file.
    if (graphic_) graphic_->SaveToFile(FileName);
}

void TPicture::ReadData(const QByteArray& Data) {
    if (Data.isEmpty()) throw EReadError(QString::fromLatin1(SReadError));
    // The layout is one unsigned length byte, then that many Latin-1 bytes of class name, then the
    // graphic's data; a TIcon, for example, gives 5, "TIcon", then the icon's bytes.
    const int length = static_cast<unsigned char>(Data[0]);
    // Data too short for the name it announces is rejected.
    if (Data.size() < 1 + length) throw EReadError(QString::fromLatin1(SReadError));
    const String className = QString::fromLatin1(Data.mid(1, length));
    std::unique_ptr<TGraphic> graphic = NewGraphic(className);
    if (!graphic) throw EInvalidGraphic(Fmt(SInvalidGraphicClass, className));
    graphic->ReadData(Data.mid(1 + length));
    Take(std::move(graphic));
}

void TPicture::DefineProperties(TFiler* Filer) {
    auto* ancestor = dynamic_cast<TPicture*>(Filer->Ancestor());
    const bool hasData = ancestor ? ancestor->WriteData() != WriteData() : graphic_ && !graphic_->Empty();
    Filer->DefineBinaryProperty(
        QStringLiteral("Data"), [this](const QByteArray& Data) { ReadData(Data); }, [this] { return WriteData(); },
        hasData);
}

QByteArray TPicture::WriteData() const {
    if (!graphic_) return QByteArray();
    const QByteArray name = graphic_->ClassName().toLatin1();
    // The length byte goes before the name, as ReadData expects.
    return char(name.size()) + name + graphic_->WriteData();
}
