#pragma once
// The format settings: separators, pictures and names that conversions to and from text follow.
#include "vcl/System.h"

#include <QLocale>

struct TFormatSettings {
    // Currency: CurrencyFormat 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"; NegCurrFormat the platform's 0..15.
    String CurrencyString;
    Byte CurrencyFormat = 0;
    Byte NegCurrFormat = 0;
    Char ThousandSeparator = u',';
    Char DecimalSeparator = u'.';
    Byte CurrencyDecimals = 2;
    // Pictures use '/' and ':' for the separators below, whatever the separators are.
    Char DateSeparator = u'/';
    Char TimeSeparator = u':';
    Char ListSeparator = u',';
    String ShortDateFormat;
    String LongDateFormat;
    String TimeAMString;
    String TimePMString;
    String ShortTimeFormat;
    String LongTimeFormat;
    String ShortMonthNames[12];
    String LongMonthNames[12];
    // The month names as they stand alone (a calendar's title: "Mai" beside the "Mai" of "3. Mai",
    // "май" beside "мая" of a Russian date); the names above are those that go inside a date.
    String StandaloneShortMonthNames[12];
    String StandaloneLongMonthNames[12];
    // Indexed from Sunday.
    String ShortDayNames[7];
    String LongDayNames[7];
    // A two-digit year means the year in the hundred years that start this many years before the
    // current one (ExpandTwoDigitYear); 0 takes the current century. The one window of the program:
    // typing and parsing dates use it, and so does the library's ExpandYear. A locale does not
    // change it (GetFormatSettings keeps it).
    Word TwoDigitYearCenturyWindow = DefaultTwoDigitYearCenturyWindow;
    static constexpr Word DefaultTwoDigitYearCenturyWindow = 60;

    // The settings of a locale, its Qt format pictures translated into the picture language.
    static TFormatSettings FromLocale(const QLocale& locale);
};

// The current settings: every conversion without explicit settings reads them; assignable.
extern TFormatSettings FormatSettings;

// Resets the current settings from the system's locale, keeping the two-digit-year window.
void GetFormatSettings();

// Year, when below 100, put into the hundred years that start Window years before CurrentYear (with
// Window 0, into CurrentYear's century); other years unchanged. In 2026 with the window 60, 30
// gives 2030 and 70 gives 1970.
int ExpandTwoDigitYear(int Year, int Window, int CurrentYear);
