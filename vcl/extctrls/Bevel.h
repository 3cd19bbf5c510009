/*
 * Declares TBevel, a graphic control with two settings. Shape chooses which lines are drawn, and
 * Style chooses whether they look lowered or raised. Both are published with the defaults bsBox
 * and bsLowered, and their setters repaint the control.
 */
#pragma once
// TBevel: a lowered or raised box, frame or line that groups controls visually.
#include "vcl/controls/GraphicControl.h"
#include "vcl/extctrls/ExtCtrlsTypes.h"

class TBevel : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(Controls::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(ExtCtrls::TBevelShape Shape READ Shape WRITE SetShape)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(ExtCtrls::TBevelStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Anchors, [ akLeft, akTop ])
    MOX_DEFAULT(ParentShowHint, True)
    MOX_DEFAULT(Shape, bsBox)
    MOX_DEFAULT(ShowHint, False)
    MOX_DEFAULT(Style, bsLowered)
    MOX_DEFAULT(Visible, True)
public:
    explicit TBevel(TComponent* AOwner);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle Value);

protected:
    void Paint() override;

private:
    // These values are kept equal to the MOX_DEFAULT entries above, so a new bevel starts at its
    // published defaults.
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};
