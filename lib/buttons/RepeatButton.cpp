/*
 * Implements the repeat options' clamped setters and the repeat button's timer cycle. MouseDown
 * arms the timer with Pause. Each tick clicks and rearms with Interval while the button is down
 * and has the mouse capture. MouseMove ticks at once when a drag comes back over the button, and
 * MouseUp stops the timer. The timer exists only while Repeated and starts disabled, so StartTimer
 * and StopTimer do nothing without it.
 */
#include "lib/buttons/RepeatButton.h"

#include <QPointer>
#include <algorithm>

void TmoxRepeatOptions::SetPause(int Value) {
    // SetPause(-5) stores 0; storing the value already held raises no OnChange.
    Value = std::max(Value, 0);
    if (pause_ == Value) return;
    pause_ = Value;
    Changed();
}

void TmoxRepeatOptions::SetInterval(int Value) {
    Value = std::max(Value, 0);
    if (interval_ == Value) return;
    interval_ = Value;
    Changed();
}

// Assign raises Changed even when both values were already equal.
void TmoxRepeatOptions::Assign(TPersistent* Source) {
    auto* source = qobject_cast<TmoxRepeatOptions*>(Source);
    if (!source) return;
    pause_ = source->pause_;
    interval_ = source->interval_;
    Changed();
}

void TmoxRepeatOptions::Changed() {
    if (OnChange) OnChange(this);
}

void TmoxRepeatButton::TimerDeleter::operator()(TTimer* Timer) const {
    // Disabled and unhooked first, so the timer fires nothing between here and its deferred
    // deletion.
    Timer->SetEnabled(false);
    Timer->OnTimer = nullptr;
    Timer->deleteLater();
}

TmoxRepeatButton::TmoxRepeatButton(TComponent* AOwner)
    : TSpeedButton(AOwner), repeatOptions_(std::make_unique<TmoxRepeatOptions>()) {}

TmoxRepeatButton::~TmoxRepeatButton() = default;

void TmoxRepeatButton::SetRepeated(bool Value) {
    if (Repeated() == Value) return;
    if (!Value) {
        timer_.reset();
        return;
    }
    // The timer has no owner: the unique_ptr alone frees it, through TimerDeleter.
    timer_.reset(new TTimer(nullptr));
    timer_->SetEnabled(false);
    timer_->OnTimer = [this](TObject*) { TimerTick(); };
}

void TmoxRepeatButton::StartTimer(int Milliseconds) {
    if (!timer_) return;
    // Disabling first makes the new interval count from now even when the timer is already
    // running.
    timer_->SetEnabled(false);
    timer_->SetInterval(Cardinal(std::max(Milliseconds, 0)));
    timer_->SetEnabled(true);
}

void TmoxRepeatButton::StopTimer() {
    if (timer_) timer_->SetEnabled(false);
}

void TmoxRepeatButton::TimerTick() {
    // Each tick is a one-shot: it runs again only if it restarts the timer itself.
    StopTimer();
    if (State() != bsDown || !MouseCapture()) return;
    // OnClick may free the button or turn Repeated off (timer_ reset); either ends the cycle here.
    QPointer<TmoxRepeatButton> self(this);
    Click();
    if (!self || !timer_) return;
    StartTimer(repeatOptions_->Interval());
}

void TmoxRepeatButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    // The first repeated click comes after Pause, and only when the press actually put the button
    // down.
    if (Repeated() && State() == bsDown) StartTimer(repeatOptions_->Pause());
}

void TmoxRepeatButton::MouseMove(TShiftState Shift, int X, int Y) {
    // A held button gets no enter or leave: coming back over it shows in the move that pressed it again.
    const bool wasDown = State() == bsDown;
    TSpeedButton::MouseMove(Shift, X, Y);
    if (Repeated() && !wasDown && State() == bsDown) TimerTick();
}

void TmoxRepeatButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The inherited MouseUp may click, and that click may free the button.
    QPointer<TmoxRepeatButton> self(this);
    TSpeedButton::MouseUp(Button, Shift, X, Y);
    if (self) StopTimer();
}
