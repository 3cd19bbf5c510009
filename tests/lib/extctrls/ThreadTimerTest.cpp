// The thread timer on real threads at short intervals: it ticks on its own thread, a new interval
// applies without a restart, and stopping from the tick itself, from a hand-over the tick waits for,
// or by freeing the timer there ends cleanly instead of waiting for itself.
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <set>

#include "TestSupport.h"
#include "lib/moxExtCtrls.h"
#include "vcl/ThreadTestSupport.h"

using namespace mox::test;

namespace {

struct Ticks {
    std::atomic<int> count{0};
    std::mutex mutex;
    std::set<Qt::HANDLE> threads;
    void Add() {
        std::lock_guard lock(mutex);
        threads.insert(QThread::currentThreadId());
        ++count;
    }
};

} // namespace

TEST(ThreadTimer, WithoutOnTimerNoThreadIsMade) {
    TmoxThreadTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_EQ(timer.Priority(), tpNormal);
    EXPECT_FALSE(timer.Running());
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    timer.SetPriority(tpHigher);
    EXPECT_FALSE(timer.Running());
}

TEST(ThreadTimer, TicksOnItsOwnThreadUntilDisabled) {
    Watchdog watchdog("ticking timer");
    Ticks ticks;
    TmoxThreadTimer timer(nullptr);
    timer.SetInterval(5);
    timer.SetOnTimer([&](TObject* Sender) {
        EXPECT_EQ(Sender, &timer);
        ticks.Add();
    });
    EXPECT_TRUE(timer.Running());
    ASSERT_TRUE(SpinUntil([&] { return ticks.count >= 3; }));
    EXPECT_EQ(ticks.threads.count(QThread::currentThreadId()), 0u);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    const int stopped = ticks.count;
    QThread::msleep(40);
    EXPECT_EQ(ticks.count, stopped);
}

TEST(ThreadTimer, ANewIntervalAppliesFromTheNextWaitOnTheSameThread) {
    Watchdog watchdog("interval change");
    Ticks ticks;
    TmoxThreadTimer timer(nullptr);
    timer.SetInterval(60000);
    timer.SetOnTimer([&](TObject*) { ticks.Add(); });
    QThread::msleep(20);
    EXPECT_EQ(ticks.count, 0);
    timer.SetInterval(5);
    ASSERT_TRUE(SpinUntil([&] { return ticks.count >= 3; }, 1000));
    EXPECT_EQ(ticks.threads.size(), 1u) << "the worker was not restarted";
    timer.SetInterval(0);
    EXPECT_EQ(timer.Interval(), 1);
}

// Each row stops the timer from where a deadlock used to wait: the tick itself, a hand-over the
// tick waits for, or freeing the timer inside that hand-over.
TEST(ThreadTimer, StoppingFromTheTickOrItsHandOverDoesNotWaitForItself) {
    enum Where { FromTick, FromHandOver, FreeInHandOver };
    for (Where where : {FromTick, FromHandOver, FreeInHandOver}) {
        Watchdog watchdog("stop from the worker");
        std::atomic<int> ticks{0};
        std::atomic<bool> done{false};
        auto* timer = new TmoxThreadTimer(nullptr);
        timer->SetInterval(2);
        timer->SetOnTimer([&, timer](TObject*) {
            if (++ticks > 1) return;
            switch (where) {
            case FromTick: timer->SetEnabled(false); break;
            case FromHandOver: timer->Synchronize([timer] { timer->SetEnabled(false); }); break;
            case FreeInHandOver: timer->Synchronize([timer] { delete timer; }); break;
            }
            done = true;
        });
        ASSERT_TRUE(SpinUntil([&] { return done.load(); })) << where;
        QThread::msleep(20);
        SpinUntil([] { return false; }, 20);
        EXPECT_EQ(ticks, 1) << where;
        if (where != FreeInHandOver) {
            EXPECT_FALSE(timer->Running());
            // Stopping again, and again from the user-interface thread, does nothing more.
            timer->SetEnabled(false);
            delete timer;
        }
    }
}

TEST(ThreadTimer, FastStartsAndStopsAndDestructionWhileTickingEndCleanly) {
    Watchdog watchdog("fast start and stop", 20000);
    std::atomic<int> ticks{0};
    for (int i = 0; i < 40; ++i) {
        auto timer = std::make_unique<TmoxThreadTimer>(nullptr);
        timer->SetInterval(1);
        timer->SetOnTimer([&](TObject*) { ++ticks; });
        if (i % 2) QThread::usleep(500);
        timer->SetEnabled(false);
        timer->SetEnabled(true);
        if (i % 3 == 0) timer->SetOnTimer([&](TObject*) { ++ticks; });
    }
    SUCCEED();
}
