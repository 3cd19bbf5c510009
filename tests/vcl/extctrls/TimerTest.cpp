// The timer fires on the event loop while enabled with an interval, and never otherwise.
#include <gtest/gtest.h>

#include <QTest>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/ExtCtrls.h"
#include "vcl/classes/FormResources.h"
#include "vcl/forms/DataModule.h"

namespace {

// The timer has no owner and lives in the fixture. Every tick checks that the timer is the sender,
// then counts.
struct TimerFixture : ::testing::Test {
    TTimer timer{nullptr};
    int ticks = 0;
    void SetUp() override {
        timer.OnTimer = [this](TObject* Sender) {
            EXPECT_EQ(Sender, &timer);
            ++ticks;
        };
    }
};

TEST_F(TimerFixture, AnEnabledTimerFiresEveryInterval) {
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    timer.SetInterval(20);
    // Three ticks show that the timer repeats rather than firing once.
    ASSERT_TRUE(mox::test::WaitUntil([&] { return ticks >= 3; }));
}

struct Silence {
    const char* what;
    std::function<void(TTimer&)> set;
};

class TimerSilenceTest : public TimerFixture, public ::testing::WithParamInterface<Silence> {};

TEST_P(TimerSilenceTest, TheTimerNeverFires) {
    timer.SetInterval(10);
    GetParam().set(timer);
    // 150 ms of waiting spans 15 intervals of 10 ms, which is ample time for any tick that was
    // going to come.
    QTest::qWait(150);
    EXPECT_EQ(ticks, 0) << GetParam().what;
    EXPECT_FALSE(timer.Active());
}

INSTANTIATE_TEST_SUITE_P(Settings, TimerSilenceTest,
                         ::testing::Values(Silence{"Disabled", [](TTimer& t) { t.SetEnabled(false); }},
                                           Silence{"IntervalZero", [](TTimer& t) { t.SetInterval(0); }}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(TimerFixture, ReEnablingStartsItAgainAndAHandlerErrorIsShownWithoutStoppingIt) {
    // The timer is disabled before the interval and the handler are set, so no tick can come until
    // SetEnabled(true) below.
    timer.SetEnabled(false);
    timer.SetInterval(10);
    mox::test::ShownErrors errors;
    // Every tick throws. Two or more shown errors mean the timer went on after the first failure.
    timer.OnTimer = [this](TObject*) {
        ++ticks;
        throw Exception("tick failed");
    };
    timer.SetEnabled(true);
    ASSERT_TRUE(mox::test::WaitUntil([&] { return ticks >= 2; }));
    EXPECT_GE(errors.messages.size(), 2);
    EXPECT_EQ(errors.messages.value(0), "tick failed");
}

TEST(TimerResource, ATimerReadFromAFormResourceStartsOnlyOnceLoaded) {
    TDataModule module(nullptr);
    ReadComponentFromText(&module, R"(object Module: TDataModule
  object Timer1: TTimer
    Interval = 25
  end
end)");
    auto* timer = qobject_cast<TTimer*>(module.FindComponent("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Interval(), 25u);
    // Reading the resource sets Interval to 25 and leaves the timer active with no further call.
    EXPECT_TRUE(timer->Active());
}

} // namespace
