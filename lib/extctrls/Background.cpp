/*
 * Paints the control into an off-screen RGB32 image and copies that image to the target canvas in
 * one step. The image gets either a solid fill in Color or a gradient from one of the shared
 * gradient fillers, then the picture in the chosen placement, then whatever the OnPaint handler
 * draws. Each setter requests a repaint only when the changed property can alter what is shown.
 * The picture's change hook stays wired from construction until destruction.
 */
#include "lib/extctrls/Background.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "lib/moxVclUtils.h"

// csOpaque holds because PaintTo covers the whole client area, with either the gradient or the
// solid fill.
TmoxBackground::TmoxBackground(TComponent* AOwner) : TGraphicControl(AOwner), image_(std::make_unique<TPicture>()) {
    SetControlStyle((ControlStyle() | csReplicatable | csOpaque) & ~TControlStyle(csSetCaption));
    SetBounds(0, 0, 100, 100);
    image_->OnChange = [this](TObject*) {
        if (imageVisible_) Invalidate();
    };
}

// image_ is destroyed after this body runs, so the hook is cut first; the picture can then no
// longer call Invalidate on a control that is being torn down.
TmoxBackground::~TmoxBackground() { image_->OnChange = nullptr; }

void TmoxBackground::SetGradientColorStart(TColor Value) {
    if (colorStart_ == Value) return;
    colorStart_ = Value;
    if (gradientVisible_) Invalidate();
}

void TmoxBackground::SetGradientColorStop(TColor Value) {
    if (colorStop_ == Value) return;
    colorStop_ = Value;
    if (gradientVisible_) Invalidate();
}

void TmoxBackground::SetGradientDirection(TGradientDirection Value) {
    if (direction_ == Value) return;
    direction_ = Value;
    if (gradientVisible_) Invalidate();
}

void TmoxBackground::SetGradientSmooth(TGradientSmooth Value) {
    // The painters divide by the band size.
    Value = std::max(1, Value);
    if (smooth_ == Value) return;
    smooth_ = Value;
    if (gradientVisible_) Invalidate();
}

// Always repaints, because this switch decides between the gradient and the solid Color fill.
void TmoxBackground::SetGradientVisible(bool Value) {
    if (gradientVisible_ == Value) return;
    gradientVisible_ = Value;
    Invalidate();
}

void TmoxBackground::SetImageStyle(TImageStyle Value) {
    if (imageStyle_ == Value) return;
    imageStyle_ = Value;
    if (imageVisible_ && HasPicture()) Invalidate();
}

// A change in visibility shows nothing unless there is a non-empty picture.
void TmoxBackground::SetImageVisible(bool Value) {
    if (imageVisible_ == Value) return;
    imageVisible_ = Value;
    if (HasPicture()) Invalidate();
}

bool TmoxBackground::HasPicture() const { return image_->Graphic() && !image_->Graphic()->Empty(); }

// Every gradient pattern and every picture placement depends on the client size.
void TmoxBackground::Resize() {
    TGraphicControl::Resize();
    Invalidate();
}

// reversed runs from the stop colour to the start colour; the two centre patterns give it to the
// half nearer the top or left, so the halves mirror each other.
void TmoxBackground::DrawGradient(TCanvas* Canvas) {
    TGradientColors colors, reversed;
    PrepareGradient(colors, colorStart_, colorStop_);
    PrepareGradient(reversed, colorStop_, colorStart_);
    const TRect r = ClientRect();
    const int s = smooth_;
    const int midY = r.Top + (r.Bottom - r.Top) / 2;
    const int midX = r.Left + (r.Right - r.Left) / 2;
    switch (direction_) {
    case gdHorizontal: FillGradientHorizontal(Canvas, r, s, colors); break;
    case gdHorizontalCenter: {
        // Each half gets half the band size, at least 1. For example, 8 becomes 4 and 1 becomes 1.
        const int half = std::max(1, s / 2);
        FillGradientHorizontal(Canvas, Rect(r.Left, midY, r.Right, r.Bottom), half, colors);
        FillGradientHorizontal(Canvas, Rect(r.Left, r.Top, r.Right, midY), half, reversed);
        break;
    }
    case gdVertical: FillGradientVertical(Canvas, r, s, colors); break;
    case gdVerticalCenter:
        FillGradientVertical(Canvas, Rect(midX, r.Top, r.Right, r.Bottom), s, colors);
        FillGradientVertical(Canvas, Rect(r.Left, r.Top, midX, r.Bottom), s, reversed);
        break;
    case gdDiagonalLeft: FillGradientDiagonal(Canvas, r, s, false, colors); break;
    case gdDiagonalRight: FillGradientDiagonal(Canvas, r, s, true, colors); break;
    case gdSquareBox: FillGradientBox(Canvas, r, s, colors); break;
    }
}

void TmoxBackground::DrawImage(TCanvas* Canvas) {
    TGraphic* graphic = image_->Graphic();
    if (!graphic || graphic->Empty()) return;
    const int W = Width(), H = Height();
    const int w = graphic->Width(), h = graphic->Height();
    switch (imageStyle_) {
    // A picture larger than the control gets negative offsets and is cropped evenly. For example,
    // W 100 and w 140 give x -20.
    case isCenter: Canvas->Draw((W - w) / 2, (H - h) / 2, graphic); break;
    case isClip: Canvas->Draw(0, 0, graphic); break;
    // Keeps the aspect ratio and fits inside the control at the top-left. For example, W 200, H
    // 100 and a 50x50 picture give 200/100 > 1, so dw 100 and dh 100.
    case isFill: {
        if (H == 0 || h == 0) break;
        int dw, dh;
        if (double(W) / H > double(w) / h) {
            dw = int(std::nearbyint(double(w) * H / h));
            dh = H;
        } else {
            dw = W;
            dh = int(std::nearbyint(double(h) * W / w));
        }
        Canvas->StretchDraw(Rect(0, 0, dw, dh), graphic);
        break;
    }
    case isStretch: Canvas->StretchDraw(Rect(0, 0, W, H), graphic); break;
    // One copy is drawn at the origin, then TileFill gets the same canvas handle as source and
    // target, with the picture's size and the control's size.
    case isTiled:
        Canvas->Draw(0, 0, graphic);
        TileFill(Canvas->Handle(), 0, 0, SRCCOPY, h, w, Canvas->Handle(), H, W);
        break;
    }
}

void TmoxBackground::PaintTo(TCanvas* Canvas) {
    const TRect r = ClientRect();
    if (r.Width() <= 0 || r.Height() <= 0) return;
    QImage buffer(r.Width(), r.Height(), QImage::Format_RGB32);
    TCanvas canvas;
    canvas.SetDevice(&buffer);
    // Every pattern covers the whole area, so the colour only shows without a gradient: one pass
    // less over the pixels of each frame.
    if (!gradientVisible_) {
        canvas.Brush()->SetColor(Color());
        canvas.Brush()->SetStyle(bsSolid);
        canvas.FillRect(r);
    } else {
        DrawGradient(&canvas);
    }
    if (imageVisible_ && HasPicture()) DrawImage(&canvas);
    DoPaint(&canvas, r);
    // Detaches the canvas before the buffer is read and before the buffer leaves scope.
    canvas.SetDevice(nullptr);
    Canvas->CopyImage(r, buffer, r, cmSrcCopy);
}

void TmoxBackground::Paint() { PaintTo(Canvas()); }

void TmoxBackground::DoPaint(TCanvas* Canvas, const TRect& Rect) {
    if (OnPaint) OnPaint(this, Canvas, Rect);
}
