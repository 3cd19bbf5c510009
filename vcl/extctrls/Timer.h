#pragma once
// TTimer: raises OnTimer every Interval milliseconds on the user-interface thread while Enabled,
// over a QTimer. A timer that is disabled or has the interval 0 never fires.
#include <QTimer>
#include <memory>

#include "vcl/classes/Component.h"
#include "vcl/classes/Events.h"
#include "vcl/classes/Published.h"

class TTimer : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(Cardinal Interval READ Interval WRITE SetInterval)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(Interval, 1000)
    MOX_EVENT(TNotifyEvent, OnTimer)
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    Cardinal Interval() const { return interval_; }
    void SetInterval(Cardinal Value);
    // Whether the platform's timer runs now.
    bool Active() const { return timer_->isActive(); }

    void Loaded() override;

protected:
    // Raises OnTimer; an exception of the handler is shown by the application and the timer goes on.
    virtual void Timer();

private:
    // Starts or stops the platform's timer after a change; a change restarts the interval.
    void UpdateTimer();

    std::unique_ptr<QTimer> timer_;
    bool enabled_ = true;
    Cardinal interval_ = 1000;
};
