#pragma once
// TmoxThreadTimer: a component that calls OnTimer every Interval milliseconds from a thread of its
// own, so that it keeps ticking while the user-interface thread is busy.
//
// Stopping never waits where waiting could dead-lock. From the timer's own thread, or while that
// thread waits in Synchronize for the user-interface thread, the worker is told to end and lets
// itself go after its tick returns; elsewhere the stop waits for the worker to end. A caller must
// not hold a lock that OnTimer takes while it stops the timer. Stopping is idempotent and may be
// called again from inside OnTimer or a hand-over.
#include <QObject>
#include <atomic>
#include <memory>

#include "lib/moxClasses.h"
#include "vcl/Classes.h"

class TmoxThreadTimer : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
    Q_PROPERTY(ThreadTypes::TThreadPriority Priority READ Priority WRITE SetPriority)
    Q_PROPERTY(TNotifyEvent OnTimer READ GetOnTimer WRITE SetOnTimer)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(Interval, 1000)
    MOX_DEFAULT(Priority, tpNormal)
public:
    explicit TmoxThreadTimer(TComponent* AOwner);
    ~TmoxThreadTimer() override;

    // The worker exists only while Enabled and OnTimer is assigned.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    // Milliseconds between two calls of OnTimer, 1 to 2147483647 (smaller values count as 1); a new
    // interval applies from the next wait without restarting the worker.
    int Interval() const { return interval_.load(); }
    void SetInterval(int Value);
    // The worker's priority (Linux may ignore it).
    TThreadPriority Priority() const { return priority_; }
    void SetPriority(TThreadPriority Value);
    // Called on the worker thread. Every assignment counts as a change and restarts the worker.
    TNotifyEvent GetOnTimer() const { return onTimer_; }
    void SetOnTimer(const TNotifyEvent& Value);

    // Runs Method on the user-interface thread and waits for it; only OnTimer calls it.
    void Synchronize(const std::function<void()>& Method);
    // Whether a worker thread exists now.
    bool Running() const { return worker_ != nullptr; }

protected:
    // Raises OnTimer; runs on the worker thread.
    virtual void DoTimer();
    // Ends the worker (see the class comment), then makes a new one when Enabled and OnTimer is set.
    void UpdateThread();

private:
    struct WorkerState;
    void ReleaseWorker();

    bool enabled_ = true;
    std::atomic<int> interval_{1000};
    TThreadPriority priority_ = tpNormal;
    TNotifyEvent onTimer_;
    TCustomWaitingThread* worker_ = nullptr;
    std::shared_ptr<WorkerState> state_;
};
