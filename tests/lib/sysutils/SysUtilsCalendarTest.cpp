/*
 * Tests the calendar helpers against a fixed clock: month lengths and validity, month bounds,
 * extraction of date parts, date and day arithmetic on both sides of the epoch, and the expansion
 * of two-digit years. The expansion shares one century window with the framework's date parsing.
 * The clock and the window are global, so the fixture sets them before each test and puts them
 * back afterwards, keeping tests from leaking into each other.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "lib/moxSysUtils.h"

namespace {

// D builds a date at midnight; DT adds an hour and a minute with zero seconds.
TDateTime D(Word y, Word m, Word d) {
    return EncodeDate(y, m, d);
}
TDateTime DT(Word y, Word m, Word d, Word h, Word n = 0) {
    return ComposeDateTime(EncodeDate(y, m, d), EncodeTime(h, n, 0, 0));
}

// Prints the raw day number with six decimals, so failure messages show the time fraction.
std::string Show(TDateTime t) {
    return QString::number(t.Val, 'f', 6).toStdString();
}

// The clock stands at 15 May 2026 and the century window at its first value in every test.
class MoxCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        SetClock(std::make_shared<TFixedClock>(DT(2026, 5, 15, 10)));
        SetCenturyWindow(60);
    }
    void TearDown() override {
        ResetClock();
        // ResetClock undoes SetClock. The window is reset too because some tests change it.
        SetCenturyWindow(60);
    }
};

// Months 0, 13 and -1 give 0 days instead of an error. 1900 and 2100 are not leap years; 2000 and
// 2400 are.
TEST_F(MoxCalendar, DaysPerMonthFollowsTheGregorianLeapRule) {
    struct {
        int y, m, days;
    } cases[] = {{2000, 2, 29}, {1900, 2, 28}, {2024, 2, 29},  {2023, 2, 28}, {2100, 2, 28}, {2400, 2, 29},
                 {2001, 1, 31}, {2001, 4, 30}, {2001, 12, 31}, {2001, 0, 0},  {2001, 13, 0}, {2001, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DaysPerMonth(c.y, c.m), c.days) << c.y << "-" << c.m;
}

TEST_F(MoxCalendar, ValidDatesAndTimes) {
    struct {
        Word y, m, d;
        bool valid;
    } dates[] = {{2024, 2, 29, true}, {2023, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
                 {1, 1, 1, true},     {9999, 12, 31, true}, {0, 1, 1, false},     {10000, 1, 1, false},
                 {2024, 0, 1, false}, {2024, 13, 1, false}, {2024, 4, 31, false}, {2024, 4, 0, false}};
    // Valid years run from 1 to 9999, so year 0 and 10000 fail, as do month 0, month 13, 31 April
    // and day 0.
    for (const auto& c : dates)
        EXPECT_EQ(IsValidDate(c.y, c.m, c.d), c.valid) << c.y << "-" << c.m << "-" << c.d;
    struct {
        Word h, n, s, z;
        bool valid;
    } times[] = {{0, 0, 0, 0, true},   {23, 59, 59, 999, true}, {24, 0, 0, 0, false},   {0, 60, 0, 0, false},
                 {0, 0, 60, 0, false}, {0, 0, 0, 1000, false},  {65535, 0, 0, 0, false}};
    // Valid times are hours 0..23, minutes and seconds 0..59 and milliseconds 0..999. 65535 tests
    // the top of the Word range.
    for (const auto& c : times)
        EXPECT_EQ(IsValidTime(c.h, c.n, c.s, c.z), c.valid) << c.h << ":" << c.n << ":" << c.s << "." << c.z;
}

TEST_F(MoxCalendar, MonthBoundsDropTheTime) {
    struct {
        TDateTime date, first, last;
    } cases[] = {{DT(2024, 2, 15, 12), D(2024, 2, 1), D(2024, 2, 29)},
                 {DT(2023, 2, 28, 23), D(2023, 2, 1), D(2023, 2, 28)},
                 {D(2025, 12, 31), D(2025, 12, 1), D(2025, 12, 31)},
                 {DT(1899, 12, 29, 6), D(1899, 12, 1), D(1899, 12, 31)}};
    for (const auto& c : cases) {
        EXPECT_EQ(FirstDayOfMonth(c.date).Val, c.first.Val) << Show(c.date);
        EXPECT_EQ(LastDayOfMonth(c.date).Val, c.last.Val) << Show(c.date);
    }
    EXPECT_EQ(MonthStart(2024, 3).Val, D(2024, 3, 1).Val);
    // MonthStart throws EConvertError for a month or year outside the valid range instead of
    // clamping.
    EXPECT_THROW(MonthStart(2024, 13), EConvertError);
    EXPECT_THROW(MonthStart(0, 1), EConvertError);
}

TEST_F(MoxCalendar, ExtractParts) {
    const TDateTime date = DT(2024, 2, 29, 18, 30);
    EXPECT_EQ(ExtractDay(date), 29);
    EXPECT_EQ(ExtractMonth(date), 2);
    EXPECT_EQ(ExtractYear(date), 2024);
    // 23:59 must not round into the next day.
    EXPECT_EQ(ExtractDay(DT(2024, 12, 31, 23, 59)), 31);
    EXPECT_EQ(ExtractYear(DT(2024, 12, 31, 23, 59)), 2024);
}

TEST_F(MoxCalendar, IncDateAcrossMonthEndsYearsAndLeapDays) {
    // Months are added before the day is capped. 31 March minus one month is 31 February, capped
    // to 28. 31 December 2000 plus two months is 31 February 2001, capped to 28. 29 February 2000
    // plus 12 months likewise lands on 28 February 2001.
    struct {
        TDateTime date;
        int days, months, years;
        TDateTime expected;
    } cases[] = {
        {D(2001, 3, 31), 0, -1, 0, D(2001, 2, 28)},
        {D(2004, 1, 31), 0, 1, 0, D(2004, 2, 29)},
        {D(2026, 5, 15), 0, -17, 0, D(2024, 12, 15)},
        {D(2001, 1, 15), 0, -1, 0, D(2000, 12, 15)},
        {D(2000, 12, 31), 0, 2, 0, D(2001, 2, 28)},
        {D(2001, 1, 15), 0, -12, 0, D(2000, 1, 15)},
        {D(2001, 1, 15), 0, -13, 0, D(1999, 12, 15)},
        {D(2001, 12, 15), 0, 11, 0, D(2002, 11, 15)},
        {D(2001, 1, 15), 0, -11, 0, D(2000, 2, 15)},
        {D(2001, 6, 30), 0, 12, 0, D(2002, 6, 30)},
        {D(2001, 6, 30), 0, 25, 0, D(2003, 7, 30)},
        {D(2000, 2, 29), 0, 12, 0, D(2001, 2, 28)},
        {D(2000, 2, 29), 0, 0, 4, D(2004, 2, 29)},
        {D(2000, 2, 29), 0, 0, -100, D(1900, 2, 28)},
        // The day is capped first, then the days are added.
        {D(2001, 1, 31), 1, 1, 0, D(2001, 3, 1)},
        {D(2024, 2, 28), 1, 0, 0, D(2024, 2, 29)},
        {D(2024, 12, 31), 1, 0, 0, D(2025, 1, 1)},
        {D(2024, 3, 1), -1, 0, 0, D(2024, 2, 29)},
        // The time of day stays.
        {DT(2001, 1, 31, 18), 0, 1, 0, DT(2001, 2, 28, 18)},
        // Before 30 December 1899 the fraction counts the other way; the time of day still stays.
        {DT(1899, 12, 29, 6), 0, 1, 0, DT(1900, 1, 29, 6)},
        {DT(1900, 1, 29, 6), 0, -1, 0, DT(1899, 12, 29, 6)},
    };
    for (const auto& c : cases) {
        const TDateTime got = IncDate(c.date, c.days, c.months, c.years);
        EXPECT_NEAR(got.Val, c.expected.Val, 1e-9)
            << Show(c.date) << " " << c.days << "d " << c.months << "m " << c.years << "y gave " << Show(got);
    }
    EXPECT_EQ(IncMonth(D(2001, 3, 31), -1).Val, D(2001, 2, 28).Val);
    // Stepping past December 9999 or before January 0001 throws EConvertError.
    EXPECT_THROW(IncDate(D(9999, 12, 1), 0, 1, 0), EConvertError);
    EXPECT_THROW(IncDate(D(1, 1, 1), 0, -1, 0), EConvertError);
}

TEST_F(MoxCalendar, IncDayKeepsTheTimeOfDayOnBothSidesOfTheEpoch) {
    struct {
        TDateTime date;
        int days;
        TDateTime expected;
    } cases[] = {
        {DT(2024, 2, 28, 12), 1, DT(2024, 2, 29, 12)},  {DT(2024, 2, 28, 12), 2, DT(2024, 3, 1, 12)},
        {DT(1899, 12, 29, 6), 1, DT(1899, 12, 30, 6)}, // -1.25 becomes 0.25
        {DT(1899, 12, 30, 6), -1, DT(1899, 12, 29, 6)}, {DT(1899, 12, 31, 18), -3, DT(1899, 12, 28, 18)},
        {TDateTime(-0.5), 1, DT(1899, 12, 31, 12)}, // -0.5 is noon of the epoch day
    };
    for (const auto& c : cases)
        EXPECT_NEAR(IncDay(c.date, c.days).Val, c.expected.Val, 1e-9) << Show(c.date) << " + " << c.days;
}

TEST_F(MoxCalendar, CurrentYearAndExpandYearFollowTheClock) {
    // With the clock at 2026 and window 60, two-digit years fall in 1966..2065: 65 gives 2065, 66
    // gives 1966 and 0 gives 2000. Years of three or more digits, such as 100 and 1850, pass
    // through unchanged.
    EXPECT_EQ(CurrentYear(), 2026);
    struct {
        int year, expanded;
    } cases[] = {{99, 1999}, {65, 2065}, {66, 1966},   {30, 2030},  {70, 1970},
                 {0, 2000},  {100, 100}, {2026, 2026}, {1850, 1850}};
    for (const auto& c : cases)
        EXPECT_EQ(ExpandYear(c.year), c.expanded) << c.year;

    // In 2000 the same window spans 1940..2039, so 39 and 40 fall on either side of it.
    SetClock(std::make_shared<TFixedClock>(D(2000, 1, 1)));
    EXPECT_EQ(ExpandYear(39), 2039);
    EXPECT_EQ(ExpandYear(40), 1940);

    // Without a window two-digit years stay in the current century.
    SetCenturyWindow(0);
    EXPECT_EQ(CenturyWindow(), 0);
    EXPECT_EQ(ExpandYear(99), 2099);
    EXPECT_EQ(ExpandYear(5), 2005);
}

// One window for the program: the framework's date parsing completes a typed two-digit year as
// ExpandYear does, and setting the window on either side moves both.
TEST_F(MoxCalendar, TypedDatesAndExpandYearShareOneCenturyWindow) {
    TFormatSettings fs = FormatSettings;
    fs.ShortDateFormat = "dd/mm/yy";
    fs.DateSeparator = u'/';
    // Each year is typed as 01/02/yy and parsed by the framework with the window copied from the
    // global settings. It must land on the same year ExpandYear gives.
    for (int year : {0, 30, 65, 66, 99}) {
        fs.TwoDigitYearCenturyWindow = FormatSettings.TwoDigitYearCenturyWindow;
        const TDateTime typed = StrToDate(QStringLiteral("01/02/%1").arg(year, 2, 10, QLatin1Char('0')), fs);
        EXPECT_EQ(ExtractYear(typed), ExpandYear(year)) << year;
    }
    // SetCenturyWindow writes FormatSettings, and a direct write to FormatSettings is read back by
    // CenturyWindow. Window 10 in 2026 spans 2016..2115, so 10 maps to 2110. Window 80 spans
    // 1946..2045.
    SetCenturyWindow(10);
    EXPECT_EQ(FormatSettings.TwoDigitYearCenturyWindow, 10);
    EXPECT_EQ(ExpandYear(20), 2020);
    EXPECT_EQ(ExpandYear(10), 2110);
    FormatSettings.TwoDigitYearCenturyWindow = 80;
    EXPECT_EQ(CenturyWindow(), 80);
    EXPECT_EQ(ExpandYear(45), 2045);
    EXPECT_EQ(ExpandYear(46), 1946);
}

} // namespace
