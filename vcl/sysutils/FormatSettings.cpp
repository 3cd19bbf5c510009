/*
 * Holds the program-wide format settings and builds settings from a QLocale. FromLocale reads
 * separators and names straight from the locale. It recognises the currency placement by
 * formatting 1 and -1 and matching the results against the patterns CurrencyLayout writes. Qt's
 * date and time pictures are turned into the picture language through TranslateQtFormat and
 * AppendLiteral. GetFormatSettings rebuilds the global from the system locale, and
 * ExpandTwoDigitYear resolves two-digit years against a window.
 */
#include "vcl/sysutils/FormatSettings.h"

// Filled from the system locale when the program's statics are initialised.
TFormatSettings FormatSettings = TFormatSettings::FromLocale(QLocale::system());

int ExpandTwoDigitYear(int Year, int Window, int CurrentYear) {
    if (Year >= 100) return Year;
    const int start = CurrentYear - Window;
    // Adds Year to start's century and moves the result a hundred on when it falls before start:
    // in 2026 with window 60, start is 1966, so 30 becomes 1930 and then 2030, while 70 stays
    // 1970. Window 0 keeps the current century, so 99 gives 2099.
    int result = Year + start / 100 * 100;
    if (Window > 0 && result < start) result += 100;
    return result;
}

void GetFormatSettings() {
    // Saved because the assignment below overwrites the whole struct.
    const Word window = FormatSettings.TwoDigitYearCenturyWindow;
    FormatSettings = TFormatSettings::FromLocale(QLocale::system());
    FormatSettings.TwoDigitYearCenturyWindow = window;
}

namespace {

bool IsDateField(QChar c) {
    return c == u'd' || c == u'M' || c == u'y';
}
bool IsTimeField(QChar c) {
    return c == u'h' || c == u'H' || c == u'm' || c == u's' || c == u'z';
}

// The first character after a field of the given kind that is no letter, quote or blank.
QChar FindSeparator(const QString& qt, bool (*isField)(QChar), QChar fallback) {
    for (qsizetype i = 1; i < qt.size(); ++i) {
        const QChar c = qt[i];
        // Returns the first non-letter, non-quote, non-blank character right after a field letter:
        // "dd.MM.yyyy" gives '.', and "h:mm AP" gives ':'.
        if (isField(qt[i - 1]) && !c.isLetter() && c != u'\'' && !c.isSpace()) return c;
    }
    return fallback;
}

// Appends literal text so that the picture language copies it unchanged: letters, separators and
// quotes go inside quotes, anything else stays as it is.
void AppendLiteral(QString& out, const QString& text) {
    bool open = false;
    for (QChar c : text) {
        // Letters would read as fields and '/' and ':' as separators, so they go inside double
        // quotes, with one pair per run: de followed by a blank becomes de in double quotes, then
        // the blank.
        const bool special = c.isLetter() || c == u'/' || c == u':' || c == u'\'';
        // A double quote cannot sit inside double quotes, so it closes any open run and goes
        // inside single quotes instead.
        if (c == u'"') {
            if (open) out += u'"';
            open = false;
            out += QStringLiteral("'\"'");
            continue;
        }
        if (special != open) out += u'"';
        open = special;
        out += c;
    }
    if (open) out += u'"';
}

// Translates a Qt format into the picture language: fields by their names, dateSep / timeSep
// (when not null) into '/' / ':', the time zone dropped, any other literal kept literal.
QString TranslateQtFormat(const QString& qt, QChar dateSep, QChar timeSep) {
    QString out, literal;
    auto flush = [&] {
        AppendLiteral(out, literal);
        literal.clear();
    };
    qsizetype i = 0;
    while (i < qt.size()) {
        const QChar c = qt[i];
        qsizetype run = 1;
        // Qt fields are runs of one letter, so the whole run is read at once.
        while (i + run < qt.size() && qt[i + run] == c)
            ++run;
        if (c == u'\'') {
            // Quoted text; two quotes stand for one.
            if (run >= 2 && run % 2 == 0) {
                literal += QString(run / 2, u'\'');
                i += run;
                continue;
            }
            qsizetype j = i + 1;
            while (j < qt.size()) {
                if (qt[j] == u'\'') {
                    if (j + 1 < qt.size() && qt[j + 1] == u'\'') {
                        literal += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += qt[j++];
            }
            // Moves past the closing quote; an unclosed quote leaves i beyond the end and ends the
            // loop.
            i = j + 1;
            continue;
        }
        QString field;
        switch (c.unicode()) {
        case u'd':
            field = QString(qMin<qsizetype>(run, 4), u'd');
            break;
        case u'M':
            // Qt's M (month) is written as m, and Qt's m (minute) as n below.
            field = QString(qMin<qsizetype>(run, 4), u'm');
            break;
        case u'y':
            field = run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
            break;
        case u'h':
        // Both the 12-hour and the 24-hour Qt field map to h or hh.
        case u'H':
            field = run >= 2 ? QStringLiteral("hh") : QStringLiteral("h");
            break;
        case u'm':
            field = run >= 2 ? QStringLiteral("nn") : QStringLiteral("n");
            break;
        case u's':
            field = run >= 2 ? QStringLiteral("ss") : QStringLiteral("s");
            break;
        case u'z':
            field = run >= 2 ? QStringLiteral("zzz") : QStringLiteral("z");
            break;
        case u'a':
        case u'A':
            field = QStringLiteral("AMPM");
            // "AP" / "ap" is one field.
            if (i + run < qt.size() && (qt[i + run] == u'p' || qt[i + run] == u'P')) ++run;
            break;
        case u't':
            i += run;
            continue; // the time zone has no place in the picture language
        default:
            break;
        }
        if (!field.isEmpty()) {
            flush();
            out += field;
            i += run;
            continue;
        }
        // Only the separator passed for this picture becomes '/' or ':'; every other character,
        // including the other kind of separator, stays literal.
        if (!dateSep.isNull() && c == dateSep) {
            flush();
            out += QString(run, u'/');
        } else if (!timeSep.isNull() && c == timeSep) {
            flush();
            out += QString(run, u':');
        } else {
            literal += QString(run, c);
        }
        i += run;
    }
    flush();
    // What surrounded a dropped time zone: "h:mm:ss (t)" or "h:mm:ss t".
    out.remove(QStringLiteral("()"));
    // Trimming removes the blank that stood before a dropped zone.
    return out.trimmed();
}

QString NormalizeCurrencyText(QString s, const QString& symbol) {
    // The symbol becomes '$', blanks such as no-break spaces become ' ', and the Unicode minus
    // sign becomes '-', so the text can be compared with the ASCII patterns.
    if (!symbol.isEmpty()) s.replace(symbol, QStringLiteral("$"));
    for (QChar& c : s) {
        if (c.isSpace())
            c = u' ';
        else if (c == QChar(0x2212))
            c = u'-';
    }
    return s;
}

} // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale) {
    TFormatSettings fs;
    const QString decimal = locale.decimalPoint(), group = locale.groupSeparator();
    fs.DecimalSeparator = decimal.isEmpty() ? u'.' : decimal[0];
    fs.ThousandSeparator = group.isEmpty() ? u',' : group[0];
    // No-break and other blank group separators become a plain space.
    if (fs.ThousandSeparator.isSpace()) fs.ThousandSeparator = u' ';
    // The locale has no list separator; the platform's locales use ';' where ',' is the decimal one.
    fs.ListSeparator = fs.DecimalSeparator == u',' ? u';' : u',';

    fs.CurrencyString = locale.currencySymbol(QLocale::CurrencySymbol);
    const QString sym = fs.CurrencyString;
    // Formats 1 with no decimals and matches it against the four CurrencyFormat patterns; with no
    // match CurrencyFormat stays 0.
    const QString positive = NormalizeCurrencyText(locale.toCurrencyString(1.0, sym, 0), sym);
    static const char* const positives[] = {"$1", "1$", "$ 1", "1 $"};
    for (int k = 0; k < 4; ++k)
        if (positive == QLatin1String(positives[k])) fs.CurrencyFormat = Byte(k);
    const QString negative = NormalizeCurrencyText(locale.toCurrencyString(-1.0, sym, 0), sym);
    static const char* const negatives[] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                                            "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    // Fallback when the negative text matches no pattern: the sign comes first, on the side the
    // positive text puts the symbol, giving "-$1" or "-1$".
    fs.NegCurrFormat = positive.startsWith(u'$') ? 1 : 5;
    for (int k = 0; k < 16; ++k)
        if (negative == QLatin1String(negatives[k])) fs.NegCurrFormat = Byte(k);
    const QString amount = locale.toCurrencyString(1.0, sym);
    // Counts the digits after the decimal separator in the locale's own rendering of 1, e.g.
    // "$1.00" gives 2.
    const qsizetype point = amount.indexOf(fs.DecimalSeparator);
    int decimals = 0;
    if (point >= 0)
        for (qsizetype k = point + 1; k < amount.size() && amount[k].isDigit(); ++k)
            ++decimals;
    fs.CurrencyDecimals = Byte(decimals);

    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    if (shortDate.contains(QLatin1String("MMM"))) {
        // The picture language reads numeric dates only: use the international order instead.
        fs.DateSeparator = u'-';
        fs.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    } else {
        // Only the short date picture turns its separator into '/'; the long one keeps every
        // separator literal.
        fs.DateSeparator = FindSeparator(shortDate, IsDateField, u'/');
        fs.ShortDateFormat = TranslateQtFormat(shortDate, fs.DateSeparator, QChar());
    }
    fs.LongDateFormat = TranslateQtFormat(locale.dateFormat(QLocale::LongFormat), QChar(), QChar());
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    fs.TimeSeparator = FindSeparator(shortTime, IsTimeField, u':');
    fs.ShortTimeFormat = TranslateQtFormat(shortTime, QChar(), fs.TimeSeparator);
    fs.LongTimeFormat = TranslateQtFormat(locale.timeFormat(QLocale::LongFormat), QChar(), fs.TimeSeparator);
    fs.TimeAMString = locale.amText();
    fs.TimePMString = locale.pmText();
    for (int m = 0; m < 12; ++m) {
        fs.ShortMonthNames[m] = locale.monthName(m + 1, QLocale::ShortFormat);
        fs.LongMonthNames[m] = locale.monthName(m + 1, QLocale::LongFormat);
        fs.StandaloneShortMonthNames[m] = locale.standaloneMonthName(m + 1, QLocale::ShortFormat);
        fs.StandaloneLongMonthNames[m] = locale.standaloneMonthName(m + 1, QLocale::LongFormat);
    }
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d; // Qt counts from Monday = 1
        fs.ShortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
        fs.LongDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    return fs;
}
