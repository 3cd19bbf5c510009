/*
 * Registers TShape and draws it. Changes to the owned pen or brush invalidate the control through
 * their OnChange. Paint copies both to the canvas, keeps the pen's width inside the bounds and,
 * for the equal-sided shapes, centres a square of the shorter side.
 */
#include "vcl/extctrls/Shape.h"

#include <algorithm>

#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = (RegisterClasses<TShape>(), true);
}

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()) {
    SetControlStyle(ControlStyle() | csReplicatable);
    pen_->OnChange = [this](TObject*) { Invalidate(); };
    brush_->OnChange = [this](TObject*) { Invalidate(); };
    SetBounds(0, 0, 65, 65);
}

TShape::~TShape() {
    // The callbacks capture this, so they are cleared before the members that own them are
    // destroyed, and nothing calls back into the control while it is torn down.
    pen_->OnChange = nullptr;
    brush_->OnChange = nullptr;
}

void TShape::SetShape(TShapeType Value) {
    if (shape_ == Value) return;
    shape_ = Value;
    Invalidate();
}

void TShape::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Pen()->Assign(pen_.get());
    canvas->Brush()->Assign(brush_.get());
    // The pen's width lies inside the control.
    const int pw = pen_->Width(), half = pw / 2;
    int x = half, y = half;
    // Example: width 65 and pen width 3 give half 1 and w 63, so the figure spans x 1 to 64.
    int w = Width() - pw + 1, h = Height() - pw + 1;
    if (pw == 0) {
        w = Width();
        h = Height();
    }
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        // Example: a 100 by 60 area with no pen gives side 60, and x moves right by 20.
        const int side = std::min(w, h);
        x += (w - side) / 2;
        y += (h - side) / 2;
        w = h = side;
    }
    switch (shape_) {
    case stRectangle:
    case stSquare:
        canvas->Rectangle(x, y, x + w, y + h);
        break;
    case stRoundRect:
    case stRoundSquare: {
        // The corner ellipse is a quarter of the shorter side: 60 gives 15.
        const int corner = std::min(w, h) / 4;
        canvas->RoundRect(x, y, x + w, y + h, corner, corner);
        break;
    }
    case stEllipse:
    case stCircle:
        canvas->Ellipse(x, y, x + w, y + h);
        break;
    }
}
