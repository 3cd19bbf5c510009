#include "vcl/dbtables/SQLiteDriver.h"

#include <QDateTime>
#include <QLocale>
#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/SysUtils.h"
#include "vcl/db/Consts.h"
#include "vcl/db/Errors.h"
#include "vcl/dbtables/DriverValues_p.h"

using namespace DBConsts;

namespace {

using mox::dbtables::BytesOrTextFromDb;
using mox::dbtables::BytesOrTextToDb;
using mox::dbtables::IsoDate;
using mox::dbtables::IsoDateTime;
using mox::dbtables::IsoTime;

[[noreturn]] void Fail(sqlite3* db, const String& what) {
    DatabaseError(what.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db))
                                 : what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)));
}

// Statements that their owners let go of, kept for the next Prepare of the same text: every Open
// of a table prepares the same schema queries and first page again, and preparing costs more than
// running them.
class TStatementPool {
public:
    ~TStatementPool() { Close(); }

    // A kept statement of exactly this text, or null.
    sqlite3_stmt* Take(const QByteArray& Sql) {
        for (auto it = idle_.begin(); it != idle_.end(); ++it)
            if (it->sql == Sql) {
                sqlite3_stmt* stmt = it->stmt;
                idle_.erase(it);
                return stmt;
            }
        return nullptr;
    }

    // Keeps the statement, ready to run from the start; the oldest one kept goes beyond the limit.
    void Give(QByteArray Sql, sqlite3_stmt* Stmt) {
        if (!Stmt) return; // the text held no statement
        sqlite3_reset(Stmt);
        sqlite3_clear_bindings(Stmt);
        if (closed_) {
            sqlite3_finalize(Stmt);
            return;
        }
        idle_.insert(idle_.begin(), {std::move(Sql), Stmt});
        if (idle_.size() > MostKept) {
            sqlite3_finalize(idle_.back().stmt);
            idle_.pop_back();
        }
    }

    // Before the connection closes: statements given back later are finalized at once.
    void Close() {
        for (const Idle& i : idle_)
            sqlite3_finalize(i.stmt);
        idle_.clear();
        closed_ = true;
    }

private:
    static constexpr size_t MostKept = 32;
    struct Idle {
        QByteArray sql;
        sqlite3_stmt* stmt;
    };
    std::vector<Idle> idle_;
    bool closed_ = false;
};

class TSQLiteStatement : public TDbStatement {
public:
    TSQLiteStatement(sqlite3* db, sqlite3_stmt* stmt, std::shared_ptr<TStatementPool> pool, QByteArray sql)
        : db_(db), stmt_(stmt), pool_(std::move(pool)), sql_(std::move(sql)) {}
    ~TSQLiteStatement() override { pool_->Give(std::move(sql_), stmt_); }

    void Bind(int Index, const QVariant& Value) override {
        int rc;
        if (Value.isNull() || !Value.isValid()) {
            rc = sqlite3_bind_null(stmt_, Index);
        } else {
            switch (Value.typeId()) {
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt_, Index, Value.toDouble());
                break;
            case QMetaType::QString: {
                const QByteArray text = Value.toString().toUtf8();
                rc = sqlite3_bind_text(stmt_, Index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray bytes = Value.toByteArray();
                rc = sqlite3_bind_blob(stmt_, Index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default:
                rc = sqlite3_bind_int64(stmt_, Index, Value.toLongLong());
                break;
            }
        }
        if (rc != SQLITE_OK) Fail(db_, {});
    }

    bool Step() override {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        const String message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_reset(stmt_);
        DatabaseError(message);
    }

    int ColumnCount() const override { return sqlite3_column_count(stmt_); }

    QVariant Column(int Index) const override {
        switch (sqlite3_column_type(stmt_, Index)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(stmt_, Index)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, Index));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, Index));
            return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, Index)));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, Index));
            return QVariant(QByteArray(data, sqlite3_column_bytes(stmt_, Index)));
        }
        default:
            return QVariant();
        }
    }

    // Each column is fetched from the statement once, and its type, size and bytes read through
    // the value functions: the statement calls' checks and error bookkeeping, three times per
    // column, cost more than the copy. The connection is opened without a mutex and used by one
    // thread at a time, so the statement's values may be read this way. The row is sized first,
    // so that it is one allocation.
    void ReadRow(TDbRow& Row, int Count) const override {
        const qsizetype bytes = Fetch(Count, nullptr);
        Put(Row.Allocate(Count, bytes), Count);
    }

    // Columns left out are never fetched from the statement: SQLite decodes a column only when
    // asked for it.
    qsizetype AppendRow(std::vector<char>& Buffer, int Count, const std::vector<char>& Wanted) const override {
        const qsizetype size = TDbRow::Writer::HeaderSize(Count) + Fetch(Count, &Wanted);
        const size_t at = Buffer.size();
        Buffer.resize(at + size_t(size));
        Put(TDbRow::Writer(Buffer.data() + at, Count), Count);
        return size;
    }

    void Reset() override {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    // Reads the columns (those Wanted, when given) into columns_ and returns the room their values take.
    qsizetype Fetch(int Count, const std::vector<char>* Wanted) const {
        columns_.resize(size_t(Count));
        qsizetype bytes = 0;
        for (int i = 0; i < Count; ++i) {
            ColumnData& c = columns_[size_t(i)];
            if (Wanted && size_t(i) < Wanted->size() && !(*Wanted)[size_t(i)]) {
                c.type = Unread;
                bytes += 1;
                continue;
            }
            sqlite3_value* value = sqlite3_column_value(stmt_, i);
            c.type = sqlite3_value_type(value);
            switch (c.type) {
            case SQLITE_INTEGER:
                c.integer = sqlite3_value_int64(value);
                bytes += TDbRow::NumberSize;
                break;
            case SQLITE_FLOAT:
                c.real = sqlite3_value_double(value);
                bytes += TDbRow::NumberSize;
                break;
            case SQLITE_TEXT:
                // Asking for the text before its size fixes the size of its UTF-8 form.
                c.data = sqlite3_value_text(value);
                c.size = sqlite3_value_bytes(value);
                bytes += TDbRow::DataSize(c.size);
                break;
            case SQLITE_BLOB:
                c.data = sqlite3_value_blob(value);
                c.size = sqlite3_value_bytes(value);
                bytes += TDbRow::DataSize(c.size);
                break;
            default:
                bytes += 1;
                break;
            }
        }
        return bytes;
    }

    void Put(TDbRow::Writer Row, int Count) const {
        qsizetype at = 0;
        for (int i = 0; i < Count; ++i) {
            const ColumnData& c = columns_[size_t(i)];
            switch (c.type) {
            case SQLITE_INTEGER:
                at = Row.PutInteger(i, at, c.integer);
                break;
            case SQLITE_FLOAT:
                at = Row.PutReal(i, at, c.real);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB:
                at = Row.PutData(i, at, c.type == SQLITE_TEXT ? TDbRow::Text : TDbRow::Bytes, c.data, c.size);
                break;
            case Unread:
                at = Row.PutUnread(i, at);
                break;
            default:
                at = Row.PutNull(i, at);
                break;
            }
        }
    }

    // The mark of a column left out, beside SQLite's type codes.
    static constexpr int Unread = -1;

    sqlite3* db_;
    sqlite3_stmt* stmt_;
    std::shared_ptr<TStatementPool> pool_;
    QByteArray sql_;
    // The current row's columns as read by ReadRow, until it has copied them.
    struct ColumnData {
        int type = SQLITE_NULL;
        int size = 0;
        Int64 integer = 0;
        double real = 0;
        const void* data = nullptr;
    };
    mutable std::vector<ColumnData> columns_;
};

// Text in any of the ISO forms the driver writes, or a date-time number stored as a number.
Variant DateTimeFromDb(const QVariant& Value, TFieldType Type) {
    if (Value.typeId() == QMetaType::Double || Value.typeId() == QMetaType::LongLong)
        return Variant(TDateTime(Value.toDouble()));
    const String text = Value.toString().trimmed();
    if (Type == ftTime) {
        const QTime t = QTime::fromString(text, Qt::ISODateWithMs);
        if (t.isValid()) return Variant(QTimeToDateTime(t));
    }
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(QString(text).replace(QLatin1Char(' '), QLatin1Char('T')),
                                   Qt::ISODateWithMs);
    if (dt.isValid())
        return Variant(TDateTime(QDateToDateTime(dt.date()).Val + QTimeToDateTime(dt.time()).Val));
    const QDate d = QDate::fromString(text, Qt::ISODate);
    if (d.isValid()) return Variant(QDateToDateTime(d));
    const QTime t = QTime::fromString(text, Qt::ISODateWithMs);
    if (t.isValid()) return Variant(QTimeToDateTime(t));
    return Variant(text);
}

bool IsTemporalType(TFieldType Type) {
    return Type == ftDate || Type == ftTime || Type == ftDateTime || Type == ftTimeStamp;
}

String SqlText(sqlite3_value* Value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(Value)), sqlite3_value_bytes(Value));
}

// The functions through which conditions decide as the data set does: dates read as the driver
// reads them, texts compared and upper-cased by the locale's rules.
void MoxDateTime(sqlite3_context* Context, int, sqlite3_value** Args) {
    QVariant stored;
    switch (sqlite3_value_type(Args[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(Context);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        stored = QVariant(sqlite3_value_double(Args[0]));
        break;
    default:
        stored = QVariant(SqlText(Args[0]));
        break;
    }
    const Variant v = DateTimeFromDb(stored, TFieldType(sqlite3_value_int(Args[1])));
    if (v.VarType() == varDate)
        sqlite3_result_double(Context, v.ToDateTime().Val);
    else
        sqlite3_result_null(Context);
}

void MoxUpper(sqlite3_context* Context, int, sqlite3_value** Args) {
    if (sqlite3_value_type(Args[0]) == SQLITE_NULL) {
        sqlite3_result_null(Context);
        return;
    }
    const QByteArray upper = AnsiUpperCase(SqlText(Args[0])).toUtf8();
    sqlite3_result_text(Context, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

// Whether the text is printable ASCII only: there the locale's collation, ignoring case, tells two
// texts apart exactly where their letters differ other than by case (no such character is ignored
// or folded into another), which saves the collation on most rows of a search.
bool PrintableAscii(const unsigned char* Text, int Size) {
    for (int i = 0; i < Size; ++i)
        if (Text[i] < 0x20 || Text[i] > 0x7e) return false;
    return true;
}

bool SameAscii(const unsigned char* A, const unsigned char* B, int Size) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c | 0x20 : c; };
    for (int i = 0; i < Size; ++i)
        if (lower(A[i]) != lower(B[i])) return false;
    return true;
}

// mox_same_text(a, b): a is b ignoring case; mox_same_head(a, b): the head of a as long as b is.
template <bool Head> void MoxSameText(sqlite3_context* Context, int, sqlite3_value** Args) {
    if (sqlite3_value_type(Args[0]) == SQLITE_NULL || sqlite3_value_type(Args[1]) == SQLITE_NULL) {
        sqlite3_result_null(Context);
        return;
    }
    const unsigned char* a = sqlite3_value_text(Args[0]);
    int an = sqlite3_value_bytes(Args[0]);
    const unsigned char* b = sqlite3_value_text(Args[1]);
    const int bn = sqlite3_value_bytes(Args[1]);
    const bool asciiRules = sqlite3_user_data(Context) != nullptr;
    // Printable ASCII characters are one byte each: a head of bn of them is bn bytes.
    if (Head && an > bn && PrintableAscii(a, bn)) an = bn;
    if (asciiRules && PrintableAscii(a, an) && PrintableAscii(b, bn)) {
        sqlite3_result_int(Context, an == bn && SameAscii(a, b, an) ? 1 : 0);
        return;
    }
    const String value = SqlText(Args[1]);
    const String text = Head ? SqlText(Args[0]).left(value.size()) : SqlText(Args[0]);
    sqlite3_result_int(Context, AnsiSameText(text, value) ? 1 : 0);
}

void RegisterFunctions(sqlite3* Db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(Db, "mox_datetime", 2, flags, nullptr, MoxDateTime, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(Db, "mox_upper", 1, flags, nullptr, MoxUpper, nullptr, nullptr, nullptr);
    // Where "I" and "i" are different letters the collation decides every text.
    const QLocale::Language language = QLocale().language();
    static int asciiRules = 1;
    void* ascii = language == QLocale::Turkish || language == QLocale::Azerbaijani ? nullptr : &asciiRules;
    sqlite3_create_function_v2(Db, "mox_same_text", 2, flags, ascii, MoxSameText<false>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(Db, "mox_same_head", 2, flags, ascii, MoxSameText<true>, nullptr, nullptr, nullptr);
}

// GLOB is SQLite's case-sensitive pattern match; "[" opens a class there and is put in one to stand
// for itself.
void AppendGlobLiteral(String& Out, QChar C) {
    if (C == QLatin1Char('[') || C == QLatin1Char('*') || C == QLatin1Char('?')) {
        Out += QLatin1Char('[');
        Out += C;
        Out += QLatin1Char(']');
    } else {
        Out += C;
    }
}

class TSQLiteConnection : public TDbConnection {
public:
    explicit TSQLiteConnection(sqlite3* db) : db_(db) {}
    ~TSQLiteConnection() override {
        // Statements still held elsewhere finalize when let go; the connection closes after them.
        mainVersion_.reset();
        tempVersion_.reset();
        pool_->Close();
        sqlite3_close_v2(db_);
    }

    std::unique_ptr<TDbStatement> Prepare(const String& Sql) override {
        QByteArray sql = Sql.toUtf8();
        sqlite3_stmt* stmt = pool_->Take(sql);
        if (!stmt && sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                        &stmt, nullptr) != SQLITE_OK)
            Fail(db_, {});
        return std::make_unique<TSQLiteStatement>(db_, stmt, pool_, std::move(sql));
    }

    void Execute(const String& Sql) override {
        char* error = nullptr;
        if (sqlite3_exec(db_, Sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const String message = QString::fromUtf8(error ? error : sqlite3_errmsg(db_));
            sqlite3_free(error);
            DatabaseError(message);
        }
    }


    void StartTransaction() override {
        Execute(depth_ == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                            : QStringLiteral("SAVEPOINT mox_%1").arg(depth_));
        ++depth_;
    }
    // A commit that the database refuses (another connection is reading) leaves the transaction
    // open and counted, so that a rollback ends it and frees the database for the others.
    void Commit() override {
        if (depth_ == 0) DatabaseError(QString::fromLatin1(SNotInTransaction));
        Execute(depth_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE mox_%1").arg(depth_ - 1));
        --depth_;
    }
    void Rollback() override {
        if (depth_ == 0) DatabaseError(QString::fromLatin1(SNotInTransaction));
        --depth_;
        if (depth_ == 0) {
            // A failed statement may have ended the transaction already.
            if (!sqlite3_get_autocommit(db_)) Execute(QStringLiteral("ROLLBACK"));
        } else {
            Execute(QStringLiteral("ROLLBACK TO mox_%1; RELEASE mox_%1").arg(depth_));
        }
    }
    int TransactionDepth() const override { return depth_; }
    // Also true for a file that SQLite opened read-only because it may not be written.
    bool ReadOnly() const override { return sqlite3_db_readonly(db_, "main") == 1; }

    QStringList TableNames() override {
        QStringList names;
        auto stmt = Prepare(QStringLiteral(
            "SELECT name FROM sqlite_schema WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%' "
            "ORDER BY name"));
        while (stmt->Step())
            names << stmt->Column(0).toString();
        return names;
    }

    // The schema is read once per table and kept while the database's schema stays the same (the
    // schema's version counts every change, also by other connections): every Open asks for it,
    // and reading it costs more than the rest of opening.
    std::vector<TDbColumnInfo> Columns(const String& Table) override { return SchemaOf(Table).Columns; }
    std::vector<TDbIndexInfo> Indexes(const String& Table) override { return SchemaOf(Table).Indexes; }
    QStringList RowIdentity(const String& Table) override { return SchemaOf(Table).Identity; }
    TDbTableSchema TableSchema(const String& Table) override { return SchemaOf(Table); }

    std::vector<TDbColumnInfo> ReadColumns(const String& Table) {
        std::vector<TDbColumnInfo> columns;
        auto stmt = Prepare(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?)"));
        stmt->Bind(1, Table);
        while (stmt->Step()) {
            TDbColumnInfo c = SQLiteColumnType(stmt->Column(1).toString());
            c.Name = stmt->Column(0).toString();
            c.Required = stmt->Column(2).toInt() != 0;
            columns.push_back(c);
        }
        return columns;
    }

    std::vector<TDbIndexInfo> ReadIndexes(const String& Table) {
        std::vector<TDbIndexInfo> result;
        // An INTEGER PRIMARY KEY is the row number itself and has no index of its own.
        TDbIndexInfo rowKey;
        rowKey.Primary = rowKey.Unique = true;
        {
            auto pk =
                Prepare(QStringLiteral("SELECT name, pk FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"));
            pk->Bind(1, Table);
            while (pk->Step()) {
                rowKey.Fields << pk->Column(0).toString();
                rowKey.Descending << false;
            }
        }
        auto list =
            Prepare(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY seq"));
        list->Bind(1, Table);
        std::vector<TDbIndexInfo> others;
        bool primaryFound = false;
        while (list->Step()) {
            TDbIndexInfo index;
            index.Name = list->Column(0).toString();
            index.Unique = list->Column(1).toInt() != 0;
            index.Primary = list->Column(2).toString() == QLatin1String("pk");
            auto info = Prepare(QStringLiteral(
                "SELECT name, \"desc\" FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"));
            info->Bind(1, index.Name);
            while (info->Step()) {
                index.Fields << info->Column(0).toString();
                index.Descending << (info->Column(1).toInt() != 0);
            }
            if (index.Primary) {
                primaryFound = true;
                index.Name.clear();
                result.push_back(index);
            } else {
                others.push_back(index);
            }
        }
        if (!primaryFound && !rowKey.Fields.isEmpty()) result.push_back(rowKey);
        // SQLite lists the newest index first; the schema's order reads better.
        result.insert(result.end(), others.rbegin(), others.rend());
        return result;
    }

    QStringList ReadRowIdentity(const String& Table, const std::vector<TDbIndexInfo>& Indexes) {
        // A declared primary key identifies a row for good; the row number may be renumbered by a
        // VACUUM of another program.
        for (const TDbIndexInfo& index : Indexes)
            if (index.Primary && !index.Fields.isEmpty()) return index.Fields;
        sqlite3_stmt* probe = nullptr;
        const QByteArray sql = QStringLiteral("SELECT rowid FROM %1 LIMIT 0").arg(QuoteName(Table)).toUtf8();
        const bool hasRowId = sqlite3_prepare_v2(db_, sql.constData(), -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        if (hasRowId) return {QStringLiteral("rowid")};
        return {};
    }
    bool IsHiddenIdentity(const String& Name) const override { return Name == QLatin1String("rowid"); }

    String QuoteName(const String& Name) const override {
        String quoted;
        quoted.reserve(Name.size() + 2);
        quoted += QLatin1Char('"');
        if (Name.contains(QLatin1Char('"')))
            quoted += QString(Name).replace(QLatin1Char('"'), QStringLiteral("\"\""));
        else
            quoted += Name;
        quoted += QLatin1Char('"');
        return quoted;
    }
    bool NullsSortFirst() const override { return true; }

    String ComparableSql(const String& QuotedColumn, TFieldType Type) const override {
        if (!IsTemporalType(Type)) return QuotedColumn;
        return QStringLiteral("mox_datetime(%1, %2)").arg(QuotedColumn).arg(int(Type));
    }
    QVariant ComparableValue(const Variant& Value, TFieldType Type) const override {
        if (!IsTemporalType(Type)) return ToDb(Value, Type);
        return QVariant(Value.ToDateTime().Val);
    }
    String SameTextSql(const String& Text, const String& Value, std::vector<QVariant>& Binds) const override {
        Binds.push_back(QVariant(Value));
        return QStringLiteral("mox_same_text(%1, ?)").arg(Text);
    }
    String SameTextHeadSql(const String& Text, const String& Value, std::vector<QVariant>& Binds) const override {
        Binds.push_back(QVariant(Value));
        return QStringLiteral("mox_same_head(%1, ?)").arg(Text);
    }
    String LeftSql(const String& Text, int Count) const override {
        return QStringLiteral("substr(%1, 1, %2)").arg(Text).arg(Count);
    }
    String UpperSql(const String& Text) const override { return QStringLiteral("mox_upper(%1)").arg(Text); }
    String PatternSql(const String& Text, const String& Pattern, std::vector<QVariant>& Binds) const override {
        if (Pattern.isEmpty()) return QStringLiteral("0");
        String glob;
        for (QChar c : Pattern) {
            if (c == QLatin1Char('*') || c == QLatin1Char('%'))
                glob += QLatin1Char('*');
            else if (c == QLatin1Char('?') || c == QLatin1Char('_'))
                glob += QLatin1Char('?');
            else
                AppendGlobLiteral(glob, c);
        }
        Binds.push_back(QVariant(glob));
        // An empty text matches no pattern, not even "*".
        return QStringLiteral("(%1 GLOB ? AND %1 <> '')").arg(Text);
    }
    String PrefixSql(const String& Text, const String& Prefix, std::vector<QVariant>& Binds) const override {
        String glob;
        for (QChar c : Prefix)
            AppendGlobLiteral(glob, c);
        glob += QLatin1Char('*');
        Binds.push_back(QVariant(glob));
        return Text + QStringLiteral(" GLOB ?");
    }
    String SameValueSql(const String& QuotedColumn) const override {
        return QuotedColumn + QStringLiteral(" IS ?");
    }
    String LimitSql(int Count, int Offset) const override {
        return Offset ? QStringLiteral(" LIMIT %1 OFFSET %2").arg(Count).arg(Offset)
                      : QStringLiteral(" LIMIT %1").arg(Count);
    }

    Variant FromDb(const QVariant& Value, TFieldType Type) const override {
        if (!Value.isValid() || Value.isNull()) return Null();
        switch (Type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
            if (Value.typeId() == QMetaType::LongLong) return Variant(int(Value.toLongLong()));
            return Variant(Value.toString()).ToInt();
        case ftLargeint:
            if (Value.typeId() == QMetaType::LongLong)
                return Variant(static_cast<long long>(Value.toLongLong()));
            return Variant(Value.toString()).ToInt64();
        case ftFloat:
            if (Value.typeId() == QMetaType::QString) return Variant(Value.toString()).ToDouble();
            return Variant(Value.toDouble());
        case ftCurrency:
        case ftBCD:
        case ftFMTBcd:
            if (Value.typeId() == QMetaType::QString) return Variant(Variant(Value.toString()).ToCurrency());
            return Variant(Currency(Value.toDouble()));
        case ftBoolean:
            if (Value.typeId() == QMetaType::QString) {
                const String t = Value.toString().trimmed().toLower();
                return Variant(t == QLatin1String("true") || t == QLatin1String("t") ||
                               t == QLatin1String("1"));
            }
            return Variant(Value.toLongLong() != 0);
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp:
            return DateTimeFromDb(Value, Type);
        default:
            return BytesOrTextFromDb(Value, Type);
        }
    }

    QVariant ToDb(const Variant& Value, TFieldType Type) const override {
        if (Value.IsNull() || Value.IsEmpty()) return QVariant();
        switch (Type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint:
            return QVariant(qlonglong(Value.ToInt64()));
        case ftBoolean:
            return QVariant(qlonglong(Value.ToBool() ? 1 : 0));
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftFMTBcd:
            return QVariant(Value.ToDouble());
        case ftDate:
            return QVariant(IsoDate(DateTimeToQDate(Value.ToDateTime())));
        case ftTime:
            return QVariant(IsoTime(DateTimeToQTime(Value.ToDateTime())));
        case ftDateTime:
        case ftTimeStamp:
            return QVariant(IsoDateTime(Value.ToDateTime()));
        default:
            return BytesOrTextToDb(Value, Type);
        }
    }

private:

    // The schema's versions of the database and of this connection's temporary tables.
    std::pair<qint64, qint64> SchemaVersion() {
        auto read = [this](std::unique_ptr<TDbStatement>& stmt, const char* sql) {
            if (!stmt) stmt = Prepare(QString::fromLatin1(sql));
            const qint64 v = stmt->Step() ? stmt->Column(0).toLongLong() : -1;
            stmt->Reset();
            return v;
        };
        return {read(mainVersion_, "PRAGMA main.schema_version"), read(tempVersion_, "PRAGMA temp.schema_version")};
    }

    const TDbTableSchema& SchemaOf(const String& Table) {
        const auto version = SchemaVersion();
        if (version != schemaVersion_) {
            schema_.clear();
            schemaVersion_ = version;
        }
        // Table names compare without regard to case, as SQLite compares them.
        const String key = Table.toLower();
        auto it = schema_.find(key);
        if (it == schema_.end()) {
            TDbTableSchema s;
            s.Columns = ReadColumns(Table);
            if (!s.Columns.empty()) {
                s.Indexes = ReadIndexes(Table);
                s.Identity = ReadRowIdentity(Table, s.Indexes);
            }
            it = schema_.insert(key, s);
        }
        return it.value();
    }

    sqlite3* db_;
    int depth_ = 0;
    QHash<String, TDbTableSchema> schema_;
    std::pair<qint64, qint64> schemaVersion_{-1, -1};
    std::unique_ptr<TDbStatement> mainVersion_;
    std::unique_ptr<TDbStatement> tempVersion_;
    std::shared_ptr<TStatementPool> pool_ = std::make_shared<TStatementPool>();
};

} // namespace

TDbColumnInfo SQLiteColumnType(const String& DeclaredType) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([A-Za-z ]*?)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*$)"));
    const auto m = pattern.match(DeclaredType);
    const String name =
        m.hasMatch() ? m.captured(1).toUpper().simplified() : DeclaredType.toUpper().simplified();
    const int size = m.hasMatch() ? m.captured(2).toInt() : 0;
    TDbColumnInfo c;
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == QLatin1String(n)) return true;
        return false;
    };
    if (is({"SMALLINT", "INT2", "TINYINT"}))
        c.DataType = ftSmallint;
    else if (is({"INT", "MEDIUMINT", "INT4"}))
        c.DataType = ftInteger;
    else if (is({"INTEGER", "BIGINT", "INT8", "UNSIGNED BIG INT"}))
        // SQLite's INTEGER holds 64 bits (a row number among them).
        c.DataType = ftLargeint;
    else if (is({"AUTOINC", "AUTOINCREMENT"}))
        c.DataType = ftAutoInc;
    else if (is({"REAL", "FLOAT", "DOUBLE", "DOUBLE PRECISION", "NUMERIC", "DECIMAL", "NUMBER"}))
        c.DataType = ftFloat;
    else if (is({"CURRENCY", "MONEY"}))
        c.DataType = ftCurrency;
    else if (is({"BOOLEAN", "BOOL", "LOGICAL"}))
        c.DataType = ftBoolean;
    else if (is({"DATE"}))
        c.DataType = ftDate;
    else if (is({"TIME"}))
        c.DataType = ftTime;
    else if (is({"DATETIME", "TIMESTAMP"}))
        c.DataType = ftDateTime;
    else if (is({"BLOB", "BINARY", "VARBINARY", "BYTEA"}))
        c.DataType = ftBlob;
    else if (is({"GRAPHIC", "IMAGE"}))
        c.DataType = ftGraphic;
    else if (is({"MEMO", "CLOB", "LONGTEXT"}) || (is({"TEXT"}) && size == 0))
        c.DataType = ftMemo;
    else if (is({"CHAR", "CHARACTER", "NCHAR"})) {
        c.DataType = ftFixedChar;
        c.Size = size ? size : 1;
    } else {
        // VARCHAR(n) and anything unknown: text, 20 characters when no size is declared.
        c.DataType = ftString;
        c.Size = size ? size : 20;
    }
    return c;
}

std::unique_ptr<TDbConnection> TSQLiteDriver::Connect(const TStrings* Params) {
    const String path = Params ? Params->Values(QStringLiteral("PATH")) : String();
    if (path.isEmpty()) DatabaseErrorFmt(SDatabaseFileMissing, {QStringLiteral("SQLITE")});
    const String mode = Params ? Params->Values(QStringLiteral("OPEN MODE")).toUpper() : String();
    // A connection serves the thread of its data sets only, so SQLite need not lock each call.
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (mode == QLatin1String("READ ONLY"))
        flags |= SQLITE_OPEN_READONLY;
    else if (Params && Params->Values(QStringLiteral("CREATE")).toUpper() == QLatin1String("TRUE"))
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    else
        flags |= SQLITE_OPEN_READWRITE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const String message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        DatabaseError(path + QStringLiteral(": ") + message);
    }
    bool ok = false;
    const int timeout = Params ? Params->Values(QStringLiteral("BUSY TIMEOUT")).toInt(&ok) : 0;
    sqlite3_busy_timeout(db, ok && timeout >= 0 ? timeout : 2000);
    sqlite3_extended_result_codes(db, 1);
    RegisterFunctions(db);
    // SQLite reads the file only when first asked: a damaged or foreign file is found here, where
    // the message can still name it.
    char* error = nullptr;
    const int probe = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, &error);
    sqlite3_free(error);
    if (probe != SQLITE_OK) {
        const String message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        DatabaseError(path + QStringLiteral(": ") + message);
    }
    return std::make_unique<TSQLiteConnection>(db);
}
