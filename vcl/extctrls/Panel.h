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
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(Controls::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(ExtCtrls::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(ExtCtrls::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(Controls::TBiDiMode BiDiMode READ BiDiMode WRITE SetBiDiMode)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(bool DockSite READ DockSite WRITE SetDockSite)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool FullRepaint READ FullRepaint WRITE SetFullRepaint)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(bool ParentBiDiMode READ ParentBiDiMode WRITE SetParentBiDiMode)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(bool UseDockManager READ UseDockManager WRITE SetUseDockManager)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Alignment, taCenter)
    MOX_DEFAULT(Anchors, [ akLeft, akTop ])
    MOX_DEFAULT(AutoSize, False)
    MOX_DEFAULT(BevelInner, bvNone)
    MOX_DEFAULT(BevelOuter, bvRaised)
    MOX_DEFAULT(BevelWidth, 1)
    MOX_DEFAULT(BiDiMode, bdLeftToRight)
    MOX_DEFAULT(BorderWidth, 0)
    MOX_DEFAULT(BorderStyle, bsNone)
    MOX_DEFAULT(Caption, "")
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(DockSite, False)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(FullRepaint, True)
    MOX_DEFAULT(Locked, False)
    MOX_DEFAULT(ParentBiDiMode, True)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(ParentFont, True)
    MOX_DEFAULT(ParentShowHint, True)
    MOX_DEFAULT(ShowHint, False)
    MOX_DEFAULT(TabOrder, -1)
    MOX_DEFAULT(TabStop, False)
    MOX_DEFAULT(UseDockManager, True)
    MOX_DEFAULT(Visible, True)
public:
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};
