#pragma once
// TmoxRepeatOptions and TmoxRepeatButton: a speed button that, while Repeated, keeps clicking
// while it is held down: first after Pause, then every Interval milliseconds, on the platform's
// message-driven timer. Dragged off the button it stops; dragged back on it clicks at once and
// goes on. Releasing over the button clicks once more, as a speed button does.
#include <memory>

#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"

class TmoxRepeatOptions : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Pause READ Pause WRITE SetPause)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
    MOX_DEFAULT(Pause, 400)
    MOX_DEFAULT(Interval, 100)
public:
    TmoxRepeatOptions() = default;

    // Milliseconds from the press to the first repeated click; negative values are taken as 0.
    int Pause() const { return pause_; }
    void SetPause(int Value);
    // Milliseconds between further repeated clicks; negative values are taken as 0.
    int Interval() const { return interval_; }
    void SetInterval(int Value);
    // From another TmoxRepeatOptions: both values, then the change event; other sources are ignored.
    void Assign(TPersistent* Source) override;

    // Raised by every change of either value and by Assign.
    TNotifyEvent OnChange;

protected:
    void Changed();

private:
    int pause_ = 400;
    int interval_ = 100;
};

class TmoxRepeatButton : public TSpeedButton {
    Q_OBJECT
    Q_PROPERTY(bool Repeated READ Repeated WRITE SetRepeated)
    Q_PROPERTY(TmoxRepeatOptions* RepeatOptions READ RepeatOptions WRITE SetRepeatOptions)
    MOX_DEFAULT(Repeated, False)
public:
    explicit TmoxRepeatButton(TComponent* AOwner);
    ~TmoxRepeatButton() override;

    // On: the button owns a timer (created disabled); off: the timer is freed.
    bool Repeated() const { return static_cast<bool>(timer_); }
    void SetRepeated(bool Value);
    TmoxRepeatOptions* RepeatOptions() const { return repeatOptions_.get(); }
    void SetRepeatOptions(TmoxRepeatOptions* Value) { repeatOptions_->Assign(Value); }
    // The timer while Repeated, else null.
    TTimer* RepeatTimer() const { return timer_.get(); }

    // Disables the timer, sets its interval and enables it (nothing without a timer).
    void StartTimer(int Milliseconds);
    // Disables the timer when there is one.
    void StopTimer();

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // One step of repeating: stop, and while the button is held down over itself, click and
    // restart at Interval. An OnClick that turns repeating off or frees the button ends it.
    void TimerTick();

private:
    // The timer goes with deleteLater: it may be freed from inside its own tick.
    struct TimerDeleter {
        void operator()(TTimer* Timer) const;
    };
    std::unique_ptr<TmoxRepeatOptions> repeatOptions_;
    std::unique_ptr<TTimer, TimerDeleter> timer_;
};
