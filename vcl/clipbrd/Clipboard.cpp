#include "vcl/clipbrd/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
QClipboard* System() {
    return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

String TClipboard::AsText() const {
    QClipboard* clipboard = System();
    return clipboard ? clipboard->text() : String();
}

void TClipboard::SetAsText(const String& Value) {
    if (QClipboard* clipboard = System()) clipboard->setText(Value);
}

bool TClipboard::HasFormat(Word Format) const {
    QClipboard* clipboard = System();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return false;
    switch (Format) {
    case CF_TEXT:
    case CF_UNICODETEXT:
        return data->hasText();
    case CF_BITMAP:
        return data->hasImage();
    case CF_HDROP:
        return data->hasUrls();
    default:
        return false;
    }
}

void TClipboard::Clear() {
    if (QClipboard* clipboard = System()) clipboard->clear();
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
