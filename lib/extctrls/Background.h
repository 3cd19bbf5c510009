#pragma once
// TmoxBackground: a graphic control that paints a colour gradient in one of seven patterns and a
// picture in one of five placements, double-buffered, with OnPaint to paint on top.
#include <memory>

#include "lib/extctrls/PaintEvent.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/menus/PopupMenu.h"

namespace BackgroundTypes {
Q_NAMESPACE
enum TGradientDirection {
    gdHorizontal,
    gdHorizontalCenter,
    gdVertical,
    gdVerticalCenter,
    gdDiagonalLeft,
    gdDiagonalRight,
    gdSquareBox
};
Q_ENUM_NS(TGradientDirection)
enum TImageStyle { isCenter, isClip, isFill, isStretch, isTiled };
Q_ENUM_NS(TImageStyle)
} // namespace BackgroundTypes
using BackgroundTypes::TGradientDirection;
using enum BackgroundTypes::TGradientDirection;
using BackgroundTypes::TImageStyle;
using enum BackgroundTypes::TImageStyle;

// The band size in pixels, 1 to 2147483647.
using TGradientSmooth = int;

class TmoxBackground : public TGraphicControl {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_DRAG
    MOX_PUBLISH_POPUP
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TColor GradientColorStart READ GradientColorStart WRITE SetGradientColorStart)
    Q_PROPERTY(TColor GradientColorStop READ GradientColorStop WRITE SetGradientColorStop)
    Q_PROPERTY(BackgroundTypes::TGradientDirection GradientDirection READ GradientDirection WRITE SetGradientDirection)
    Q_PROPERTY(int GradientSmooth READ GradientSmooth WRITE SetGradientSmooth)
    Q_PROPERTY(bool GradientVisible READ GradientVisible WRITE SetGradientVisible)
    Q_PROPERTY(TPicture* Image READ Image WRITE SetImage)
    Q_PROPERTY(BackgroundTypes::TImageStyle ImageStyle READ ImageStyle WRITE SetImageStyle)
    Q_PROPERTY(bool ImageVisible READ ImageVisible WRITE SetImageVisible)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(GradientColorStart, clBlue)
    MOX_DEFAULT(GradientColorStop, clBlack)
    MOX_DEFAULT(GradientDirection, gdHorizontal)
    MOX_DEFAULT(GradientSmooth, 8)
    MOX_DEFAULT(GradientVisible, True)
    MOX_DEFAULT(ImageStyle, isCenter)
    MOX_DEFAULT(ImageVisible, True)
    MOX_DEFAULT(ParentColor, True)
    MOX_EVENT(TPaintEvent, OnPaint)
public:
    explicit TmoxBackground(TComponent* AOwner);
    ~TmoxBackground() override;

    TColor GradientColorStart() const { return colorStart_; }
    void SetGradientColorStart(TColor Value);
    TColor GradientColorStop() const { return colorStop_; }
    void SetGradientColorStop(TColor Value);
    TGradientDirection GradientDirection() const { return direction_; }
    void SetGradientDirection(TGradientDirection Value);
    // Band size in pixels; a value below 1 is taken as 1.
    TGradientSmooth GradientSmooth() const { return smooth_; }
    void SetGradientSmooth(TGradientSmooth Value);
    bool GradientVisible() const { return gradientVisible_; }
    void SetGradientVisible(bool Value);
    // The picture over the gradient; the setter copies.
    TPicture* Image() const { return image_.get(); }
    void SetImage(TPicture* Value) { image_->Assign(Value); }
    TImageStyle ImageStyle() const { return imageStyle_; }
    void SetImageStyle(TImageStyle Value);
    bool ImageVisible() const { return imageVisible_; }
    void SetImageVisible(bool Value);

    // Paints the whole background (gradient, picture, OnPaint) onto Canvas at the control's size:
    // what Paint shows, also usable to render it off the screen.
    void PaintTo(TCanvas* Canvas);

protected:
    void Paint() override;
    void Resize() override;
    virtual void DoPaint(TCanvas* Canvas, const TRect& Rect);
    void DrawGradient(TCanvas* Canvas);
    void DrawImage(TCanvas* Canvas);

private:
    bool HasPicture() const;

    TColor colorStart_ = clBlue;
    TColor colorStop_ = clBlack;
    TGradientDirection direction_ = gdHorizontal;
    TGradientSmooth smooth_ = 8;
    bool gradientVisible_ = true;
    std::unique_ptr<TPicture> image_;
    TImageStyle imageStyle_ = isCenter;
    bool imageVisible_ = true;
};
