#pragma once
// The kinds of the date and time controls: weekdays and their sets, the looks of a calendar day
// cell, what a date-time edit edits and how a clock shows the time.
#include <QObject>

namespace moxDateCtrls {
Q_NAMESPACE

// A weekday. The values are bits so that a set of them (TCalendarDays) is a flags value; DayIndex
// gives the day's place in the week, 0 for Sunday.
enum TCalendarDay {
    cdSunday = 1 << 0,
    cdMonday = 1 << 1,
    cdTuesday = 1 << 2,
    cdWednesday = 1 << 3,
    cdThursday = 1 << 4,
    cdFriday = 1 << 5,
    cdSaturday = 1 << 6,
};
Q_ENUM_NS(TCalendarDay)
Q_DECLARE_FLAGS(TCalendarDays, TCalendarDay)
Q_FLAG_NS(TCalendarDays)

// What a day cell shows, bits 0 to 5.
enum TCalendarDrawOption {
    cdoToday = 1 << 0,
    cdoSelected = 1 << 1,
    cdoCurrent = 1 << 2,
    cdoFocused = 1 << 3,
    cdoTrailing = 1 << 4,
    cdoWeekend = 1 << 5,
};
Q_DECLARE_FLAGS(TCalendarDrawOptions, TCalendarDrawOption)
Q_FLAG_NS(TCalendarDrawOptions)

// What a date-time edit edits.
enum TDateTimeValueType { dtvDateTime, dtvDate, dtvTime };
Q_ENUM_NS(TDateTimeValueType)

// How a clock shows the time.
enum TClockShowStyle { cssAnalog, cssDigital };
Q_ENUM_NS(TClockShowStyle)

} // namespace moxDateCtrls
Q_DECLARE_OPERATORS_FOR_FLAGS(moxDateCtrls::TCalendarDays)
Q_DECLARE_OPERATORS_FOR_FLAGS(moxDateCtrls::TCalendarDrawOptions)
using moxDateCtrls::TCalendarDay;
using enum moxDateCtrls::TCalendarDay;
using moxDateCtrls::TCalendarDays;
using moxDateCtrls::TCalendarDrawOption;
using enum moxDateCtrls::TCalendarDrawOption;
using moxDateCtrls::TCalendarDrawOptions;
using moxDateCtrls::TDateTimeValueType;
using enum moxDateCtrls::TDateTimeValueType;
using moxDateCtrls::TClockShowStyle;
using enum moxDateCtrls::TClockShowStyle;

namespace mox::datectrls {
// 0 (Sunday) to 6 (Saturday); Sunday for anything that is not one weekday.
constexpr int DayIndex(TCalendarDay Day) {
    for (int i = 0; i < 7; ++i)
        if (int(Day) == 1 << i) return i;
    return 0;
}
constexpr TCalendarDay DayOfIndex(int Index) { return TCalendarDay(1 << (((Index % 7) + 7) % 7)); }
} // namespace mox::datectrls
