/*
 * Keeps an edit's text and settings (case, maximum length, read-only, border, margins, password
 * character) in fields while no widget exists, and pushes them into a TextEditor over a QLineEdit
 * when the window is created; DestroyWnd pulls the text back, so it survives a recreated window.
 * Clipboard, undo, selection and margin requests travel as messages through Dispatch, where a
 * descendant can intercept them. Standard editing keys and the context menu are turned into those
 * same messages. The editor's change reports come back as CN_COMMAND with EN_CHANGE, which
 * CNCommand turns into Change unless a quiet load is running.
 */
#include "vcl/stdctrls/Edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QValidator>

#include "vcl/classes/Strings.h"
#include "vcl/clipbrd/Clipboard.h"
#include "vcl/controls/KeyMapping.h"
#include "vcl/stdctrls/FileDrop_p.h"
#include "vcl/stdctrls/TextDrop_p.h"
#include "vcl/stdctrls/TextEditor_p.h"
#include "vcl/windows/VirtualKeys.h"

using mox::stdctrls::TextEditor;

namespace {
// The line edit masks a password with its style's password character; this style gives it the
// edit's own. It follows the application's style in everything else.
class PasswordCharStyle : public QProxyStyle {
public:
    explicit PasswordCharStyle(Char passwordChar) : passwordChar_(passwordChar) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Only the password-character hint is answered here; every other hint goes to the proxy's
        // base style.
        if (hint == SH_LineEdit_PasswordCharacter) return passwordChar_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    Char passwordChar_;
};

// A null character means normal echo and the widget's own style restored; any other character
// installs a new proxy parented to the line.
void ShowPasswordChar(QLineEdit* line, Char passwordChar) {
    line->setEchoMode(passwordChar.isNull() ? QLineEdit::Normal : QLineEdit::Password);
    QStyle* previous = line->style();
    if (passwordChar.isNull()) {
        line->setStyle(nullptr);
    } else {
        auto* style = new PasswordCharStyle(passwordChar);
        style->setParent(line);
        line->setStyle(style);
    }
    // Only a proxy made here is deleted, so a style the widget had from elsewhere is left alone;
    // without this each change would leave another proxy on the line until the line goes.
    if (dynamic_cast<PasswordCharStyle*>(previous)) previous->deleteLater();
}

// Forces typed and pasted text into the edit's character case.
class CaseValidator : public QValidator {
public:
    CaseValidator(TEditCharCase charCase, QObject* parent) : QValidator(parent), charCase_(charCase) {}
    // The input is recased in place and always reported Acceptable, so nothing typed or pasted is
    // refused, only changed.
    State validate(QString& input, int& pos) const override {
        (void)pos;
        if (charCase_ == ecUpperCase)
            input = input.toUpper();
        else if (charCase_ == ecLowerCase)
            input = input.toLower();
        return Acceptable;
    }

private:
    TEditCharCase charCase_;
};
} // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetControlStyle(ControlStyle() | csSetCaption | csDoubleClicks);
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
    SetAutoSize(true);
}

TCustomEdit::~TCustomEdit() {
    DestroyHandle();
}

// ---- text ------------------------------------------------------------------------------------------

String TCustomEdit::Normalized(const String& Value) const {
    // Case goes first, then the cut to MaxLength, where 0 means no limit; for example "abcd" with
    // ecUpperCase and MaxLength 3 gives "ABC".
    String text = Value;
    if (charCase_ == ecUpperCase)
        text = text.toUpper();
    else if (charCase_ == ecLowerCase)
        text = text.toLower();
    if (maxLength_ > 0 && text.size() > maxLength_) text.truncate(maxLength_);
    return text;
}

String TCustomEdit::GetText() const {
    // Without a widget the stored text is the text.
    return editor_ ? editor_->Text() : text_;
}

void TCustomEdit::SetText(const String& Value) {
    // Comparing the normalized value means that setting text which normalizes to the current text
    // raises nothing.
    const String text = Normalized(Value);
    // No widget means no change report can arrive, so both notifications are sent here.
    if (!editor_) {
        if (text_ == text) return;
        text_ = text;
        Perform(CM_TEXTCHANGED);
        Change();
        return;
    }
    if (editor_->Text() == text) return;
    // The editor's change report raises Change.
    editor_->SetText(text);
    text_ = text;
    Perform(CM_TEXTCHANGED);
}

void TCustomEdit::SetMaxLength(int Value) {
    if (Value < 0) Value = 0;
    if (maxLength_ == Value) return;
    maxLength_ = Value;
    // A negative value is stored as 0, which means no limit.
    if (editor_) editor_->SetMaxLength(Value);
}

void TCustomEdit::SetReadOnly(bool Value) {
    if (readOnly_ == Value) return;
    readOnly_ = Value;
    if (editor_) editor_->SetReadOnly(Value);
}

void TCustomEdit::SetPasswordChar(Char Value) {
    if (passwordChar_ == Value) return;
    passwordChar_ = Value;
    if (auto* line = qobject_cast<QLineEdit*>(ControlWidget())) ShowPasswordChar(line, Value);
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
    if (charCase_ == Value) return;
    charCase_ = Value;
    if (auto* line = qobject_cast<QLineEdit*>(ControlWidget())) {
        // The old validator is deleted before the new one is set; ecNormal leaves the line with
        // none.
        delete line->validator();
        line->setValidator(Value == ecNormal ? nullptr : new CaseValidator(Value, line));
    }
    // Passing the current text through SetText recases and truncates what is already there,
    // raising Change only if it differs.
    SetText(Text());
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    // Any style but bsNone is stored as bsSingle, so only two values ever reach the editor.
    if (Value != bsNone) Value = bsSingle;
    if (borderStyle_ == Value) return;
    borderStyle_ = Value;
    if (editor_) editor_->SetBorder(Value != bsNone);
    AdjustSize();
}

// ---- selection -------------------------------------------------------------------------------------

int TCustomEdit::SelStart() const {
    // A const getter still creates the handle so the selection comes from the widget; with no
    // editor it reads 0.
    const_cast<TCustomEdit*>(this)->HandleNeeded();
    return editor_ ? editor_->SelStart() : 0;
}

void TCustomEdit::SetSelStart(int Value) {
    SetSel(Value, Value);
}

int TCustomEdit::SelLength() const {
    const_cast<TCustomEdit*>(this)->HandleNeeded();
    return editor_ ? editor_->SelLength() : 0;
}

void TCustomEdit::SetSelLength(int Value) {
    const int start = SelStart();
    // A negative length counts as 0; with SelStart 2 and Value 3 the call is SetSel(2, 5).
    SetSel(start, start + std::max(0, Value));
}

String TCustomEdit::SelText() const {
    const_cast<TCustomEdit*>(this)->HandleNeeded();
    return editor_ ? editor_->SelText() : String();
}

void TCustomEdit::SetSelText(const String& Value) {
    HandleNeeded();
    if (editor_) editor_->ReplaceSel(Value);
}

void TCustomEdit::SelectAll() {
    SetSel(0, int(Text().size()));
}

void TCustomEdit::GetSel(int& Start, int& Finish) const {
    Start = SelStart();
    Finish = Start + SelLength();
}

void TCustomEdit::SetSel(int Start, int Finish) {
    // Negative positions become 0, and going through EM_SETSEL lets a descendant's Dispatch see
    // the change.
    Perform(EM_SETSEL, WPARAM(std::max(0, Start)), LPARAM(std::max(0, Finish)));
}

TPoint TCustomEdit::CaretPos() const {
    const_cast<TCustomEdit*>(this)->HandleNeeded();
    // Only the column is known for a single line: Y is always 0.
    if (auto* line = qobject_cast<QLineEdit*>(ControlWidget())) return {line->cursorPosition(), 0};
    return {0, 0};
}

void TCustomEdit::SetCaretPos(const TPoint& Value) {
    SetSel(Value.X, Value.X);
}

bool TCustomEdit::Modified() const {
    // Unlike SetModified, this creates no handle: without an editor it is false.
    return editor_ && editor_->Modified();
}

void TCustomEdit::SetModified(bool Value) {
    HandleNeeded();
    if (editor_) editor_->SetModified(Value);
}

bool TCustomEdit::CanUndo() const {
    // Asked through EM_CANUNDO so a descendant's answer counts.
    return const_cast<TCustomEdit*>(this)->Perform(EM_CANUNDO) != 0;
}

// ---- window ----------------------------------------------------------------------------------------

void TCustomEdit::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    if (borderStyle_ != bsNone) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

QWidget* TCustomEdit::CreateWindowHandle(const TCreateParams& Params) {
    auto* line = new QLineEdit(Params.WndParent);
    // The line takes focus from both Tab and clicks.
    line->setFocusPolicy(Qt::StrongFocus);
    // The edit answers the context menu itself, so that its commands go through the messages.
    line->setContextMenuPolicy(Qt::DefaultContextMenu);
    // The setters only reach an existing widget, so a new one gets the password character and the
    // case here.
    ShowPasswordChar(line, passwordChar_);
    if (charCase_ != ecNormal) line->setValidator(new CaseValidator(charCase_, line));
    // The editor's change callback becomes CN_COMMAND with EN_CHANGE in the high word, the path
    // CNCommand handles.
    SetEditor(mox::stdctrls::MakeLineEditor(line, [this] { Perform(CN_COMMAND, MakeWParam(0, EN_CHANGE)); }));
    // The file filter is installed last, so that it sees drops first.
    new mox::stdctrls::TextDropFilter(
        line, [this] { return AcceptsPastedText(); },
        [this](const QString& text, const QPoint& at) { PasteTextAt(text, at); });
    new mox::stdctrls::FileDropFilter(this, line, [this] { return acceptFiles_; });
    return line;
}

void TCustomEdit::SetEditor(std::unique_ptr<TextEditor> Editor) {
    editor_ = std::move(Editor);
    // Every new editor receives the fields kept while there was none.
    if (editor_) ApplyEditorState();
}

void TCustomEdit::ApplyEditorState() {
    // The text goes in quietly: the control already has it.
    settingText_ = true;
    editor_->SetMaxLength(maxLength_);
    editor_->SetText(text_);
    settingText_ = false;
    // The rest of the state follows the quiet text load, with settingText_ already false.
    editor_->SetReadOnly(readOnly_);
    editor_->SetBorder(borderStyle_ != bsNone);
    editor_->SetMargins(leftMargin_, rightMargin_);
}

void TCustomEdit::DestroyWnd() {
    if (editor_) {
        // The text is saved before the editor goes, so ApplyEditorState can restore it when the
        // window is created again.
        text_ = editor_->Text();
        editor_.reset();
    }
    TWinControl::DestroyWnd();
}

void TCustomEdit::SetAutoSize(bool Value) {
    TWinControl::SetAutoSize(Value);
}

bool TCustomEdit::CanAutoSize(int& NewWidth, int& NewHeight) {
    (void)NewWidth;
    // The height the font needs with the border's room above and below.
    const QFontMetrics metrics(Font()->Handle());
    // The width is left as it is; a font 13 pixels high gives 13 + 8 = 21 with a border, the
    // constructor's default height, or 15 without.
    NewHeight = metrics.height() + (borderStyle_ != bsNone ? 8 : 2);
    return true;
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
    TWinControl::CMFontChanged(Message);
    AdjustSize();
}

void TCustomEdit::CMEnter(TMessage& Message) {
    // Entered by the keyboard (not by a click into the text): everything is selected.
    if (autoSelect_ && !(QApplication::mouseButtons() & Qt::LeftButton)) SelectAll();
    TWinControl::CMEnter(Message);
}

void TCustomEdit::WMGetDlgCode(TMessage& Message) {
    // Characters, arrows and selection are claimed; Tab and Return stay out of the list.
    Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
}

// ---- messages --------------------------------------------------------------------------------------

void TCustomEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CUT:
        WMCut(Message);
        break;
    case WM_COPY:
        WMCopy(Message);
        break;
    case WM_PASTE:
        WMPaste(Message);
        break;
    case WM_CLEAR:
        WMClear(Message);
        break;
    case WM_UNDO:
        WMUndo(Message);
        break;
    case WM_DROPFILES:
        WMDropFiles(Message);
        break;
    case CN_COMMAND:
        CNCommand(Message);
        break;
    case EM_CANUNDO:
        // 1 only when an editor exists and can undo.
        Message.Result = editor_ && editor_->CanUndo() ? 1 : 0;
        break;
    case EM_EMPTYUNDOBUFFER:
        if (editor_) editor_->ClearUndo();
        break;
    case EM_SETSEL:
        HandleNeeded();
        // WParam is the start and LParam the end of the new selection.
        if (editor_) editor_->SetSel(int(Message.WParam), int(Message.LParam));
        break;
    case EM_GETSEL: {
        int start = 0, finish = 0;
        GetSel(start, finish);
        // Start goes in the low word and end in the high word, each cut to 16 bits, so positions
        // past 65535 wrap.
        Message.Result = LRESULT(MakeWParam(Word(start), Word(finish)));
        break;
    }
    case EM_SETMARGINS: {
        // The flags in WParam choose which side changes; the left margin comes from X and the
        // right from Y, negatives become 0, and the values are kept for an editor made later.
        const TPoint margins = LParamToPoint(Message.LParam);
        if (Message.WParam & EC_LEFTMARGIN) leftMargin_ = std::max(0, margins.X);
        if (Message.WParam & EC_RIGHTMARGIN) rightMargin_ = std::max(0, margins.Y);
        if (editor_) editor_->SetMargins(leftMargin_, rightMargin_);
        break;
    }
    case EM_GETMARGINS:
        Message.Result = PointToLParam({leftMargin_, rightMargin_});
        break;
    default:
        TWinControl::Dispatch(Message);
        break;
    }
}

void TCustomEdit::WMCut(TMessage& Message) {
    (void)Message;
    HandleNeeded();
    // Cut, paste, clear and undo are refused on a read-only edit; copy is not.
    if (editor_ && !readOnly_) editor_->Cut();
}

void TCustomEdit::WMCopy(TMessage& Message) {
    (void)Message;
    HandleNeeded();
    // A hidden password is not copied, as the platform's edit refuses it.
    if (editor_ && passwordChar_.isNull()) editor_->Copy();
}

void TCustomEdit::WMPaste(TMessage& Message) {
    (void)Message;
    HandleNeeded();
    if (editor_ && !readOnly_) editor_->Paste();
}

void TCustomEdit::WMClear(TMessage& Message) {
    (void)Message;
    HandleNeeded();
    // With nothing selected, clearing does nothing.
    if (editor_ && !readOnly_ && editor_->SelLength() > 0) editor_->ReplaceSel(String());
}

void TCustomEdit::WMUndo(TMessage& Message) {
    (void)Message;
    HandleNeeded();
    if (editor_ && !readOnly_) editor_->Undo();
}

bool TCustomEdit::AcceptsPastedText() const {
    // Shared by the text drop filter, the middle-button paste and PasteTextAt.
    return editor_ && !readOnly_ && Enabled();
}

void TCustomEdit::PasteTextAt(const String& Text, const QPoint& Global) {
    if (!AcceptsPastedText() || Text.isEmpty()) return;
    // The caret moves to the drop point first, so the paste lands there.
    const int at = editor_->PositionAt(Global);
    editor_->SetSel(at, at);
    // The text is held in a PastedText only for the span of the WM_PASTE, so it arrives by the
    // same message as a clipboard paste.
    const mox::clipbrd::PastedText pasted(Text);
    Perform(WM_PASTE, 0, 0);
}

void TCustomEdit::WMMButtonUp(TMessage& Message) {
    // The selection clipboard is read only when the edit would take it; otherwise the release is
    // handled as usual.
    const String selection = AcceptsPastedText() ? Clipboard()->SelectionText() : String();
    if (selection.isEmpty() || !Message.Event || !Message.Event->isPointerEvent()) {
        TWinControl::WMMButtonUp(Message);
        return;
    }
    // The widget does not see this release: it would paste the selection itself, past the edit.
    const QPoint at = static_cast<QMouseEvent*>(Message.Event)->globalPosition().toPoint();
    // The event is detached while the base handles the release and put back after; the QPointer
    // covers the control being destroyed meanwhile.
    QEvent* event = Message.Event;
    Message.Event = nullptr;
    QPointer<TCustomEdit> self(this);
    TWinControl::WMMButtonUp(Message);
    Message.Event = event;
    if (self) PasteTextAt(selection, at);
}

void TCustomEdit::WMDropFiles(TMessage& Message) {
    // WParam carries the dropped file names as a TStrings pointer; null means nothing to do.
    if (auto* files = reinterpret_cast<TStrings*>(Message.WParam)) DropFiles(files);
}

void TCustomEdit::DropFiles(TStrings* Files) {
    (void)Files;
}

void TCustomEdit::CNCommand(TMessage& Message) {
    // settingText_ is true only during ApplyEditorState, so loading a new editor raises no Change;
    // text_ follows the editor first.
    if (HiWordOf(Message.WParam) == EN_CHANGE && !settingText_) {
        if (editor_) text_ = editor_->Text();
        Change();
    }
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

// The standard keys of the clipboard and of undo become the messages, and so does the context menu.
void TCustomEdit::DefaultHandler(TMessage& Message) {
    // A standard editing key is sent as its message and stops here.
    if (Message.Event && Message.Event->type() == QEvent::KeyPress && RouteStandardKey(Message.Event)) return;
    if (Message.Event && Message.Event->type() == QEvent::ContextMenu) {
        ShowContextMenu(Message.Event);
        // Shown: the parents' menus stay closed.
        Message.Result = 1;
        return;
    }
    TWinControl::DefaultHandler(Message);
}

namespace {
// The message of a standard editing key: Ctrl+X or Shift+Del cuts, Ctrl+C or Ctrl+Ins copies,
// Ctrl+V or Shift+Ins pastes, Ctrl+Z or Alt+Backspace undoes.
Cardinal StandardKeyMessage(Word Key, TShiftState Shift) {
    // Only Shift, Ctrl and Alt count, and they must match exactly: Ctrl+Shift+X gives 0, while
    // Ctrl+X gives WM_CUT.
    const TShiftState mods = Shift & (ssShift | ssCtrl | ssAlt);
    if (mods == TShiftState(ssCtrl)) {
        switch (Key) {
        case 'X':
            return WM_CUT;
        case 'C':
        case VK_INSERT:
            return WM_COPY;
        case 'V':
            return WM_PASTE;
        case 'Z':
            return WM_UNDO;
        default:
            return 0;
        }
    }
    if (mods == TShiftState(ssShift) && Key == VK_DELETE) return WM_CUT;
    if (mods == TShiftState(ssShift) && Key == VK_INSERT) return WM_PASTE;
    if (mods == TShiftState(ssAlt) && Key == VK_BACK) return WM_UNDO;
    return 0;
}
} // namespace

bool TCustomEdit::RouteStandardKey(QEvent* Event) {
    auto* key = static_cast<QKeyEvent*>(Event);
    const Cardinal msg =
        StandardKeyMessage(QtKeyToVirtualKey(key->key(), key->modifiers()), KeyEventShiftState(*key));
    if (!msg) return false;
    // The key is accepted so it goes no further once its message is sent.
    key->accept();
    Perform(msg);
    return true;
}

void TCustomEdit::WMKeyDown(TMessage& Message) {
    TWinControl::WMKeyDown(Message);
    // A key that also types a character reaches the widget only with the character: the editing
    // keys are taken here instead, and no character follows them.
    if (Message.WParam == 0 || Message.Event) return;
    // LParam carries the shift state; zeroing WParam marks the key taken once its message is
    // found.
    if (const Cardinal msg = StandardKeyMessage(Word(Message.WParam), TShiftState(int(Message.LParam)))) {
        Message.WParam = 0;
        Perform(msg);
    }
}

void TCustomEdit::ShowContextMenu(QEvent* Event) {
    auto* request = static_cast<QContextMenuEvent*>(Event);
    if (!editor_) return;
    const bool hasSelection = editor_->SelLength() > 0;
    QMenu menu;
    QPointer<TCustomEdit> self(this);
    // Each action holds a QPointer, so one chosen after the control is gone sends nothing.
    const auto add = [&](const QString& text, Cardinal msg, bool enabled) {
        QAction* action = menu.addAction(text, [self, msg] {
            if (self) self->Perform(msg);
        });
        action->setEnabled(enabled);
    };
    add(QStringLiteral("&Undo"), WM_UNDO, !readOnly_ && editor_->CanUndo());
    menu.addSeparator();
    add(QStringLiteral("Cu&t"), WM_CUT, !readOnly_ && hasSelection);
    // As with WM_COPY, a hidden password cannot be copied.
    add(QStringLiteral("&Copy"), WM_COPY, hasSelection && passwordChar_.isNull());
    add(QStringLiteral("&Paste"), WM_PASTE, !readOnly_);
    add(QStringLiteral("&Delete"), WM_CLEAR, !readOnly_ && hasSelection);
    menu.addSeparator();
    QAction* all = menu.addAction(QStringLiteral("Select &All"), [self] {
        if (self) self->SelectAll();
    });
    // Select All is offered only when there is text.
    all->setEnabled(!Text().isEmpty());
    request->accept();
    // exec blocks until the menu closes, so the actions run inside this call.
    menu.exec(request->globalPos());
}
