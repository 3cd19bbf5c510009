#pragma once
// TmoxAnimator: a control that shows the images of an image list one after the other, one per tick
// of its thread timer, so that it keeps moving while the user-interface thread is busy. Frames are
// drawn on the worker into the control's off-screen image under the canvas lock and shown by one
// coalesced repaint request; while the user-interface thread is busy the screen shows them late.
#include <QPointer>
#include <atomic>
#include <memory>

#include "lib/extctrls/PaintEvent.h"
#include "lib/extctrls/ThreadTimer.h"
#include "vcl/Controls.h"
#include "vcl/ImgList.h"
#include "vcl/menus/PopupMenu.h"

class TmoxAnimator : public TCustomControl {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_POPUP
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(bool Animate READ Animate WRITE SetAnimate)
    Q_PROPERTY(bool Cycled READ Cycled WRITE SetCycled)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Animate, False)
    MOX_DEFAULT(Cycled, True)
    MOX_DEFAULT(Interval, 30)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(ParentColor, False)
    MOX_EVENT(TPaintEvent, OnPaint)
    MOX_EVENT(TNotifyEvent, OnStart)
    MOX_EVENT(TNotifyEvent, OnStop)
public:
    explicit TmoxAnimator(TComponent* AOwner);
    ~TmoxAnimator() override;

    // The frames; not owned. The control takes the size of one image; a list that goes clears it.
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* Value);
    bool Animate() const { return animate_.load(); }
    void SetAnimate(bool Value);
    // Start again at the first image after the last; False stops after the last image.
    bool Cycled() const { return cycled_.load(); }
    void SetCycled(bool Value) { cycled_ = Value; }
    // Milliseconds per frame.
    int Interval() const;
    void SetInterval(int Value);
    // The image the next tick shows.
    int FrameIndex() const { return frameIndex_.load(); }

    // One tick of the timer: shows the next frame, or at the end of a run that is not cycled hands
    // the stop to the user-interface thread. Runs on the timer's thread (tests call it directly).
    void Tick();

    void Loaded() override;
    // Stops the animation before anything of the control goes.
    void BeforeDestruction() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    virtual void DoPaint(TCanvas* Canvas, const TRect& Rect);
    virtual void DoStart();
    virtual void DoStop();
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CreateWnd() override;
    void DestroyWnd() override;

private:
    void StartAnimation();
    void StopAnimation();
    // Draws the frame at the frame index; on either thread, under the canvas lock.
    void DrawFrame();
    void ImageListChange();

    TCustomImageList* images_ = nullptr;
    std::unique_ptr<TChangeLink> changeLink_;
    // Not an owned component: the owner's destruction frees owned components before this
    // control's destructor could stop the timer.
    std::unique_ptr<TmoxThreadTimer> timer_;
    std::atomic<bool> animate_{false};
    std::atomic<bool> cycled_{true};
    std::atomic<bool> hasWindow_{false};
    std::atomic<int> frameIndex_{0};
    bool loadedAnimate_ = false;
};
