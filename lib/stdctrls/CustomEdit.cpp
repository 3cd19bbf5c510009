// The edit with buttons over the framework's line edit. The buttons are child windows inside the
// line edit's border, and the line edit's right text margin keeps typed text clear of them. While
// the edit has the focus the line edit paints and edits natively; otherwise the edit paints its own
// face (aligned text, display text, disabled colours) starting at the very point where the line edit
// draws its first character (GetTextMargins), so the text does not jump when the focus comes or
// goes. Typing with a picture is checked in WMChar, after KeyPress and before the line edit; other
// ways of changing the text (Delete, cutting, pasting) are checked as a whole on Enter and on exit.
#include "lib/stdctrls/CustomEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>

#include "lib/moxConsts.h"
#include "vcl/Windows.h"
#include "vcl/controls/NewStyleControls.h"

namespace {
// The frame option the line edit paints its panel with.
QStyleOptionFrame LineEditFrame(const QLineEdit* Line) {
    QStyleOptionFrame option;
    option.initFrom(Line);
    option.rect = Line->rect();
    option.lineWidth = Line->hasFrame() ? Line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, Line) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (Line->isReadOnly()) option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return option;
}

// Where the line edit's text area is, inside its border (and, with Margins, inside its text margins).
QRect LineEditContents(const QLineEdit* Line, bool Margins) {
    const QStyleOptionFrame option = LineEditFrame(Line);
    QRect r = Line->style()->subElementRect(QStyle::SE_LineEditContents, &option, Line);
    return Margins ? r.marginsRemoved(Line->textMargins()) : r;
}

// The line edit keeps this much room between its text area and the first character.
constexpr int LineEditHorizontalMargin = 2;
} // namespace

TmoxCustomEdit::TmoxCustomEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    expandMode_ = emFocus;
    picture_ = CreatePicture();
    buttonFirst_ = std::make_unique<TmoxEditButton>(this, 0);
    buttonSecond_ = std::make_unique<TmoxEditButton>(this, 1);
}

TmoxCustomEdit::~TmoxCustomEdit() {
    Destroying();
    buttonFirst_.reset();
    buttonSecond_.reset();
    delete clientControl_.data();
    DestroyHandle();
    picture_.reset();
}

std::unique_ptr<TmoxPictureMask> TmoxCustomEdit::CreatePicture() { return std::make_unique<TmoxPictureMask>(); }

// ---- properties ------------------------------------------------------------------------------------

void TmoxCustomEdit::SetAlignment(TAlignment Value) {
    if (alignment_ == Value) return;
    alignment_ = Value;
    Invalidate();
}

void TmoxCustomEdit::SetExpandMode(TExpandMode Value) {
    Expand(false);
    expandMode_ = Value;
}

void TmoxCustomEdit::SetFlat(bool Value) {
    flat_ = Value;
    Perform(CM_MOXFLATCHANGED);
}

void TmoxCustomEdit::SetReadOnly(bool Value) {
    TCustomEdit::SetReadOnly(Value);
    Perform(CM_MOXREADONLYCHANGED);
}

void TmoxCustomEdit::SetPaintAlways(bool Value) {
    if (paintAlways_ == Value) return;
    paintAlways_ = Value;
    Invalidate();
}

void TmoxCustomEdit::SetClientControl(TmoxEditClientControl* Control) {
    if (clientControl_ == Control) return;
    delete clientControl_.data();
    clientControl_ = Control;
}

bool TmoxCustomEdit::IsButtonKindStored(const TmoxEditButton* Button) const {
    return Button == buttonFirst_.get() ? Button->Kind() != DefaultButtonKind() : Button->Kind() != gkCustom;
}

bool TmoxCustomEdit::IsButtonVisibleStored(const TmoxEditButton* Button) const {
    if (Button != buttonFirst_.get() || DefaultButtonKind() == gkCustom) return Button->Visible();
    return !Button->Visible();
}

// ---- layout ----------------------------------------------------------------------------------------

TRect TmoxCustomEdit::InnerRect() const {
    const auto* line = qobject_cast<const QLineEdit*>(ControlWidget());
    if (!line) return ClientRect();
    return ToRect(LineEditContents(line, false));
}

void TmoxCustomEdit::UpdateLayout() {
    if (!HandleAllocated() || (ComponentState() & csDestroying)) return;
    UpdateButtons();
    UpdateMargins();
}

void TmoxCustomEdit::UpdateButtons() {
    if (!buttonFirst_ || !buttonSecond_) return;
    const TRect inner = InnerRect();
    int x = inner.Right;
    for (TmoxEditButton* button : {buttonSecond_.get(), buttonFirst_.get()}) {
        if (!button->Visible()) continue;
        x -= button->Width();
        button->Container()->SetBounds(x, inner.Top, button->Width(), inner.Height());
    }
}

int TmoxCustomEdit::GetButtonsWidth() const {
    int width = 0;
    for (const TmoxEditButton* button : {buttonFirst_.get(), buttonSecond_.get()})
        if (button && button->Visible()) width += button->Width();
    return width;
}

void TmoxCustomEdit::UpdateMargins() {
    if (!HandleAllocated()) return;
    SetMargins(0, GetButtonsWidth());
}

TPoint TmoxCustomEdit::GetTextMargins() const {
    const auto* line = qobject_cast<const QLineEdit*>(ControlWidget());
    if (!line || !NewStyleControls) {
        // Without the native edit: a quarter of the smaller of the system and the edit's font height.
        if (BorderStyle() == bsNone) return {0, 0};
        const int system = QFontMetrics(QApplication::font()).height();
        const int own = QFontMetrics(Font()->Handle()).height();
        const int margin = std::min(system, own) / 4;
        return {margin, margin};
    }
    const QRect r = LineEditContents(line, true);
    const QFontMetrics metrics(line->font());
    const int height = std::max(metrics.boundingRect(line->text()).height(), metrics.height());
    // The line edit centres its line vertically, and keeps a small room at the left.
    return {r.x() + LineEditHorizontalMargin, r.y() + (r.height() - height + 1) / 2};
}

void TmoxCustomEdit::Expand(bool Value) {
    if (Value == expanded_) return;
    if (Value) {
        widthBeforeExpand_ = Width();
        if (expandWidth_ > 0) SetWidth(expandWidth_);
    } else {
        SetWidth(widthBeforeExpand_);
    }
    expanded_ = Value;
}

void TmoxCustomEdit::CreateWnd() {
    TCustomEdit::CreateWnd();
    UpdateLayout();
}

void TmoxCustomEdit::WMSize(TMessage& Message) {
    TCustomEdit::WMSize(Message);
    UpdateLayout();
}

void TmoxCustomEdit::CMCtl3DChanged(TMessage& Message) {
    TCustomEdit::CMCtl3DChanged(Message);
    UpdateLayout();
}

// ---- buttons ---------------------------------------------------------------------------------------

void TmoxCustomEdit::ButtonClick(int Tag) {
    if (Tag == 0) ButtonFirstClick();
    else ButtonSecondClick();
}

void TmoxCustomEdit::ButtonFirstClick() {
    if (OnButtonFirstClick) OnButtonFirstClick(this);
}

void TmoxCustomEdit::ButtonSecondClick() {
    if (OnButtonSecondClick) OnButtonSecondClick(this);
}

bool TmoxCustomEdit::IsButtonShortCut(Word Key, TShiftState Shift) const {
    const TShortCut shortCut = ShortCut(Key, Shift);
    for (const TmoxEditButton* button : {buttonFirst_.get(), buttonSecond_.get()})
        if (button->Visible() && button->Enabled() && button->ShortCut() == shortCut && shortCut != scNone) return true;
    return false;
}

void TmoxCustomEdit::KeyDown(Word& Key, TShiftState Shift) {
    if (buttonFirst_->HandleShortCut(Key, Shift) || buttonSecond_->HandleShortCut(Key, Shift)) Key = 0;
    TCustomEdit::KeyDown(Key, Shift);
}

void TmoxCustomEdit::CMFlatChanged(TMessage& Message) {
    DefaultHandler(Message);
    buttonFirst_->SetFlat(flat_);
    buttonSecond_->SetFlat(flat_);
}

void TmoxCustomEdit::CMEnabledChanged(TMessage& Message) {
    Invalidate();
    TCustomEdit::CMEnabledChanged(Message);
    buttonFirst_->UpdateEnabled();
    buttonSecond_->UpdateEnabled();
}

void TmoxCustomEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_MOXFLATCHANGED:
        CMFlatChanged(Message);
        break;
    case WM_SETFONT:
        TCustomEdit::Dispatch(Message);
        UpdateMargins();
        break;
    case CM_WANTSPECIALKEY:
        // A dialog key that is a button's shortcut (Ctrl+Enter) stays with the edit.
        if (IsButtonShortCut(Word(Message.WParam), TShiftState(int(Message.LParam)))) Message.Result = 1;
        else TCustomEdit::Dispatch(Message);
        break;
    default:
        TCustomEdit::Dispatch(Message);
        break;
    }
}

// ---- typing ----------------------------------------------------------------------------------------

void TmoxCustomEdit::WMChar(TMessage& Message) {
    const Char original(char16_t(Message.WParam));
    Char key = original;
    QPointer<TmoxCustomEdit> self(this);
    if (DoKeyPress(key)) {
        Message.WParam = 0;
        return;
    }
    if (!self) return;
    Message.WParam = key.unicode();
    if (ReadOnly()) {
        DefaultChar(Message, original);
        return;
    }
    if (key.unicode() == 13) {
        ValidateEdit();
        if (self) DefaultChar(Message, original);
        return;
    }
    if (key.unicode() == 27) {
        Reset();
        Message.WParam = 0;
        Message.Result = 1;
        return;
    }
    if (key.unicode() >= 32 && key.unicode() != 0x7F && HasPicture()) {
        TypePictureChar(key);
        Message.WParam = 0;
        Message.Result = 1;
        return;
    }
    DefaultChar(Message, original);
}


void TmoxCustomEdit::TypePictureChar(Char Key) {
    String old = Text();
    String oldFill;
    const bool oldOk = picture_->MatchText(old, oldFill, true);
    int start = 0, finish = 0;
    GetSel(start, finish);
    String typed = Text();
    typed.remove(start, finish - start);
    typed.insert(start, Key);
    String fill;
    const bool newOk = picture_->MatchText(typed, fill, true);
    // A text that already did not fit does not block typing.
    if (!newOk && oldOk) {
        MessageBeep(MB_BEEP_DEFAULT);
        return;
    }
    const String text = typed + fill;
    if (MaxLength() > 0 && text.size() > MaxLength()) {
        MessageBeep(MB_BEEP_DEFAULT);
        return;
    }
    SetText(text);
    SetCaret(start + 1 + int(fill.size()));
    // The program's text is no modification; a typed one is.
    SetModified(true);
}

bool TmoxCustomEdit::CheckText(String& Text, int& Position) const {
    String fill;
    const bool ok = picture_->MatchText(Text, fill, false);
    if (!fill.isEmpty()) {
        Text += fill;
        Position = int(Text.size());
    }
    return ok;
}

void TmoxCustomEdit::ValidateEdit() {
    if (!HasPicture() || !Modified()) return;
    String text = Text();
    int position = 0;
    if (CheckText(text, position)) return;
    if (ComponentState() & csDesigning) return;
    keepSavedText_ = true;
    if (CanFocus()) SetFocus();
    // The caret goes to the end of the text, where a user goes on typing.
    SetCaret(int(Text().size()));
    InvalidInput();
}

void TmoxCustomEdit::InvalidInput() {
    MessageBeep(MB_BEEP_DEFAULT);
    throw EPictureError(SInvalidInputValue);
}

void TmoxCustomEdit::Reset() {
    if (!Modified()) return;
    SetText(savedText_);
    SetModified(false);
}

// ---- entry and exit --------------------------------------------------------------------------------

void TmoxCustomEdit::SetFocused(bool Value) {
    if (focused_ == Value) return;
    focused_ = Value;
    if (alignment_ != taLeftJustify) Invalidate();
}

void TmoxCustomEdit::CMEnter(TMessage& Message) {
    TCustomEdit::CMEnter(Message);
    if (!keepSavedText_) savedText_ = Text();
    keepSavedText_ = false;
    if (expandMode_ == emFocus) Expand(true);
    SetFocused(true);
    Invalidate();
}

void TmoxCustomEdit::CMExit(TMessage& Message) {
    TCustomEdit::CMExit(Message);
    SetFocused(false);
    if (HasPicture() && !(ComponentState() & csDesigning)) {
        // A refused exit keeps the focus: the edit goes on painting natively.
        auto stay = qScopeGuard([this] { SetFocused(true); });
        ValidateEdit();
        stay.dismiss();
    }
    if (expandMode_ == emFocus) Expand(false);
    // Left for good: the next entry takes the text again.
    keepSavedText_ = false;
    Invalidate();
}

// ---- mouse -----------------------------------------------------------------------------------------

void TmoxCustomEdit::WMLButtonDblClk(TMessage& Message) {
    QPointer<TmoxCustomEdit> self(this);
    TCustomEdit::WMLButtonDblClk(Message);
    if (self && expandMode_ == emDblClick) Expand(!expanded_);
}

void TmoxCustomEdit::WMRButtonDown(TMessage& Message) {
    if (expandMode_ != emRightClick) {
        TCustomEdit::WMRButtonDown(Message);
        return;
    }
    Expand(!expanded_);
    Message.Result = 1;
}

void TmoxCustomEdit::WMContextMenu(TMessage& Message) {
    // The right button widens and shrinks the edit: it shows no menu.
    const TPoint at = LParamToPoint(Message.LParam);
    if (expandMode_ == emRightClick && !(at.X == -1 && at.Y == -1)) {
        Message.Result = 1;
        return;
    }
    TCustomEdit::WMContextMenu(Message);
}

// ---- painting --------------------------------------------------------------------------------------

void TmoxCustomEdit::GetDisplayText(String& Text) { Text = this->Text(); }

void TmoxCustomEdit::WMPaint(TMessage& Message) {
    auto* canvas = reinterpret_cast<TCanvas*>(Message.WParam);
    if (canvas) {
        // A copy for another window (PaintClient).
        canvas->WithPainter([this](QPainter& painter) {
            painter.translate(-copyOffset_.X, -copyOffset_.Y);
            PaintFace(painter, true);
        });
        return;
    }
    if ((focused_ && !paintAlways_) || !ControlWidget()) {
        TCustomEdit::WMPaint(Message);
        return;
    }
    QPainter painter(ControlWidget());
    PaintFace(painter, false);
}

void TmoxCustomEdit::PaintFace(QPainter& Painter, bool Copy) {
    auto* line = qobject_cast<QLineEdit*>(ControlWidget());
    if (!line) return;
    const bool highlight = paintAlways_ && focused_ && !Copy;
    TRect r = ClientRect();
    if (line->hasFrame()) {
        // The native border, then the area inside it.
        const QStyleOptionFrame frame = LineEditFrame(line);
        line->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &Painter, line);
        r = InnerRect();
    }
    // The buttons sit at the right end of that area.
    r.Right = std::max(r.Left, r.Right - GetButtonsWidth());
    const QRect area = ToQRect(r);
    Painter.fillRect(area, ColorToQColor(highlight ? clHighlight : Color()));
    QColor text = ColorToQColor(highlight ? clHighlightText : Font()->Color());
    if (!Enabled()) text = ColorToQColor(clGrayText);

    String s;
    GetDisplayText(s);
    if (!PasswordChar().isNull()) s.fill(PasswordChar());
    const QFontMetrics metrics(line->font());
    const int width = metrics.horizontalAdvance(s);
    const TPoint margins = GetTextMargins();
    TAlignment alignment = alignment_;
    if (UseRightToLeftAlignment() && alignment != taCenter)
        alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    int x = margins.X;
    if (alignment == taRightJustify) x = ClientWidth() - width - margins.X - GetButtonsWidth() - 1;
    else if (alignment == taCenter) x = (ClientWidth() - width - GetButtonsWidth()) / 2;

    Painter.save();
    Painter.setClipRect(area);
    Painter.setFont(line->font());
    Painter.setPen(text);
    Painter.drawText(QPoint(x, margins.Y + metrics.ascent()), s);
    Painter.restore();
    if (highlight) {
        QStyleOptionFocusRect focus;
        focus.initFrom(line);
        focus.rect = area;
        focus.backgroundColor = ColorToQColor(clHighlight);
        line->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &Painter, line);
    }
}

void TmoxCustomEdit::PaintClient(TWinControl* Window, TCanvas* Canvas) {
    if (!Window || !Canvas) return;
    HandleNeeded();
    // The window's origin inside the edit.
    const TPoint window = Window->ClientToScreen({0, 0});
    const TPoint own = ClientToScreen({0, 0});
    copyOffset_ = {window.X - own.X, window.Y - own.Y};
    Perform(WM_PAINT, WPARAM(Canvas->Handle()));
}
