// The picture language of FormatFloat and FormatCurr.
#include "vcl/sysutils/FloatConvert.h"

#include "vcl/sysutils/FloatDecimal_p.h"
#include "vcl/sysutils/FloatText_p.h"

#include <functional>

namespace {

constexpr int MaxPrecision = 18;
// A decimals count large enough that only the precision limits the rounding.
constexpr int AllDecimals = 9999;

// Rounds the value being formatted to the given significant digits and decimals.
using Source = std::function<TFloatRec(int precision, int decimals)>;

bool IsQuote(QChar c) {
    return c == u'\'' || c == u'"';
}

// Splits at ';' outside quotes.
QStringList Sections(const QString& format) {
    // Starting with one empty section ensures at least one entry; quotes stay in their section,
    // and a ';' inside quotes does not split, so "0;'a;b'" gives "0" and "'a;b'".
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == u';') {
            sections << QString();
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

// What a section asks for, from one pass over it.
struct Shape {
    int intPlaces = 0, firstIntZero = -1; // placeholders before the point; index of the first '0'
    int decPlaces = 0, lastDecZero = -1;  // placeholders after it; index of the last '0'
    bool thousands = false;
    bool scientific = false;
};

// True when the picture at i holds an exponent: E+ E- e+ e-.
bool ExponentAt(const QString& s, qsizetype i) {
    return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-');
}

Shape Analyse(const QString& s) {
    Shape shape;
    bool point = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (IsQuote(c)) {
            // Quoted text holds no placeholders; an unclosed quote runs to the end.
            const qsizetype end = s.indexOf(c, i + 1);
            i = end < 0 ? s.size() : end;
        } else if (c == u'0' || c == u'#') {
            if (!point) {
                // firstIntZero counts the placeholders before the first '0': "#,##0" gives
                // intPlaces 4 and firstIntZero 3.
                if (c == u'0' && shape.firstIntZero < 0) shape.firstIntZero = shape.intPlaces;
                ++shape.intPlaces;
            } else {
                if (c == u'0') shape.lastDecZero = shape.decPlaces;
                ++shape.decPlaces;
            }
        } else if (c == u'.') {
            point = true;
        } else if (c == u',') {
            shape.thousands = true;
        } else if (ExponentAt(s, i)) {
            shape.scientific = true;
            break; // the rest is the exponent and literal text
        }
    }
    return shape;
}

struct Rendered {
    QString text;
    bool zero = false;
};

Rendered Render(const QString& s, const Source& source, const TFormatSettings& fs) {
    const Shape shape = Analyse(s);
    TFloatRec rec;
    int exponent = 0;
    QString whole, fraction;
    if (shape.scientific) {
        // Asks for as many significant digits as there are placeholders, with no decimal limit,
        // and shifts the exponent so intPlaces digits stand before the point: "0.00E+00" with
        // 1234.5 gives Digits "123", Exponent 4, exponent 3, whole "1" and fraction "23".
        rec = source(qBound(1, shape.intPlaces + shape.decPlaces, MaxPrecision), AllDecimals);
        exponent = rec.IsZero() ? 0 : rec.Exponent - shape.intPlaces;
        for (int i = 0; i < shape.intPlaces; ++i)
            whole += QChar(i < rec.Digits.size() ? rec.Digits[i] : '0');
        for (int i = 0; i < shape.decPlaces; ++i) {
            const qsizetype k = shape.intPlaces + i;
            fraction += QChar(k < rec.Digits.size() ? rec.Digits[k] : '0');
        }
        // A zero mantissa keeps only the digits the picture requires.
        const int minWhole = shape.firstIntZero < 0 ? 0 : shape.intPlaces - shape.firstIntZero;
        while (whole.size() > minWhole && whole.startsWith(u'0'))
            whole.remove(0, 1);
    } else {
        // Rounds to decPlaces decimals; the integer part takes Exponent digits, with '0' beyond
        // the stored ones, so 1200 (Digits "12", Exponent 4) gives "1200".
        rec = source(MaxPrecision, shape.decPlaces);
        for (int i = 0; i < rec.Exponent; ++i)
            whole += QChar(i < rec.Digits.size() ? rec.Digits[i] : '0');
        const int minWhole = shape.firstIntZero < 0 ? 0 : shape.intPlaces - shape.firstIntZero;
        // Pads to the zeros the picture requires: "000" with 5 gives "005".
        if (whole.size() < minWhole) whole = QString(minWhole - whole.size(), u'0') + whole;
        for (int i = 0; i < shape.decPlaces; ++i) {
            const qsizetype k = qsizetype(rec.Exponent) + i;
            fraction += QChar(k >= 0 && k < rec.Digits.size() ? rec.Digits[k] : '0');
        }
    }
    // Trailing zeros are dropped only in '#' places after the last '0': "0.0#" with 1.50 leaves
    // fraction "5", while "0.00" keeps "50".
    while (fraction.size() > shape.lastDecZero + 1 && fraction.endsWith(u'0'))
        fraction.chop(1);

    Rendered out;
    out.zero = rec.IsZero();
    QString& r = out.text;
    // Counts the digits that have no placeholder of their own; the first integer placeholder
    // writes them all, so "0" with 123 gives excess 2 and prints "123". A negative excess makes
    // the leftmost placeholders print nothing.
    const qsizetype excess = whole.size() - shape.intPlaces;
    auto putWhole = [&](qsizetype from, qsizetype to) {
        for (qsizetype j = qMax<qsizetype>(from, 0); j <= to && j < whole.size(); ++j) {
            r += whole[j];
            // Separators are placed by the digit's distance from the end of whole, wherever ','
            // stands in the picture, and are never placed in scientific form.
            if (shape.thousands && !shape.scientific && j < whole.size() - 1 &&
                (whole.size() - 1 - j) % 3 == 0)
                r += fs.ThousandSeparator;
        }
    };
    int intSeen = 0, decSeen = 0;
    bool point = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (IsQuote(c)) {
            const qsizetype end = s.indexOf(c, i + 1);
            r += s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1);
            i = end < 0 ? s.size() : end;
        } else if ((c == u'0' || c == u'#') && !point) {
            const qsizetype j = intSeen + excess;
            // Placeholder n writes whole[n + excess]; the first placeholder also writes everything
            // before that.
            putWhole(intSeen == 0 ? 0 : j, j);
            ++intSeen;
        } else if (c == u'0' || c == u'#') {
            if (decSeen < fraction.size()) r += fraction[decSeen];
            ++decSeen;
        } else if (c == u'.') {
            if (point) continue;
            point = true;
            // With no integer placeholders, the integer digits are written at the point: ".00"
            // with 12.5 gives "12.50".
            if (shape.intPlaces == 0) putWhole(0, whole.size() - 1);
            // The separator is written only when fraction digits remain: "0.#" with 2 gives "2".
            if (!fraction.isEmpty()) r += fs.DecimalSeparator;
        } else if (c == u',') {
            continue;
        } else if (ExponentAt(s, i)) {
            const bool plus = s[i + 1] == u'+';
            i += 2;
            int digits = 0;
            // Up to four '0's after the sign set the exponent's minimum width; the loop stops one
            // past them, hence the step back.
            while (i < s.size() && s[i] == u'0' && digits < 4) {
                ++digits;
                ++i;
            }
            --i;
            r += c;
            // Writes '-' for a negative exponent under either E+ or E-, and '+' only under E+.
            r += exponent < 0 ? QStringLiteral("-") : plus ? QStringLiteral("+") : QString();
            r += QString::number(std::abs(exponent)).rightJustified(digits, u'0');
            // Anything after the exponent is literal text.
            for (++i; i < s.size(); ++i) {
                if (IsQuote(s[i])) {
                    const qsizetype end = s.indexOf(s[i], i + 1);
                    r += s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1);
                    i = end < 0 ? s.size() : end;
                } else {
                    r += s[i];
                }
            }
            break;
        } else {
            r += c;
        }
    }
    return out;
}

QString Picture(const QString& format, const Source& source, const TFormatSettings& fs) {
    // This first rounding at full precision only decides special values, the sign and zero; each
    // section then rounds again to its own shape.
    const TFloatRec probe = source(MaxPrecision, AllDecimals);
    if (probe.kind == TFloatRec::NaN) return QStringLiteral("NAN");
    if (probe.kind == TFloatRec::PositiveInfinity) return QStringLiteral("INF");
    if (probe.kind == TFloatRec::NegativeInfinity) return QStringLiteral("-INF");
    const QStringList sections = Sections(format);
    const bool negative = probe.Negative && !probe.IsZero();
    // Section 1 serves negatives only when it is present and non-empty; otherwise section 0 does,
    // with a '-' prepended at the end.
    const bool ownNegative = negative && sections.size() >= 2 && !sections[1].isEmpty();
    const QString& chosen = ownNegative ? sections[1] : sections[0];
    const bool hasZero = sections.size() >= 3 && !sections[2].isEmpty();
    // An empty chosen section gives empty text, unless a zero has its own section.
    if (chosen.isEmpty() && !(probe.IsZero() && hasZero)) return QString();
    if (probe.IsZero() && hasZero) return Render(sections[2], source, fs).text;
    // Render reports zero after its own rounding, so -0.001 with "0.00" prints "0.00" without a
    // sign, and with "0.00;(0.00)" it is rendered again through section 0.
    const Rendered r = Render(chosen, source, fs);
    // A value that rounds to zero is written as zero.
    if (r.zero)
        return hasZero       ? Render(sections[2], source, fs).text
               : ownNegative ? Render(sections[0], source, fs).text
                             : r.text;
    return negative && !ownNegative ? u'-' + r.text : r.text;
}

} // namespace

String FormatFloat(const String& format, Extended value, const TFormatSettings& fs) {
    // An empty format, or one whose first section is empty, falls back to the general layout with
    // 15 digits.
    if (format.isEmpty() || format.startsWith(u';')) return FloatToStrF(value, ffGeneral, 15, 0, fs);
    // Each section rounds the value afresh through the lambda rather than reusing one rounded
    // record.
    return Picture(
        format, [value](int p, int d) { return FloatToDecimal(value, p, d); }, fs);
}

String FormatFloat(const String& format, Extended value) {
    return FormatFloat(format, value, FormatSettings);
}

String FormatCurr(const String& format, Currency value, const TFormatSettings& fs) {
    if (format.isEmpty() || format.startsWith(u';')) return CurrToStrF(value, ffGeneral, 0, fs);
    return Picture(
        format, [value](int p, int d) { return CurrToDecimal(value, p, d); }, fs);
}

String FormatCurr(const String& format, Currency value) {
    return FormatCurr(format, value, FormatSettings);
}
