#pragma once
// TCustomPanel and TPanel: a container with an outer and an inner bevel, a border between them and
// a caption drawn in its middle. Aligned children share the area inside the bevels and the border.
#include "vcl/classes/Alignment.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/extctrls/ExtCtrlsTypes.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/menus/PopupMenu.h"

class TCustomPanel : public TCustomControl {
    Q_OBJECT
public:
    explicit TCustomPanel(TComponent* AOwner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut Value);
    // Width of each bevel in pixels, at least 1.
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int Value);
    // The gap between the outer and the inner bevel, 0 or more.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int Value);
    // bsSingle adds a sunken frame around the whole panel; other styles than bsNone count as bsSingle.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    // Whether a resize repaints the whole panel (always so here: the caption moves with the size).
    bool FullRepaint() const { return fullRepaint_; }
    void SetFullRepaint(bool Value) { fullRepaint_ = Value; }
    // Kept for the docking framework, which the library does not use.
    bool Locked() const { return locked_; }
    void SetLocked(bool Value) { locked_ = Value; }

    void AdjustClientRect(TRect& Rect) override;

protected:
    void Paint() override;
    void WMSize(TMessage& Message) override;
    // The widths that frame the client area: the border style's frame, the bevels and the border.
    int FrameWidth() const;

private:
    void Changed();

    TAlignment alignment_ = taCenter;
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
    bool fullRepaint_ = true;
    bool locked_ = false;
};

class TPanel : public TCustomPanel {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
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
    MOX_DEFAULT(BevelOuter, bvRaised)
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
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};
