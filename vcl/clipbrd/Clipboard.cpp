/*
 * Gives the system's QClipboard through the platform's clipboard interface. Without a
 * QGuiApplication, writes do nothing and reads give empty text. A live PastedText scope overrides
 * text reads and format checks. Where the system keeps no selection, the object's own string
 * stands in for it.
 */
#include "vcl/clipbrd/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
QClipboard* System() {
    return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}

// The text of the innermost paste scope, or null; the user-interface thread's only.
const String* pasted = nullptr;
} // namespace

namespace mox::clipbrd {
// Scopes form a stack through previous_: construction pushes and destruction pops, so scopes must
// end in the reverse order of their creation.
PastedText::PastedText(const String& Text) : previous_(pasted), text_(Text) {
    pasted = &text_;
}
PastedText::~PastedText() {
    pasted = previous_;
}
} // namespace mox::clipbrd

String TClipboard::AsText() const {
    if (pasted) return *pasted;
    QClipboard* clipboard = System();
    return clipboard ? clipboard->text() : String();
}

String TClipboard::SelectionText() const {
    QClipboard* clipboard = System();
    if (clipboard && clipboard->supportsSelection()) return clipboard->text(QClipboard::Selection);
    return ownSelection_;
}

void TClipboard::SetSelectionText(const String& Value) {
    QClipboard* clipboard = System();
    if (clipboard && clipboard->supportsSelection()) clipboard->setText(Value, QClipboard::Selection);
    else ownSelection_ = Value;
}

void TClipboard::SetAsText(const String& Value) {
    if (QClipboard* clipboard = System()) clipboard->setText(Value);
}

bool TClipboard::HasFormat(Word Format) const {
    // While a paste scope lives, only the two text formats are reported, whatever the system
    // clipboard holds.
    if (pasted) return Format == CF_TEXT || Format == CF_UNICODETEXT;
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
    // A single object, created on first call.
    static TClipboard clipboard;
    return &clipboard;
}
