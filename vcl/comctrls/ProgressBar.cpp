/*
 * Keeps the range, position, step, smoothness and orientation in fields and copies them onto the
 * QProgressBar through Apply whenever one changes. The widget can therefore be created at any
 * time: CreateWindowHandle calls Apply on the new bar, so it starts with the current state. The
 * setters clamp the position into the range before it reaches the widget.
 */
#include "vcl/comctrls/ProgressBar.h"

#include <QProgressBar>
#include <algorithm>

#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = (RegisterClasses<TProgressBar>(), true);
}

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 150, 16);
}

QProgressBar* TProgressBar::ProgressWidget() const {
    return qobject_cast<QProgressBar*>(ControlWidget());
}

QWidget* TProgressBar::CreateWindowHandle(const TCreateParams& Params) {
    auto* bar = new QProgressBar(Params.WndParent);
    bar->setTextVisible(false);
    bar->setFocusPolicy(Qt::NoFocus);
    Apply(bar);
    return bar;
}

void TProgressBar::Apply() {
    if (QProgressBar* bar = ProgressWidget()) Apply(bar);
}

void TProgressBar::Apply(QProgressBar* bar) {
    bar->setOrientation(orientation_ == pbVertical ? Qt::Vertical : Qt::Horizontal);
    bar->setRange(min_, max_);
    bar->setValue(position_);
    // A segmented bar is the platform's default look; Qt's styles draw a smooth one only.
    bar->setProperty("smooth", smooth_);
}

void TProgressBar::SetRange(int AMin, int AMax) {
    if (AMax < AMin) AMax = AMin;
    min_ = AMin;
    max_ = AMax;
    position_ = std::clamp(position_, min_, max_);
    Apply();
}

void TProgressBar::SetMin(int Value) {
    SetRange(Value, std::max(Value, max_));
}

void TProgressBar::SetMax(int Value) {
    SetRange(std::min(Value, min_), Value);
}

void TProgressBar::SetPosition(int Value) {
    Value = std::clamp(Value, min_, max_);
    if (position_ == Value) return;
    position_ = Value;
    Apply();
}

void TProgressBar::SetSmooth(bool Value) {
    if (smooth_ == Value) return;
    smooth_ = Value;
    Apply();
}

void TProgressBar::SetOrientation(TProgressBarOrientation Value) {
    if (orientation_ == Value) return;
    orientation_ = Value;
    Apply();
}

void TProgressBar::StepIt() {
    // An empty range would make the modulo below divide by zero, so the bar does not move.
    if (min_ == max_) return;
    // The arithmetic uses long long so that Max minus Min, and Position plus Step, cannot overflow
    // int.
    const long long range = (long long)max_ - min_;
    long long next = (long long)position_ + step_;
    // The overshoot wraps from the other end. With Min 0, Max 100, Position 95 and Step 10, next
    // is 105 and becomes 105 % 100 + 0 = 5. With Position 5 and Step -10, next is -5 and becomes
    // -5 % 100 + 100 = 95.
    if (next > max_)
        next = (next - min_) % range + min_;
    else if (next < min_)
        next = (next - min_) % range + max_;
    position_ = int(next);
    Apply();
}

void TProgressBar::StepBy(int Delta) {
    SetPosition(int(std::clamp<long long>((long long)position_ + Delta, min_, max_)));
}
