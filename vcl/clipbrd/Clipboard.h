#pragma once
// TClipboard: the system clipboard (QClipboard) as the platform's clipboard object: its text, the
// formats it holds, and the counted Open and Close that group several changes.
#include "vcl/classes/Persistent.h"

inline constexpr Word CF_TEXT = 1;
inline constexpr Word CF_BITMAP = 2;
inline constexpr Word CF_UNICODETEXT = 13;
inline constexpr Word CF_HDROP = 15;

class TClipboard : public TPersistent {
    Q_OBJECT
public:
    TClipboard() = default;

    // The text on the clipboard; an empty text when it holds none.
    String AsText() const;
    void SetAsText(const String& Value);
    // Whether the clipboard holds the format: text, an image, or file names.
    bool HasFormat(Word Format) const;
    void Clear();
    // Nesting is counted; the clipboard stays usable while open.
    void Open() { ++openCount_; }
    void Close() {
        if (openCount_ > 0) --openCount_;
    }

private:
    int openCount_ = 0;
};

// The program's clipboard object.
TClipboard* Clipboard();
