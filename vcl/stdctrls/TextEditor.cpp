/*
 * Adapts QLineEdit and the memo's QPlainTextEdit to the TextEditor interface through two private
 * classes, which the factory functions at the end return behind unique_ptr. Each adapter holds a
 * raw pointer to its widget and, when built, connects the widget's textChanged signal to the
 * Changed callback with the widget as the connection's context, so the callback stops once the
 * widget is destroyed. Selection positions are clamped to the text before they reach Qt. Pasting
 * reads the program's Clipboard object rather than Qt's clipboard, and a read-only widget takes no
 * paste.
 */
#include "vcl/stdctrls/TextEditor_p.h"

#include "vcl/clipbrd/Clipboard.h"
#include "vcl/stdctrls/ViewportRouting_p.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

namespace mox::stdctrls {

namespace {

class LineEditor : public TextEditor {
public:
    LineEditor(QLineEdit* edit, std::function<void()> changed) : edit_(edit) {
        QObject::connect(edit, &QLineEdit::textChanged, edit, [changed = std::move(changed)] { changed(); });
    }
    QWidget* Widget() const override { return edit_; }
    QString Text() const override { return edit_->text(); }
    void SetText(const QString& Text) override { edit_->setText(Text); }
    // With no selection, QLineEdit's selectionStart is -1, so the caret position is answered
    // instead, which makes an empty selection at the caret.
    int SelStart() const override {
        return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    }
    int SelLength() const override { return edit_->hasSelectedText() ? edit_->selectionLength() : 0; }
    // setSelection takes a start and a signed length, so a Finish below Start gives a negative
    // length that selects backwards and leaves the caret at Finish; e.g. SetSel(5, 2) becomes
    // setSelection(5, -3).
    void SetSel(int Start, int Finish) override {
        const int length = int(edit_->text().size());
        Start = std::clamp(Start, 0, length);
        Finish = std::clamp(Finish, 0, length);
        edit_->setSelection(Start, Finish - Start);
    }
    QString SelText() const override { return edit_->selectedText(); }
    // Read-only is lifted just for the insert and then restored, so the program can replace text
    // in a read-only edit while the user still cannot type into it.
    void ReplaceSel(const QString& Text) override {
        const bool wasReadOnly = edit_->isReadOnly();
        edit_->setReadOnly(false);
        edit_->insert(Text);
        edit_->setReadOnly(wasReadOnly);
    }
    bool Modified() const override { return edit_->isModified(); }
    void SetModified(bool Value) override { edit_->setModified(Value); }
    void SetReadOnly(bool Value) override { edit_->setReadOnly(Value); }
    bool CanUndo() const override { return edit_->isUndoAvailable(); }
    void Undo() override { edit_->undo(); }
    // setText also clears the selection and the modified flag, so both are captured first and put
    // back afterwards.
    void ClearUndo() override {
        // Setting the text is the only way QLineEdit forgets its history; nobody hears of it.
        const int start = SelStart(), length = SelLength();
        const bool modified = edit_->isModified();
        // A selection whose caret sits at its start was made right to left; e.g. start 2, length
        // 3, caret 2 is restored as SetSel(5, 2), keeping the caret at 2.
        const bool backwards = edit_->hasSelectedText() && edit_->cursorPosition() == start;
        {
            const QSignalBlocker quiet(edit_);
            edit_->setText(edit_->text());
        }
        if (backwards)
            SetSel(start + length, start);
        else
            SetSel(start, start + length);
        edit_->setModified(modified);
    }
    void Cut() override { edit_->cut(); }
    void Copy() override { edit_->copy(); }
    // Inserts the clipboard object's text instead of calling QLineEdit::paste, so the text comes
    // from whatever TClipboard::AsText answers.
    void Paste() override {
        if (!edit_->isReadOnly()) edit_->insert(Clipboard()->AsText());
    }
    int PositionAt(const QPoint& Global) const override { return edit_->cursorPositionAt(edit_->mapFromGlobal(Global)); }
    void SetMargins(int Left, int Right) override { edit_->setTextMargins(Left, 0, Right, 0); }
    void SetBorder(bool Border) override { edit_->setFrame(Border); }
    // A value of 0 or less lifts the limit by setting the largest int.
    void SetMaxLength(int Value) override {
        edit_->setMaxLength(Value > 0 ? Value : std::numeric_limits<int>::max());
    }

private:
    QLineEdit* edit_;
};

class PlainTextEditor : public TextEditor {
public:
    PlainTextEditor(MemoWidget* edit, std::function<void()> changed) : edit_(edit) {
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                         [changed = std::move(changed)] { changed(); });
    }
    QWidget* Widget() const override { return edit_; }
    QString Text() const override { return edit_->toPlainText(); }
    // The modified flag is cleared explicitly so that SetText keeps the interface's promise for
    // the memo too.
    void SetText(const QString& Text) override {
        edit_->setPlainText(Text);
        edit_->document()->setModified(false);
    }
    int SelStart() const override { return edit_->textCursor().selectionStart(); }
    int SelLength() const override {
        const QTextCursor c = edit_->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    void SetSel(int Start, int Finish) override {
        // characterCount includes the document's closing paragraph separator, so the last position
        // is one less; e.g. "abc" gives 4 - 1 = 3.
        const int length = edit_->document()->characterCount() - 1;
        QTextCursor c(edit_->document());
        c.setPosition(std::clamp(Start, 0, length));
        // The anchor goes to Start and the caret to Finish with KeepAnchor, so the caret ends at
        // Finish whichever of the two is greater.
        c.setPosition(std::clamp(Finish, 0, length), QTextCursor::KeepAnchor);
        edit_->setTextCursor(c);
    }
    // selectedText marks line breaks as U+2029; they are turned back into '\n' so that a
    // multi-line selection reads like Text().
    QString SelText() const override {
        return edit_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    void ReplaceSel(const QString& Text) override { edit_->insertPlainText(Text); }
    bool Modified() const override { return edit_->document()->isModified(); }
    void SetModified(bool Value) override { edit_->document()->setModified(Value); }
    void SetReadOnly(bool Value) override { edit_->setReadOnly(Value); }
    bool CanUndo() const override { return edit_->document()->isUndoAvailable(); }
    void Undo() override { edit_->undo(); }
    // The document keeps its undo history apart from its text, so clearing the stacks leaves text,
    // selection and modified flag as they are.
    void ClearUndo() override { edit_->document()->clearUndoRedoStacks(); }
    void Cut() override { edit_->cut(); }
    void Copy() override { edit_->copy(); }
    void Paste() override {
        if (!edit_->isReadOnly()) edit_->insertPlainText(Clipboard()->AsText());
    }
    // cursorForPosition takes viewport coordinates, so the point is mapped through the viewport,
    // which the memo's margins shift.
    int PositionAt(const QPoint& Global) const override {
        return edit_->cursorForPosition(edit_->viewport()->mapFromGlobal(Global)).position();
    }
    void SetMargins(int Left, int Right) override { edit_->SetHorizontalMargins(Left, Right); }
    void SetBorder(bool Border) override {
        edit_->setFrameShape(Border ? QFrame::StyledPanel : QFrame::NoFrame);
    }
    // The memo has no length limit; the value is ignored.
    void SetMaxLength(int Value) override { (void)Value; }

private:
    MemoWidget* edit_;
};

} // namespace

std::unique_ptr<TextEditor> MakeLineEditor(QLineEdit* Edit, std::function<void()> Changed) {
    return std::make_unique<LineEditor>(Edit, std::move(Changed));
}

std::unique_ptr<TextEditor> MakePlainTextEditor(MemoWidget* Edit, std::function<void()> Changed) {
    return std::make_unique<PlainTextEditor>(Edit, std::move(Changed));
}

} // namespace mox::stdctrls
