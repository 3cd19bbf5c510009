/*
 * Implements the memo control. TMemoStrings rebuilds its line list from the memo's text on every
 * read and writes every change back as whole text. CreateWindowHandle builds the widget, its
 * text-change notice, its drop filters and its context menu, then calls ApplyLook. The WordWrap,
 * ScrollBars and Alignment setters store their fields and call ApplyLook, which does nothing until
 * an editor exists, so values set before the window exists take effect when it is created. Room
 * works out how much text still fits under MaxLength, and both typing and pasting use it.
 */
#include "vcl/stdctrls/Memo.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <limits>

#include "vcl/classes/ClassesConsts.h"
#include "vcl/classes/Strings.h"
#include "vcl/stdctrls/FileDrop_p.h"
#include "vcl/stdctrls/TextDrop_p.h"
#include "vcl/stdctrls/TextEditor_p.h"
#include "vcl/stdctrls/ViewportRouting_p.h"
#include "vcl/windows/VirtualKeys.h"

// The memo's lines: read from its text and written back into it, so both always agree. A last
// line break ends the last line rather than starting an empty one.
class TMemoStrings : public TStrings {
public:
    // Holds no lines of its own: each call reads or writes memo_'s text, and the memo owns this
    // object through lines_.
    explicit TMemoStrings(TCustomMemo* Memo) : memo_(Memo) {}

    // Count splits the whole text on each call, so a loop over Count and Get splits the text once
    // per call.
    int Count() const override { return int(Split().size()); }
    String Get(int Index) const override {
        const QStringList lines = Split();
        if (Index < 0 || Index >= lines.size()) Error(ClassesConsts::SListIndexError, Index);
        return lines[Index];
    }
    void Put(int Index, const String& S) override {
        QStringList lines = Split();
        if (Index < 0 || Index >= lines.size()) Error(ClassesConsts::SListIndexError, Index);
        lines[Index] = S;
        Store(lines);
    }
    void Insert(int Index, const String& S) override {
        QStringList lines = Split();
        // Index may equal the line count, which appends a line after the last one.
        if (Index < 0 || Index > lines.size()) Error(ClassesConsts::SListIndexError, Index);
        lines.insert(Index, S);
        Store(lines);
    }
    void Delete(int Index) override {
        QStringList lines = Split();
        if (Index < 0 || Index >= lines.size()) Error(ClassesConsts::SListIndexError, Index);
        lines.removeAt(Index);
        Store(lines);
    }
    void Clear() override { memo_->SetText(String()); }
    // CRLF is replaced before lone CR so that "a\r\nb" becomes "a\nb" rather than "a\n\nb"; Split
    // then only has to break on LF.
    void SetText(const String& Value) override {
        String text = Value;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        memo_->SetText(text);
    }

private:
    // Empty text has no lines, and one trailing LF is dropped before splitting: "a\nb\n" gives
    // ["a","b"], while "a\n\n" gives ["a",""].
    QStringList Split() const {
        String text = memo_->Text();
        if (text.isEmpty()) return {};
        if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        return text.split(QLatin1Char('\n'));
    }
    // While the lines are being changed in one update, every change still goes straight to the text.
    void Store(const QStringList& Lines) { memo_->SetText(Lines.join(QLatin1Char('\n'))); }
    TCustomMemo* memo_;
};

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), lines_(std::make_unique<TMemoStrings>(this)) {
    SetAutoSize(false);
    SetAutoSelect(false);
    SetBounds(Left(), Top(), 185, 89);
}

TCustomMemo::~TCustomMemo() {
    // Destroys the window while the memo's members still exist, because the widget's callbacks
    // capture this and call into them.
    DestroyHandle();
}

TStrings* TCustomMemo::Lines() const {
    return lines_.get();
}

void TCustomMemo::SetLines(TStrings* Value) {
    // Assign copies Value's lines into the memo's text; lines_ itself is never replaced, so
    // Lines() keeps returning the same object.
    lines_->Assign(Value);
}

QWidget* TCustomMemo::CreateWindowHandle(const TCreateParams& Params) {
    auto* memo = new mox::stdctrls::MemoWidget(Params.WndParent);
    memo->SetRoutingControl(this);
    memo->setFocusPolicy(Qt::StrongFocus);
    SetEditor(
        mox::stdctrls::MakePlainTextEditor(memo, [this] { Perform(CN_COMMAND, MakeWParam(0, EN_CHANGE)); }));
    new mox::stdctrls::TextDropFilter(
        memo->viewport(), [this] { return AcceptsPastedText(); },
        [this](const QString& text, const QPoint& at) { PasteTextAt(text, at); });
    // A drop is taken only while AcceptsPastedText or AcceptFiles says so at the time of the drop.
    new mox::stdctrls::FileDropFilter(this, memo->viewport(), [this] { return AcceptFiles(); });
    // The memo's own menu, whose commands are the messages, instead of Qt's.
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(memo, &QWidget::customContextMenuRequested, memo, [this, memo](const QPoint& pos) {
        // For a scroll area the signal's position is in viewport coordinates, so the global
        // position is mapped through the viewport.
        QContextMenuEvent request(QContextMenuEvent::Mouse, pos, memo->viewport()->mapToGlobal(pos));
        ShowContextMenu(&request);
    });
    // The editor was set just above, so the stored look can be applied now.
    ApplyLook();
    return memo;
}

void TCustomMemo::ApplyLook() {
    auto* memo = Editor() ? static_cast<mox::stdctrls::MemoWidget*>(Editor()->Widget()) : nullptr;
    if (!memo) return;
    memo->setLineWrapMode(wordWrap_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // ssBoth turns on both bars, and each bar is either always shown or always hidden, never shown
    // only as needed.
    const bool horizontal = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    const bool vertical = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    memo->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const Qt::Alignment align = alignment_ == taRightJustify ? Qt::AlignRight
                                : alignment_ == taCenter     ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
    // Alignment goes into the document's default text option, so it applies to every block.
    QTextOption option = memo->document()->defaultTextOption();
    option.setAlignment(align);
    memo->document()->setDefaultTextOption(option);
}

void TCustomMemo::SetWordWrap(bool Value) {
    if (wordWrap_ == Value) return;
    wordWrap_ = Value;
    ApplyLook();
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
    if (scrollBars_ == Value) return;
    scrollBars_ = Value;
    ApplyLook();
}

void TCustomMemo::SetAlignment(TAlignment Value) {
    if (alignment_ == Value) return;
    alignment_ = Value;
    ApplyLook();
}

TPoint TCustomMemo::CaretPos() const {
    // Creating the handle does not change the memo's value, so const_cast lets a const getter make
    // sure the editor exists.
    const_cast<TCustomMemo*>(this)->HandleNeeded();
    auto* memo = Editor() ? static_cast<QPlainTextEdit*>(Editor()->Widget()) : nullptr;
    if (!memo) return {0, 0};
    const QTextCursor cursor = memo->textCursor();
    // X counts within a block and Y counts blocks, so a wrapped paragraph is one line: with the
    // caret before 'c' in "ab\ncd" the result is (0,1).
    return {cursor.positionInBlock(), cursor.blockNumber()};
}

void TCustomMemo::SetCaretPos(const TPoint& Value) {
    HandleNeeded();
    auto* memo = Editor() ? static_cast<QPlainTextEdit*>(Editor()->Widget()) : nullptr;
    if (!memo) return;
    const QTextBlock block = memo->document()->findBlockByNumber(std::max(0, Value.Y));
    if (!block.isValid()) return;
    // A block's length includes its separator, so for "abc" (length 4) an X of 10 clamps to 3,
    // after the 'c'.
    const int column = std::clamp(Value.X, 0, block.length() - 1);
    // Equal start and end gives an empty selection, which only moves the caret.
    SetSel(block.position() + column, block.position() + column);
}

void TCustomMemo::WMGetDlgCode(TMessage& Message) {
    TCustomEdit::WMGetDlgCode(Message);
    // DLGC_WANTTAB lets Tab reach the memo instead of moving the focus.
    if (wantTabs_) Message.Result |= DLGC_WANTTAB;
}

void TCustomMemo::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_WANTSPECIALKEY) {
        // Only Return is claimed, and only with WantReturns; every other special key gets 0.
        Message.Result = Message.WParam == VK_RETURN && wantReturns_ ? 1 : 0;
        return;
    }
    TCustomEdit::Dispatch(Message);
}

// The room left below MaxLength for what replaces the selection (unlimited without one).
int TCustomMemo::Room() const {
    // A MaxLength of 0 or less means no limit.
    if (MaxLength() <= 0) return std::numeric_limits<int>::max();
    // The selection will be replaced, so it does not count: MaxLength 10 with 8 characters, 3 of
    // them selected, leaves 10-(8-3)=5.
    return MaxLength() - (int(Text().size()) - SelLength());
}

void TCustomMemo::WMChar(TMessage& Message) {
    // Enter that no default button took types nothing unless the memo wants returns.
    if (Message.WParam == '\r' && !wantReturns_) return;
    // A character that would pass the maximum length is not typed.
    const bool types = Message.WParam >= 32 || Message.WParam == '\r' || Message.WParam == '\t';
    if (types && Message.WParam != 127 && Room() <= 0) return;
    TCustomEdit::WMChar(Message);
}

void TCustomMemo::WMPaste(TMessage& Message) {
    const int room = Room();
    // With no limit, or when read-only, the inherited paste runs unchanged.
    if (room == std::numeric_limits<int>::max() || ReadOnly()) {
        TCustomEdit::WMPaste(Message);
        return;
    }
    // Only what fits is pasted.
    const String text = QGuiApplication::clipboard()->text();
    // With room 5 and 12 characters on the clipboard, only the first 5 are pasted; with no room,
    // nothing is pasted.
    if (room > 0 && !text.isEmpty()) SetSelText(text.left(room));
}

void TCustomMemo::DefaultHandler(TMessage& Message) {
    auto* memo = Editor() ? static_cast<mox::stdctrls::MemoWidget*>(Editor()->Widget()) : nullptr;
    // Viewport events that were routed to the control as messages and left unhandled go back to
    // the widget's default viewport processing.
    if (memo && memo->IsRouting(Message.Event)) {
        memo->DefaultViewportEvent(Message.Event);
        return;
    }
    TCustomEdit::DefaultHandler(Message);
}
