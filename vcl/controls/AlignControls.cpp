// The layout of a windowed control's children: edges first (top, bottom, left, right), then the
// client filler, then custom placement, and the anchors of the children that are not aligned.
#include <algorithm>

#include "vcl/controls/WinControl.h"
#include "vcl/sysutils/ScopeExit.h"

// Calls nest as a count: while it is above zero, AlignChildren only marks csAlignmentNeeded, so a
// batch of child changes made between DisableAlign and EnableAlign is laid out once.
void TWinControl::DisableAlign() { ++alignLevel_; }

void TWinControl::EnableAlign() {
    // The held-back layout runs only when the outermost EnableAlign brings the level to zero and
    // some request was marked in the meantime. An EnableAlign at level zero changes nothing.
    if (alignLevel_ > 0 && --alignLevel_ == 0 && (ControlState() & csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignChildren(nullptr); }

// The base keeps the whole client rectangle. AlignChildren starts the aligned children from the
// result, and AlignControls measures the anchors against it.
void TWinControl::AdjustClientRect(TRect& Rect) { (void)Rect; }

// Called for each visible alCustom child with its current bounds and the area still free. The base
// leaves them as they are, so such a child keeps its place.
void TWinControl::CustomAlignPosition(TControl* Control, int& NewLeft, int& NewTop, int& NewWidth,
                                      int& NewHeight, TRect& AlignRect) {
    (void)Control;
    (void)NewLeft;
    (void)NewTop;
    (void)NewWidth;
    (void)NewHeight;
    (void)AlignRect;
}

void TWinControl::AlignChildren(TControl* AControl) {
    // SetBounds on a child calls RequestAlign, which would come back here. The flag stops that
    // re-entry, and SetBounds reads it to skip both the request and the retaking of anchor
    // distances.
    if (aligning_) return;
    // A layout asked for while disabled, loading or being destroyed is only marked; EnableAlign,
    // or the next request once free, runs it.
    if (alignLevel_ > 0 || (ComponentState() & (csLoading | csDestroying))) {
        SetControlState(ControlState() | csAlignmentNeeded);
        return;
    }
    SetControlState(ControlState() & ~TControlState(csAlignmentNeeded));
    TRect rect = ClientRect();
    AdjustClientRect(rect);
    aligning_ = true;
    {
        // The flag is cleared even if a child's handler throws, or every later layout of this
        // control would be skipped.
        const mox::sysutils::ScopeExit restore([&] { aligning_ = false; });
        AlignControls(AControl, rect);
    }
    // A control that sizes itself around its children follows them.
    AdjustSize();
}

namespace {
// The order in which the children of one alignment take their place: by their position along the
// edge they stick to, the control being moved first among equals.
bool Before(const TControl* a, const TControl* b, TAlign align, const TControl* moving) {
    // Bottom and right edges are negated so that an ascending sort puts the child reaching
    // furthest toward its edge first. Example: bottoms at 100 and 80 give keys -100 and -80, so
    // the child ending at 100 takes the bottom strip.
    auto key = [align](const TControl* c) {
        switch (align) {
        case alTop: return c->Top();
        case alBottom: return -(c->Top() + c->Height());
        case alLeft: return c->Left();
        case alRight: return -(c->Left() + c->Width());
        default: return 0;
        }
    };
    const int ka = key(a), kb = key(b);
    if (ka != kb) return ka < kb;
    // On a tie the moving control goes first, so a child dragged onto another's position takes the
    // place nearer the edge. Two controls that are both, or both not, the moving one compare as
    // equal.
    return a == moving && b != moving;
}
} // namespace

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    // The edge strips are taken before alClient, which gets what they leave, and alCustom comes
    // last with the same remainder.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient, alCustom}) {
        QList<TControl*> list;
        for (TControl* c : controls_)
            if (c->Align() == align && c->Visible()) list.append(c);
        // The stable sort keeps the controls_ order among children with equal keys.
        std::stable_sort(list.begin(), list.end(),
                         [&](const TControl* a, const TControl* b) { return Before(a, b, align, AControl); });
        for (TControl* c : list) {
            int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
            switch (align) {
            case alTop:
                left = Rect.Left;
                top = Rect.Top;
                // A top strip spans the free width and keeps the child's own height; the alBottom,
                // alLeft and alRight cases below follow the same pattern on their own edges.
                width = Rect.Width();
                break;
            case alBottom:
                left = Rect.Left;
                top = Rect.Bottom - height;
                width = Rect.Width();
                break;
            case alLeft:
                left = Rect.Left;
                top = Rect.Top;
                height = Rect.Height();
                break;
            case alRight:
                left = Rect.Right - width;
                top = Rect.Top;
                height = Rect.Height();
                break;
            case alClient:
                left = Rect.Left;
                top = Rect.Top;
                width = Rect.Width();
                height = Rect.Height();
                break;
            default: CustomAlignPosition(c, left, top, width, height, Rect); break;
            }
            // Constraints, CanResize and AutoSize may leave a size other than the one asked for.
            c->SetBounds(left, top, width, height);
            // The constraints may have kept another size: the rest of the area follows the real one.
            switch (align) {
            // Example: a free area 100 high and a top child of 150 set Top to Bottom, so every
            // later child gets a height of zero.
            case alTop: Rect.Top = std::min(Rect.Bottom, Rect.Top + c->Height()); break;
            case alBottom:
                // The child was placed with its old height; if it changed, it is moved back to the
                // edge. Example: Bottom 200, height 50, minimum height 80: placed at 150, it ends
                // at 230, so it moves to 120.
                if (c->Top() != Rect.Bottom - c->Height()) c->SetBounds(c->Left(), Rect.Bottom - c->Height(), c->Width(), c->Height());
                Rect.Bottom = std::max(Rect.Top, Rect.Bottom - c->Height());
                break;
            case alLeft: Rect.Left = std::min(Rect.Right, Rect.Left + c->Width()); break;
            case alRight:
                if (c->Left() != Rect.Right - c->Width()) c->SetBounds(Rect.Right - c->Width(), c->Top(), c->Width(), c->Height());
                Rect.Right = std::max(Rect.Left, Rect.Right - c->Width());
                break;
            default: break;
            }
        }
    }
    // The anchors are measured against the whole client area, not the remainder left by the
    // aligned children.
    TRect area = ClientRect();
    AdjustClientRect(area);
    for (TControl* c : controls_)
        if (c->Align() == alNone) ApplyAnchors(c, area);
}

void TWinControl::ApplyAnchors(TControl* Control, const TRect& Area) {
    // On the first pass with invalid rules the distances are only recorded, and the control stays
    // where it is.
    if (!Control->anchorRulesValid_) {
        Control->UpdateAnchorRules();
        return;
    }
    const TAnchors anchors = Control->Anchors();
    const TRect& was = Control->anchorBounds_;
    // How much the area has grown or shrunk since the distances were taken; negative when it
    // shrank.
    const int dw = Area.Width() - Control->anchorParentSize_.cx;
    const int dh = Area.Height() - Control->anchorParentSize_.cy;
    int left = was.Left, width = was.Width();
    // Example: width 100 recorded at an area 400 wide, area now 500: both sides anchored gives
    // width 200, only the right side moves Left by 100.
    if ((anchors & akLeft) && (anchors & akRight)) width = std::max(0, width + dw);
    else if (anchors & akRight) left += dw;
    else if (!(anchors & akLeft) && Control->anchorParentSize_.cx > 0)
        // Anchored to neither side: the centre keeps its place relative to the width.
        left = (was.Left + was.Width() / 2) * Area.Width() / Control->anchorParentSize_.cx - width / 2;
    // Example for the centred case: Left 100, Width 50 at a parent 400 wide has its centre at 125;
    // at 800 wide the centre is 250 and Left becomes 225.
    int top = was.Top, height = was.Height();
    if ((anchors & akTop) && (anchors & akBottom)) height = std::max(0, height + dh);
    else if (anchors & akBottom) top += dh;
    else if (!(anchors & akTop) && Control->anchorParentSize_.cy > 0)
        top = (was.Top + was.Height() / 2) * Area.Height() / Control->anchorParentSize_.cy - height / 2;
    // This runs while aligning_ is set, so SetBounds keeps anchorBounds_, and each later resize
    // still starts from the bounds first recorded.
    if (left != Control->Left() || top != Control->Top() || width != Control->Width() || height != Control->Height())
        Control->SetBounds(left, top, width, height);
}
