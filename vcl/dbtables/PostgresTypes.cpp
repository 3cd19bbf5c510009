// The PostgreSQL driver's conversions that need no server: catalogue types to field types, the
// "?" parameter marks, exact decimal text.
#include "vcl/dbtables/PostgresDriver.h"

#include <limits>

TDbColumnInfo PostgresColumnType(const String& TypeName, int TypeModifier) {
    TDbColumnInfo c;
    const String t = TypeName.toLower();
    // varchar, bpchar and numeric keep their declared sizes in the modifier, offset by 4.
    const int mod = TypeModifier >= 4 ? TypeModifier - 4 : -1;
    if (t == QLatin1String("int2"))
        c.DataType = ftSmallint;
    else if (t == QLatin1String("int4") || t == QLatin1String("oid"))
        c.DataType = ftInteger;
    else if (t == QLatin1String("int8"))
        c.DataType = ftLargeint;
    else if (t == QLatin1String("float4") || t == QLatin1String("float8"))
        c.DataType = ftFloat;
    else if (t == QLatin1String("money"))
        c.DataType = ftCurrency;
    else if (t == QLatin1String("numeric")) {
        // Up to four places and eighteen digits the currency amount holds exactly; wider decimals
        // are read and compared exactly but edited in four places.
        const int precision = mod >= 0 ? (mod >> 16) & 0xFFFF : 0;
        const int scale = mod >= 0 ? mod & 0xFFFF : 0;
        c.DataType = mod >= 0 && precision <= 18 && scale <= 4 ? ftBCD : ftFMTBcd;
        c.Size = mod >= 0 ? scale : 4;
    } else if (t == QLatin1String("bool"))
        c.DataType = ftBoolean;
    else if (t == QLatin1String("date"))
        c.DataType = ftDate;
    else if (t == QLatin1String("time") || t == QLatin1String("timetz"))
        c.DataType = ftTime;
    else if (t == QLatin1String("timestamp") || t == QLatin1String("timestamptz"))
        c.DataType = ftDateTime;
    else if (t == QLatin1String("bytea"))
        c.DataType = ftBlob;
    else if (t == QLatin1String("text"))
        c.DataType = ftMemo;
    else if (t == QLatin1String("bpchar") || t == QLatin1String("char")) {
        c.DataType = ftFixedChar;
        c.Size = mod > 0 ? mod : 1;
    } else if (t == QLatin1String("varchar") && mod <= 0) {
        // A varchar without a length is as long as a text.
        c.DataType = ftMemo;
    } else {
        // varchar(n), names, and anything else read as its text form.
        c.DataType = ftString;
        c.Size = mod > 0 ? mod : t == QLatin1String("name") ? 63 : 40;
    }
    return c;
}

QByteArray PostgresPlaceholders(const String& Sql, int* Count) {
    const QByteArray in = Sql.toUtf8();
    QByteArray out;
    out.reserve(in.size() + 16);
    int n = 0;
    char quote = 0;
    for (char ch : in) {
        if (quote) {
            // A doubled quote closes and opens again: the state stays right either way.
            if (ch == quote) quote = 0;
            out += ch;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
            out += ch;
        } else if (ch == '?') {
            out += '$';
            out += QByteArray::number(++n);
        } else {
            out += ch;
        }
    }
    if (Count) *Count = n;
    return out;
}

bool PostgresDecimalToCurrency(const QByteArray& Text, Currency& Value) {
    const QByteArray t = Text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    constexpr Int64 limit = std::numeric_limits<Int64>::max();
    Int64 raw = 0;
    int places = -1; // -1 before the point
    bool digits = false;
    int roundDigit = -1;
    for (; i < t.size(); ++i) {
        const char ch = t[i];
        if (ch == '.' && places < 0) {
            places = 0;
            continue;
        }
        if (ch < '0' || ch > '9') return false;
        digits = true;
        if (places >= 4) {
            if (places == 4) roundDigit = ch - '0';
            ++places;
            continue;
        }
        if (raw > (limit - (ch - '0')) / 10) return false;
        raw = raw * 10 + (ch - '0');
        if (places >= 0) ++places;
    }
    if (!digits) return false;
    for (int p = std::max(places, 0); p < 4; ++p) {
        if (raw > limit / 10) return false;
        raw *= 10;
    }
    if (roundDigit >= 5) {
        if (raw == limit) return false;
        ++raw;
    }
    Value = Currency::FromRaw(negative ? -raw : raw);
    return true;
}

String CurrencyToDecimalText(Currency Value) {
    const Int64 raw = Value.Raw();
    // The magnitude as unsigned: the smallest amount has no positive counterpart.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    String text = QString::number(magnitude / quint64(Currency::Scale));
    const quint64 fraction = magnitude % quint64(Currency::Scale);
    if (fraction) {
        String places = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (places.endsWith(QLatin1Char('0')))
            places.chop(1);
        text += QLatin1Char('.') + places;
    }
    return raw < 0 ? QLatin1Char('-') + text : text;
}
