#pragma once
// TShape: a rectangle, square, rounded box, ellipse or circle drawn with its Pen and Brush.
#include <memory>

#include "vcl/controls/GraphicControl.h"
#include "vcl/extctrls/ExtCtrlsTypes.h"
#include "vcl/graphics/Brush.h"
#include "vcl/graphics/Pen.h"

class TShape : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(Controls::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(TBrush* Brush READ Brush WRITE SetBrush)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(TPen* Pen READ Pen WRITE SetPen)
    Q_PROPERTY(ExtCtrls::TShapeType Shape READ Shape WRITE SetShape)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Anchors, [ akLeft, akTop ])
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(ParentShowHint, True)
    MOX_DEFAULT(Shape, stRectangle)
    MOX_DEFAULT(ShowHint, False)
    MOX_DEFAULT(Visible, True)
public:
    explicit TShape(TComponent* AOwner);
    ~TShape() override;

    TBrush* Brush() const { return brush_.get(); }
    void SetBrush(TBrush* Value) { brush_->Assign(Value); }
    TPen* Pen() const { return pen_.get(); }
    void SetPen(TPen* Value) { pen_->Assign(Value); }
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType Value);

protected:
    void Paint() override;

private:
    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TBrush> brush_;
    TShapeType shape_ = stRectangle;
};
