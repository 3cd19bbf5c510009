/*
 * Scrolls text with 3D effects across a panel. While the animation runs, the lines are rendered
 * through effects_ into the off-screen image buffer_ whenever text, effects, font, color,
 * alignment or layout change. The timer calls Tick every Interval milliseconds; Tick advances
 * position_ by one pixel, and DrawFrame composes the background, the OnPaint output and the image
 * at that offset. buffer_ is guarded by bufferLock_, while position_, animate_ and direction_ are
 * atomic. An Animate value set while the panel is streamed in waits for Loaded.
 */
#include "lib/extctrls/AboutPanel.h"

#include <QMutexLocker>
#include <QPainter>
#include <algorithm>

namespace {

// Keeps the canvas locked for a scope, so each early return in DrawFrame still unlocks it.
class CanvasLock {
public:
    explicit CanvasLock(TCanvas* canvas) : canvas_(canvas) { canvas_->Lock(); }
    ~CanvasLock() { canvas_->Unlock(); }

private:
    TCanvas* canvas_;
};

} // namespace

TmoxAboutPanel::TmoxAboutPanel(TComponent* AOwner)
    : TCustomPanel(AOwner), lines_(std::make_unique<TStringList>()), effects_(std::make_unique<TTextEffects3D>()),
      timer_(std::make_unique<TmoxThreadTimer>(nullptr)) {
    SetControlStyle(ControlStyle() & ~TControlStyle(csSetCaption));
    timer_->SetEnabled(false);
    // With the 30 ms default and one pixel per tick, the text moves about 33 pixels a second.
    timer_->SetInterval(30);
    timer_->SetOnTimer([this](TObject*) { Tick(); });
    lines_->OnChange = [this](TObject*) { UpdateBuffer(); };
    effects_->OnChange = [this](TObject*) { UpdateBuffer(); };
}

// Change handlers are cleared first so that teardown triggers no re-render. StopAnimation still
// raises OnStop if the animation was running.
TmoxAboutPanel::~TmoxAboutPanel() {
    lines_->OnChange = nullptr;
    effects_->OnChange = nullptr;
    StopAnimation();
    timer_->SetEnabled(false);
}

int TmoxAboutPanel::Interval() const { return timer_->Interval(); }

void TmoxAboutPanel::SetInterval(int Value) { timer_->SetInterval(Value); }

void TmoxAboutPanel::SetAnimate(bool Value) {
    // An Animate value read from a stream is kept until Loaded, when the lines and effects are in
    // place.
    if (ComponentState() & (csLoading | csReading)) {
        loadedAnimate_ = Value;
        return;
    }
    if (Value == animate_.load()) return;
    if (Value)
        StartAnimation();
    else
        StopAnimation();
}

void TmoxAboutPanel::BeforeDestruction() {
    SetAnimate(false);
    timer_->SetEnabled(false);
    TCustomPanel::BeforeDestruction();
}

void TmoxAboutPanel::Loaded() {
    TCustomPanel::Loaded();
    if (loadedAnimate_) SetAnimate(true);
}

void TmoxAboutPanel::SetAlignment(TAlignment Value) {
    if (Value == Alignment()) return;
    TCustomPanel::SetAlignment(Value);
    UpdateBuffer();
}

void TmoxAboutPanel::SetScrollDirection(TScrollDirection Value) {
    // exchange returns the old direction. A change restarts from position 0, because the limit
    // belongs to the other axis.
    if (direction_.exchange(Value) == Value) return;
    position_ = 0;
    Invalidate();
}

// Right-to-left reading swaps left and right justification; centered text stays centered.
TAlignment TmoxAboutPanel::ResolvedAlignment() const {
    if (!UseRightToLeftAlignment() || Alignment() == taCenter) return Alignment();
    return Alignment() == taLeftJustify ? taRightJustify : taLeftJustify;
}

TRect TmoxAboutPanel::InnerRect() {
    TRect r = ClientRect();
    AdjustClientRect(r);
    return r;
}

void TmoxAboutPanel::DrawLines(TCanvas* Canvas, TRect& Rect, bool CalcOnly) {
    QStringList lines;
    for (int i = 0; i < lines_->Count(); ++i)
        lines.append(lines_->Strings(i));
    effects_->Draw(Canvas, lines.join(u'\n'), Rect, Font(), Color(), Enabled(), true, ResolvedAlignment(), tlTop,
                   CalcOnly);
}

// Measures the text, then draws it at the origin of an image at least 1x1 in size, so empty text
// still gives a valid buffer.
void TmoxAboutPanel::RenderBuffer() {
    const TRect inner = InnerRect();
    TRect r = inner;
    DrawLines(nullptr, r, true);
    OffsetRect(r, -r.Left, -r.Top);
    QImage image(std::max(1, r.Width()), std::max(1, r.Height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        TCanvas canvas;
        canvas.SetDevice(&image);
        DrawLines(&canvas, r, false);
        canvas.SetDevice(nullptr);
    }
    // The run length is the text extent plus the visible extent on the scroll axis. Text 200 high
    // in a 100-high area gives 300, enough for the text to enter at one edge and leave by the
    // other.
    const int limit = direction_ == sdVertical ? image.height() + inner.Height() : image.width() + inner.Width();
    {
        QMutexLocker lock(&bufferLock_);
        buffer_ = std::move(image);
    }
    limit_ = limit;
    int position = position_.load();
    // A shorter new limit pulls position_ down to it, and compare_exchange retries if a tick
    // changed position_ in between.
    while (position > limit && !position_.compare_exchange_weak(position, limit)) {
    }
}

void TmoxAboutPanel::UpdateBuffer() {
    // Renders only while animating and not during streaming; StartAnimation renders for itself.
    if (!animate_ || (ComponentState() & (csReading | csLoading))) return;
    RenderBuffer();
    if (hasWindow_) Invalidate();
}

void TmoxAboutPanel::StartAnimation() {
    // The position and flag are set and the image is rendered before the timer starts, so the
    // first tick has something to draw.
    position_ = 0;
    animate_ = true;
    RenderBuffer();
    timer_->SetEnabled(true);
    DoStart();
}

void TmoxAboutPanel::StopAnimation() {
    // Stopping twice (the user and the end of a run at once) raises OnStop once.
    if (!animate_.exchange(false)) return;
    // No lock is held here: the timer may wait for a tick.
    timer_->SetEnabled(false);
    {
        QMutexLocker lock(&bufferLock_);
        // The image is released, so Paint shows only the background and the OnPaint output.
        buffer_ = QImage();
    }
    if (hasWindow_) Invalidate();
    DoStop();
}

void TmoxAboutPanel::Tick() {
    if (!animate_) return;
    // Each tick advances one pixel. At the limit a cycled panel starts over from 0; otherwise the
    // stop is handed to Synchronize.
    if (position_ < limit_) {
        ++position_;
        DrawFrame();
    } else if (cycled_) {
        position_ = 0;
        DrawFrame();
    } else {
        // Nothing of the panel is touched after the hand-over: it may have freed the panel.
        timer_->Synchronize([this] { StopAnimation(); });
    }
}

// Composes a frame off-screen and copies it to the control in one step. Horizontally, x = limit -
// position - width: a 300-wide image in a 200-wide area has limit 500, so x runs from 200 at
// position 0 to -300 at position 500. Vertical runs move upward the same way.
void TmoxAboutPanel::DrawFrame() {
    TCanvas* target = Canvas();
    CanvasLock lock(target);
    if (!hasWindow_) return;
    const TRect inner = InnerRect();
    const TRect r = Rect(0, 0, inner.Width(), inner.Height());
    if (r.Width() <= 0 || r.Height() <= 0) return;
    TBitmap frame(r.Width(), r.Height());
    TCanvas* canvas = frame.Canvas();
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(r);
    DoPaint(canvas, r);
    {
        QMutexLocker bufferLock(&bufferLock_);
        if (buffer_.isNull()) return;
        const int bw = buffer_.width(), bh = buffer_.height();
        const int limit = limit_, position = position_;
        int x = 0, y = 0;
        if (direction_ == sdHorizontal) {
            x = limit - position - bw;
            y = (r.Height() - bh) / 2;
        } else {
            y = limit - position - bh;
            const TAlignment alignment = ResolvedAlignment();
            x = alignment == taLeftJustify ? 0 : alignment == taRightJustify ? r.Width() - bw : (r.Width() - bw) / 2;
        }
        canvas->DrawImage(x, y, buffer_);
    }
    target->CopyImage(inner, frame.Image(), r, cmSrcCopy);
}

// The scrolling text is drawn only by DrawFrame. Paint fills the inner area and runs OnPaint
// clipped to it, then restores the clip.
void TmoxAboutPanel::Paint() {
    CanvasLock lock(Canvas());
    TCustomPanel::Paint();
    const TRect inner = InnerRect();
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(inner);
    const int saved = canvas->SaveDC();
    canvas->IntersectClipRect(inner);
    DoPaint(canvas, inner);
    canvas->RestoreDC(saved);
}

void TmoxAboutPanel::AlignControls(TControl* AControl, TRect& Rect) {
    TCustomPanel::AlignControls(AControl, Rect);
    // Layout, color and font changes alter the rendered image, so each of them re-renders the
    // buffer.
    UpdateBuffer();
}

void TmoxAboutPanel::CMColorChanged(TMessage& Message) {
    TCustomPanel::CMColorChanged(Message);
    UpdateBuffer();
}

void TmoxAboutPanel::CMFontChanged(TMessage& Message) {
    TCustomPanel::CMFontChanged(Message);
    UpdateBuffer();
}

void TmoxAboutPanel::CreateWnd() {
    TCustomPanel::CreateWnd();
    // hasWindow_ is set after the window exists and cleared before it is destroyed, so DrawFrame
    // and the invalidations never target a missing window.
    hasWindow_ = true;
}

void TmoxAboutPanel::DestroyWnd() {
    hasWindow_ = false;
    TCustomPanel::DestroyWnd();
}

// OnPaint draws on the off-screen frame in DrawFrame and on the control's canvas in Paint.
void TmoxAboutPanel::DoPaint(TCanvas* Canvas, const TRect& Rect) {
    if (OnPaint) OnPaint(this, Canvas, Rect);
}

void TmoxAboutPanel::DoStart() {
    if (OnStart) OnStart(this);
}

void TmoxAboutPanel::DoStop() {
    if (OnStop) OnStop(this);
}
