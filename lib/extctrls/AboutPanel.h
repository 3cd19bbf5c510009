#pragma once
// TmoxAboutPanel: a panel that scrolls its lines, drawn with text effects, upward or leftward
// through its client area, one pixel per tick of its thread timer. The text block is rendered once
// into a clear buffer on the user-interface thread; each tick lays it, background left out, over a
// frame that OnPaint has filled, and puts the frame into the panel's off-screen image under the
// canvas lock. One coalesced repaint request shows it, so a busy user-interface thread shows frames
// late but never blocks the ticks.
#include <QImage>
#include <QMutex>
#include <atomic>
#include <memory>

#include "lib/extctrls/PaintEvent.h"
#include "lib/extctrls/ThreadTimer.h"
#include "lib/stdctrls/Label3D.h"
#include "vcl/ExtCtrls.h"

namespace AboutPanelTypes {
Q_NAMESPACE
enum TScrollDirection { sdVertical, sdHorizontal };
Q_ENUM_NS(TScrollDirection)
} // namespace AboutPanelTypes
using AboutPanelTypes::TScrollDirection;
using enum AboutPanelTypes::TScrollDirection;

class TmoxAboutPanel : public TCustomPanel {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_BIDI
    MOX_PUBLISH_POPUP
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool Animate READ Animate WRITE SetAnimate)
    Q_PROPERTY(ExtCtrls::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(ExtCtrls::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool Cycled READ Cycled WRITE SetCycled)
    Q_PROPERTY(TTextEffects3D* Effects READ Effects WRITE SetEffects)
    Q_PROPERTY(bool FullRepaint READ FullRepaint WRITE SetFullRepaint)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
    Q_PROPERTY(TStrings* Lines READ Lines WRITE SetLines)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(AboutPanelTypes::TScrollDirection ScrollDirection READ ScrollDirection WRITE SetScrollDirection)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Alignment, taCenter)
    MOX_DEFAULT(Animate, False)
    MOX_DEFAULT(BevelInner, bvNone)
    MOX_DEFAULT(BevelOuter, bvRaised)
    MOX_DEFAULT(BevelWidth, 1)
    MOX_DEFAULT(BorderWidth, 0)
    MOX_DEFAULT(BorderStyle, bsNone)
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(Cycled, True)
    MOX_DEFAULT(FullRepaint, True)
    MOX_DEFAULT(Interval, 30)
    MOX_DEFAULT(Locked, False)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(ScrollDirection, sdVertical)
    MOX_EVENT(TPaintEvent, OnPaint)
    MOX_EVENT(TNotifyEvent, OnStart)
    MOX_EVENT(TNotifyEvent, OnStop)
public:
    explicit TmoxAboutPanel(TComponent* AOwner);
    ~TmoxAboutPanel() override;

    TStrings* Lines() const { return lines_.get(); }
    void SetLines(TStrings* Value) { lines_->Assign(Value); }
    TTextEffects3D* Effects() const { return effects_.get(); }
    void SetEffects(TTextEffects3D* Value) { effects_->Assign(Value); }
    bool Animate() const { return animate_.load(); }
    void SetAnimate(bool Value);
    // Start again from the beginning after the text has left; False stops at the end.
    bool Cycled() const { return cycled_.load(); }
    void SetCycled(bool Value) { cycled_ = Value; }
    // Milliseconds per one-pixel step.
    int Interval() const;
    void SetInterval(int Value);
    TScrollDirection ScrollDirection() const { return direction_.load(); }
    void SetScrollDirection(TScrollDirection Value);
    void SetAlignment(TAlignment Value);

    // Pixels scrolled so far, and the position at which the text has left the panel.
    int Position() const { return position_.load(); }
    int Limit() const { return limit_.load(); }
    // One tick of the timer (runs on the timer's thread; tests call it directly).
    void Tick();

    void Loaded() override;
    // Stops the animation before anything of the control goes.
    void BeforeDestruction() override;

protected:
    // Effects.Draw with the lines, transparent, layout top.
    virtual void DrawLines(TCanvas* Canvas, TRect& Rect, bool CalcOnly);
    virtual void DoPaint(TCanvas* Canvas, const TRect& Rect);
    virtual void DoStart();
    virtual void DoStop();
    void Paint() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void CMColorChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CreateWnd() override;
    void DestroyWnd() override;

private:
    TRect InnerRect();
    void RenderBuffer();
    void UpdateBuffer();
    void StartAnimation();
    void StopAnimation();
    // Lays the buffer at the current position over a fresh frame; worker thread, canvas lock held.
    void DrawFrame();
    TAlignment ResolvedAlignment() const;

    std::unique_ptr<TStringList> lines_;
    std::unique_ptr<TTextEffects3D> effects_;
    // Not an owned component: the owner's destruction frees owned components before this
    // control's destructor could stop the timer.
    std::unique_ptr<TmoxThreadTimer> timer_;
    std::atomic<bool> animate_{false};
    std::atomic<bool> cycled_{true};
    std::atomic<bool> hasWindow_{false};
    std::atomic<TScrollDirection> direction_{sdVertical};
    std::atomic<int> position_{0};
    std::atomic<int> limit_{0};
    // The rendered text block, clear where there is no text; exists only while animating.
    QMutex bufferLock_;
    QImage buffer_;
    bool loadedAnimate_ = false;
};
