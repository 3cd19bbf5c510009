/*
 * Shared behaviour of every graphic. Property setters report through Changed, which marks the
 * graphic modified and then calls OnChange. File input and output and the binary Data property of
 * form data all go through the LoadFromStream and SaveToStream that each graphic class supplies:
 * files use a QFile and Data uses an in-memory QBuffer.
 */
#include "vcl/graphics/Graphic.h"

#include <QBuffer>
#include <QFile>

#include "vcl/classes/Errors.h"
#include "vcl/classes/Filer.h"
#include "vcl/graphics/GraphicsConsts_p.h"

using namespace GraphicsConsts;

TGraphic::TGraphic() = default;
TGraphic::~TGraphic() = default;

void TGraphic::SetTransparent(bool Value) {
    if (transparent_ == Value) return;
    transparent_ = Value;
    Changed();
}

// Only true notifies listeners; clearing the flag is silent.
void TGraphic::SetModified(bool Value) {
    if (Value)
        Changed();
    else
        modified_ = false;
}

// The flag is set before OnChange runs, so a handler already sees the graphic as modified.
void TGraphic::Changed() {
    modified_ = true;
    if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const String& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) throw EFOpenError(Fmt(SFOpenErrorEx, FileName, file.errorString()));
    LoadFromStream(&file);
}

void TGraphic::SaveToFile(const String& FileName) {
    QFile file(FileName);
    // Truncate keeps a shorter image from leaving old bytes at the end of the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(Fmt(SFCreateErrorEx, FileName, file.errorString()));
    SaveToStream(&file);
}

void TGraphic::DefineProperties(TFiler* Filer) {
    auto* ancestor = dynamic_cast<TGraphic*>(Filer->Ancestor());
    // Against an ancestor, the data is written only when the encoded bytes differ; otherwise it is
    // written only when the graphic is not empty.
    const bool hasData = ancestor ? ancestor->WriteData() != WriteData() : !Empty();
    Filer->DefineBinaryProperty(
        QStringLiteral("Data"), [this](const QByteArray& Data) { ReadData(Data); }, [this] { return WriteData(); },
        hasData);
}

// Wraps the bytes in a read-only buffer so that LoadFromStream reads them as it reads a file.
void TGraphic::ReadData(const QByteArray& Data) {
    QBuffer buffer;
    buffer.setData(Data);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(&buffer);
}

QByteArray TGraphic::WriteData() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(&buffer);
    return buffer.data();
}
