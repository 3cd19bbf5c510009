/*
 * Adds a hot spot that collapses or restores the neighbouring control. MouseMove tracks whether
 * the pointer is over the strip, MouseDown remembers a left press there, and MouseUp turns it into
 * HotSpotClick. HotSpotClick finds the neighbour by probing one pixel past the aligned edge.
 * savedSize_ is the shared state: nonzero means collapsed, and it decides whether a click
 * restores, which way the arrows point and what StopSizing clears.
 */
#include "lib/extctrls/Splitter.h"

#include "vcl/forms/Cursors.h"
#include "vcl/graphics/Gdi.h"

TmoxSplitter::TmoxSplitter(TComponent* AOwner) : TSplitter(AOwner) {
    SetControlStyle(ControlStyle() | csReplicatable);
    SetWidth(9);
}

void TmoxSplitter::SetAlign(TAlign Value) {
    if (Value == Align()) return;
    TSplitter::SetAlign(Value);
    Invalidate();
}

void TmoxSplitter::SetHotSpotHighlight(TColor Value) {
    if (hotSpotHighlight_ == Value) return;
    hotSpotHighlight_ = Value;
    Invalidate();
}

void TmoxSplitter::SetHotSpotVisible(bool Value) {
    if (hotSpotVisible_ == Value) return;
    hotSpotVisible_ = Value;
    Invalidate();
}

TRect TmoxSplitter::GetHotSpotRect() const {
    int w = 0, h = 0;
    switch (Align()) {
    case alTop:
    case alBottom: w = 120, h = 8; break;
    case alLeft:
    case alRight: w = 8, h = 120; break;
    default: return {};
    }
    // alTop with Width 400 and Height 9 gives Bounds(140, 0, 120, 8).
    return Bounds((Width() - w) / 2, (Height() - h) / 2, w, h);
}

TControl* TmoxSplitter::FindNeighbour() const {
    TWinControl* parent = Parent();
    if (!parent) return nullptr;
    TPoint probe;
    // The probe is the first pixel past the splitter on the neighbour's side; the first control in
    // the parent's order whose bounds hold it wins.
    switch (Align()) {
    case alTop: probe = {Left(), Top() - 1}; break;
    case alBottom: probe = {Left(), Top() + Height()}; break;
    case alLeft: probe = {Left() - 1, Top()}; break;
    case alRight: probe = {Left() + Width(), Top()}; break;
    default: return nullptr;
    }
    const bool towardsStart = Align() == alTop || Align() == alLeft;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || !c->Enabled()) continue;
        TRect r = c->BoundsRect();
        // A collapsed control still has an edge to find.
        if (r.Width() == 0) (towardsStart ? r.Left : r.Right) += towardsStart ? -1 : 1;
        // PtInRect excludes the right and bottom edges, so an empty side grows by one pixel: a
        // 0-wide neighbour at Left 100 beside an alLeft splitter at 100 gets Left 99, which holds
        // probe x 99.
        if (r.Height() == 0) (towardsStart ? r.Top : r.Bottom) += towardsStart ? -1 : 1;
        if (PtInRect(r, probe)) return c;
    }
    return nullptr;
}

// For alTop and alLeft only the size is set, so the neighbour's edge away from the splitter stays.
void TmoxSplitter::SetNeighbourSize(TControl* Neighbour, int Size) {
    switch (Align()) {
    case alTop: Neighbour->SetHeight(Size); break;
    case alLeft: Neighbour->SetWidth(Size); break;
    case alBottom:
    case alRight: {
        // The far edge stays where it is.
        TWinControl* parent = Parent();
        // Aligning stays off during SetBounds, and Resume turns it back on even on an exception;
        // alBottom with Top 300, Height 200 and Size 50 gives Top 450, Height 50.
        if (parent) parent->DisableAlign();
        struct Resume {
            TWinControl* p;
            ~Resume() {
                if (p) p->EnableAlign();
            }
        } resume{parent};
        if (Align() == alBottom)
            Neighbour->SetBounds(Neighbour->Left(), Neighbour->Top() + Neighbour->Height() - Size, Neighbour->Width(),
                                 Size);
        else
            Neighbour->SetBounds(Neighbour->Left() + Neighbour->Width() - Size, Neighbour->Top(), Size,
                                 Neighbour->Height());
        break;
    }
    default: break;
    }
}

void TmoxSplitter::HotSpotClick() {
    if (TControl* neighbour = FindNeighbour()) {
        // A pending collapse is restored and forgotten.
        if (savedSize_ != 0) {
            SetNeighbourSize(neighbour, savedSize_);
            savedSize_ = 0;
        } else {
            int size = SnapSize();
            // The size before the collapse is kept only when CanResize allows the snap size.
            if (CanResize(size)) {
                const bool vertical = Align() == alLeft || Align() == alRight;
                savedSize_ = vertical ? neighbour->Width() : neighbour->Height();
                SetNeighbourSize(neighbour, size);
            }
        }
        Invalidate();
    }
    if (OnHotSpotClick) OnHotSpotClick(this);
}

void TmoxSplitter::StopSizing() {
    // A drag that left the neighbour above the snap size counts as a restore: with AutoSnap and
    // MinSize 30, a drag to 80 clears savedSize_, so the next click collapses again.
    if (savedSize_ != 0) {
        TControl* neighbour = FindNeighbour();
        bool clear = !neighbour;
        if (neighbour) {
            switch (Align()) {
            case alTop:
            case alBottom: clear = neighbour->Height() > SnapSize(); break;
            case alLeft:
            case alRight: clear = neighbour->Width() > SnapSize(); break;
            default: clear = true; break;
            }
        }
        if (clear) {
            savedSize_ = 0;
            Invalidate();
        }
    }
    TSplitter::StopSizing();
}

void TmoxSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TSplitter::MouseDown(Button, Shift, X, Y);
    // Only a press that began over the hot spot can click it.
    if (Button == mbLeft) hotSpotPressed_ = mouseInHotSpot_;
}

void TmoxSplitter::MouseMove(TShiftState Shift, int X, int Y) {
    // Never over the spot while designing or while a drag holds the capture.
    if (hotSpotVisible_)
        SetMouseInHotSpot(!(ComponentState() & csDesigning) && !MouseCapture() &&
                          PtInRect(GetHotSpotRect(), TPoint{X, Y}));
    TSplitter::MouseMove(Shift, X, Y);
}

void TmoxSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TSplitter::MouseUp(Button, Shift, X, Y);
    // exchange consumes the press, so one press yields at most one click.
    if (Button == mbLeft && std::exchange(hotSpotPressed_, false)) HotSpotClick();
}

void TmoxSplitter::CMMouseLeave(TMessage& Message) {
    TSplitter::CMMouseLeave(Message);
    SetMouseInHotSpot(false);
}

void TmoxSplitter::SetMouseInHotSpot(bool Value) {
    if (mouseInHotSpot_ == Value) return;
    mouseInHotSpot_ = Value;
    // Leaving the spot cancels a pending press, as with a button.
    hotSpotPressed_ = hotSpotPressed_ && Value;
    if (!MouseCapture()) Invalidate();
    if (ComponentState() & csDesigning) return;
    if (Value) {
        // Over the strip the arrow cursor replaces the sizing one, which is restored on leaving.
        savedCursor_ = Cursor();
        SetCursor(crArrow);
    } else {
        SetCursor(savedCursor_);
    }
}

void TmoxSplitter::Paint() {
    TSplitter::Paint();
    if (hotSpotVisible_) DrawHotSpot();
}

void TmoxSplitter::DrawArrow(int X, int Y, bool Horizontal, bool Forward) {
    // Triangles 2 pixels deep: horizontal with Forward gives (X+2,Y), (X,Y-2), (X,Y+2), tip right;
    // without it the tip sits at X, pointing left; vertical Forward points down.
    const int d = Forward ? 2 : 0;
    TCanvas* canvas = Canvas();
    if (Horizontal)
        canvas->Polygon({TPoint{X + d, Y}, TPoint{X + 2 - d, Y - 2}, TPoint{X + 2 - d, Y + 2}});
    else
        canvas->Polygon({TPoint{X, Y + d}, TPoint{X - 2, Y + 2 - d}, TPoint{X + 2, Y + 2 - d}});
}

void TmoxSplitter::DrawHotSpot() {
    TRect r = GetHotSpotRect();
    if (IsRectEmpty(r)) return;
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(r);
    InflateRect(r, -1, -1);
    canvas->DrawEdge(r, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
    InflateRect(r, -1, -1);
    canvas->Brush()->SetColor(mouseInHotSpot_ && !(ComponentState() & csDesigning) ? hotSpotHighlight_ : Color());
    canvas->FillRect(r);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Pen()->SetMode(pmCopy);
    canvas->Brush()->SetColor(clHighlight);
    canvas->Pen()->SetColor(clHighlight);
    const bool collapsed = savedSize_ != 0;
    if (Align() == alTop || Align() == alBottom) {
        // The arrows show where the next click moves the splitter: down for alBottom when open,
        // flipped when collapsed.
        const bool down = (Align() == alBottom) != collapsed;
        DrawArrow(r.Left + 6, r.Top, false, down);
        DrawArrow(r.Right - 6, r.Top, false, down);
        InflateRect(r, -13, -1);
    } else {
        const bool right = (Align() == alRight) != collapsed;
        DrawArrow(r.Left, r.Top + 6, true, right);
        DrawArrow(r.Left, r.Bottom - 6, true, right);
        InflateRect(r, -1, -13);
    }
    // A 120 by 8 strip is 90 by 2 here, so cols 44 and rows 0 give one row of 45 dots.
    const int cols = (r.Width() - 1) / 2, rows = (r.Height() - 1) / 3;
    if (r.Width() - 1 < 0 || r.Height() - 1 < 0) return;
    for (int c = 0; c <= cols; ++c)
        for (int row = 0; row <= rows; ++row) {
            const int x = r.Left + 2 * c, y = r.Top + 3 * row;
            canvas->SetPixels(x, y, clHighlightText);
            canvas->SetPixels(x + 1, y + 1, clHighlight);
        }
}
