/*
 * Gives the edit the focus on a left press, and on a combo edit also toggles its drop-down. The
 * face is drawn by handing this control's canvas to the parent edit's PaintClient.
 */
#include "lib/stdctrls/ComboEdit.h"
#include "lib/stdctrls/CustomEdit.h"

TmoxEditClientControl::TmoxEditClientControl(TComponent* AOwner) : TCustomControl(AOwner) {}

void TmoxEditClientControl::Paint() {
    if (auto* edit = qobject_cast<TmoxCustomEdit*>(Parent())) edit->PaintClient(this, Canvas());
}

void TmoxEditClientControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // An inherited mouse handler may free this control; the guard stops the code from using it
    // afterwards.
    QPointer<TmoxEditClientControl> self(this);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (!self || Button != mbLeft) return;
    auto* edit = qobject_cast<TmoxCustomEdit*>(Parent());
    if (!edit) return;
    if (edit->CanFocus()) edit->SetFocus();
    if (auto* combo = qobject_cast<TmoxCustomComboEdit*>(edit)) combo->SetDroppedDown(!combo->DroppedDown());
}
