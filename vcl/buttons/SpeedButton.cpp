/*
 * Drives the speed button's look and its group. Left mouse down, move and up move state_ between
 * its resting look and bsDown; a release over the button clicks and toggles Down for a grouped
 * button. A button going down broadcasts CM_BUTTONPRESSED with its group and itself through the
 * parent, and each other down button of that group comes up. Paint draws the frame or flat edge
 * and the exclusive dither, then hands glyph and caption to DrawButtonFace.
 */
#include "vcl/buttons/SpeedButton.h"

#include <QPainter>

#include "vcl/buttons/ButtonGlyph.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Gdi.h"

namespace {
const bool registered = (RegisterClasses<TSpeedButton>(), true);
}

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), glyph_(std::make_unique<TBitmap>()) {
    // No click of the control's own: the button clicks when it is released over itself.
    SetControlStyle(csCaptureMouse | csDoubleClicks | csReplicatable);
    glyph_->OnChange = [this](TObject*) { Invalidate(); };
    SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() {
    // The glyph is freed after this body, so its handler into the button is cleared first.
    glyph_->OnChange = nullptr;
}

void TSpeedButton::SetAllowAllUp(bool Value) {
    if (allowAllUp_ == Value) return;
    allowAllUp_ = Value;
    // The broadcast lets the group's other buttons copy the new setting, as CMButtonPressed takes
    // the sender's AllowAllUp.
    UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int Value) {
    if (groupIndex_ == Value) return;
    groupIndex_ = Value;
    UpdateExclusive();
}

void TSpeedButton::SetDown(bool Value) {
    if (groupIndex_ == 0) Value = false;
    if (Value == down_) return;
    // Reached only to raise a down button; without AllowAllUp it stays until another of its group
    // goes down.
    if (down_ && !allowAllUp_) return;
    down_ = Value;
    state_ = Value ? bsExclusive : bsUp;
    if (!Enabled()) state_ = bsDisabled;
    Invalidate();
    // Only going down is announced; coming up needs nothing from the others.
    if (Value) UpdateExclusive();
}

void TSpeedButton::SetFlat(bool Value) {
    if (flat_ == Value) return;
    flat_ = Value;
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(TNumGlyphs Value) {
    // Out-of-range counts become 1, not the nearest bound: 5 gives 1.
    if (Value < 1 || Value > 4) Value = 1;
    if (numGlyphs_ == Value) return;
    numGlyphs_ = Value;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
    if (layout_ == Value) return;
    layout_ = Value;
    Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
    if (Value < -1) Value = -1;
    if (margin_ == Value) return;
    margin_ = Value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int Value) {
    if (Value < -1) Value = -1;
    if (spacing_ == Value) return;
    spacing_ = Value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool Value) {
    if (transparent_ == Value) return;
    transparent_ = Value;
    SetControlStyle(Value ? ControlStyle() & ~TControlStyle(csOpaque) : ControlStyle() | csOpaque);
    Invalidate();
}

void TSpeedButton::UpdateExclusive() {
    if (groupIndex_ == 0 || !Parent()) return;
    TMessage message;
    message.Msg = CM_BUTTONPRESSED;
    message.WParam = WPARAM(groupIndex_);
    // The sender rides in LParam so receivers can read its Down and AllowAllUp and skip
    // themselves.
    message.LParam = LPARAM(this);
    Parent()->Broadcast(message);
}

void TSpeedButton::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_BUTTONPRESSED)
        CMButtonPressed(Message);
    else
        TGraphicControl::Dispatch(Message);
}

void TSpeedButton::CMButtonPressed(TMessage& Message) {
    if (Message.WParam != WPARAM(groupIndex_) || groupIndex_ == 0) return;
    auto* sender = reinterpret_cast<TSpeedButton*>(Message.LParam);
    if (!sender || sender == this) return;
    // Nothing comes up unless the sender is down, so a broadcast from a regrouped button or a new
    // AllowAllUp only spreads that setting.
    if (sender->Down() && down_) {
        down_ = false;
        state_ = Enabled() ? bsUp : bsDisabled;
        Invalidate();
    }
    allowAllUp_ = sender->AllowAllUp();
}

void TSpeedButton::CMEnabledChanged(TMessage& Message) {
    TGraphicControl::CMEnabledChanged(Message);
    // A drag under way is dropped, so a later release neither clicks nor changes Down.
    dragging_ = false;
    if (!Enabled()) {
        state_ = bsDisabled;
        mouseInControl_ = false;
    } else {
        state_ = down_ ? bsExclusive : bsUp;
    }
    Invalidate();
}

void TSpeedButton::CMMouseEnter(TMessage& Message) {
    TGraphicControl::CMMouseEnter(Message);
    // Only flat buttons look different under the mouse, so only they repaint.
    if (!Enabled() || mouseInControl_) return;
    mouseInControl_ = true;
    if (flat_) Invalidate();
}

void TSpeedButton::CMMouseLeave(TMessage& Message) {
    TGraphicControl::CMMouseLeave(Message);
    if (!mouseInControl_) return;
    mouseInControl_ = false;
    if (flat_) Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    if (!down_) {
        state_ = bsDown;
        Invalidate();
    }
    dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!dragging_) return;
    // Dragged off, the button comes up again; dragged back on, it goes down.
    TButtonState state = down_ ? bsExclusive : bsUp;
    if (Inside(X, Y)) state = down_ ? bsExclusive : bsDown;
    if (state != state_) {
        state_ = state;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!dragging_ || Button != mbLeft) return;
    dragging_ = false;
    // Only a release over the button clicks; released elsewhere it only returns to its resting
    // look.
    const bool doClick = Inside(X, Y);
    if (groupIndex_ == 0) {
        state_ = bsUp;
        Invalidate();
    } else if (doClick) {
        SetDown(!down_);
        // SetDown may refuse to raise the last button down, so the look is set again from down_.
        if (down_) state_ = bsExclusive;
        Invalidate();
    } else {
        if (down_)
            state_ = bsExclusive;
        else
            state_ = bsUp;
        Invalidate();
    }
    // Click follows the state change, so an OnClick handler sees the new Down.
    if (doClick) Click();
}

void TSpeedButton::Click() {
    TGraphicControl::Click();
}

void TSpeedButton::Paint() {
    TCanvas* canvas = Canvas();
    // state_ is reconciled with Enabled before drawing: a disabled button always paints
    // bsDisabled, a re-enabled one its resting look.
    if (!Enabled()) {
        state_ = bsDisabled;
        dragging_ = false;
    } else if (state_ == bsDisabled) {
        state_ = down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
    }
    const bool pressed = state_ == bsDown || state_ == bsExclusive;
    TRect rect = Rect(0, 0, Width(), Height());
    if (!flat_) {
        unsigned flags = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
        if (pressed) flags |= DFCS_PUSHED;
        canvas->DrawFrameControl(rect, DFC_BUTTON, flags);
    } else {
        // Pressed shows a sunken edge and hover a raised one; BF_MIDDLE fills the face unless
        // transparent.
        if (pressed || (mouseInControl_ && state_ != bsDisabled)) {
            TRect edge = rect;
            canvas->DrawEdge(edge, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                             (transparent_ ? 0 : BF_MIDDLE) | BF_RECT);
        } else if (!transparent_) {
            canvas->Brush()->SetColor(Color());
            canvas->FillRect(rect);
        }
        InflateRect(rect, -1, -1);
    }
    TPoint offset{0, 0};
    if (pressed) {
        // The exclusive look: a dither of face and highlight, as a button that stays down shows.
        if (state_ == bsExclusive && (!flat_ || !mouseInControl_)) {
            const QRect area = ToQRect(rect);
            canvas->WithPainter([&](QPainter& p) {
                p.fillRect(area, ColorToQColor(clBtnFace));
                p.fillRect(area, QBrush(ColorToQColor(clBtnHighlight), Qt::Dense4Pattern));
            });
        }
        offset = {1, 1};
    }
    // The button's font goes to the canvas, which DrawButtonFace uses to measure the caption.
    canvas->Font()->Assign(Font());
    mox::buttons::DrawButtonFace(canvas, rect, offset, glyph_.get(), numGlyphs_, Caption(), layout_, margin_,
                                 spacing_, state_);
}
