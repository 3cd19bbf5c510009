// The month calendar as a user meets it: the first cells of the month blocks, keys and Shift
// ranges, the limits of the reachable dates, the arrows with their auto-repeat, the wheel, the two
// buttons, the layout that keeps whole months, and the list of months a title opens.
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include "DateCtrlsTestSupport.h"
#include "lib/moxSysUtils.h"

namespace {

using mox::test::D;
using mox::test::ShowDate;

// Counts whole months between the months of two dates, ignoring days. From May 2026 to February
// 2026 gives 0 * 12 + 2 - 5 = -3.
int MonthsBetween(TDateTime From, TDateTime To) {
    return (ExtractYear(To) - ExtractYear(From)) * 12 + ExtractMonth(To) - ExtractMonth(From);
}

// Adds nothing but TmoxMonthCalendar's constructors.
class OpenCalendar : public TmoxMonthCalendar {
public:
    using TmoxMonthCalendar::TmoxMonthCalendar;
};

struct CalendarFixture : mox::test::DateFormFixture {
    OpenCalendar* calendar = nullptr;

    void SetUp() override {
        DateFormFixture::SetUp();
        calendar = new OpenCalendar(form.get());
        calendar->SetParent(form.get());
        calendar->SetLeft(10);
        calendar->SetTop(10);
        // Logs the date as "change " plus its ISO text, such as "change 2026-05-11T00:00:00". The
        // other three events log a fixed word, so tests can check the order of events.
        calendar->OnChange = [this](TObject*) { log << "change " + QString::fromStdString(ShowDate(calendar->Date())); };
        calendar->OnSelectionChange = [this](TObject*) { log << "selection"; };
        calendar->OnClearClick = [this](TObject*) { log << "clear"; };
        calendar->OnTodayClick = [this](TObject*) { log << "today"; };
        mox::test::ShowActive(form.get());
        // Key and Type send to the focused widget, so the calendar must hold the focus before any
        // test presses a key.
        calendar->SetFocus();
        QApplication::processEvents();
    }
    QWidget* View() const { return calendar->ControlWidget(); }
    // Setting the width to Count blocks makes the calendar lay out Count month columns.
    void Columns(int Count) { calendar->SetWidth(Count * calendar->BlockWidth()); }
    QPoint CellCentre(TDateTime Day) const {
        TRect r;
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that
        // returns a value. A day that is not shown fails the test but still returns a point.
        EXPECT_TRUE(calendar->DayCellRect(Day, r)) << ShowDate(Day);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    void Click(QPoint At, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::mouseClick(View(), Qt::LeftButton, Modifiers, At);
        // Lets the calendar finish reacting to the click before the checks.
        QApplication::processEvents();
    }
    static QPoint Centre(const TRect& R) { return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
};

// ---- first cells ------------------------------------------------------------------------------------

struct FirstCellCase {
    TDateTime month;
    TCalendarDay weekStart;
    TDateTime topLeft;  // the first cell of the top-left block
    TDateTime ordinary; // the first cell of the same month in another block
};

// The top-left block shows a whole leading week when the month starts in the first column; other
// blocks start on the week of the 1st.
TEST_F(CalendarFixture, FirstCellsFollowTheWeekStartAndTheBlock) {
    // Worked case: June 2026 starts on a Monday, the first column with a Monday week start. So the
    // top-left block shows the whole week before, from 25 May, while another block starts at 1
    // June. With a Sunday start the 1st is in the second column, and both start on 31 May.
    const FirstCellCase cases[] = {
        {D(2026, 6, 1), cdMonday, D(2026, 5, 25), D(2026, 6, 1)},    // June 2026 starts on a Monday
        {D(2026, 6, 1), cdSunday, D(2026, 5, 31), D(2026, 5, 31)},   // ... which is column 2 from Sunday
        {D(2026, 2, 1), cdSunday, D(2026, 1, 25), D(2026, 2, 1)},    // February 2026 starts on a Sunday
        {D(2026, 2, 1), cdMonday, D(2026, 1, 26), D(2026, 1, 26)},   // ... the last column from Monday
        {D(2026, 7, 1), cdMonday, D(2026, 6, 29), D(2026, 6, 29)},   // a Wednesday
        {D(2026, 8, 1), cdSaturday, D(2026, 7, 25), D(2026, 8, 1)},  // a Saturday from Saturday
        {D(2026, 8, 1), cdWednesday, D(2026, 7, 29), D(2026, 7, 29)}, // ... from Wednesday
    };
    Columns(2);
    ASSERT_EQ(calendar->MonthColumns(), 2);
    for (const FirstCellCase& c : cases) {
        calendar->SetWeekStart(c.weekStart);
        // SetDate brings the month into view. ScrollMonths then moves by the months between the
        // first shown month and the target, so the target lands in block (0,0).
        calendar->SetDate(c.month);
        calendar->ScrollMonths(MonthsBetween(calendar->FirstMonth(), c.month));
        ASSERT_EQ(calendar->FirstMonth(), c.month) << ShowDate(c.month);
        EXPECT_EQ(ShowDate(calendar->FirstCell(0, 0)), ShowDate(c.topLeft)) << ShowDate(c.month);
        // One month back puts the target month into block (1,0), where the rule for other blocks
        // applies.
        calendar->ScrollMonths(-1);
        ASSERT_EQ(calendar->BlockMonth(1, 0), c.month);
        EXPECT_EQ(ShowDate(calendar->FirstCell(1, 0)), ShowDate(c.ordinary)) << ShowDate(c.month);
    }
}

TEST_F(CalendarFixture, ClicksOnTrailingCellsPickTheBlocksOwnMonthExceptAtTheOuterBlocks) {
    Columns(2);
    calendar->SetDate(D(2026, 7, 15)); // June (starts Monday) and July (starts Wednesday)
    ASSERT_EQ(calendar->FirstMonth(), D(2026, 6, 1));
    const TRect block = calendar->BlockRect(1, 0);
    const int margin = (calendar->BlockWidth() - calendar->DaysWidth()) / 2;
    // The y of the first day row: two rows for the title and day names, 1 more, and half a row.
    const int firstRow = block.Top + 2 * calendar->RowHeight() + 1 + calendar->RowHeight() / 2;
    // The first cell of the July block is 29 June, an empty cell there: it picks 1 July.
    Click(QPoint(block.Left + margin + calendar->CellWidth() / 2, firstRow));
    EXPECT_EQ(ShowDate(calendar->Date()), ShowDate(D(2026, 7, 1)));
    // The top-left block shows 25 May in its first cell and picks it, which scrolls to May.
    const TRect first = calendar->BlockRect(0, 0);
    Click(QPoint(first.Left + margin + calendar->CellWidth() / 2, firstRow));
    EXPECT_EQ(ShowDate(calendar->Date()), ShowDate(D(2026, 5, 25)));
    EXPECT_EQ(calendar->FirstMonth(), D(2026, 5, 1));
}

// ---- keys and ranges -------------------------------------------------------------------------------

TEST_F(CalendarFixture, ShiftArrowsMakeARangeOnlyWithMultiSelect) {
    calendar->SetDate(D(2026, 5, 10));
    log.clear();
    // Without MultiSelect Shift is a plain move: the selection stays the one day of Date.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(calendar->Date(), D(2026, 5, 11));
    EXPECT_EQ(calendar->SelStart(), D(2026, 5, 11));
    EXPECT_EQ(calendar->SelEnd(), D(2026, 5, 11));
    EXPECT_TRUE(log.contains("change 2026-05-11T00:00:00"));

    calendar->SetMultiSelect(true);
    calendar->SetDate(D(2026, 5, 10));
    // With MultiSelect the anchor stays at 10 May while Shift+Right moves the other end. Two keys
    // give 10 to 12. Three Shift+Left then give 9 to 10, with the date at 9.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(calendar->SelStart(), D(2026, 5, 10));
    EXPECT_EQ(calendar->SelEnd(), D(2026, 5, 12));
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(calendar->SelStart(), D(2026, 5, 9));
    EXPECT_EQ(calendar->SelEnd(), D(2026, 5, 10));
    EXPECT_EQ(calendar->Date(), D(2026, 5, 9));
    // A plain key collapses the range again.
    Key(Qt::Key_Down);
    EXPECT_EQ(calendar->Date(), D(2026, 5, 16));
    EXPECT_EQ(calendar->SelStart(), calendar->SelEnd());
}

// Dragging over the days with Shift held extends the range from the pressed day.
TEST_F(CalendarFixture, DraggingWithShiftOverTheDaysExtendsTheRange) {
    calendar->SetMultiSelect(true);
    // The press on 10 May sets the date and the anchor of the range.
    QTest::mousePress(View(), Qt::LeftButton, {}, CellCentre(D(2026, 5, 10)));
    EXPECT_EQ(calendar->Date(), D(2026, 5, 10));
    const QPoint to = CellCentre(D(2026, 5, 13));
    // The move event is built by hand so that it carries the held left button and Shift together.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), View()->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(View(), &move);
    // Released over 13 May, the range runs from the pressed day to the released day, and the date
    // follows the release.
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::ShiftModifier, to);
    EXPECT_EQ(calendar->SelStart(), D(2026, 5, 10));
    EXPECT_EQ(calendar->SelEnd(), D(2026, 5, 13));
    EXPECT_EQ(calendar->Date(), D(2026, 5, 13));
}

TEST_F(CalendarFixture, KeysMoveByDaysWeeksMonthsAndYears) {
    // Arrows move a day or a week, PageUp and PageDown a month, and Ctrl with them a year. A day
    // beyond the target month's end is clamped: 31 January 2001 goes to 28 February, and 29
    // February 2004 to 28 February 2005.
    struct {
        TDateTime from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TDateTime to;
    } cases[] = {
        {D(2026, 5, 15), Qt::Key_Left, Qt::NoModifier, D(2026, 5, 14)},
        {D(2026, 5, 15), Qt::Key_Up, Qt::NoModifier, D(2026, 5, 8)},
        {D(2026, 5, 31), Qt::Key_Down, Qt::NoModifier, D(2026, 6, 7)},
        {D(2001, 1, 31), Qt::Key_PageDown, Qt::NoModifier, D(2001, 2, 28)},
        {D(2004, 3, 31), Qt::Key_PageUp, Qt::NoModifier, D(2004, 2, 29)},
        {D(2004, 2, 29), Qt::Key_PageDown, Qt::ControlModifier, D(2005, 2, 28)},
        {D(2004, 2, 29), Qt::Key_PageUp, Qt::ControlModifier, D(2003, 2, 28)},
    };
    for (const auto& c : cases) {
        calendar->SetDate(c.from);
        Key(c.key, c.modifiers);
        EXPECT_EQ(ShowDate(calendar->Date()), ShowDate(c.to)) << ShowDate(c.from) << " key " << c.key;
        // Each move must leave the date between the 1st of the first shown month and the last day
        // of the last shown month.
        EXPECT_GE(calendar->Date(), calendar->FirstMonth());
        EXPECT_LE(calendar->Date(), LastDayOfMonth(calendar->LastMonth())) << "the date stays in view";
    }
}

TEST_F(CalendarFixture, AReadOnlyCalendarBeepsOnKeysAndIgnoresMouseAndWheel) {
    calendar->SetDate(D(2026, 5, 15));
    calendar->SetReadOnly(true);
    // Two keys must give exactly two beeps. The click and the wheel that follow must leave the
    // date at 15 May.
    const int beeps = MessageBeepCount();
    Key(Qt::Key_Right);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(MessageBeepCount() - beeps, 2);
    Click(CellCentre(D(2026, 5, 20)));
    QWheelEvent wheel(QPointF(20, 20), View()->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &wheel);
    EXPECT_EQ(calendar->Date(), D(2026, 5, 15));
    // The Today button is disabled while read-only and enabled again once that is turned off.
    EXPECT_FALSE(calendar->ButtonToday()->SpeedButton()->Enabled());
    calendar->SetReadOnly(false);
    EXPECT_TRUE(calendar->ButtonToday()->SpeedButton()->Enabled());
}

TEST_F(CalendarFixture, TheWheelMovesByMonthsAndYears) {
    calendar->SetDate(D(2026, 1, 31));
    auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(20, 20), View()->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View(), &event);
    };
    // -120 moves a month forward, clamping 31 January 2026 to 28 February. +120 with Ctrl then
    // moves a year back, to 28 February 2025.
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(ShowDate(calendar->Date()), ShowDate(D(2026, 2, 28)));
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(ShowDate(calendar->Date()), ShowDate(D(2025, 2, 28)));
}

// At the first and the last reachable day nothing moves and nothing is raised, however often.
TEST_F(CalendarFixture, NavigationStopsAtTheFirstAndLastReachableDays) {
    // 31 December 9999 is the last reachable day, so its month is the last month.
    calendar->SetDate(D(9999, 12, 31));
    EXPECT_EQ(calendar->LastMonth(), D(9999, 12, 1));
    // With the log cleared, any change or selection event from the moves below would show up.
    log.clear();
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    calendar->ScrollMonths(1);
    // 1e12 is held at the last day, which is already the date, so no event comes.
    calendar->SetDate(1e12);
    EXPECT_EQ(calendar->Date(), D(9999, 12, 31));
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();

    calendar->SetDate(D(1, 1, 1));
    log.clear();
    Key(Qt::Key_Left);
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    // -100000 months lies far before the year 1. The first month stays January of year 1, and NaN
    // is ignored.
    calendar->ScrollMonths(-100000);
    calendar->SetDate(std::nan(""));
    EXPECT_EQ(calendar->Date(), D(1, 1, 1));
    EXPECT_EQ(calendar->FirstMonth(), D(1, 1, 1));
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
    // Painting the first month, whose leading week would lie before the year 1, is safe.
    EXPECT_FALSE(View()->grab().isNull());
}

// ---- arrows ----------------------------------------------------------------------------------------

TEST_F(CalendarFixture, HoldingTheMonthArrowScrollsAtOnceAfter400MsAndThenEvery100Ms) {
    const TDateTime start = calendar->FirstMonth();
    // Arrow 2 scrolls a month forward, as the check below shows. The next test shows 0 and 3
    // scrolling twelve months back and forward, and 1 a month back.
    const QPoint arrow = Centre(calendar->ArrowRect(2));
    QElapsedTimer held;
    held.start();
    QTest::mousePress(View(), Qt::LeftButton, {}, arrow);
    EXPECT_EQ(calendar->FirstMonth(), IncMonth(start, 1)) << "at once";
    // The press scrolls at once and starts the repeat timer with a 400 ms delay.
    EXPECT_EQ(calendar->RepeatTimerInterval(), 400);
    QTest::qWait(250);
    // A machine under load may have slept past the delay; only a timely look can tell.
    if (held.elapsed() < 380) {
        // Checked only if less than 380 ms have passed, leaving a 20 ms margin before the 400 ms
        // tick.
        EXPECT_EQ(calendar->FirstMonth(), IncMonth(start, 1)) << "not before 400 ms";
    }
    // The second step must come within a second. After it the timer runs at 100 ms.
    ASSERT_TRUE(mox::test::WaitUntil([&] { return calendar->FirstMonth() == IncMonth(start, 2); }, 1000));
    EXPECT_EQ(calendar->RepeatTimerInterval(), 100);
    // At least two more steps show that the repeat keeps going.
    ASSERT_TRUE(mox::test::WaitUntil([&] { return calendar->FirstMonth() >= IncMonth(start, 4); }, 1000));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, arrow);
    // Release stops the repeat, and 250 ms later the first month has not moved.
    EXPECT_FALSE(calendar->Repeating());
    const TDateTime stopped = calendar->FirstMonth();
    QTest::qWait(250);
    EXPECT_EQ(calendar->FirstMonth(), stopped);
    EXPECT_GE(calendar->Date(), calendar->FirstMonth()) << "the date came along into view";
}

TEST_F(CalendarFixture, TheYearArrowsScrollTwelveMonthsAndTheRepeatEndsOffTheArrow) {
    const TDateTime start = calendar->FirstMonth();
    log.clear();
    // Arrow 0 scrolls twelve months back. The log shows the date moved into view as 31 May 2025,
    // with the change before the selection event.
    Click(Centre(calendar->ArrowRect(0)));
    EXPECT_EQ(calendar->FirstMonth(), IncMonth(start, -12));
    EXPECT_EQ(log, (QStringList{"change 2025-05-31T00:00:00", "selection"})) << "scrolling moved the date into view";
    // Arrow 3 scrolls twelve months forward, back to the start.
    Click(Centre(calendar->ArrowRect(3)));
    EXPECT_EQ(calendar->FirstMonth(), start);
    // Pressed on the arrow, then moved off it: the next tick ends the repeat.
    QTest::mousePress(View(), Qt::LeftButton, {}, Centre(calendar->ArrowRect(1)));
    QTest::mouseMove(View(), QPoint(View()->width() / 2, View()->height() - 2));
    // Only the immediate first step happened, so the first month is one month back.
    ASSERT_TRUE(mox::test::WaitUntil([&] { return !calendar->Repeating(); }, 1000));
    EXPECT_EQ(calendar->FirstMonth(), IncMonth(start, -1));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(View()->width() / 2, View()->height() - 2));
}

TEST_F(CalendarFixture, AnArrowHeldAtTheLastMonthRaisesNothing) {
    calendar->SetDate(D(9999, 12, 31));
    log.clear();
    const QPoint arrow = Centre(calendar->ArrowRect(2));
    QTest::mousePress(View(), Qt::LeftButton, {}, arrow);
    // 700 ms covers the 400 ms delay and a few 100 ms ticks at the last month.
    QTest::qWait(700);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, arrow);
    EXPECT_EQ(calendar->FirstMonth(), D(9999, 12, 1));
    // No step could move, so no event is logged and the first month stays December 9999.
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
}

TEST_F(CalendarFixture, WithMultiSelectTheDayNamesSelectTheWholeMonth) {
    calendar->SetDate(D(2026, 5, 15));
    const TRect block = calendar->BlockRect(0, 0);
    // The y of the day-names row: one row for the title, 1 more, and half a row, in the middle of
    // the block.
    const QPoint names(block.Left + block.Width() / 2, block.Top + calendar->RowHeight() + 1 + calendar->RowHeight() / 2);
    Click(names);
    // Without MultiSelect the click leaves a one-day selection.
    EXPECT_EQ(calendar->SelStart(), calendar->SelEnd()) << "not without MultiSelect";
    calendar->SetMultiSelect(true);
    log.clear();
    Click(names);
    EXPECT_EQ(calendar->SelStart(), D(2026, 5, 1));
    EXPECT_EQ(calendar->SelEnd(), D(2026, 5, 31));
    EXPECT_EQ(calendar->Date(), D(2026, 5, 1));
    // The change event comes before the selection event.
    EXPECT_EQ(log, (QStringList{"change 2026-05-01T00:00:00", "selection"}));
    // Turning MultiSelect off collapses the range to the date.
    calendar->SetMultiSelect(false);
    EXPECT_EQ(calendar->SelStart(), D(2026, 5, 1));
    EXPECT_EQ(calendar->SelEnd(), D(2026, 5, 1));
}

// ---- buttons and layout ----------------------------------------------------------------------------

TEST_F(CalendarFixture, ClearSetsTheZeroDateAndRaisesItsEventAfterTheChange) {
    calendar->SetDate(D(2026, 5, 20));
    log.clear();
    QWidget* clear = calendar->ButtonClear()->SpeedButton()->ControlWidget();
    ASSERT_NE(clear, nullptr);
    // Clicks the centre of the Clear button's own widget.
    QTest::mouseClick(clear, Qt::LeftButton, {}, QPoint(clear->width() / 2, clear->height() / 2));
    EXPECT_EQ(calendar->Date(), TDateTime(0));
    // The log order is the date change, then the selection, then OnClearClick last.
    EXPECT_EQ(log, (QStringList{"change 1899-12-30T00:00:00", "selection", "clear"}));
    // The zero date is not today.
    EXPECT_FALSE(calendar->Today());

    // Today with Shift held at the click extends a multi-day selection.
    calendar->SetMultiSelect(true);
    calendar->SetDate(D(2026, 5, 10));
    QWidget* today = calendar->ButtonToday()->SpeedButton()->ControlWidget();
    // Shift held at the click extends the range from 10 May to the fixed clock's 15 May, which
    // becomes the date.
    QTest::mouseClick(today, Qt::LeftButton, Qt::ShiftModifier, QPoint(today->width() / 2, today->height() / 2));
    EXPECT_EQ(calendar->Date(), D(2026, 5, 15));
    EXPECT_TRUE(calendar->Today());
    EXPECT_EQ(calendar->SelStart(), D(2026, 5, 10));
    EXPECT_EQ(calendar->SelEnd(), D(2026, 5, 15));
}

TEST_F(CalendarFixture, HidingBothButtonsRemovesTheBandAndShrinksTheControl) {
    // The band holds the Clear and Today buttons. With both shown, the control is one block plus
    // the band high.
    const int band = calendar->ButtonBand();
    const int height = calendar->Height();
    ASSERT_GT(band, 0);
    EXPECT_EQ(height, calendar->BlockHeight() + band);
    calendar->ButtonClear()->SetVisible(false);
    EXPECT_EQ(calendar->ButtonBand(), band) << "one button keeps the band";
    calendar->ButtonToday()->SetVisible(false);
    EXPECT_EQ(calendar->ButtonBand(), 0);
    EXPECT_EQ(calendar->Height(), height - band);
    // Hiding the last button also takes Today's speed button off its parent.
    EXPECT_EQ(calendar->ButtonToday()->SpeedButton()->Parent(), nullptr);
}

TEST_F(CalendarFixture, TheControlKeepsWholeMonthsAndAtLeastOne) {
    // A 5 by 5 request still gives one whole month, the size growing to one block plus the band.
    calendar->SetBounds(10, 10, 5, 5);
    EXPECT_EQ(calendar->MonthColumns(), 1);
    EXPECT_EQ(calendar->MonthRows(), 1);
    EXPECT_EQ(calendar->Width(), calendar->BlockWidth());
    EXPECT_EQ(calendar->Height(), calendar->BlockHeight() + calendar->ButtonBand());
    // The 5 spare pixels each way are dropped: three columns by two rows, exactly three blocks
    // wide. That shows six months, so the last is the first plus 5.
    calendar->SetBounds(10, 10, 3 * calendar->BlockWidth() + 5, 2 * calendar->BlockHeight() + calendar->ButtonBand() + 5);
    EXPECT_EQ(calendar->MonthColumns(), 3);
    EXPECT_EQ(calendar->MonthRows(), 2);
    EXPECT_EQ(calendar->Width(), 3 * calendar->BlockWidth());
    EXPECT_EQ(calendar->LastMonth(), IncMonth(calendar->FirstMonth(), 5));
    // Too little height for the buttons below the second row: one row only.
    calendar->SetBounds(10, 10, calendar->BlockWidth(), 2 * calendar->BlockHeight() + 2);
    EXPECT_EQ(calendar->MonthRows(), 1);
    // A larger font makes larger months, still whole.
    const int blockWidth = calendar->BlockWidth();
    // Doubling the font size enlarges the block, and the width is set again to whole blocks.
    calendar->Font()->SetSize(calendar->Font()->Size() * 2);
    EXPECT_GT(calendar->BlockWidth(), blockWidth);
    EXPECT_EQ(calendar->Width(), calendar->MonthColumns() * calendar->BlockWidth());
}

TEST_F(CalendarFixture, TheSelectedCellIsPaintedInTheActiveSelectionColourWhileFocused) {
    calendar->SetDate(D(2026, 5, 20));
    // Lime and fuchsia are easy to tell apart in the grabbed pixels.
    calendar->CalendarColors()->SetActiveSelectionColor(clLime);
    calendar->CalendarColors()->SetInactiveSelectionColor(clFuchsia);
    QApplication::processEvents();
    ASSERT_TRUE(calendar->Focused());
    TRect cell;
    ASSERT_TRUE(calendar->DayCellRect(D(2026, 5, 20), cell));
    const QImage focused = View()->grab().toImage();
    // The pixel 2 in from the cell's top-left corner lies inside the selected cell. While focused
    // it is lime.
    EXPECT_EQ(focused.pixelColor(cell.Left + 2, cell.Top + 2), QColor(0, 255, 0));
    // Moving the focus to the other edit repaints that pixel fuchsia.
    other->SetFocus();
    QApplication::processEvents();
    const QImage unfocused = View()->grab().toImage();
    EXPECT_EQ(unfocused.pixelColor(cell.Left + 2, cell.Top + 2), QColor(255, 0, 255));
}

// ---- the month list --------------------------------------------------------------------------------

TEST_F(CalendarFixture, ATitleOpensTheMonthListAndTheReleaseJumpsToTheMonthUnderTheMouse) {
    calendar->SetDate(D(2026, 5, 15));
    const TDateTime month = calendar->FirstMonth();
    const QPoint title = Centre(calendar->TitleRect(0, 0));
    // Pressing a title opens the month list while the button is still down.
    QTest::mousePress(View(), Qt::LeftButton, {}, title);
    TMonthPopupWindow* list = calendar->MonthPopup();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->ControlWidget()->isVisible());
    // The clicked month is item 3, with three months before it, so the list's first month is 3
    // months earlier.
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(list->FirstMonth(), IncMonth(month, -3));
    // The list is the days' width plus 2 wide and seven rows plus 2 high.
    EXPECT_EQ(list->Width(), calendar->DaysWidth() + 2);
    EXPECT_EQ(list->Height(), 7 * calendar->RowHeight() + 2);
    EXPECT_FALSE(list->ControlWidget()->isActiveWindow()) << "the list never takes the activation";

    // The mouse, still held, moves to the fifth month (two after the clicked one) and is released.
    const TRect item = list->ItemRect(5);
    // The item centre is taken in the list's client coordinates, then mapped to the screen and
    // into the view, since the test sends the mouse events to the view.
    const TPoint onItem = list->ClientToScreen({(item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2});
    const QPoint at = View()->mapFromGlobal(QPoint(onItem.X, onItem.Y));
    QTest::mouseMove(View(), at);
    EXPECT_EQ(list->ItemIndex(), 5);
    // The QPointer becomes null when the list is deleted.
    QPointer<TMonthPopupWindow> guard(list);
    // Release on item 5 closes the list and scrolls to 5 - 3 = 2 months after the clicked month,
    // with the date following.
    QTest::mouseRelease(View(), Qt::LeftButton, {}, at);
    EXPECT_EQ(calendar->MonthPopup(), nullptr);
    EXPECT_EQ(calendar->FirstMonth(), IncMonth(month, 2));
    EXPECT_EQ(calendar->Date(), IncMonth(month, 2)) << "the date follows into view";
    // The list frees itself once the event loop gets back to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(CalendarFixture, TheMonthListScrollsWhileTheMouseIsAboveIt) {
    const TDateTime month = calendar->FirstMonth();
    QTest::mousePress(View(), Qt::LeftButton, {}, Centre(calendar->TitleRect(0, 0)));
    TMonthPopupWindow* list = calendar->MonthPopup();
    ASSERT_NE(list, nullptr);
    // Far above the list: no item, the scroll timer starts with 300 ms and then runs at 50 ms.
    const TPoint above = list->ClientToScreen({10, -10 * list->Height()});
    QTest::mouseMove(View(), View()->mapFromGlobal(QPoint(above.X, above.Y)));
    // No item is under the mouse, and scrolling starts with a 300 ms interval.
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_TRUE(list->Scrolling());
    EXPECT_EQ(list->ScrollInterval(), 300);
    // Allows up to 2 s for the offset to reach -2, two months scrolled back. The interval is then
    // 50 ms.
    ASSERT_TRUE(mox::test::WaitUntil([&] { return list->ScrollOffset() <= -2; }, 2000));
    EXPECT_EQ(list->ScrollInterval(), 50);
    // Back over the list on the first item, then released there.
    const int offset = list->ScrollOffset();
    const TRect first = list->ItemRect(0);
    const TPoint onFirst = list->ClientToScreen({(first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2});
    const QPoint at = View()->mapFromGlobal(QPoint(onFirst.X, onFirst.Y));
    QTest::mouseMove(View(), at);
    // The list may scroll again before the move lands, so the offset is read afresh at release.
    const int offsetAtRelease = list->ScrollOffset();
    EXPECT_LE(offsetAtRelease, offset);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, at);
    // Item 0 is 3 months before the clicked month, shifted by the scroll offset. With an offset of
    // -2, the first month becomes 5 months back.
    EXPECT_EQ(calendar->FirstMonth(), IncMonth(month, offsetAtRelease - 3));
}

TEST_F(CalendarFixture, AReleaseOutsideTheMonthListClosesItWithoutAChange) {
    const TDateTime month = calendar->FirstMonth();
    QTest::mousePress(View(), Qt::LeftButton, {}, Centre(calendar->TitleRect(0, 0)));
    TMonthPopupWindow* list = calendar->MonthPopup();
    ASSERT_NE(list, nullptr);
    // A point 20 pixels right of the list at half its height, outside it.
    const TPoint beside = list->ClientToScreen({list->Width() + 20, list->Height() / 2});
    const QPoint at = View()->mapFromGlobal(QPoint(beside.X, beside.Y));
    QTest::mouseMove(View(), at);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, at);
    // The list closes and the first month is unchanged.
    EXPECT_EQ(calendar->MonthPopup(), nullptr);
    EXPECT_EQ(calendar->FirstMonth(), month);
}

TEST_F(CalendarFixture, AFormClosedWhileTheMonthListIsOpenFreesCleanly) {
    QTest::mousePress(View(), Qt::LeftButton, {}, Centre(calendar->TitleRect(0, 0)));
    ASSERT_NE(calendar->MonthPopup(), nullptr);
    // Frees the form while the list is open and then runs the event loop. The test has no check
    // beyond getting through.
    form.reset();
    QApplication::processEvents();
    SUCCEED();
}

} // namespace
