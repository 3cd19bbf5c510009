#pragma once
// TPaintBox: a rectangle that its OnPaint handler draws on its Canvas.
#include "vcl/controls/GraphicControl.h"
#include "vcl/menus/PopupMenu.h"

class TPaintBox : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(Controls::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Anchors, [ akLeft, akTop ])
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(ParentColor, True)
    MOX_DEFAULT(ParentFont, True)
    MOX_DEFAULT(ParentShowHint, True)
    MOX_DEFAULT(ShowHint, False)
    MOX_DEFAULT(Visible, True)
    MOX_EVENT(TNotifyEvent, OnPaint)
public:
    explicit TPaintBox(TComponent* AOwner);

protected:
    // Hands the canvas, with the control's font and colour, to OnPaint.
    void Paint() override;
};
