#pragma once
// Months as one number (year x 12 + month - 1), so that stepping by months is integer arithmetic
// that cannot leave the years 1 to 9999 of the date-time number.
#include <algorithm>

#include "lib/moxSysUtils.h"
#include "vcl/sysutils/DateTime.h"

namespace mox::datectrls {

inline constexpr int MinMonthIndex = 1 * 12;
inline constexpr int MaxMonthIndex = 9999 * 12 + 11;

inline int MonthIndex(TDateTime Day) {
    Word y = 0, m = 0, d = 0;
    DecodeDate(Day, y, m, d);
    return y * 12 + m - 1;
}

// The first day of a month, the index held within the reachable months.
inline TDateTime MonthOfIndex(long long Index) {
    const int i = int(std::clamp<long long>(Index, MinMonthIndex, MaxMonthIndex));
    return MonthStart(i / 12, i % 12 + 1);
}

// Day moved by Count months, the day capped at the new month's length, within the reachable months.
inline TDateTime AddMonths(TDateTime Day, long long Count) {
    Word y = 0, m = 0, d = 0;
    DecodeDate(Day, y, m, d);
    const int index = int(std::clamp<long long>(y * 12LL + m - 1 + Count, MinMonthIndex, MaxMonthIndex));
    const Word year = Word(index / 12), month = Word(index % 12 + 1);
    return EncodeDate(year, month, std::min<Word>(d, Word(DaysPerMonth(year, month))));
}

// The month's long name as it stands alone (a title) and the year, in ASCII digits.
String MonthTitle(TDateTime Month);

} // namespace mox::datectrls
