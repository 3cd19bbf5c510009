/*
 * Produces the text of FloatToStrF, FloatToStr, CurrToStrF and CurrToStr. Each entry point clamps
 * its arguments and has FloatDecimal round the value into a TFloatRec: to `digits` decimals for
 * the fixed formats, to significant digits only for the others. It then passes the record to
 * Layout, which picks the general, scientific or fixed shape. Layout finishes by adding a minus
 * sign or the locale's currency placement. The overloads without settings read the global
 * FormatSettings.
 */
#include "vcl/sysutils/FloatConvert.h"

#include "vcl/sysutils/FloatDecimal_p.h"
#include "vcl/sysutils/FloatText_p.h"

namespace {

constexpr int MaxPrecision = 18;
constexpr int AllDecimals = 9999;

QString SpecialText(const TFloatRec& rec) {
    switch (rec.kind) {
    case TFloatRec::NaN:
        return QStringLiteral("NAN");
    case TFloatRec::PositiveInfinity:
        return QStringLiteral("INF");
    case TFloatRec::NegativeInfinity:
        return QStringLiteral("-INF");
    case TFloatRec::Finite:
        break;
    }
    return QString();
}

// Returns digit i of the record, or '0' outside the stored digits, since the record drops leading
// and trailing zeros.
QString Digit(const TFloatRec& rec, qsizetype i) {
    return QString(QChar(i >= 0 && i < rec.Digits.size() ? rec.Digits[i] : '0'));
}

// Gives at least minDigits digits, and '+' only when alwaysSign: (5, true, 2) gives "+05".
QString ExponentText(int exponent, bool alwaysSign, int minDigits) {
    QString s = exponent < 0 ? QStringLiteral("-") : alwaysSign ? QStringLiteral("+") : QString();
    return s + QString::number(std::abs(exponent)).rightJustified(minDigits, u'0');
}

QString Scientific(const TFloatRec& rec, int mantissaDigits, bool alwaysSign, int expDigits,
                   const TFormatSettings& fs) {
    QString s = Digit(rec, 0);
    if (mantissaDigits > 1) {
        s += fs.DecimalSeparator;
        for (int i = 1; i < mantissaDigits; ++i)
            s += Digit(rec, i);
    }
    // Minus one because the record's point sits before its first digit: Digits "125", Exponent 3,
    // three mantissa digits and expDigits 0 give "1.25E2".
    return s + u'E' + ExponentText(rec.IsZero() ? 0 : rec.Exponent - 1, alwaysSign, expDigits);
}

QString General(const TFloatRec& rec, int precision, int expDigits, const TFormatSettings& fs) {
    if (rec.IsZero()) return QStringLiteral("0");
    // Goes scientific when the integer part needs more digits than precision or more than three
    // zeros follow the point: 0.0001 (Exponent -3) prints "0.0001", while 0.00001 prints "1E-5"
    // with expDigits 0.
    if (rec.Exponent > precision || rec.Exponent < -3)
        return Scientific(rec, int(rec.Digits.size()), false, expDigits, fs);
    QString s;
    if (rec.Exponent <= 0) {
        // Writes the zeros right after the point: Exponent -2 with Digits "5" gives "0.005".
        s = u'0' + QString(fs.DecimalSeparator) + QString(-rec.Exponent, u'0') +
            QString::fromLatin1(rec.Digits);
    } else {
        for (int i = 0; i < rec.Exponent; ++i)
            s += Digit(rec, i);
        if (rec.Digits.size() > rec.Exponent)
            s += fs.DecimalSeparator + QString::fromLatin1(rec.Digits.mid(rec.Exponent));
    }
    return s;
}

QString Fixed(const TFloatRec& rec, int decimals, bool thousands, const TFormatSettings& fs) {
    QString whole;
    for (int i = 0; i < rec.Exponent; ++i)
        whole += Digit(rec, i);
    // Values below one still show a 0 before the point.
    if (whole.isEmpty()) whole = QStringLiteral("0");
    QString s = thousands ? GroupThousands(whole, fs.ThousandSeparator) : whole;
    if (decimals > 0) {
        s += fs.DecimalSeparator;
        for (int i = 0; i < decimals; ++i)
            s += Digit(rec, rec.Exponent + i);
    }
    return s;
}

QString Layout(const TFloatRec& rec, TFloatFormat format, int precision, int digits,
               const TFormatSettings& fs) {
    if (rec.kind != TFloatRec::Finite) return SpecialText(rec);
    // No sign is written for zero, including a negative value that rounded to zero.
    const bool negative = rec.Negative && !rec.IsZero();
    QString body;
    switch (format) {
    case ffGeneral:
        body = General(rec, precision, qBound(0, digits, 4), fs);
        break;
    case ffExponent:
        body = Scientific(rec, precision, true, qBound(0, digits, 4), fs);
        break;
    case ffFixed:
    case ffNumber:
    case ffCurrency:
        // An integer part longer than precision cannot be written in fixed form, so it falls back
        // to General, e.g. 1E20 at precision 15.
        if (rec.Exponent > precision)
            body = General(rec, precision, 0, fs);
        else
            body = Fixed(rec, digits, format != ffFixed, fs);
        break;
    }
    // CurrencyLayout places the sign itself, so body carries none.
    if (format == ffCurrency) return CurrencyLayout(body, negative, fs);
    return negative ? u'-' + body : body;
}

} // namespace

QString GroupThousands(const QString& digits, QChar separator) {
    QString s;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        s += digits[i];
        // (n - 1 - i) counts the digits still to come; a separator goes in when that is a non-zero
        // multiple of three.
        if (i < n - 1 && (n - 1 - i) % 3 == 0) s += separator;
    }
    return s;
}

QString CurrencyLayout(const QString& number, bool negative, const TFormatSettings& fs) {
    const QString& c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 1:
            return number + c;
        case 2:
            return c + u' ' + number;
        case 3:
            return number + u' ' + c;
        default:
            return c + number;
        }
    }
    // The case numbers follow the order of the negative patterns in TFormatSettings::FromLocale;
    // the default, 0 included, wraps the amount in parentheses.
    switch (fs.NegCurrFormat) {
    case 1:
        return u'-' + c + number;
    case 2:
        return c + u'-' + number;
    case 3:
        return c + number + u'-';
    case 4:
        return u'(' + number + c + u')';
    case 5:
        return u'-' + number + c;
    case 6:
        return number + u'-' + c;
    case 7:
        return number + c + u'-';
    case 8:
        return u'-' + number + u' ' + c;
    case 9:
        return u'-' + c + u' ' + number;
    case 10:
        return number + u' ' + c + u'-';
    case 11:
        return c + u' ' + number + u'-';
    case 12:
        return c + u' ' + u'-' + number;
    case 13:
        return number + u'-' + u' ' + c;
    case 14:
        return u'(' + c + u' ' + number + u')';
    case 15:
        return u'(' + number + u' ' + c + u')';
    default:
        return u'(' + c + number + u')';
    }
}

String FloatToStrF(Extended value, TFloatFormat format, int precision, int digits,
                   const TFormatSettings& fs) {
    precision = qBound(1, precision, MaxPrecision);
    digits = qBound(0, digits, MaxPrecision);
    const bool fixed = format == ffFixed || format == ffNumber || format == ffCurrency;
    // Fixed formats round to `digits` decimals as well as to precision; the others round to
    // precision only.
    return Layout(FloatToDecimal(value, precision, fixed ? digits : AllDecimals), format, precision, digits,
                  fs);
}

String FloatToStrF(Extended value, TFloatFormat format, int precision, int digits) {
    return FloatToStrF(value, format, precision, digits, FormatSettings);
}

String FloatToStr(Extended value, const TFormatSettings& fs) {
    // Uses 15 significant digits and no exponent padding.
    return FloatToStrF(value, ffGeneral, 15, 0, fs);
}
String FloatToStr(Extended value) {
    return FloatToStr(value, FormatSettings);
}

String CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings& fs) {
    // Allows up to 19 significant digits, as many as the currency's 64-bit integer can hold.
    constexpr int precision = 19;
    digits = qBound(0, digits, MaxPrecision);
    const bool fixed = format == ffFixed || format == ffNumber || format == ffCurrency;
    return Layout(CurrToDecimal(value, precision, fixed ? digits : AllDecimals), format, precision, digits,
                  fs);
}

String CurrToStrF(Currency value, TFloatFormat format, int digits) {
    return CurrToStrF(value, format, digits, FormatSettings);
}

String CurrToStr(Currency value, const TFormatSettings& fs) {
    return CurrToStrF(value, ffGeneral, 0, fs);
}
String CurrToStr(Currency value) {
    return CurrToStr(value, FormatSettings);
}
