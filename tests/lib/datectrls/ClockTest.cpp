// The clock as a program meets it: the digit cells of the digital style, the face made square in
// millimetres, the owner's time, the alarm that fires once per arming after the tick's OnTick, and
// a form closed while the clock ticks.
#include <QImage>
#include <QPointer>
#include <QThread>

#include "DateCtrlsTestSupport.h"

namespace {

using mox::test::DT;

// Re-exposes the protected GetTime so the tests can read the time the clock would show.
class OpenClock : public TmoxClock {
public:
    using TmoxClock::TmoxClock;
    using TmoxCustomClock::GetTime;
};

struct ClockFixture : mox::test::DateFormFixture {
    OpenClock* clock = nullptr;
    // Two seconds before 10:00:00, so the alarm test can step across the alarm by setting the wall
    // time.
    std::shared_ptr<TFixedClock> wall = std::make_shared<TFixedClock>(DT(2026, 5, 15, 9, 59, 58));

    void SetUp() override {
        DateFormFixture::SetUp();
        SetClock(wall);
        // Square pixels for every test. The face test changes this, and TearDown sets it back to
        // 0, 0.
        TmoxCustomClock::SetAspect(100, 100);
        clock = new OpenClock(form.get());
        clock->SetParent(form.get());
        // 202 x 102 is what gives the 200 x 100 area the face test reasons from.
        clock->SetBounds(10, 10, 202, 102);
        clock->OnTick = [this](TObject*) { log << "tick"; };
        clock->OnAlarm = [this](TObject*) { log << "alarm"; };
        mox::test::ShowActive(form.get());
    }
    void TearDown() override {
        // The form owns the clock, so resetting it frees the clock before the aspect is restored.
        form.reset();
        TmoxCustomClock::SetAspect(0, 0);
    }
    // Serves events until the next tick has been handed over.
    bool NextTick() {
        // Takes the count first, then waits up to 2.5 s for it to grow; returns false if no tick
        // arrives in time.
        const int ticks = log.count("tick");
        return mox::test::WaitUntil([&] { return log.count("tick") > ticks; }, 2500);
    }
};

TEST_F(ClockFixture, TheAlarmFiresOncePerArmingAfterTheTick) {
    // The date part is dropped, so AlarmTime compares equal to EncodeTime(10, 0, 0, 0) alone.
    clock->SetAlarmTime(DT(2000, 1, 1, 10, 0, 0)); // only the time of day counts
    EXPECT_NEAR(double(clock->AlarmTime()), double(EncodeTime(10, 0, 0, 0)), 1e-9);
    clock->SetAlarmEnabled(true);
    ASSERT_TRUE(NextTick());
    EXPECT_FALSE(log.contains("alarm")) << "not before 10:00:00";

    // At exactly 10:00:00 the alarm fires and then disarms itself.
    wall->SetNow(DT(2026, 5, 15, 10, 0, 0));
    ASSERT_TRUE(NextTick());
    ASSERT_TRUE(mox::test::WaitUntil([&] { return log.count("alarm") == 1; }, 2500));
    EXPECT_EQ(log.indexOf("alarm"), log.lastIndexOf("tick") + 1) << "drawn, then OnTick, then the alarm";
    EXPECT_FALSE(clock->AlarmEnabled());

    // Thirty seconds later, two more ticks bring no alarm, because the arming was used up.
    wall->SetNow(DT(2026, 5, 15, 10, 0, 30));
    ASSERT_TRUE(NextTick());
    ASSERT_TRUE(NextTick());
    EXPECT_EQ(log.count("alarm"), 1) << "one alarm per arming";

    // Re-armed at 10:00:30, still inside the alarm's minute, so it fires a second time.
    clock->SetAlarmEnabled(true);
    ASSERT_TRUE(NextTick());
    EXPECT_TRUE(mox::test::WaitUntil([&] { return log.count("alarm") == 2; }, 2500)) << "armed again within the minute";

    wall->SetNow(DT(2026, 5, 15, 10, 1, 0));
    // A tick under way may still have read the earlier time: the next one has the new one.
    ASSERT_TRUE(NextTick());
    ASSERT_TRUE(NextTick());
    // Re-armed at 10:01:00, past the minute, so the count stays at 2.
    clock->SetAlarmEnabled(true);
    ASSERT_TRUE(NextTick());
    ASSERT_TRUE(NextTick());
    EXPECT_EQ(log.count("alarm"), 2) << "a minute late is too late";
}

// One row of expectations: the time, the three format switches, the digit cells expected and the
// text expected after them.
struct DigitCase {
    TDateTime time;
    bool twelveHour, leadingZero, seconds;
    QStringList cells;
    const char* rest;
};

TEST_F(ClockFixture, TheDigitalStyleHasOneCellPerCharacterAndTheAmPmAfterThem) {
    FormatSettings.TimeAMString = QStringLiteral("AM");
    FormatSettings.TimePMString = QStringLiteral("PM");
    // Worked examples: 09:05 in twelve-hour form without a leading zero gives four cells and "
    // AM"; 00:07 shows as 12:07 AM; 12:00 is PM; 21:05:07 with a leading zero gives "09" and "
    // PM".
    const DigitCase cases[] = {
        {EncodeTime(9, 5, 0, 0), true, false, false, {"9", ":", "0", "5"}, " AM"},
        {EncodeTime(21, 5, 7, 0), true, true, true, {"0", "9", ":", "0", "5", ":", "0", "7"}, " PM"},
        {EncodeTime(0, 7, 0, 0), true, false, false, {"1", "2", ":", "0", "7"}, " AM"},
        {EncodeTime(12, 0, 0, 0), true, false, false, {"1", "2", ":", "0", "0"}, " PM"},
        {EncodeTime(14, 30, 0, 0), false, false, false, {"1", "4", ":", "3", "0"}, ""},
        {EncodeTime(7, 3, 9, 0), false, true, true, {"0", "7", ":", "0", "3", ":", "0", "9"}, ""},
    };
    clock->SetShowStyle(cssDigital);
    for (const DigitCase& c : cases) {
        clock->SetTwelveHour(c.twelveHour);
        clock->SetLeadingZero(c.leadingZero);
        clock->SetSeconds(c.seconds);
        QStringList cells;
        String rest;
        clock->DigitText(c.time, cells, rest);
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(rest, QString::fromLatin1(c.rest));
    }
}

TEST_F(ClockFixture, WithFontAutoSizeTheDigitsFollowTheSize) {
    clock->SetShowStyle(cssDigital);
    clock->SetFontAutoSize(true);
    clock->SetBounds(10, 10, 400, 100);
    // abs because a font height can be negative. For a height of 100 the cap is (100 - 2 - 4) * 4
    // / 5 = 75.
    const int large = std::abs(clock->Font()->Height());
    EXPECT_GT(large, 20);
    EXPECT_LE(large, (100 - 2 - 4) * 4 / 5) << "at most four fifths of the height";
    // At 100 wide, the width rather than the height now bounds the digits.
    clock->SetBounds(10, 10, 100, 100);
    const int small = std::abs(clock->Font()->Height());
    EXPECT_LT(small, large) << "the width limits it now";
    clock->SetSeconds(false);
    EXPECT_GT(std::abs(clock->Font()->Height()), small) << "fewer digits, larger ones";
}

TEST_F(ClockFixture, TheFaceIsACentredSquareInMillimetres) {
    // The client area less one pixel all round is 200 x 100.
    TRect face = clock->FaceRect();
    EXPECT_EQ(face.Height(), 100);
    EXPECT_EQ(face.Width(), 100);
    EXPECT_EQ(face.Left, 1 + 50);
    EXPECT_EQ(face.Top, 1);
    // Pixels twice as high as wide (per millimetre half as many down): half the pixels down.
    TmoxCustomClock::SetAspect(100, 50);
    clock->SetBounds(10, 10, 102, 202);
    face = clock->FaceRect();
    EXPECT_EQ(face.Width(), 100);
    EXPECT_EQ(face.Height(), 50);
    EXPECT_EQ(face.Top, 1 + 75);
    EXPECT_EQ(TmoxCustomClock::CirclePoint(30).Y, 3999) << "the circle is squeezed with the pixels";
}

TEST_F(ClockFixture, TheOwnersTimeIsShownInBothStyles) {
    wall->SetNow(DT(2026, 5, 15, 9, 5, 0));
    // Adds one hour (1/24 of a day), so a wall time of 9:05 is shown as 10:05.
    clock->OnGetTime = [](TObject*, TDateTime& Time) { Time = double(Time) + 1.0 / 24; };
    EXPECT_NEAR(double(clock->GetTime()), double(EncodeTime(10, 5, 0, 0)), 1e-9);
    clock->SetShowStyle(cssDigital);
    clock->SetSeconds(false);
    QStringList cells;
    String rest;
    clock->DigitText(clock->GetTime(), cells, rest);
    EXPECT_EQ(cells.join(QString()), "10:05");
    // The analog face draws the hour hand towards 10 o'clock (position 50), and nothing towards 8.
    clock->SetShowStyle(cssAnalog);
    // A red font gives the hands the colour that redNear searches for.
    clock->Font()->SetColor(clRed);
    QApplication::processEvents();
    const QImage image = clock->ControlWidget()->grab().toImage();
    const TRect face = clock->FaceRect();
    const int cx = (face.Left + face.Right) / 2, cy = (face.Top + face.Bottom) / 2;
    // redNear places a point at this reach along the direction CirclePoint gives, then counts red
    // pixels in the 7 x 7 square around it.
    const int reach = (face.Width() / 2 - 2) * 45 / 100;
    auto redNear = [&](int Position) {
        const TPoint d = TmoxCustomClock::CirclePoint(Position);
        const int x = cx + reach * d.X / 8000, y = cy + reach * d.Y / 8000;
        int count = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                if (image.pixelColor(x + dx, y + dy) == QColor(Qt::red)) ++count;
        return count;
    };
    EXPECT_GT(redNear(50), 0);
    EXPECT_EQ(redNear(40), 0);
}

TEST_F(ClockFixture, AFormClosedWhileTheClockTicksFreesCleanly) {
    // Waits for one real tick of the first clock.
    ASSERT_TRUE(NextTick());
    EXPECT_EQ(clock->ControlWidget()->accessibleName(), "Clock");
    // A clock freed by its own OnTick: the tick's worker stops there, no alarm is raised.
    auto* second = new TmoxClock(form.get());
    second->SetParent(form.get());
    // The alarm equals the wall time of 9:59:58, so it would fire right after the first OnTick;
    // that OnTick deletes the clock first.
    second->SetAlarmTime(EncodeTime(9, 59, 58, 0));
    second->SetAlarmEnabled(true);
    bool alarmed = false;
    second->OnAlarm = [&](TObject*) { alarmed = true; };
    // Captures the pointer by reference so the handler can null the test's variable, which the
    // wait below polls.
    second->OnTick = [&second](TObject*) {
        delete second;
        second = nullptr;
    };
    ASSERT_TRUE(mox::test::WaitUntil([&] { return second == nullptr; }, 2500));
    QTest::qWait(100);
    EXPECT_FALSE(alarmed);
    // A 50 ms OnTick keeps a tick in progress when the form is freed 900 ms later.
    clock->OnTick = [](TObject*) { QThread::msleep(50); };
    QTest::qWait(900);
    form.reset();
    QApplication::processEvents();
    // Reaching here means the form was freed during ticking without a crash or hang.
    SUCCEED();
}

} // namespace
