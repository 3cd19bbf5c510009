// Reading dates and times in the order and with the separators of the format settings.
#include "vcl/sysutils/DateText.h"

#include "vcl/sysutils/Consts.h"
#include "vcl/sysutils/DateTime.h"

#include <cmath>

namespace {

enum class Order {
    MDY,
    DMY,
    YMD
};

// The first D, M or Y of the short date format, in any case, decides the order; e.g. "yyyy/mm/dd"
// gives YMD, "dd.MM.yy" DMY, and a format with none of these letters MDY.
Order DateOrder(const QString& shortDateFormat) {
    for (QChar c : shortDateFormat) {
        switch (c.toUpper().unicode()) {
        case u'D':
            return Order::DMY;
        case u'M':
            return Order::MDY;
        case u'Y':
            return Order::YMD;
        default:
            break;
        }
    }
    return Order::MDY;
}

// Reads one string at position i_; Date and Time put i_ back where they began when they fail, so a
// caller can try another reading from the same place. It keeps references to the string and the
// settings, so each use below is a local that dies with them.
class Scanner {
public:
    Scanner(const QString& s, const TFormatSettings& fs) : s_(s), fs_(fs) {}

    // Skips blanks first, so trailing spaces such as "1/2/2020  " still count as the end.
    bool AtEnd() {
        SkipBlanks();
        return i_ >= s_.size();
    }
    qsizetype Position() const { return i_; }
    void SetPosition(qsizetype i) { i_ = i; }

    // Up to four digits after blanks; `digits` tells how many were read.
    bool Number(int& value, int& digits) {
        SkipBlanks();
        value = 0;
        digits = 0;
        // Stops after four digits; a fifth digit then fails the check below, e.g. "12345" reads
        // 1234, sees the 5 and answers false.
        while (i_ < s_.size() && s_[i_] >= u'0' && s_[i_] <= u'9' && digits < 4) {
            value = value * 10 + (s_[i_++].unicode() - u'0');
            ++digits;
        }
        // More digits than a field holds make the text invalid.
        return digits > 0 && !(i_ < s_.size() && s_[i_] >= u'0' && s_[i_] <= u'9');
    }

    bool Char(QChar c) {
        SkipBlanks();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }

    bool Text(const QString& t) {
        SkipBlanks();
        // An empty text never matches, so an empty setting can never be taken at any position.
        if (t.isEmpty() || QStringView(s_).mid(i_, t.size()).compare(t, Qt::CaseInsensitive) != 0)
            return false;
        i_ += t.size();
        return true;
    }

    bool Date(TDateTime& result) {
        const qsizetype start = i_;
        int n[3] = {}, len[3] = {}, count = 0;
        // The whole date is two or three numbers joined by the date separator.
        if (!Number(n[0], len[0])) return Fail(start);
        for (count = 1; count < 3; ++count) {
            const qsizetype before = i_;
            if (!Char(fs_.DateSeparator)) break;
            if (!Number(n[count], len[count])) {
                // A separator with nothing after it belongs to no date.
                i_ = before;
                return Fail(start);
            }
        }
        // A single number is no date.
        if (count < 2) return Fail(start);
        int year = 0, month = 0, day = 0, yearDigits = 0;
        // Two numbers are month and day, or day and month, in the current year.
        bool hasYear = count == 3;
        switch (DateOrder(fs_.ShortDateFormat)) {
        case Order::MDY:
            month = n[0], day = n[1], year = n[2], yearDigits = len[2];
            break;
        case Order::DMY:
            day = n[0], month = n[1], year = n[2], yearDigits = len[2];
            break;
        case Order::YMD:
            // In YMD order, two numbers are month and day, the year being the one left out.
            if (hasYear)
                year = n[0], yearDigits = len[0], month = n[1], day = n[2];
            else
                month = n[0], day = n[1];
            break;
        }
        const int currentYear = CurrentYear();
        if (!hasYear) {
            year = currentYear;
        } else if (yearDigits <= 2) {
            year = ExpandTwoDigitYear(year, fs_.TwoDigitYearCenturyWindow, currentYear);
        }
        TDateTime d;
        // TryEncodeDate rejects impossible days and months, e.g. 2/30.
        if (year < 1 || year > 9999 || !TryEncodeDate(Word(year), Word(month), Word(day), d))
            return Fail(start);
        result = d;
        return true;
    }

    bool Time(TDateTime& result) {
        const qsizetype start = i_;
        // The marker may come before the number ("PM 3:15") or, if not there, after it.
        int marker = AmPm(); // -1 none, 0 am, 12 pm
        int hour = 0, minute = 0, second = 0, msec = 0, digits = 0;
        if (!Number(hour, digits)) return Fail(start);
        bool fields = false;
        if (Char(fs_.TimeSeparator)) {
            if (!Number(minute, digits)) return Fail(start);
            fields = true;
            if (Char(fs_.TimeSeparator)) {
                if (!Number(second, digits)) return Fail(start);
                if (Char(fs_.DecimalSeparator)) {
                    if (!Number(msec, digits)) return Fail(start);
                    // ".5" is half a second.
                    for (int k = digits; k < 3; ++k)
                        msec *= 10;
                }
            }
        }
        if (marker < 0) marker = AmPm();
        // A lone number is a time only with a marker ("3 PM").
        if (!fields && marker < 0) return Fail(start);
        if (marker >= 0) {
            // With a marker the hour must be 1 to 12; hour % 12 + marker maps 12 AM to 0, 12 PM to
            // 12 and 3 PM to 15.
            if (hour < 1 || hour > 12) return Fail(start);
            hour = hour % 12 + marker;
        }
        TDateTime t;
        // TryEncodeTime rejects minutes or seconds out of range, e.g. "10:75".
        if (!TryEncodeTime(Word(hour), Word(minute), Word(second), Word(msec), t)) return Fail(start);
        result = t;
        return true;
    }

private:
    void SkipBlanks() {
        while (i_ < s_.size() && s_[i_] == u' ')
            ++i_;
    }

    // Lets each failure restore the start and answer false in one statement.
    bool Fail(qsizetype start) {
        i_ = start;
        return false;
    }

    // Answers 0 for am, 12 for pm, -1 for none; the settings' strings are tried before the English
    // "AM" and "PM".
    int AmPm() {
        if (Text(fs_.TimeAMString) || Text(QStringLiteral("AM"))) return 0;
        if (Text(fs_.TimePMString) || Text(QStringLiteral("PM"))) return 12;
        // "A" / "P" alone, not the start of some other word.
        const qsizetype save = i_;
        SkipBlanks();
        // A lone letter only, so "3 a" is am but the "a" of "3 april" is not taken.
        if (i_ < s_.size() && (s_[i_] == u'a' || s_[i_] == u'A' || s_[i_] == u'p' || s_[i_] == u'P') &&
            (i_ + 1 >= s_.size() || !s_[i_ + 1].isLetter())) {
            return s_[i_++].toUpper() == u'A' ? 0 : 12;
        }
        // Nothing taken: the blanks skipped are given back as well.
        i_ = save;
        return -1;
    }

    // Today's year, used for a date without one and as the centre of two-digit years.
    static int CurrentYear() {
        Word y, m, d;
        DecodeDate(::Date(), y, m, d);
        return y;
    }

    const QString& s_;
    const TFormatSettings& fs_;
    qsizetype i_ = 0;
};

} // namespace

// The whole text must be a date; only blanks may follow it, and value is left untouched on
// failure.
bool TryStrToDate(const String& s, TDateTime& value, const TFormatSettings& fs) {
    Scanner sc(s, fs);
    TDateTime d;
    if (!sc.Date(d) || !sc.AtEnd()) return false;
    value = d;
    return true;
}

bool TryStrToTime(const String& s, TDateTime& value, const TFormatSettings& fs) {
    Scanner sc(s, fs);
    TDateTime t;
    if (!sc.Time(t) || !sc.AtEnd()) return false;
    value = t;
    return true;
}

bool TryStrToDateTime(const String& s, TDateTime& value, const TFormatSettings& fs) {
    Scanner sc(s, fs);
    TDateTime d, t;
    // A date, then either the end or a time filling the rest; t keeps its default value when there
    // is no time.
    if (sc.Date(d)) {
        if (sc.AtEnd() || (sc.Time(t) && sc.AtEnd())) {
            value = ComposeDateTime(d, t);
            return true;
        }
    }
    // Not a date first: perhaps a time alone.
    return TryStrToTime(s, value, fs);
}

// These three use the global FormatSettings.
bool TryStrToDate(const String& s, TDateTime& value) {
    return TryStrToDate(s, value, FormatSettings);
}
bool TryStrToTime(const String& s, TDateTime& value) {
    return TryStrToTime(s, value, FormatSettings);
}
bool TryStrToDateTime(const String& s, TDateTime& value) {
    return TryStrToDateTime(s, value, FormatSettings);
}

// On failure raises EConvertError with the text in the message.
TDateTime StrToDate(const String& s, const TFormatSettings& fs) {
    TDateTime v;
    if (!TryStrToDate(s, v, fs)) SysConsts::RaiseConvertError(SysConsts::SInvalidDate, s);
    return v;
}

TDateTime StrToTime(const String& s, const TFormatSettings& fs) {
    TDateTime v;
    if (!TryStrToTime(s, v, fs)) SysConsts::RaiseConvertError(SysConsts::SInvalidTime, s);
    return v;
}

TDateTime StrToDateTime(const String& s, const TFormatSettings& fs) {
    TDateTime v;
    if (!TryStrToDateTime(s, v, fs)) SysConsts::RaiseConvertError(SysConsts::SInvalidDateTime, s);
    return v;
}

TDateTime StrToDate(const String& s) {
    return StrToDate(s, FormatSettings);
}
TDateTime StrToTime(const String& s) {
    return StrToTime(s, FormatSettings);
}
TDateTime StrToDateTime(const String& s) {
    return StrToDateTime(s, FormatSettings);
}

// Never raises: any text that does not read as a date gives the default.
TDateTime StrToDateDef(const String& s, TDateTime defaultValue) {
    TDateTime v;
    return TryStrToDate(s, v) ? v : defaultValue;
}

TDateTime StrToTimeDef(const String& s, TDateTime defaultValue) {
    TDateTime v;
    return TryStrToTime(s, v) ? v : defaultValue;
}

TDateTime StrToDateTimeDef(const String& s, TDateTime defaultValue) {
    TDateTime v;
    return TryStrToDateTime(s, v) ? v : defaultValue;
}
