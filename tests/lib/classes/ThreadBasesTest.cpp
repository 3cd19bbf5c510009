/*
 * Exercises the waiting, custom and exception-handling thread bases from the test's side: each
 * test builds a thread, hangs handlers on it and checks from the main thread what those handlers
 * recorded. CallLog and DisplayCapture hold the state the worker writes and the test reads, each
 * behind its own mutex, so the test reads them through accessors that return copies. SpinUntil or
 * WaitFor orders each check after the worker's calls, and a Watchdog bounds every test.
 * DisplayCapture swaps the application's exception display for its own lifetime, so it is declared
 * before the thread it observes.
 */
#include <QThread>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

#include "TestSupport.h"
#include "lib/moxClasses.h"
#include "lib/moxExtCtrls.h"
#include "vcl/ThreadTestSupport.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"
#include "vcl/forms/CustomForm.h"

using namespace mox::test;
using Clock = std::chrono::steady_clock;

namespace {

// Times of the calls of one handler, written by the worker and read by the test.
class CallLog {
public:
    // Called from the worker thread, so every stamp is taken under the lock.
    void Add() {
        std::lock_guard lock(mutex_);
        times_.push_back(Clock::now());
    }
    int Count() const {
        std::lock_guard lock(mutex_);
        return int(times_.size());
    }
    // Only stamps strictly later than t count, so a call stamped exactly at t is left out; used to
    // ask whether any timeout followed a wake.
    int CountAfter(Clock::time_point t) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto time : times_)
            if (time > t) ++n;
        return n;
    }

private:
    // Mutable so that the const readers can still lock it.
    mutable std::mutex mutex_;
    std::vector<Clock::time_point> times_;
};

// Captures what the application's exception display is given, and restores the default display.
class DisplayCapture {
public:
    DisplayCapture() {
        // Records the message, whether the display ran on the main thread and, once a thread is
        // watched, whether that thread still held its error at that moment. A FailWith message is
        // thrown only after all of this is recorded, so a failing display still counts once.
        SetApplicationExceptionDisplay([this](TObject*, std::exception_ptr e) {
            std::lock_guard lock(mutex_);
            messages_ << ExceptionMessage(e);
            onMainThread_.push_back(IsMainThread());
            if (thread_) reportedDuringDisplay_.push_back(bool(thread_->ReportedException()));
            if (failWith_) throw EInvalidOp(*failWith_);
        });
    }
    // An empty function puts the default display back, so no capture leaks into later tests.
    ~DisplayCapture() { SetApplicationExceptionDisplay({}); }
    QStringList Messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    std::vector<bool> OnMainThread() const {
        std::lock_guard lock(mutex_);
        return onMainThread_;
    }
    std::vector<bool> ReportedDuringDisplay() const {
        std::lock_guard lock(mutex_);
        return reportedDuringDisplay_;
    }
    void Watch(TExceptionHandlingThread* thread) { thread_ = thread; }
    void FailWith(const QString& message) { failWith_ = message; }

private:
    mutable std::mutex mutex_;
    QStringList messages_;
    std::vector<bool> onMainThread_;
    std::vector<bool> reportedDuringDisplay_;
    // Not owned; it is only read inside the display handler, under the lock.
    TExceptionHandlingThread* thread_ = nullptr;
    std::optional<QString> failWith_;
};

// Reads std::current_exception, so it only yields a message when called while an exception is
// being handled, as in the OnException handlers below.
QString CurrentMessage() {
    return ExceptionMessage(std::current_exception());
}

} // namespace

// Suspended with a 100 ms timeout: at most ten full waits fit into 1050 ms, which gives the upper
// bound of 10.
TEST(WaitingThread, TimesOutAtItsRateAndANewTimeoutAppliesAtTheWake) {
    Watchdog watchdog("the waiting thread's rate", 10000);
    CallLog timeouts, wakes;
    auto* thread = new TCustomWaitingThread(true, 100);
    thread->OnTimeout = [&](TObject*) { timeouts.Add(); };
    thread->OnSignal = [&](TObject*) { wakes.Add(); };
    thread->Start();
    QThread::msleep(1050);
    const int inASecond = timeouts.Count();
    // Ten a second; a busy machine may lose a few, but no wait is ever shorter than the timeout.
    EXPECT_GE(inASecond, 5);
    EXPECT_LE(inASecond, 10);
    EXPECT_EQ(wakes.Count(), 0);

    // The wake ends the current 100 ms wait through OnSignal, and the next wait already uses 1000
    // ms, so none of the following 600 ms can hold a timeout.
    thread->SetTimeout(1000);
    thread->Wake(false);
    ASSERT_TRUE(SpinUntil([&] { return wakes.Count() == 1; }));
    const auto woken = Clock::now();
    QThread::msleep(600);
    EXPECT_EQ(timeouts.CountAfter(woken), 0) << "the long timeout applies from the wake on";
    thread->Free();
    EXPECT_EQ(wakes.Count(), 2) << "the terminating wake runs DoSignal once more";
}

// INFINITE disables the timeout; the 150 ms sleep after the wake gives any stray timeout time to
// show up.
TEST(WaitingThread, AnInfiniteTimeoutWaitsOnlyForTheWake) {
    Watchdog watchdog("an infinite wait");
    CallLog timeouts, wakes;
    auto* thread = new TCustomWaitingThread(true, INFINITE);
    thread->OnTimeout = [&](TObject*) { timeouts.Add(); };
    thread->OnSignal = [&](TObject*) { wakes.Add(); };
    thread->Wake(false); // starts the suspended thread and wakes it
    ASSERT_TRUE(SpinUntil([&] { return wakes.Count() == 1; }));
    QThread::msleep(150);
    EXPECT_EQ(timeouts.Count(), 0);
    thread->Free();
}

// Free and plain delete both return only once the worker is out of its handler.
class WaitingThreadEnd : public ::testing::TestWithParam<bool> {};

TEST_P(WaitingThreadEnd, DestroyingReturnsOnlyAfterTheWorkerHasEnded) {
    Watchdog watchdog("destroying a waiting thread");
    std::atomic<bool> entered{false}, left{false};
    std::atomic<int> calls{0};
    // Created running with no timeout, so only a wake calls OnSignal. The calls counter makes just
    // the first call slow, so the wake that ends the thread returns at once.
    auto* thread = new TCustomWaitingThread(false, INFINITE);
    thread->OnSignal = [&](TObject*) {
        if (calls++ > 0) return;
        entered = true;
        QThread::msleep(150);
        left = true;
    };
    thread->Wake(false);
    ASSERT_TRUE(SpinUntil([&] { return entered.load(); }));
    // true takes Free and false takes delete; in both cases left must already be set, which shows
    // that destruction waited out the 150 ms inside the handler.
    if (GetParam())
        thread->Free();
    else
        delete thread;
    EXPECT_TRUE(left.load());
}

INSTANTIATE_TEST_SUITE_P(FreeOrDelete, WaitingThreadEnd, ::testing::Bool());

TEST(WaitingThread, AFailingHandlerGoesToOnExceptionAndTheLoopGoesOn) {
    Watchdog watchdog("a failing waiting thread");
    std::mutex mutex;
    QStringList errors;
    std::atomic<bool> onWorker{true};
    // A 10 ms timeout with an OnTimeout that always throws: three reports prove that the loop kept
    // waiting after each failure.
    auto* thread = new TCustomWaitingThread(true, 10);
    thread->OnTimeout = [](TObject*) { throw EConvertError("late"); };
    thread->OnException = [&](TObject* sender) {
        std::lock_guard lock(mutex);
        errors << CurrentMessage();
        // Any report made on the main thread, or with another sender, clears onWorker for good.
        if (IsMainThread() || sender != thread) onWorker = false;
    };
    thread->Start();
    ASSERT_TRUE(SpinUntil([&] {
        std::lock_guard lock(mutex);
        return errors.size() >= 3;
    }));
    thread->Free();
    EXPECT_EQ(errors.first(), "late");
    EXPECT_TRUE(onWorker.load());
}

TEST(CustomThread, AnErrorOfTheWorkReachesOnExceptionAndTheThreadEndsNormally) {
    Watchdog watchdog("a failing custom thread");
    QString seen;
    std::atomic<bool> onWorker{false};
    auto* thread = new TCustomThread(true);
    // OnException takes the error on the worker, so it never becomes the thread's FatalException.
    thread->OnExecute = [](TObject*) { throw EConvertError("bad work"); };
    thread->OnException = [&](TObject*) {
        seen = CurrentMessage();
        onWorker = !IsMainThread();
    };
    thread->Start();
    // Joining the worker orders its writes to seen before the reads below.
    thread->WaitFor();
    EXPECT_EQ(seen, "bad work");
    EXPECT_TRUE(onWorker.load());
    EXPECT_FALSE(thread->FatalException());
    thread->Free();
}

// name labels the instance, work runs on the worker, and shown is the exact list the display must
// receive.
struct ThreadReportCase {
    const char* name;
    std::function<void()> work;
    QStringList shown;
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const ThreadReportCase& c, std::ostream* os) {
    *os << c.name;
}

class ExceptionHandlingThreadReport : public ::testing::TestWithParam<ThreadReportCase> {};

// For every case, each message is displayed on the main thread while the thread still holds its
// error, the error is cleared afterwards, and OnException is never called.
TEST_P(ExceptionHandlingThreadReport, ShowsErrorsOnTheUserInterfaceThreadAndKeepsAbortSilent) {
    Watchdog watchdog("an exception-reporting thread");
    DisplayCapture display;
    bool onExceptionCalled = false;
    auto* thread = new TExceptionHandlingThread(true);
    display.Watch(thread);
    thread->OnExecute = [&](TObject*) { GetParam().work(); };
    thread->OnException = [&](TObject*) { onExceptionCalled = true; };
    thread->Start();
    thread->WaitFor();
    EXPECT_EQ(display.Messages(), GetParam().shown);
    for (bool main : display.OnMainThread())
        EXPECT_TRUE(main);
    for (bool reported : display.ReportedDuringDisplay())
        EXPECT_TRUE(reported) << "the error is kept while its report runs";
    EXPECT_FALSE(thread->ReportedException());
    EXPECT_FALSE(onExceptionCalled);
    EXPECT_FALSE(thread->FatalException());
    thread->Free();
}

// Abort and an EAbort stay silent, a std::runtime_error is shown by its own text, and no error
// shows nothing; the last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Errors, ExceptionHandlingThreadReport,
    ::testing::Values(ThreadReportCase{"Abort", [] { Abort(); }, {}},
                      ThreadReportCase{"DerivedAbort", [] { throw EAbort("quiet"); }, {}},
                      ThreadReportCase{"Exception",
                                       [] { throw EConvertError("'x' is not a number"); },
                                       {"'x' is not a number"}},
                      ThreadReportCase{"ForeignError", [] { throw std::runtime_error("plain"); }, {"plain"}},
                      ThreadReportCase{"NoError", [] {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExceptionHandlingThread, AFailingReportStillClearsTheErrorAndTheThreadEnds) {
    Watchdog watchdog("a failing report");
    DisplayCapture display;
    // The display records "first" and then throws, so the failure escapes the report itself.
    display.FailWith("display broke");
    auto* thread = new TExceptionHandlingThread(true);
    thread->OnExecute = [](TObject*) { throw EConvertError("first"); };
    thread->Start();
    thread->WaitFor();
    EXPECT_EQ(display.Messages(), QStringList{"first"});
    EXPECT_FALSE(thread->ReportedException());
    // What escaped the report is kept by the thread, never raised into the process.
    EXPECT_EQ(ExceptionMessage(thread->FatalException()), "display broke");
    thread->Free();
}

namespace {

// A control that notes the cancel-mode message.
class CancelModeProbe : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Counts cancel-mode messages received.
    int cancelled = 0;

protected:
    // Counts the message and then passes it on, so the base handling still runs.
    void CMCancelMode(TMessage& Message) override {
        ++cancelled;
        TCustomControl::CMCancelMode(Message);
    }
};

} // namespace

TEST(ExceptionHandlingThread, AReportFirstCancelsTheMouseCapture) {
    Watchdog watchdog("a report with a mouse capture");
    DisplayCapture display;
    TForm form(nullptr);
    auto* probe = new CancelModeProbe(&form);
    probe->SetParent(&form);
    form.Show();
    // The capture is taken on the main thread before the worker starts, and the report must
    // deliver exactly one cancel-mode message to the capturing control.
    probe->SetMouseCapture(true);
    ASSERT_EQ(TControl::CaptureControl(), probe);
    auto* thread = new TExceptionHandlingThread(true);
    thread->OnExecute = [](TObject*) { throw EConvertError("while dragging"); };
    thread->Start();
    thread->WaitFor();
    EXPECT_EQ(probe->cancelled, 1);
    EXPECT_EQ(display.Messages(), QStringList{"while dragging"});
    thread->Free();
    // Releases the capture before the form goes out of scope.
    probe->SetMouseCapture(false);
}
