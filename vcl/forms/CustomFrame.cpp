/*
 * Gives each new frame the button-face colour and a 320 by 240 size at the origin.
 */
#include "vcl/forms/CustomFrame.h"

TCustomFrame::TCustomFrame(TComponent* AOwner) : TWinControl(AOwner) {
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
}
