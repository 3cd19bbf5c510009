/*
 * Declares TShape, which owns a pen and a brush, publishes them with the shape type and Align, and
 * repaints when any of them or the shape type changes.
 */
#pragma once
// TShape: a rectangle, square, rounded box, ellipse or circle drawn with its Pen and Brush.
#include <memory>

#include "vcl/controls/GraphicControl.h"
#include "vcl/extctrls/ExtCtrlsTypes.h"
#include "vcl/graphics/Brush.h"
#include "vcl/graphics/Pen.h"

class TShape : public TGraphicControl {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TBrush* Brush READ Brush WRITE SetBrush)
    Q_PROPERTY(TPen* Pen READ Pen WRITE SetPen)
    Q_PROPERTY(ExtCtrls::TShapeType Shape READ Shape WRITE SetShape)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Shape, stRectangle)
public:
    explicit TShape(TComponent* AOwner);
    ~TShape() override;

    TBrush* Brush() const { return brush_.get(); }
    // The pointer passed in is not kept: its settings are assigned to the owned object, so the
    // caller still owns what it passed.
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
