/*
 * Declares the two panel classes. The base does its setup in its constructor. TmoxSimplePanel only
 * republishes inherited properties through Q_PROPERTY and the MOX_PUBLISH macros, and overrides
 * Paint. Its MOX_DEFAULT values for BevelOuter and Caption match what the base constructor leaves:
 * bvNone, and no caption taken from the name.
 */
#pragma once
// TmoxCustomSimplePanel: a panel without an outer bevel that does not take its name as caption;
// the clock and the navigator derive from it. TmoxSimplePanel publishes it and outlines itself at
// design time while it has no bevel.
#include "vcl/ExtCtrls.h"

class TmoxCustomSimplePanel : public TCustomPanel {
    Q_OBJECT
public:
    // Removes csSetCaption so that naming the component leaves Caption empty, and sets BevelOuter
    // to bvNone; the inner bevel keeps the inherited setting.
    explicit TmoxCustomSimplePanel(TComponent* AOwner);
};

// Publishing only: the behaviour it adds to the base is the Paint override.
class TmoxSimplePanel : public TmoxCustomSimplePanel {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_DRAG
    MOX_PUBLISH_BIDI
    MOX_PUBLISH_POPUP
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(ExtCtrls::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(ExtCtrls::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool DockSite READ DockSite WRITE SetDockSite)
    Q_PROPERTY(bool FullRepaint READ FullRepaint WRITE SetFullRepaint)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(bool UseDockManager READ UseDockManager WRITE SetUseDockManager)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Alignment, taCenter)
    MOX_DEFAULT(AutoSize, False)
    MOX_DEFAULT(BevelInner, bvNone)
    MOX_DEFAULT(BevelOuter, bvNone)
    MOX_DEFAULT(BevelWidth, 1)
    MOX_DEFAULT(BorderWidth, 0)
    MOX_DEFAULT(BorderStyle, bsNone)
    MOX_DEFAULT(Caption, "")
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(DockSite, False)
    MOX_DEFAULT(FullRepaint, True)
    MOX_DEFAULT(Locked, False)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(TabOrder, -1)
    MOX_DEFAULT(TabStop, False)
    MOX_DEFAULT(UseDockManager, True)
public:
    explicit TmoxSimplePanel(TComponent* AOwner) : TmoxCustomSimplePanel(AOwner) {}

protected:
    // Paints the panel, then the dashed design-time outline when both bevels are bvNone.
    void Paint() override;
};
