/*
 * Keeps a notification-area icon in step with the component. Changes to the single icon, the image
 * list, the hint or the animation frame all end in UpdateIcon, which modifies, removes or adds the
 * shell icon; AddIcon and RemoveIcon switch the frame timer with it. NextFrame runs on that
 * timer's worker thread, and lock_, taken again by nested calls, guards what it shares with the
 * user-interface thread. Shell callbacks arrive at a hidden window as WM_USER and become mouse
 * events, a popup menu or the default menu item.
 */
#include "lib/filectrls/TrayIcon.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>
#include <algorithm>

#include "vcl/Forms.h"
#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/classes/Synchronize.h"
#include "vcl/controls/KeyMapping.h"

namespace {

// Tips are cut to this many UTF-16 units.
constexpr int TipLength = 63;

// The hint's short part, cut to the tip's length between two characters.
String TipOf(const String& hint) {
    String tip = GetShortHint(hint);
    if (tip.size() <= TipLength) return tip;
    int length = TipLength;
    // A cut after a high surrogate would split a pair, so the tip drops to 62 units instead.
    if (tip.at(length - 1).isHighSurrogate()) --length;
    return tip.left(length);
}

} // namespace

TmoxTrayIcon::TmoxTrayIcon(TComponent* AOwner)
    : TComponent(AOwner), icon_(std::make_unique<TIcon>()), changeLink_(std::make_unique<TChangeLink>()) {
    icon_->OnChange = [this](TObject*) { UpdateIcon(); };
    changeLink_->OnChange = [this](TObject*) { UpdateIcon(); };
    wnd_ = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
}

TmoxTrayIcon::~TmoxTrayIcon() {
    enabled_ = false;
    // Nothing below may add the icon again.
    active_ = false;
    showDesign_ = false;
    icon_->OnChange = nullptr;
    {
        QMutexLocker lock(&lock_);
        // Cleared before StopTimer so that a frame already running on the worker returns without
        // updating.
        animating_ = false;
    }
    StopTimer();
    {
        QMutexLocker lock(&lock_);
        RemoveIcon();
    }
    // Unregisters the change link and free notification; the cleared flags keep the UpdateIcon it
    // triggers from adding the icon.
    SetIcons(nullptr);
    DeallocateHWnd(wnd_);
}

bool TmoxTrayIcon::Available() { return mox::shellapi::StatusIconsAvailable(); }

bool TmoxTrayIcon::TimerRunning() const {
    QMutexLocker lock(&lock_);
    return timer_ && timer_->Running();
}

void TmoxTrayIcon::SetActive(bool Value) {
    active_ = Value;
    // While designing or loading only the flag is kept; Loaded adds the icon.
    if (Designing() || (ComponentState() & csLoading)) return;
    QMutexLocker lock(&lock_);
    if (Value)
        AddIcon();
    else
        RemoveIcon();
}

void TmoxTrayIcon::SetShowDesign(bool Value) {
    if (!Designing()) return;
    QMutexLocker lock(&lock_);
    showDesign_ = Value;
    if (Value)
        AddIcon();
    else
        RemoveIcon();
    // Reads back as false when adding failed, for lack of an image or a tray.
    showDesign_ = iconAdded_;
}

void TmoxTrayIcon::SetIcons(TCustomImageList* Value) {
    QMutexLocker lock(&lock_);
    if (icons_ == Value) return;
    if (icons_) {
        icons_->UnRegisterChanges(changeLink_.get());
        icons_->RemoveFreeNotification(this);
    }
    icons_ = Value;
    if (icons_) {
        icons_->RegisterChanges(changeLink_.get());
        icons_->FreeNotification(this);
    }
    UpdateIcon();
}

void TmoxTrayIcon::SetAnimate(bool Value) {
    // The request waits in loadedAnimate_ until Loaded, when the list is known.
    if (ComponentState() & csLoading) {
        loadedAnimate_ = Value;
        return;
    }
    QMutexLocker lock(&lock_);
    // Animating needs at least one image; asking with an empty list stops any animation.
    const bool animate = Value && icons_ && icons_->Count() > 0;
    if (animate == animating_) return;
    animating_ = animate;
    if (animate)
        StartTimer();
    else
        StopTimer();
    frameIndex_ = 0;
    UpdateIcon();
}

void TmoxTrayIcon::SetInterval(int Value) {
    // 0 is stored, but the timer treats it as 1 millisecond.
    interval_ = std::clamp(Value, 0, 65535);
    QMutexLocker lock(&lock_);
    if (timer_) timer_->SetInterval(interval_);
}

void TmoxTrayIcon::SetHint(const String& Value) {
    if (hint_ == Value) return;
    hint_ = Value;
    UpdateIcon();
}

void TmoxTrayIcon::SetPopupMenu(TPopupMenu* Value) {
    if (popupMenu_ == Value) return;
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = Value;
    if (popupMenu_) popupMenu_->FreeNotification(this);
}

void TmoxTrayIcon::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == icons_) {
        // The list is being destroyed: it is no longer asked anything (it drops its links itself).
        QMutexLocker lock(&lock_);
        icons_ = nullptr;
        UpdateIcon();
    }
    if (AComponent == popupMenu_) popupMenu_ = nullptr;
}

void TmoxTrayIcon::Loaded() {
    TComponent::Loaded();
    if (loadedAnimate_) SetAnimate(true);
    if (active_ && !Designing()) {
        QMutexLocker lock(&lock_);
        AddIcon();
    }
}

QImage TmoxTrayIcon::CurrentIcon() {
    QMutexLocker lock(&lock_);
    // Clamped in case the list shrank after the index advanced: index 5 with 3 images shows image
    // 2.
    if (icons_ && icons_->Count() > 0) return icons_->Image(std::clamp(frameIndex_.load(), 0, icons_->Count() - 1));
    return icon_->Image();
}

void TmoxTrayIcon::FillIconData(NOTIFYICONDATA& Data) {
    Data.Wnd = wnd_;
    // The window and id 0 identify the icon for NIM_MODIFY and NIM_DELETE; WM_USER is what WndProc
    // listens for.
    Data.uID = 0;
    Data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    Data.uCallbackMessage = WM_USER;
    Data.hIcon = CurrentIcon();
    Data.szTip = TipOf(hint_);
}

void TmoxTrayIcon::AddIcon() {
    QMutexLocker lock(&lock_);
    RemoveIcon();
    // Without a tray there is nothing to add to; a later update tries again.
    if (CurrentIcon().isNull() || !Available()) return;
    // Button-down flags are reset so that a release from before cannot click; the timer runs only
    // if the add succeeded.
    leftDown_ = rightDown_ = false;
    FillIconData(data_);
    iconAdded_ = Shell_NotifyIcon(NIM_ADD, &data_);
    if (timer_) timer_->SetEnabled(iconAdded_);
}

void TmoxTrayIcon::RemoveIcon() {
    QMutexLocker lock(&lock_);
    NOTIFYICONDATA data;
    data.Wnd = wnd_;
    data.uID = 0;
    Shell_NotifyIcon(NIM_DELETE, &data);
    iconAdded_ = false;
    leftDown_ = rightDown_ = false;
    if (timer_) timer_->SetEnabled(false);
}

void TmoxTrayIcon::UpdateIcon() {
    QMutexLocker lock(&lock_);
    // While loading or being destroyed no shell call is made.
    if (ComponentState() & (csLoading | csDestroying)) return;
    if ((!icons_ || icons_->Count() == 0) && animating_) {
        animating_ = false;
        frameIndex_ = 0;
        StopTimer();
    }
    if (iconAdded_) {
        if (CurrentIcon().isNull()) {
            RemoveIcon();
        } else {
            FillIconData(data_);
            Shell_NotifyIcon(NIM_MODIFY, &data_);
        }
    } else if (Designing() ? showDesign_ : active_) {
        AddIcon();
    }
}

void TmoxTrayIcon::StartTimer() {
    timer_ = std::make_unique<TmoxThreadTimer>(nullptr);
    // Kept off while configured, since SetOnTimer on an enabled timer would start a worker; it
    // starts only when the icon is shown.
    timer_->SetEnabled(false);
    timer_->SetInterval(interval_);
    timer_->SetOnTimer([this](TObject*) { NextFrame(); });
    timer_->SetEnabled(iconAdded_);
}

void TmoxTrayIcon::StopTimer() {
    // Released first so that timer_ is already null while the timer stops.
    TmoxThreadTimer* timer = timer_.release();
    if (!timer) return;
    // On its own thread the timer lets its worker end by itself; the object goes on the
    // user-interface thread, where it was made.
    timer->SetEnabled(false);
    if (IsMainThread())
        delete timer;
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), [timer] { delete timer; }, Qt::QueuedConnection);
}

void TmoxTrayIcon::NextFrame() {
    // A frame waits for no one: while the user-interface thread holds the lock this one is skipped.
    if (!lock_.try_lock()) return;
    // The locker takes a second hold and the unlock gives back the one from try_lock, so the
    // locker alone releases it.
    QMutexLocker lock(&lock_);
    lock_.unlock();
    if ((ComponentState() & csDestroying) || !animating_) return;
    const int count = icons_ ? icons_->Count() : 0;
    // Wraps around: with 4 images, index 3 becomes 0.
    frameIndex_ = count > 0 ? (frameIndex_ + 1) % count : 0;
    UpdateIcon();
}

void TmoxTrayIcon::WndProc(TMessage& Message) {
    // Only shell callbacks are handled, and only while enabled_, which the destructor clears
    // first.
    if (Message.Msg != WM_USER || !enabled_) {
        Message.Result = DefWindowProc(wnd_, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    // Handler exceptions are shown instead of leaving the window procedure.
    try {
        HandleMouse(Cardinal(Message.LParam));
    } catch (...) {
        ApplicationShowException(this, std::current_exception());
    }
}

void TmoxTrayIcon::HandleMouse(Cardinal MouseMessage) {
    // The callback's LParam holds the mouse message, not a point, so the position is the message
    // position, in screen coordinates.
    const TPoint p = LParamToPoint(LPARAM(GetMessagePos()));
    // Only Shift, Ctrl and Alt are kept; each case adds its button.
    const TShiftState shift = KeyboardStateToShiftState() & TShiftState(ssShift | ssCtrl | ssAlt);
    switch (MouseMessage) {
    case WM_MOUSEMOVE: MouseMove(shift, p.X, p.Y); break;
    case WM_LBUTTONDOWN:
        MouseDown(mbLeft, shift | ssLeft, p.X, p.Y);
        leftDown_ = true;
        break;
    case WM_LBUTTONUP:
        // Click needs a down seen on the icon and comes before MouseUp.
        if (std::exchange(leftDown_, false)) Click(mbLeft, shift | ssLeft, p.X, p.Y);
        MouseUp(mbLeft, shift | ssLeft, p.X, p.Y);
        break;
    case WM_LBUTTONDBLCLK:
        // After down, up and double-click, the second up finds leftDown_ false, so a double-click
        // does not click a second time.
        DblClick();
        MouseDown(mbLeft, shift | ssDouble, p.X, p.Y);
        break;
    case WM_RBUTTONDOWN:
        MouseDown(mbRight, shift | ssRight, p.X, p.Y);
        rightDown_ = true;
        break;
    case WM_RBUTTONUP:
        if (std::exchange(rightDown_, false)) Click(mbRight, shift | ssRight, p.X, p.Y);
        MouseUp(mbRight, shift | ssRight, p.X, p.Y);
        break;
    case WM_RBUTTONDBLCLK: MouseDown(mbRight, shift | ssDouble, p.X, p.Y); break;
    case WM_MBUTTONDOWN: MouseDown(mbMiddle, shift | ssMiddle, p.X, p.Y); break;
    case WM_MBUTTONUP: MouseUp(mbMiddle, shift | ssMiddle, p.X, p.Y); break;
    case WM_MBUTTONDBLCLK: MouseDown(mbMiddle, shift | ssDouble, p.X, p.Y); break;
    default: break;
    }
}

void TmoxTrayIcon::Click(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbRight && ShowPopupMenu(X, Y)) return;
    if (OnClick) OnClick(this, Button, Shift, X, Y);
}

void TmoxTrayIcon::DblClick() {
    if (ClickDefaultItem()) return;
    if (OnDblClick) OnDblClick(this);
}

void TmoxTrayIcon::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TmoxTrayIcon::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TmoxTrayIcon::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

bool TmoxTrayIcon::ShowPopupMenu(int X, int Y) {
    // The menu opens only at run time, while Active, with AutoPopup set.
    if (Designing() || !active_ || !popupMenu_ || !popupMenu_->AutoPopup()) return false;
    popupMenu_->SetPopupComponent(this);
    // A drag or a menu in progress in the application ends before the tray's menu opens.
    TCustomForm* form = Screen ? Screen->ActiveForm() : nullptr;
    // Without an active form the main form gets the cancel.
    if (!form && Application) form = Application->MainForm();
    if (form) form->Perform(WM_CANCELMODE, 0, 0);
    popupMenu_->Popup(X, Y);
    return true;
}

bool TmoxTrayIcon::ClickDefaultItem() {
    // A double-click runs the first enabled default item on the menu's top level, if any, in place
    // of OnDblClick.
    if (Designing() || !active_ || !popupMenu_) return false;
    TMenuItem* items = popupMenu_->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TMenuItem* item = items->Items(i);
        if (item->Default() && item->Enabled()) {
            item->Click();
            return true;
        }
    }
    return false;
}
