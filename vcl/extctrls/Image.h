#pragma once
// TImage: shows a picture, at its natural size or stretched, centred, keeping its proportions. Its
// Canvas draws on the picture's bitmap (made of the control's size when the picture is empty).
#include <memory>

#include "vcl/controls/GraphicControl.h"
#include "vcl/graphics/Picture.h"
#include "vcl/menus/PopupMenu.h"

class TImage : public TGraphicControl {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_POPUP
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(bool IncrementalDisplay READ IncrementalDisplay WRITE SetIncrementalDisplay)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Proportional READ Proportional WRITE SetProportional)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(AutoSize, False)
    MOX_DEFAULT(Center, False)
    MOX_DEFAULT(IncrementalDisplay, False)
    MOX_DEFAULT(Proportional, False)
    MOX_DEFAULT(Stretch, False)
    MOX_DEFAULT(Transparent, False)
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const { return picture_.get(); }
    void SetPicture(TPicture* Value) { picture_->Assign(Value); }
    // The canvas of the picture's bitmap. An empty picture gets a bitmap of the control's size
    // first; a picture that holds another kind of graphic raises EInvalidOperation.
    TCanvas* Canvas();

    bool Center() const { return center_; }
    void SetCenter(bool Value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool Value);
    // With Stretch, keeps the picture's proportions; without, shrinks a picture larger than the control.
    bool Proportional() const { return proportional_; }
    void SetProportional(bool Value);
    // Leaves the bitmap's transparent colour (its bottom-left pixel) unpainted.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool Value);
    bool IncrementalDisplay() const { return incrementalDisplay_; }
    void SetIncrementalDisplay(bool Value) { incrementalDisplay_ = Value; }

    // Where the picture lands in the client area.
    TRect DestRect() const;

    TNotifyEvent OnProgress;

protected:
    void Paint() override;
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    virtual void PictureChanged();

private:
    std::unique_ptr<TPicture> picture_;
    bool center_ = false;
    bool stretch_ = false;
    bool proportional_ = false;
    bool transparent_ = false;
    bool incrementalDisplay_ = false;
    bool drawing_ = false;
};
