/*
 * Implements TImage, which owns a TPicture and paints its graphic into the rectangle DestRect
 * derives from Stretch, Proportional and Center. The picture's OnChange and each setter lead to
 * PictureChanged, which resizes to the picture under AutoSize and repaints. Paint sets drawing_ so
 * that transparency changes it makes itself skip that path. Canvas turns an empty image into a
 * bitmap of the control's size.
 */
#include "vcl/extctrls/Image.h"

#include <algorithm>
#include <cmath>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/Errors.h"
#include "vcl/extctrls/ExtCtrlsConsts.h"
#include "vcl/sysutils/ScopeExit.h"

namespace {
const bool registered = (RegisterClasses<TImage>(), true);
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), picture_(std::make_unique<TPicture>()) {
    SetControlStyle(ControlStyle() | csReplicatable);
    // The destructor clears this before picture_ is destroyed, so no change raised then reaches
    // PictureChanged.
    picture_->OnChange = [this](TObject*) { PictureChanged(); };
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() {
    picture_->OnChange = nullptr;
}

TCanvas* TImage::Canvas() {
    TGraphic* graphic = picture_->Graphic();
    if (!graphic || graphic->Empty()) {
        // At least 1 by 1, so a control of zero width still gets a bitmap.
        auto bitmap = std::make_unique<TBitmap>(std::max(1, Width()), std::max(1, Height()));
        picture_->SetGraphic(bitmap.get());
    } else if (!qobject_cast<TBitmap*>(graphic)) {
        throw EInvalidOperation(QString::fromLatin1(ExtCtrlsConsts::SImageCanvasNeedsBitmap));
    }
    return picture_->Bitmap()->Canvas();
}

void TImage::SetCenter(bool Value) {
    if (center_ == Value) return;
    center_ = Value;
    PictureChanged();
}

void TImage::SetStretch(bool Value) {
    if (stretch_ == Value) return;
    stretch_ = Value;
    PictureChanged();
}

void TImage::SetProportional(bool Value) {
    if (proportional_ == Value) return;
    proportional_ = Value;
    PictureChanged();
}

void TImage::SetTransparent(bool Value) {
    if (transparent_ == Value) return;
    transparent_ = Value;
    PictureChanged();
}

TRect TImage::DestRect() const {
    int w = picture_->Width(), h = picture_->Height();
    const int cw = ClientWidth(), ch = ClientHeight();
    // A picture larger than the client area shrinks under Proportional; a smaller one scales only
    // with Stretch.
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            // A 200x100 picture in a 100x100 client gives scale min(0.5, 1.0) = 0.5, so 100x50.
            const double scale = std::min(double(cw) / w, double(ch) / h);
            w = int(std::lround(w * scale));
            h = int(std::lround(h * scale));
        } else {
            w = cw;
            h = ch;
        }
    }
    int x = 0, y = 0;
    if (center_) {
        // Centring that 100x50 result gives y = 25; a picture larger than the client gets negative
        // offsets.
        x = (cw - w) / 2;
        y = (ch - h) / 2;
    }
    return Rect(x, y, x + w, y + h);
}

void TImage::Paint() {
    TCanvas* canvas = TGraphicControl::Canvas();
    TGraphic* graphic = picture_->Graphic();
    if (!graphic || graphic->Empty()) return;
    // The bitmap's own transparency follows the control's while it is drawn here.
    const bool wasTransparent = graphic->Transparent();
    drawing_ = true;
    const mox::sysutils::ScopeExit restore([&] { drawing_ = false; });
    if (wasTransparent != transparent_) graphic->SetTransparent(transparent_);
    canvas->StretchDraw(DestRect(), graphic);
    if (graphic->Transparent() != wasTransparent) graphic->SetTransparent(wasTransparent);
}

bool TImage::CanAutoSize(int& NewWidth, int& NewHeight) {
    if (picture_->Width() <= 0 || picture_->Height() <= 0) return false;
    NewWidth = picture_->Width();
    NewHeight = picture_->Height();
    return true;
}

void TImage::PictureChanged() {
    if (drawing_) return;
    if (AutoSize() && picture_->Width() > 0 && picture_->Height() > 0)
        SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
    Invalidate();
}
