/*
 * Draws TBevel in the button shadow and highlight colours. Paint lets Style decide which colour
 * comes first and Shape decide which lines are drawn. The setters repaint only on a real change.
 */
#include "vcl/extctrls/Bevel.h"

#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = (RegisterClasses<TBevel>(), true);
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle() | csReplicatable);
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
    // Equal values return early, sparing a repaint.
    if (shape_ == Value) return;
    shape_ = Value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
    if (style_ == Value) return;
    style_ = Value;
    Invalidate();
}

void TBevel::Paint() {
    TCanvas* canvas = Canvas();
    const TColor dark = clBtnShadow, light = clBtnHighlight;
    // A lowered bevel is dark where the light comes from (top, left), a raised one light there.
    const TColor first = style_ == bsLowered ? dark : light;
    const TColor second = style_ == bsLowered ? light : dark;
    const int w = Width(), h = Height();
    auto line = [canvas](TColor color, int x1, int y1, int x2, int y2) {
        canvas->Pen()->SetColor(color);
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    canvas->Pen()->SetWidth(1);
    switch (shape_) {
    case bsBox: {
        TRect r = ClientRect();
        canvas->Frame3D(r, first, second, 1);
        break;
    }
    case bsFrame: {
        // Two rings offset by one pixel: an etched groove (lowered) or a ridge (raised).
        TRect outer = Rect(0, 0, w - 1, h - 1);
        // On a 50 by 50 bevel the outer ring uses (0,0,49,49) and the inner (1,1,50,50), one pixel
        // further right and down.
        canvas->Frame3D(outer, first, first, 1);
        TRect inner = Rect(1, 1, w, h);
        canvas->Frame3D(inner, second, second, 1);
        break;
    }
    case bsTopLine:
        // Each line is a pair of one-pixel strokes; a top line takes rows 0 and 1 across the full
        // width.
        line(first, 0, 0, w, 0);
        line(second, 0, 1, w, 1);
        break;
    case bsBottomLine:
        // Bottom and right lines take the last two rows or columns: with h 50, rows 48 and 49.
        line(first, 0, h - 2, w, h - 2);
        line(second, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, h);
        line(second, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(first, w - 2, 0, w - 2, h);
        line(second, w - 1, 0, w - 1, h);
        break;
    case bsSpacer:
        // Paints nothing and only takes up room.
        break;
    }
}
