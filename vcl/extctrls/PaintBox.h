#pragma once
// TPaintBox: a rectangle that its OnPaint handler draws on its Canvas.
#include "vcl/controls/GraphicControl.h"
#include "vcl/menus/PopupMenu.h"

class TPaintBox : public TGraphicControl {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_POPUP
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(ParentColor, True)
    MOX_EVENT(TNotifyEvent, OnPaint)
public:
    explicit TPaintBox(TComponent* AOwner);

protected:
    // Hands the canvas, with the control's font and colour, to OnPaint.
    void Paint() override;
};
