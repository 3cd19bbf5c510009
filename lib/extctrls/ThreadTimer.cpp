// The thread timer. Each worker shares a small state with the timer: whether the timer still wants
// its ticks, and whether the worker waits in a hand-over. A worker let go without waiting (from its
// own tick, or from inside the hand-over it waits for) finds "alive" cleared and never calls the timer again;
// it ends after its current tick and frees itself.
#include "lib/extctrls/ThreadTimer.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

struct TmoxThreadTimer::WorkerState {
    std::atomic<bool> alive{true};
    // Set on the user-interface thread while it runs a hand-over the worker waits for.
    std::atomic<bool> serving{false};
    std::atomic<Qt::HANDLE> thread{nullptr};
};

TmoxThreadTimer::TmoxThreadTimer(TComponent* AOwner) : TComponent(AOwner) {}

TmoxThreadTimer::~TmoxThreadTimer() {
    enabled_ = false;
    ReleaseWorker();
}

void TmoxThreadTimer::SetEnabled(bool Value) {
    if (enabled_ == Value) return;
    enabled_ = Value;
    UpdateThread();
}

void TmoxThreadTimer::SetInterval(int Value) {
    Value = std::max(1, Value);
    if (interval_.exchange(Value) == Value) return;
    if (worker_) {
        worker_->SetTimeout(Cardinal(Value));
        worker_->Wake(false);
    }
}

void TmoxThreadTimer::SetPriority(TThreadPriority Value) {
    if (priority_ == Value) return;
    priority_ = Value;
    UpdateThread();
}

void TmoxThreadTimer::SetOnTimer(const TNotifyEvent& Value) {
    onTimer_ = Value;
    UpdateThread();
}

void TmoxThreadTimer::DoTimer() {
    // A copy: the handler may free the timer (from a hand-over), and with it the stored one.
    const TNotifyEvent handler = onTimer_;
    if (handler) handler(this);
}

void TmoxThreadTimer::ReleaseWorker() {
    TCustomWaitingThread* worker = std::exchange(worker_, nullptr);
    const std::shared_ptr<WorkerState> state = std::exchange(state_, nullptr);
    if (!worker) return;
    state->alive = false;
    const bool onWorker = state->thread.load() == QThread::currentThreadId();
    if (onWorker || state->serving) {
        // Waiting here would wait for the very tick that is running: let the worker end by itself.
        worker->SetFreeOnTerminate(true);
        worker->Wake(true);
        return;
    }
    worker->Free();
}

void TmoxThreadTimer::UpdateThread() {
    ReleaseWorker();
    if (!enabled_ || !onTimer_ || (ComponentState() & csDestroying)) return;
    auto state = std::make_shared<WorkerState>();
    auto* worker = new TCustomWaitingThread(true, Cardinal(interval_.load()));
    worker->OnTimeout = [this, state](TObject*) {
        state->thread = QThread::currentThreadId();
        if (state->alive) DoTimer();
    };
    worker->SetPriority(priority_);
    worker_ = worker;
    state_ = state;
    worker->Start();
}

void TmoxThreadTimer::Synchronize(const std::function<void()>& Method) {
    // Held by value: the hand-over may free the timer.
    const std::shared_ptr<WorkerState> state = state_;
    TThread* worker = worker_;
    if (!state || !worker || state->thread.load() != QThread::currentThreadId()) {
        TThread::Synchronize(nullptr, Method);
        return;
    }
    TThread::Synchronize(worker, [state, &Method] {
        state->serving = true;
        struct Reset {
            WorkerState* s;
            ~Reset() { s->serving = false; }
        } reset{state.get()};
        Method();
    });
}
