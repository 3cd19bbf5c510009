/*
 * Registers TPaintBox and sets it up as a 105-pixel square that takes its parent's colour; all
 * drawing is left to OnPaint.
 */
#include "vcl/extctrls/PaintBox.h"

#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = (RegisterClasses<TPaintBox>(), true);
}

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle() | csReplicatable);
    SetColor(clBtnFace);
    SetParentColor(true);
    SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint() {
    // The canvas gets the control's font and brush colour first, so OnPaint starts from them.
    Canvas()->Font()->Assign(Font());
    Canvas()->Brush()->SetColor(Color());
    if (OnPaint) OnPaint(this);
}
