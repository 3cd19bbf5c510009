#pragma once
// What an edit control asks of the Qt widget that edits its text: one interface over QLineEdit (the
// edit) and QPlainTextEdit (the memo), so that both share the edit's selection, undo, clipboard and
// change handling. Positions count characters from 0.
#include <QString>
#include <functional>
#include <memory>

class QLineEdit;
class QPoint;
class QPlainTextEdit;
class QWidget;

namespace mox::stdctrls {

template <class Area> class RoutedScrollArea;
using MemoWidget = RoutedScrollArea<QPlainTextEdit>;

class TextEditor {
public:
    virtual ~TextEditor() = default;
    virtual QWidget* Widget() const = 0;
    virtual QString Text() const = 0;
    // Replaces the text; the undo history goes and the modified flag is cleared.
    virtual void SetText(const QString& Text) = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    // Selects from Start to Finish (either may be the greater); the caret goes to Finish.
    virtual void SetSel(int Start, int Finish) = 0;
    virtual QString SelText() const = 0;
    // Replaces the selection as typing does: undoable, sets the modified flag.
    virtual void ReplaceSel(const QString& Text) = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool Value) = 0;
    virtual void SetReadOnly(bool Value) = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    // Forgets the undo history and keeps text, selection and the modified flag.
    virtual void ClearUndo() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    // Inserts the clipboard object's text (TClipboard::AsText, which a paste scope may stand in
    // for) as typing does.
    virtual void Paste() = 0;
    // The text position nearest to a point on the screen.
    virtual int PositionAt(const QPoint& Global) const = 0;
    virtual void SetMargins(int Left, int Right) = 0;
    virtual void SetBorder(bool Border) = 0;
    virtual void SetMaxLength(int Value) = 0;
};

// Makes the editor of a line edit or a plain-text edit; Changed runs whenever the text changes.
std::unique_ptr<TextEditor> MakeLineEditor(QLineEdit* Edit, std::function<void()> Changed);
std::unique_ptr<TextEditor> MakePlainTextEditor(MemoWidget* Edit, std::function<void()> Changed);

} // namespace mox::stdctrls
