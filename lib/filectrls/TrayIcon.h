#pragma once
// TmoxTrayIcon: one icon in the desktop's tray (the status-icon service), with a tip, a popup menu,
// mouse events and an animation through the images of an image list on a thread timer.
//
// The desktop reports clicks, not single button movements, so each click arrives as its pair of
// messages (a left click as left down and up, a double click as left double click and up); no
// mouse moves are reported, so OnMouseMove is never raised. The position is the cursor's when the
// desktop saw the click. Without a tray (Available false) the icon is not added (IconAdded stays
// False) and each later update tries again.
//
// The animation steps on the timer's thread. It takes the icon's lock only when it is free and
// otherwise skips that frame, so the user-interface thread may stop the timer while holding the
// lock without waiting for a tick that waits for it; a step that ends the animation itself lets its
// timer go from the user-interface thread.
#include <QRecursiveMutex>
#include <atomic>
#include <memory>

#include "lib/extctrls/ThreadTimer.h"
#include "vcl/Controls.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/ShellAPI.h"

class TmoxTrayIcon : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(bool Animate READ Animate WRITE SetAnimate)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(TIcon* Icon READ Icon WRITE SetIcon)
    Q_PROPERTY(TCustomImageList* Icons READ Icons WRITE SetIcons)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(bool ShowDesign READ ShowDesign WRITE SetShowDesign STORED false)
    MOX_DEFAULT(Active, True)
    MOX_DEFAULT(Animate, False)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(Hint, "")
    MOX_DEFAULT(Interval, 150)
    MOX_EVENT(TMouseEvent, OnClick)
    MOX_EVENT(TNotifyEvent, OnDblClick)
    MOX_EVENT(TMouseEvent, OnMouseDown)
    MOX_EVENT(TMouseMoveEvent, OnMouseMove)
    MOX_EVENT(TMouseEvent, OnMouseUp)
public:
    explicit TmoxTrayIcon(TComponent* AOwner);
    ~TmoxTrayIcon() override;

    // Whether the desktop has a tray to show the icon in.
    static bool Available();

    bool Active() const { return active_; }
    void SetActive(bool Value);
    bool ShowDesign() const { return showDesign_; }
    void SetShowDesign(bool Value);
    // While False, mouse reports are ignored; the icon stays.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value) { enabled_ = Value; }
    TIcon* Icon() const { return icon_.get(); }
    void SetIcon(TIcon* Value) { icon_->Assign(Value); }
    TCustomImageList* Icons() const { return icons_; }
    void SetIcons(TCustomImageList* Value);
    // Animating needs Icons with at least one image; set again after giving a list.
    bool Animate() const { return animating_.load(); }
    void SetAnimate(bool Value);
    // Milliseconds per frame, 0 to 65535.
    int Interval() const { return interval_; }
    void SetInterval(int Value);
    // The tip is the hint's short part, cut to 63 characters.
    String Hint() const { return hint_; }
    void SetHint(const String& Value);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* Value);

    bool IconAdded() const { return iconAdded_.load(); }
    int FrameIndex() const { return frameIndex_.load(); }
    // The utility window that receives the tray's reports.
    HWND Handle() const { return wnd_; }
    // Whether the animation timer is running now.
    bool TimerRunning() const;

    // One animation step: the next frame of Icons (timer thread; tests call it directly).
    void NextFrame();

    void Loaded() override;

protected:
    // Fills the record handed to the desktop.
    virtual void FillIconData(NOTIFYICONDATA& Data);
    virtual void Click(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // Pops PopupMenu up at (X, Y); false when there is none to show.
    bool ShowPopupMenu(int X, int Y);
    // Clicks the menu's enabled default item; false when there is none.
    bool ClickDefaultItem();
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void WndProc(TMessage& Message);
    void HandleMouse(Cardinal MouseMessage);
    QImage CurrentIcon();
    void AddIcon();
    void RemoveIcon();
    void UpdateIcon();
    void StartTimer();
    void StopTimer();
    bool Designing() const { return ComponentState() & csDesigning; }

    bool active_ = true;
    bool showDesign_ = false;
    bool enabled_ = true;
    std::unique_ptr<TIcon> icon_;
    TCustomImageList* icons_ = nullptr;
    std::unique_ptr<TChangeLink> changeLink_;
    std::atomic<bool> animating_{false};
    bool loadedAnimate_ = false;
    int interval_ = 150;
    String hint_;
    TPopupMenu* popupMenu_ = nullptr;
    HWND wnd_ = 0;
    std::atomic<bool> iconAdded_{false};
    std::atomic<int> frameIndex_{-1};
    bool leftDown_ = false;
    bool rightDown_ = false;
    std::unique_ptr<TmoxThreadTimer> timer_;
    NOTIFYICONDATA data_;
    mutable QRecursiveMutex lock_;
};
