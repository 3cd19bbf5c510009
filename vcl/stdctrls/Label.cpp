/*
 * Draws the caption itself through DoDrawText, which both paints the text and, with DT_CALCRECT,
 * measures it. Paint uses the measurement for vertical layout, and AdjustBounds uses it for
 * auto-sizing. Setters that change the text's size call AdjustBounds before Invalidate.
 * AdjustBounds does nothing while the label is being read or loaded, so Loaded calls it once
 * loading ends. Transparency is not a field: it is the absence of csOpaque in the control style.
 * CM_DIALOGCHAR goes to CMDialogChar, which moves the focus to FocusControl.
 */
#include "vcl/stdctrls/Label.h"

#include "vcl/graphics/Gdi.h"

namespace {
// Indexed by alignment_, so the order of this table must follow the TAlignment values.
constexpr unsigned AlignmentFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
    SetColor(clBtnFace);
    SetParentColor(true);
    // This is the size before the first auto-size.
    SetBounds(0, 0, 65, 17);
    SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
    if (alignment_ == Value) return;
    alignment_ = Value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
    if (layout_ == Value) return;
    layout_ = Value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
    if (wordWrap_ == Value) return;
    wordWrap_ = Value;
    // Wrapping changes the measured height, so the label is resized before it repaints.
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
    if (showAccelChar_ == Value) return;
    showAccelChar_ = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
    if (Transparent() == Value) return;
    SetControlStyle(Value ? ControlStyle() & ~TControlStyle(csOpaque) : ControlStyle() | csOpaque);
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
    if (focusControl_ == Value) return;
    // The free notification moves from the old control to the new one. When that control is
    // removed, Notification clears the pointer.
    if (focusControl_) focusControl_->RemoveFreeNotification(this);
    focusControl_ = Value;
    if (Value) Value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::SetAutoSize(bool Value) {
    TGraphicControl::SetAutoSize(Value);
    AdjustBounds();
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::DoDrawText(TRect& Rect, unsigned Flags) {
    String text = GetLabelText();
    // An empty caption still takes a line, and a lone accelerator sign still measures a blank.
    if ((Flags & DT_CALCRECT) && (text.isEmpty() || (showAccelChar_ && text == QLatin1String("&"))))
        text += QLatin1Char(' ');
    // Without the prefix handling, "&" is drawn as itself.
    if (!showAccelChar_) Flags |= DT_NOPREFIX;
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    // The engraving is applied only when drawing, never when measuring. The offset copy is drawn
    // first, then the shadow colour is set for the main draw below; for a Rect of (0,0,60,17) the
    // copy lands at (1,1,61,18).
    if (!Enabled() && !(Flags & DT_CALCRECT)) {
        // Disabled text is engraved: a light copy one pixel down and right under the shadow.
        TRect shifted = Rect;
        OffsetRect(shifted, 1, 1);
        canvas->Font()->SetColor(clBtnHighlight);
        canvas->DrawText(text, shifted, Flags);
        canvas->Font()->SetColor(clBtnShadow);
    }
    canvas->DrawText(text, Rect, Flags);
}

void TCustomLabel::Paint() {
    TCanvas* canvas = Canvas();
    const TRect client = ClientRect();
    if (!Transparent()) {
        canvas->Brush()->SetColor(Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(client);
    }
    canvas->Brush()->SetStyle(bsClear);
    TRect r = client;
    const unsigned flags = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0) | AlignmentFlags[alignment_];
    // Centre and bottom layouts measure first. With a client height of 40 and text 16 high, bottom
    // shifts the text down 24 and centre shifts it down 12.
    if (layout_ != tlTop) {
        TRect measured = r;
        DoDrawText(measured, flags | DT_CALCRECT);
        const int shift =
            layout_ == tlBottom ? r.Height() - measured.Height() : (r.Height() - measured.Height()) / 2;
        r.Top += shift;
    }
    DoDrawText(r, flags);
}

void TCustomLabel::AdjustBounds() {
    // Skipped during reading and loading; Loaded runs it afterwards.
    if ((ComponentState() & (csReading | csLoading)) || !AutoSize()) return;
    TRect r = ClientRect();
    // The client width bounds the wrapping; r.Right and r.Bottom are then used as the new width
    // and height.
    DoDrawText(r, DT_EXPANDTABS | DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : 0));
    int x = Left();
    // Right-justified text, or left-justified text under right-to-left, keeps its right edge. With
    // Left 10, Width 65 and a measured width of 40, x becomes 35 and the right edge stays at 75.
    if ((alignment_ == taRightJustify) != UseRightToLeftAlignment()) x += Width() - r.Right;
    SetBounds(x, Top(), r.Right, r.Bottom);
}

void TCustomLabel::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_DIALOGCHAR)
        CMDialogChar(Message);
    else
        TGraphicControl::Dispatch(Message);
}

void TCustomLabel::CMTextChanged(TMessage& Message) {
    TGraphicControl::CMTextChanged(Message);
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
    TGraphicControl::CMFontChanged(Message);
    AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& Message) {
    if (!focusControl_ || !Enabled() || !showAccelChar_) return;
    // The key is upper-cased before it is matched against the caption's accelerator.
    if (!IsAccel(Word(QChar(char16_t(Message.WParam)).toUpper().unicode()), Caption())) return;
    if (focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        // The message counts as handled only when the focus actually moved.
        Message.Result = 1;
    }
}
