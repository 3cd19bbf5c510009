#include "lib/extctrls/Animator.h"

#include <algorithm>

namespace {

// Holds a canvas lock for a scope; Release lets it go early, once.
class CanvasLock {
public:
    explicit CanvasLock(TCanvas* canvas) : canvas_(canvas) { canvas_->Lock(); }
    ~CanvasLock() { Release(); }
    void Release() {
        if (canvas_) std::exchange(canvas_, nullptr)->Unlock();
    }

private:
    TCanvas* canvas_;
};

} // namespace

TmoxAnimator::TmoxAnimator(TComponent* AOwner)
    : TCustomControl(AOwner), changeLink_(std::make_unique<TChangeLink>()),
      timer_(std::make_unique<TmoxThreadTimer>(nullptr)) {
    SetControlStyle(ControlStyle() & ~TControlStyle(csSetCaption));
    SetColor(clWindow);
    timer_->SetEnabled(false);
    timer_->SetInterval(30);
    timer_->SetOnTimer([this](TObject*) { Tick(); });
    changeLink_->OnChange = [this](TObject*) { ImageListChange(); };
    SetBounds(0, 0, 40, 40);
}

TmoxAnimator::~TmoxAnimator() {
    SetAnimate(false);
    // A stop handed over by a tick may still be on its way: the timer goes first.
    timer_->SetEnabled(false);
    SetImages(nullptr);
}

int TmoxAnimator::Interval() const { return timer_->Interval(); }

void TmoxAnimator::SetInterval(int Value) { timer_->SetInterval(Value); }

void TmoxAnimator::SetAnimate(bool Value) {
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

void TmoxAnimator::BeforeDestruction() {
    SetAnimate(false);
    timer_->SetEnabled(false);
    TCustomControl::BeforeDestruction();
}

void TmoxAnimator::Loaded() {
    TCustomControl::Loaded();
    if (loadedAnimate_) SetAnimate(true);
}

void TmoxAnimator::StartAnimation() {
    {
        CanvasLock lock(Canvas());
        animate_ = true;
        frameIndex_ = 0;
        DrawFrame();
    }
    timer_->SetEnabled(true);
    DoStart();
}

void TmoxAnimator::StopAnimation() {
    // Stopping twice (the user and the end of a run at once) raises OnStop once.
    if (!animate_.exchange(false)) return;
    // Without the canvas lock: the timer may wait for a tick that takes it.
    timer_->SetEnabled(false);
    {
        CanvasLock lock(Canvas());
        frameIndex_ = 0;
    }
    if (hasWindow_) Invalidate();
    DoStop();
}

void TmoxAnimator::Tick() {
    CanvasLock lock(Canvas());
    if (!hasWindow_ || !animate_ || !images_) return;
    const int count = images_->Count();
    if (frameIndex_ < count) {
        DrawFrame();
        ++frameIndex_;
    } else if (cycled_) {
        frameIndex_ = 0;
        DrawFrame();
    } else {
        // The hand-over waits for the user-interface thread, which may want the lock meanwhile.
        lock.Release();
        timer_->Synchronize([this] { StopAnimation(); });
    }
}

void TmoxAnimator::DrawFrame() {
    CanvasLock lock(Canvas());
    const TRect client = ClientRect();
    if (client.Width() <= 0 || client.Height() <= 0) return;
    TBitmap frame(client.Width(), client.Height());
    TCanvas* canvas = frame.Canvas();
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(client);
    DoPaint(canvas, client);
    if (images_ && images_->Count() > 0) {
        // An index past the list (after images went) shows the last image.
        const int index = std::clamp(frameIndex_.load(), 0, images_->Count() - 1);
        images_->Draw(canvas, 0, 0, index, dsNormal, itImage);
    }
    Canvas()->CopyImage(client, frame.Image(), client, cmSrcCopy);
}

void TmoxAnimator::Paint() {
    if (ComponentState() & csDesigning) {
        Canvas()->Pen()->SetStyle(psDash);
        Canvas()->Pen()->SetColor(clBlack);
        Canvas()->Brush()->SetStyle(bsClear);
        Canvas()->Rectangle(ClientRect());
    }
    DrawFrame();
}

void TmoxAnimator::SetImages(TCustomImageList* Value) {
    {
        CanvasLock lock(Canvas());
        if (images_ == Value) return;
        if (images_) {
            images_->UnRegisterChanges(changeLink_.get());
            images_->RemoveFreeNotification(this);
        }
        images_ = Value;
        if (images_) {
            images_->FreeNotification(this);
            images_->RegisterChanges(changeLink_.get());
        }
        frameIndex_ = 0;
    }
    ImageListChange();
}

void TmoxAnimator::ImageListChange() {
    {
        CanvasLock lock(Canvas());
        frameIndex_ = std::min(frameIndex_.load(), images_ ? images_->Count() : 0);
    }
    if (hasWindow_) Invalidate();
    if (images_) SetBounds(Left(), Top(), images_->Width(), images_->Height());
}

void TmoxAnimator::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (images_) {
        AWidth = images_->Width();
        AHeight = images_->Height();
    }
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TmoxAnimator::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove || AComponent != images_) return;
    // The list is being destroyed: it is no longer asked anything (it drops its links itself).
    {
        CanvasLock lock(Canvas());
        images_ = nullptr;
        frameIndex_ = 0;
    }
    if (hasWindow_) Invalidate();
}

void TmoxAnimator::CreateWnd() {
    TCustomControl::CreateWnd();
    hasWindow_ = true;
}

void TmoxAnimator::DestroyWnd() {
    hasWindow_ = false;
    TCustomControl::DestroyWnd();
}

void TmoxAnimator::DoPaint(TCanvas* Canvas, const TRect& Rect) {
    if (OnPaint) OnPaint(this, Canvas, Rect);
}

void TmoxAnimator::DoStart() {
    if (OnStart) OnStart(this);
}

void TmoxAnimator::DoStop() {
    if (OnStop) OnStop(this);
}
