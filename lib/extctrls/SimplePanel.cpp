/*
 * Sets up the bevel-less panel and, at design time only, outlines it with a dashed rectangle.
 */
#include "lib/extctrls/SimplePanel.h"

TmoxCustomSimplePanel::TmoxCustomSimplePanel(TComponent* AOwner) : TCustomPanel(AOwner) {
    SetControlStyle(ControlStyle() & ~TControlStyle(csSetCaption));
    SetBevelOuter(bvNone);
}

void TmoxSimplePanel::Paint() {
    TmoxCustomSimplePanel::Paint();
    // A bevel already shows an edge, so the outline needs both bevels bvNone.
    if (!(ComponentState() & csDesigning) || BevelInner() != bvNone || BevelOuter() != bvNone) return;
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetStyle(psDash);
    canvas->Pen()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(0, 0, Width(), Height());
}
