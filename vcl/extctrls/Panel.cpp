/*
 * Registers TPanel and implements the panel's frame. The bevel, border and border-style setters
 * store the value and call Changed, which realigns the children and repaints, because the frame's
 * width moves the client area; the alignment setter only repaints. FrameWidth adds up the widths
 * that Paint draws, and AdjustClientRect shrinks the children's area by that sum on every side, so
 * the two must change together. Paint draws the same layers in order from the outside in, then
 * fills what is left and draws the caption in it.
 */
#include "vcl/extctrls/Panel.h"

#include <algorithm>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/graphics/Gdi.h"

namespace {
const bool registered = (RegisterClasses<TPanel>(), true);

// The platform's colours of a bevel: a raised one is light above and left, a lowered one dark.
void BevelColors(TBevelCut Bevel, TColor& Top, TColor& Bottom) {
    Top = Bevel == bvLowered ? clBtnShadow : clBtnHighlight;
    Bottom = Bevel == bvLowered ? clBtnHighlight : clBtnShadow;
}
} // namespace

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque |
                    csDoubleClicks | csReplicatable);
    SetColor(clBtnFace);
    SetUseDockManager(true);
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::Changed() {
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
    if (alignment_ == Value) return;
    alignment_ = Value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
    if (bevelInner_ == Value) return;
    bevelInner_ = Value;
    Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
    if (bevelOuter_ == Value) return;
    bevelOuter_ = Value;
    Changed();
}

void TCustomPanel::SetBevelWidth(int Value) {
    // Values under 1 become 1, so a bevel that is on always takes room: 0 and -3 both store 1, and
    // setting the stored width again changes nothing.
    Value = std::max(1, Value);
    if (bevelWidth_ == Value) return;
    bevelWidth_ = Value;
    Changed();
}

void TCustomPanel::SetBorderWidth(int Value) {
    Value = std::max(0, Value);
    if (borderWidth_ == Value) return;
    borderWidth_ = Value;
    Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
    if (borderStyle_ == Value) return;
    borderStyle_ = Value;
    Changed();
}

int TCustomPanel::FrameWidth() const {
    int width = borderWidth_;
    // The border style's edge counts as 2 pixels. Example: bsSingle, both bevels on with width 2,
    // and border 3 give 3 + 2 + 2 + 2 = 9 pixels on each side.
    if (borderStyle_ != bsNone) width += 2;
    if (bevelOuter_ != bvNone) width += bevelWidth_;
    if (bevelInner_ != bvNone) width += bevelWidth_;
    return width;
}

void TCustomPanel::AdjustClientRect(TRect& Rect) {
    TCustomControl::AdjustClientRect(Rect);
    const int frame = FrameWidth();
    InflateRect(Rect, -frame, -frame);
}

void TCustomPanel::Paint() {
    TCanvas* canvas = Canvas();
    TRect rect = ClientRect();
    // BF_ADJUST shrinks rect by the edge, so the bevels start inside it.
    if (borderStyle_ != bsNone) canvas->DrawEdge(rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    TColor top, bottom;
    if (bevelOuter_ != bvNone) {
        BevelColors(bevelOuter_, top, bottom);
        canvas->Frame3D(rect, top, bottom, bevelWidth_);
    }
    canvas->Frame3D(rect, Color(), Color(), borderWidth_);
    if (bevelInner_ != bvNone) {
        BevelColors(bevelInner_, top, bottom);
        canvas->Frame3D(rect, top, bottom, bevelWidth_);
    }
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(rect);
    if (Caption().isEmpty()) return;
    // A clear brush keeps the text from painting a background over the fill.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(Font());
    const unsigned align = alignment_ == taLeftJustify    ? DT_LEFT
                           : alignment_ == taRightJustify ? DT_RIGHT
                                                          : DT_CENTER;
    canvas->DrawText(Caption(), rect, DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | align);
}

void TCustomPanel::WMSize(TMessage& Message) {
    TCustomControl::WMSize(Message);
    if (fullRepaint_) Invalidate();
}
