/*
 * Registers TTimer and drives a QTimer that the component owns. Changes to Enabled or Interval,
 * and the end of loading, all go through UpdateTimer, which stops the timer and starts it again
 * only when it may run.
 */
#include "vcl/extctrls/Timer.h"

#include <algorithm>
#include <limits>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/ExceptionDisplay.h"

namespace {
const bool registered = (RegisterClasses<TTimer>(), true);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), timer_(std::make_unique<QTimer>()) {
    // With this as the context object, Qt drops the connection when the component is destroyed.
    QObject::connect(timer_.get(), &QTimer::timeout, this, [this] {
        try {
            Timer();
        } catch (...) {
            ApplicationHandleException(this);
        }
    });
    UpdateTimer();
}

TTimer::~TTimer() {
    timer_->stop();
}

void TTimer::SetEnabled(bool Value) {
    if (enabled_ == Value) return;
    enabled_ = Value;
    UpdateTimer();
}

void TTimer::SetInterval(Cardinal Value) {
    if (interval_ == Value) return;
    interval_ = Value;
    UpdateTimer();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    timer_->stop();
    // A timer read from a form resource starts once the whole form is there.
    if (!enabled_ || interval_ == 0 || (ComponentState() & csLoading)) return;
    // QTimer takes an int, so larger intervals are capped: 3000000000 ms runs as 2147483647.
    timer_->start(int(std::min<Cardinal>(interval_, Cardinal(std::numeric_limits<int>::max()))));
}

void TTimer::Timer() {
    if (OnTimer) OnTimer(this);
}
