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
    // The selection that the middle button pastes: the system's (X11's primary selection) where it
    // keeps one, else the program's own, which only SetSelectionText sets.
    String SelectionText() const;
    void SetSelectionText(const String& Value);
    // Nesting is counted; the clipboard stays usable while open.
    void Open() { ++openCount_; }
    void Close() {
        if (openCount_ > 0) --openCount_;
    }

private:
    int openCount_ = 0;
    String ownSelection_;
};

namespace mox::clipbrd {
// Text that enters a control otherwise than from the clipboard (the middle button's selection,
// text dropped on it) reaches the control as a paste: while this scope lives, the clipboard object
// gives that text as its text (AsText, HasFormat(CF_TEXT)), so that a control that looks at what is
// pasted in its WM_PASTE handler sees it, whatever the system's clipboard holds. Scopes nest.
class PastedText {
public:
    explicit PastedText(const String& Text);
    ~PastedText();
    PastedText(const PastedText&) = delete;
    PastedText& operator=(const PastedText&) = delete;

private:
    const String* previous_;
    String text_;
};
} // namespace mox::clipbrd

// The program's clipboard object.
TClipboard* Clipboard();
