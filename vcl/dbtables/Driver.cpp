/*
 * Implements the packed row format, statements' default row reading, connections' portable SQL for
 * filters and searches, and the driver registry. A TDbRow buffer starts with one 32-bit offset per
 * column, measured from the buffer's start, followed by each value as a kind byte plus its
 * payload; Writer fills both parts, and At, SizeAt and Value read them back. ReadRow reads and
 * measures every column first, allocates once and then Puts the values in column order; the base
 * AppendRow packs through ReadRow and leaves no column unread. The registry begins with the SQLite
 * and PostgreSQL drivers, and registering a name that exists, in any case, replaces that driver.
 */
#include "vcl/dbtables/Driver.h"

#include <QList>

#include "vcl/dbtables/PostgresDriver.h"
#include "vcl/dbtables/SQLiteDriver.h"

#include <cstring>

TDbRow::Writer TDbRow::Allocate(int Columns, qsizetype Bytes) {
    count_ = Columns;
    // A row read again and again keeps its room.
    data_.resize(Writer::HeaderSize(Columns) + Bytes);
    return Write();
}

char* TDbRow::Writer::Place(int Column, qsizetype Offset) {
    // The offset counts the header too: with 3 columns the first value sits at 12; memcpy is used
    // because the slot may be unaligned.
    const quint32 at = quint32(HeaderSize(count_) + Offset);
    std::memcpy(base_ + qsizetype(Column) * qsizetype(sizeof at), &at, sizeof at);
    return base_ + at;
}

qsizetype TDbRow::Writer::PutInteger(int Column, qsizetype Offset, Int64 Value) {
    // One kind byte, then the 8 raw bytes of the value in host order: NumberSize, 9.
    char* p = Place(Column, Offset);
    *p = Integer;
    std::memcpy(p + 1, &Value, sizeof Value);
    return Offset + NumberSize;
}

qsizetype TDbRow::Writer::PutReal(int Column, qsizetype Offset, double Value) {
    char* p = Place(Column, Offset);
    *p = Real;
    std::memcpy(p + 1, &Value, sizeof Value);
    return Offset + NumberSize;
}

qsizetype TDbRow::Writer::PutData(int Column, qsizetype Offset, Kind K, const void* Data, int Size) {
    char* p = Place(Column, Offset);
    *p = K;
    // A negative size is taken as 0; the length takes 4 bytes at p+1 and the data follows at p+5,
    // so "abc" takes 1+4+3 = 8 bytes.
    const quint32 n = quint32(std::max(Size, 0));
    std::memcpy(p + 1, &n, sizeof n);
    if (n) std::memcpy(p + 5, Data, n);
    return Offset + DataSize(int(n));
}

// Null and Unread are the kind byte alone.
qsizetype TDbRow::Writer::PutMark(int Column, qsizetype Offset, Kind K) {
    *Place(Column, Offset) = K;
    return Offset + 1;
}

qsizetype TDbRow::Writer::PutPacked(int Column, qsizetype Offset, const char* Value, qsizetype Size) {
    // The kind byte is copied along with the payload; Size must be the source row's SizeAt.
    std::memcpy(Place(Column, Offset), Value, size_t(Size));
    return Offset + Size;
}

qsizetype TDbRow::SizeAt(int Column) const {
    const char* p = At(Column);
    // Null and Unread have no payload.
    switch (Kind(*p)) {
    case Integer:
    case Real:
        return NumberSize;
    case Text:
    case Bytes: {
        quint32 n;
        std::memcpy(&n, p + 1, sizeof n);
        return DataSize(int(n));
    }
    default:
        return 1;
    }
}

bool TDbRow::Complete() const {
    // The base AppendRow never leaves a column unread, so its rows are always complete.
    for (int i = 0; i < count_; ++i)
        if (KindOf(i) == Unread) return false;
    return true;
}

void TDbRow::FillUnread(const TDbRow& Other) {
    // The merged row keeps only the columns both rows have; the first pass sizes the buffer and
    // the second copies each value from one row or the other. Example: [5, Unread, Null] with
    // Other [6, "ab", Null] gives [5, "ab", Null], 9+7+1 = 17 bytes after a 12-byte header.
    const int count = std::min(count_, Other.count_);
    qsizetype bytes = 0;
    for (int i = 0; i < count; ++i)
        bytes += (KindOf(i) == Unread ? Other : *this).SizeAt(i);
    QByteArray merged(Writer::HeaderSize(count) + bytes, Qt::Uninitialized);
    Writer w(merged.data(), count);
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        const TDbRow& from = KindOf(i) == Unread ? Other : *this;
        at = w.PutPacked(i, at, from.At(i), from.SizeAt(i));
    }
    // The row now owns its bytes, even if it viewed another buffer before.
    data_ = merged;
    count_ = count;
}

void TDbRow::UnreadAsNull() {
    // Both marks are one byte: the layout stays.
    for (int i = 0; i < count_; ++i)
        if (KindOf(i) == Unread) {
            // The position of the column's kind byte.
            const qsizetype at = At(i) - data_.constData();
            data_.data()[at] = Null; // a row viewing a page's bytes gets its own copy here
        }
}

qsizetype TDbRow::SizeOf(const QVariant& Value) {
    // An invalid or null value takes only the kind byte, as Put writes it.
    if (!Value.isValid() || Value.isNull()) return 1;
    switch (Value.typeId()) {
    case QMetaType::QString:
        // Counted in UTF-8 bytes, the form Put writes.
        return DataSize(int(Value.toString().toUtf8().size()));
    case QMetaType::QByteArray:
        return DataSize(int(Value.toByteArray().size()));
    default:
        // Every other type counts as a number, matching Put, which writes it as an integer.
        return NumberSize;
    }
}

qsizetype TDbRow::Put(int Column, qsizetype Offset, const QVariant& Value) {
    // Put takes the same cases as SizeOf, so the room Allocate reserved fits.
    if (!Value.isValid() || Value.isNull()) return PutNull(Column, Offset);
    switch (Value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // A Float is widened to double.
        return PutReal(Column, Offset, Value.toDouble());
    case QMetaType::QString: {
        const QByteArray text = Value.toString().toUtf8();
        return PutData(Column, Offset, Text, text.constData(), int(text.size()));
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = Value.toByteArray();
        return PutData(Column, Offset, Bytes, bytes.constData(), int(bytes.size()));
    }
    default:
        // Booleans and every other type are stored through toLongLong.
        return PutInteger(Column, Offset, Value.toLongLong());
    }
}

QVariant TDbRow::Value(int Column) const {
    const char* p = At(Column);
    switch (Kind(*p)) {
    case Integer: {
        Int64 v;
        std::memcpy(&v, p + 1, sizeof v);
        return QVariant(qlonglong(v));
    }
    case Real: {
        double v;
        std::memcpy(&v, p + 1, sizeof v);
        return QVariant(v);
    }
    case Text:
    case Bytes: {
        quint32 n;
        std::memcpy(&n, p + 1, sizeof n);
        // Text is decoded from UTF-8; bytes come back as they were put.
        if (Kind(*p) == Text) return QVariant(QString::fromUtf8(p + 1 + sizeof n, qsizetype(n)));
        return QVariant(QByteArray(p + 1 + sizeof n, qsizetype(n)));
    }
    default:
        // Null and Unread both read as an invalid QVariant.
        return QVariant();
    }
}

double TDbRow::RealValue(int Column) const {
    const char* p = At(Column);
    // A Real is read directly; other kinds go through Value, so Integer 3 gives 3.0 and Null gives
    // 0.
    if (Kind(*p) == Real) {
        double v;
        std::memcpy(&v, p + 1, sizeof v);
        return v;
    }
    return Value(Column).toDouble();
}

// Wanted is ignored here: every column is read, and the size returned covers the whole packed row,
// header included.
qsizetype TDbStatement::AppendRow(std::vector<char>& Buffer, int Count, const std::vector<char>&) const {
    TDbRow row;
    ReadRow(row, Count);
    // The header's offsets count from the row's own start, so the appended bytes can be viewed
    // later from that position.
    Buffer.insert(Buffer.end(), row.Packed().constData(), row.Packed().constData() + row.Packed().size());
    return row.Packed().size();
}

void TDbStatement::ReadRow(TDbRow& Row, int Count) const {
    std::vector<QVariant> values;
    values.reserve(size_t(Count));
    qsizetype bytes = 0;
    // Reading and measuring first lets Allocate size the buffer exactly.
    for (int i = 0; i < Count; ++i) {
        values.push_back(Column(i));
        bytes += TDbRow::SizeOf(values.back());
    }
    Row.Allocate(Count, bytes);
    qsizetype at = 0;
    for (int i = 0; i < Count; ++i)
        at = Row.Put(i, at, values[size_t(i)]);
}

// The portable forms: SQL's own LIKE with an escape character, and UPPER.

String TDbConnection::ComparableSql(const String& QuotedColumn, TFieldType) const {
    // By default a column compares as it is stored.
    return QuotedColumn;
}

String TDbConnection::SameTextSql(const String& Text, const String& Value, std::vector<QVariant>& Binds) const {
    // The constant is upper-cased in the program, the column by SQL's UPPER.
    Binds.push_back(QVariant(Value.toUpper()));
    return UpperSql(Text) + QStringLiteral(" = ?");
}

String TDbConnection::SameTextHeadSql(const String& Text, const String& Value, std::vector<QVariant>& Binds) const {
    // Example: Value "Smi" gives "UPPER(SUBSTR(col, 1, 3)) = ?" bound to "SMI".
    return SameTextSql(LeftSql(Text, int(Value.size())), Value, Binds);
}

String TDbConnection::LeftSql(const String& Text, int Count) const {
    // SUBSTR counts characters from 1.
    return QStringLiteral("SUBSTR(%1, 1, %2)").arg(Text).arg(Count);
}

String TDbConnection::UpperSql(const String& Text) const {
    return QStringLiteral("UPPER(") + Text + QLatin1Char(')');
}

namespace {
// A character of SQL's LIKE that stands for itself.
void AppendLikeLiteral(String& Out, QChar C) {
    // Backslash is the escape that ESCAPE '\' declares in the SQL of PatternSql and PrefixSql.
    if (C == QLatin1Char('%') || C == QLatin1Char('_') || C == QLatin1Char('\\')) Out += QLatin1Char('\\');
    Out += C;
}
} // namespace

String TDbConnection::PatternSql(const String& Text, const String& Pattern, std::vector<QVariant>& Binds) const {
    // An empty pattern becomes a condition that is always false.
    if (Pattern.isEmpty()) return QStringLiteral("0 = 1");
    String like;
    // Example: "A*b?" becomes "A%b_"; "%" and "_" stay wildcards, while a literal backslash
    // becomes two.
    for (QChar c : Pattern) {
        if (c == QLatin1Char('*') || c == QLatin1Char('%'))
            like += QLatin1Char('%');
        else if (c == QLatin1Char('?') || c == QLatin1Char('_'))
            like += QLatin1Char('_');
        else
            AppendLikeLiteral(like, c);
    }
    Binds.push_back(QVariant(like));
    // The column appears twice but the pattern only once, so one value is bound; "<> ''" makes an
    // empty text never match.
    return QStringLiteral("(%1 LIKE ? ESCAPE '\\' AND %1 <> '')").arg(Text);
}

String TDbConnection::PrefixSql(const String& Text, const String& Prefix, std::vector<QVariant>& Binds) const {
    String like;
    // Every character stands for itself, "*" and "%" included, then "%" follows: "50%" becomes
    // "50\%%".
    for (QChar c : Prefix)
        AppendLikeLiteral(like, c);
    like += QLatin1Char('%');
    Binds.push_back(QVariant(like));
    return Text + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

namespace {
QList<std::shared_ptr<TDbDriver>>& Drivers() {
    // Built on first use, so the two built-in drivers are in the list before any registration.
    static QList<std::shared_ptr<TDbDriver>> drivers{std::make_shared<TSQLiteDriver>(),
                                                     std::make_shared<TPostgresDriver>()};
    return drivers;
}
} // namespace

void RegisterDbDriver(std::shared_ptr<TDbDriver> Driver) {
    auto& drivers = Drivers();
    for (auto& d : drivers)
        if (d->Name().compare(Driver->Name(), Qt::CaseInsensitive) == 0) {
            // A driver of the same name is replaced in its place in the list.
            d = std::move(Driver);
            return;
        }
    // A new name goes to the end of the list.
    drivers.append(std::move(Driver));
}

std::shared_ptr<TDbDriver> FindDbDriver(const String& Name) {
    // Null for an unknown name; TDatabase::DoConnect then raises SUnknownDriver.
    for (const auto& d : Drivers())
        if (d->Name().compare(Name, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}
