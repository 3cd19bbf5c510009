#include "vcl/dbtables/PostgresDriver.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <libpq-fe.h>
#include <list>

#include "vcl/Classes.h"
#include "vcl/SysUtils.h"
#include "vcl/db/Consts.h"
#include "vcl/db/Errors.h"
#include "vcl/dbtables/DriverValues_p.h"

namespace {

using mox::dbtables::BytesOrTextFromDb;
using mox::dbtables::BytesOrTextToDb;
using mox::dbtables::IsoDate;
using mox::dbtables::IsoDateTime;
using mox::dbtables::IsoTime;

// The type numbers of the built-in types that a row reads other than as text.
enum : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
};

const char* const LostConnection = "The connection to the database server was lost";

// A result that frees itself.
struct TPgResult {
    PGresult* r = nullptr;
    TPgResult() = default;
    explicit TPgResult(PGresult* R) : r(R) {}
    TPgResult(TPgResult&& o) noexcept : r(std::exchange(o.r, nullptr)) {}
    TPgResult& operator=(TPgResult&& o) noexcept {
        if (this != &o) {
            if (r) PQclear(r);
            r = std::exchange(o.r, nullptr);
        }
        return *this;
    }
    ~TPgResult() {
        if (r) PQclear(r);
    }
    bool Ok() const {
        const ExecStatusType s = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
    }
};

// A statement prepared on the server, shared by the statements of the same text.
struct TPgPrepared {
    QByteArray name;
    int params = 0;
};

class TPgConnection;

class TPgStatement : public TDbStatement {
public:
    TPgStatement(TPgConnection* Connection, std::shared_ptr<TPgPrepared> Prepared)
        : connection_(Connection), prepared_(std::move(Prepared)) {
        Clear();
    }

    void Bind(int Index, const QVariant& Value) override {
        if (Index < 1 || Index > prepared_->params)
            DatabaseError(QStringLiteral("Parameter %1 is out of range").arg(Index));
        const size_t i = size_t(Index - 1);
        binary_[i] = 0;
        null_[i] = 0;
        if (!Value.isValid() || Value.isNull()) {
            null_[i] = 1;
            values_[i].clear();
            return;
        }
        switch (Value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = Value.toDouble();
            // Seventeen digits name every double exactly.
            values_[i] = std::isnan(d)   ? QByteArray("NaN")
                         : std::isinf(d) ? QByteArray(d < 0 ? "-Infinity" : "Infinity")
                                         : QByteArray::number(d, 'g', 17);
            break;
        }
        case QMetaType::QString:
            values_[i] = Value.toString().toUtf8();
            break;
        case QMetaType::QByteArray:
            // Bytes go as they are: the server takes a binary value of the type it inferred.
            values_[i] = Value.toByteArray();
            binary_[i] = 1;
            break;
        case QMetaType::Bool:
            values_[i] = Value.toBool() ? "1" : "0";
            break;
        default:
            values_[i] = QByteArray::number(Value.toLongLong());
            break;
        }
    }

    bool Step() override;

    int ColumnCount() const override { return result_.r ? PQnfields(result_.r) : 0; }

    QVariant Column(int Index) const override {
        if (!result_.r || row_ < 0 || row_ >= rows_ || Index < 0 || Index >= PQnfields(result_.r)) return {};
        if (PQgetisnull(result_.r, row_, Index)) return {};
        const char* text = PQgetvalue(result_.r, row_, Index);
        const int size = PQgetlength(result_.r, row_, Index);
        switch (PQftype(result_.r, Index)) {
        case BoolOid:
            return QVariant(qlonglong(text[0] == 't' ? 1 : 0));
        case Int2Oid:
        case Int4Oid:
        case Int8Oid:
        case OidOid:
            return QVariant(qlonglong(std::strtoll(text, nullptr, 10)));
        case Float4Oid:
        case Float8Oid:
            return QVariant(std::strtod(text, nullptr));
        case ByteaOid:
            return QVariant(DecodeBytea(text, size));
        default:
            return QVariant(QString::fromUtf8(text, size));
        }
    }

    // Values are packed straight from libpq's text without a QVariant between.
    qsizetype AppendRow(std::vector<char>& Buffer, int Count, const std::vector<char>& Wanted) const override {
        qsizetype bytes = TDbRow::Writer::HeaderSize(Count);
        kinds_.resize(size_t(Count));
        for (int i = 0; i < Count; ++i) {
            const bool skip = size_t(i) < Wanted.size() && !Wanted[size_t(i)];
            TDbRow::Kind k = skip ? TDbRow::Unread : KindAt(i);
            kinds_[size_t(i)] = k;
            switch (k) {
            case TDbRow::Integer:
            case TDbRow::Real:
                bytes += TDbRow::NumberSize;
                break;
            case TDbRow::Text:
                bytes += TDbRow::DataSize(PQgetlength(result_.r, row_, i));
                break;
            case TDbRow::Bytes:
                bytes += TDbRow::DataSize(int(DecodeBytea(PQgetvalue(result_.r, row_, i),
                                                          PQgetlength(result_.r, row_, i)).size()));
                break;
            default:
                bytes += 1;
            }
        }
        const size_t at = Buffer.size();
        Buffer.resize(at + size_t(bytes));
        TDbRow::Writer w(Buffer.data() + at, Count);
        qsizetype offset = 0;
        for (int i = 0; i < Count; ++i) {
            const char* text = PQgetvalue(result_.r, row_, i);
            switch (kinds_[size_t(i)]) {
            case TDbRow::Integer:
                offset = w.PutInteger(i, offset,
                                      PQftype(result_.r, i) == BoolOid ? (text[0] == 't' ? 1 : 0)
                                                                       : Int64(std::strtoll(text, nullptr, 10)));
                break;
            case TDbRow::Real:
                offset = w.PutReal(i, offset, std::strtod(text, nullptr));
                break;
            case TDbRow::Text:
                offset = w.PutData(i, offset, TDbRow::Text, text, PQgetlength(result_.r, row_, i));
                break;
            case TDbRow::Bytes: {
                const QByteArray bytes = DecodeBytea(text, PQgetlength(result_.r, row_, i));
                offset = w.PutData(i, offset, TDbRow::Bytes, bytes.constData(), int(bytes.size()));
                break;
            }
            case TDbRow::Unread:
                offset = w.PutUnread(i, offset);
                break;
            default:
                offset = w.PutNull(i, offset);
            }
        }
        return bytes;
    }

    void ReadRow(TDbRow& Row, int Count) const override {
        std::vector<char> buffer;
        const qsizetype size = AppendRow(buffer, Count, {});
        TDbRow packed;
        packed.View(buffer.data(), size, Count);
        Row = packed; // the copy owns its bytes
    }

    void Reset() override {
        result_ = TPgResult();
        Clear();
    }

protected:
    void Clear() {
        const size_t n = size_t(prepared_->params);
        values_.assign(n, QByteArray());
        null_.assign(n, 1);
        binary_.assign(n, 0);
        executed_ = false;
        row_ = -1;
        rows_ = 0;
    }

    TDbRow::Kind KindAt(int Column) const {
        if (PQgetisnull(result_.r, row_, Column)) return TDbRow::Null;
        switch (PQftype(result_.r, Column)) {
        case BoolOid:
        case Int2Oid:
        case Int4Oid:
        case Int8Oid:
        case OidOid:
            return TDbRow::Integer;
        case Float4Oid:
        case Float8Oid:
            return TDbRow::Real;
        case ByteaOid:
            return TDbRow::Bytes;
        default:
            return TDbRow::Text;
        }
    }

    // bytea's text form: "\x" and two hex digits a byte.
    static QByteArray DecodeBytea(const char* Text, int Size) {
        if (Size >= 2 && Text[0] == '\\' && Text[1] == 'x')
            return QByteArray::fromHex(QByteArray::fromRawData(Text + 2, Size - 2));
        size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(Text), &length);
        QByteArray result(reinterpret_cast<const char*>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return result;
    }

    TPgConnection* connection_;
    std::shared_ptr<TPgPrepared> prepared_;
    std::vector<QByteArray> values_;
    std::vector<int> null_;
    std::vector<int> binary_;
    TPgResult result_;
    bool executed_ = false;
    int row_ = -1;
    int rows_ = 0;
    mutable std::vector<TDbRow::Kind> kinds_;
};

// A scan through a cursor on the server: its rows come a batch at a time, so that a scan of a
// whole table holds one batch, and other statements may run between its rows. Outside a
// transaction the scan opens one of its own, whose statements run under save points as the
// user's do (a statement failing meanwhile leaves the cursor open); it ends with the scan's last
// row, a reset, or the statement's end.
class TPgScan : public TPgStatement {
public:
    static constexpr int Batch = 1000;

    TPgScan(TPgConnection* Connection, std::shared_ptr<TPgPrepared> Declare, QByteArray Name, int Slot)
        : TPgStatement(Connection, std::move(Declare)), name_(std::move(Name)), slot_(Slot) {}
    ~TPgScan() override;

    bool Step() override;
    void Reset() override {
        Close();
        TPgStatement::Reset();
        ended_ = false;
    }

private:
    void Fetch();
    // Closes the cursor and ends the scan's own transaction; a lost connection has ended both.
    void Close();

    QByteArray name_;
    int slot_;
    bool open_ = false;
    bool own_ = false;
    bool last_ = false;
    bool ended_ = false;
};

class TPgConnection : public TDbConnection {
public:
    TPgConnection(PGconn* Conn, bool ReadOnly) : conn_(Conn), readOnly_(ReadOnly) {}
    ~TPgConnection() override { PQfinish(conn_); }

    std::unique_ptr<TDbStatement> Prepare(const String& Sql) override {
        return std::make_unique<TPgStatement>(this, Prepared(Sql));
    }

    // Each scan alive has a cursor name of its own; the lowest free one is taken, so that the
    // declaring statements' texts repeat and stay prepared.
    std::unique_ptr<TDbStatement> PrepareScan(const String& Sql) override {
        int slot = 0;
        while (slot < int(scanSlots_.size()) && scanSlots_[size_t(slot)])
            ++slot;
        if (slot == int(scanSlots_.size())) scanSlots_.push_back(false);
        const QByteArray name = "mox_scan_" + QByteArray::number(slot);
        auto scan = std::make_unique<TPgScan>(
            this, Prepared(QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR ").arg(QString::fromLatin1(name)) + Sql), name,
            slot);
        scanSlots_[size_t(slot)] = true;
        return scan;
    }
    void ScanFreed(int Slot) {
        if (Slot >= 0 && Slot < int(scanSlots_.size())) scanSlots_[size_t(Slot)] = false;
    }
    // Opens the scan's own transaction when none is open; true when it did.
    bool BeginScan() {
        if (depth_ > 0) return false;
        StartUserTransaction();
        return true;
    }
    TPgResult FetchScan(const QByteArray& Name, int Count) {
        const QByteArray sql = "FETCH FORWARD " + QByteArray::number(Count) + " FROM " + Name;
        return Run([&] { return PQsendQueryParams(conn_, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0); });
    }
    void EndScan(const QByteArray& Name, bool Own) {
        if (Lost()) {
            if (Own && depth_ == 1) depth_ = 0, user_ = false;
            return;
        }
        // A cursor that a rollback meanwhile closed is gone already.
        try {
            Run([&] {
                const QByteArray sql = "CLOSE " + Name;
                return PQsendQueryParams(conn_, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
            });
        } catch (const EDatabaseError&) {
            if (Lost()) throw;
        }
        if (Own && depth_ == 1) Commit();
    }

    void Execute(const String& Sql) override {
        const QByteArray text = PostgresPlaceholders(Sql);
        Run([&] { return PQsendQueryParams(conn_, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0); });
    }

    // Runs a prepared statement with its values and keeps its result.
    TPgResult ExecutePrepared(const TPgPrepared& P, const std::vector<QByteArray>& Values,
                              const std::vector<int>& Nulls, const std::vector<int>& Binary) {
        std::vector<const char*> values(Values.size());
        std::vector<int> lengths(Values.size());
        for (size_t i = 0; i < Values.size(); ++i) {
            values[i] = Nulls[i] ? nullptr : Values[i].constData();
            lengths[i] = int(Values[i].size());
        }
        return Run([&] {
            return PQsendQueryPrepared(conn_, P.name.constData(), P.params, values.data(), lengths.data(),
                                       Binary.data(), 0);
        });
    }

    void StartTransaction() override {
        if (depth_ == 0)
            Command("BEGIN");
        else
            Command(SavepointName("SAVEPOINT ", depth_));
        ++depth_;
    }
    void StartUserTransaction() override {
        StartTransaction();
        if (depth_ == 1) user_ = true;
    }
    void Commit() override {
        if (depth_ == 0) return;
        if (depth_ == 1) {
            EndTransaction("COMMIT");
            return;
        }
        --depth_;
        Command(SavepointName("RELEASE SAVEPOINT ", depth_));
    }
    void Rollback() override {
        if (depth_ == 0) return;
        // A connection that is gone has rolled back already: the server ends what it left open.
        if (Lost()) {
            depth_ = 0;
            user_ = false;
            return;
        }
        if (depth_ == 1) {
            EndTransaction("ROLLBACK");
            return;
        }
        --depth_;
        Command(SavepointName("ROLLBACK TO SAVEPOINT ", depth_));
        Command(SavepointName("RELEASE SAVEPOINT ", depth_));
    }
    int TransactionDepth() const override { return depth_; }
    bool ReadOnly() const override { return readOnly_; }

    QStringList TableNames() override {
        auto stmt = Prepare(QStringLiteral(
            "SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
            "WHERE c.relkind IN ('r', 'p') AND n.nspname = ANY (pg_catalog.current_schemas(false)) "
            "AND pg_catalog.pg_table_is_visible(c.oid) ORDER BY c.relname"));
        QStringList names;
        while (stmt->Step())
            names << stmt->Column(0).toString();
        return names;
    }

    // The schema is read from the catalogue at each opening, columns and indexes in one round
    // trip: the server has no version number of it to compare.
    std::vector<TDbColumnInfo> Columns(const String& Table) override { return TableSchema(Table).Columns; }
    std::vector<TDbIndexInfo> Indexes(const String& Table) override { return ReadSchema(Table, false).Indexes; }

    TDbTableSchema TableSchema(const String& Table) override {
        TDbTableSchema s = ReadSchema(Table, true);
        for (const TDbIndexInfo& index : s.Indexes)
            if (index.Primary) s.Identity = index.Fields;
        return s;
    }

    // Indexes over plain columns only: one over an expression or a part of the table cannot order
    // the table's rows. The primary index comes first and goes by the empty name, as on every
    // database.
    TDbTableSchema ReadSchema(const String& Table, bool WithColumns) {
        auto stmt = Prepare(QStringLiteral(
            "SELECT (SELECT json_agg(json_build_array(a.attname, t.typname, a.atttypmod, a.attnotnull, "
            "a.atthasdef OR a.attidentity <> '' OR a.attgenerated <> '') ORDER BY a.attnum) "
            "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_type t ON t.oid = a.atttypid "
            "WHERE ? AND a.attrelid = r.oid AND a.attnum > 0 AND NOT a.attisdropped), "
            "(SELECT json_agg(json_build_array(ci.relname, i.indisprimary, i.indisunique, a.attname, "
            "(i.indoption[k.n - 1] & 1) <> 0) ORDER BY i.indisprimary DESC, ci.relname, k.n) "
            "FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class ci ON ci.oid = i.indexrelid "
            "CROSS JOIN LATERAL unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, n) "
            "JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
            "WHERE i.indrelid = r.oid AND k.n <= i.indnkeyatts "
            "AND i.indexprs IS NULL AND i.indpred IS NULL AND i.indisvalid) "
            "FROM (SELECT pg_catalog.to_regclass(pg_catalog.quote_ident(?)) AS oid) r"));
        stmt->Bind(1, WithColumns);
        stmt->Bind(2, Table);
        TDbTableSchema s;
        if (!stmt->Step()) return s;
        const QJsonArray columns = QJsonDocument::fromJson(stmt->Column(0).toString().toUtf8()).array();
        const QJsonArray parts = QJsonDocument::fromJson(stmt->Column(1).toString().toUtf8()).array();
        while (stmt->Step()) {
        }
        for (const QJsonValue& v : columns) {
            const QJsonArray a = v.toArray();
            TDbColumnInfo c = PostgresColumnType(a.at(1).toString(), a.at(2).toInt());
            c.Name = a.at(0).toString();
            // A column the server fills (a serial key, a default) need not be given.
            c.Required = a.at(3).toBool() && !a.at(4).toBool();
            s.Columns.push_back(c);
        }
        if (WithColumns && s.Columns.empty()) return s;
        String current;
        for (const QJsonValue& v : parts) {
            const QJsonArray a = v.toArray();
            const String name = a.at(0).toString();
            if (s.Indexes.empty() || name != current) {
                current = name;
                TDbIndexInfo index;
                index.Primary = a.at(1).toBool();
                index.Unique = a.at(2).toBool();
                if (!index.Primary) index.Name = name;
                s.Indexes.push_back(index);
            }
            s.Indexes.back().Fields << a.at(3).toString();
            s.Indexes.back().Descending << a.at(4).toBool();
        }
        return s;
    }

    // A table without a primary key has no identity: a row's physical place changes with every
    // update, so it cannot stand in for one.
    QStringList RowIdentity(const String& Table) override {
        for (const TDbIndexInfo& index : ReadSchema(Table, false).Indexes)
            if (index.Primary) return index.Fields;
        return {};
    }
    bool IsHiddenIdentity(const String&) const override { return false; }

    String QuoteName(const String& Name) const override {
        return QLatin1Char('"') + QString(Name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    }
    bool NullsSortFirst() const override { return false; }
    String SameValueSql(const String& QuotedColumn) const override {
        return QuotedColumn + QStringLiteral(" IS NOT DISTINCT FROM ?");
    }
    String LimitSql(int Count, int Offset) const override {
        return Offset ? QStringLiteral(" LIMIT %1 OFFSET %2").arg(Count).arg(Offset)
                      : QStringLiteral(" LIMIT %1").arg(Count);
    }
    String LeftSql(const String& Text, int Count) const override {
        return QStringLiteral("left(%1, %2)").arg(Text).arg(Count);
    }

    Variant FromDb(const QVariant& Value, TFieldType Type) const override;
    QVariant ToDb(const Variant& Value, TFieldType Type) const override;

    // Prepares a text once for the connection; later statements of the same text share it.
    std::shared_ptr<TPgPrepared> Prepared(const String& Sql) {
        auto it = prepared_.find(Sql);
        if (it != prepared_.end()) return it.value();
        if (prepared_.size() >= MostPrepared) Forget();
        int count = 0;
        const QByteArray text = PostgresPlaceholders(Sql, &count);
        auto p = std::make_shared<TPgPrepared>();
        p->name = "mox_" + QByteArray::number(++lastName_);
        p->params = count;
        Run([&] { return PQsendPrepare(conn_, p->name.constData(), text.constData(), 0, nullptr); });
        prepared_.insert(Sql, p);
        return p;
    }

    bool Lost() const { return PQstatus(conn_) == CONNECTION_BAD; }

private:
    static constexpr qsizetype MostPrepared = 256;

    // Lets go of the prepared statements no statement holds.
    void Forget() {
        for (auto it = prepared_.begin(); it != prepared_.end();) {
            if (it.value().use_count() == 1) {
                const QByteArray sql = "DEALLOCATE " + it.value()->name;
                PQclear(PQexec(conn_, sql.constData()));
                it = prepared_.erase(it);
            } else {
                ++it;
            }
        }
    }

    static QByteArray SavepointName(const char* Command, int Depth) {
        return QByteArray(Command) + "mox_level_" + QByteArray::number(Depth);
    }

    void Command(const QByteArray& Sql) {
        Run([&] { return PQsendQueryParams(conn_, Sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0); },
            false);
    }

    void EndTransaction(const char* Sql) {
        depth_ = 0;
        user_ = false;
        Command(Sql);
    }

    [[noreturn]] void Fail(const PGresult* R) const {
        String message = QString::fromUtf8(R ? PQresultErrorMessage(R) : PQerrorMessage(conn_)).trimmed();
        if (message.isEmpty()) message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        if (Lost()) {
            message = message.isEmpty() ? QString::fromLatin1(LostConnection)
                                        : QString::fromLatin1(LostConnection) + QStringLiteral(": ") + message;
        }
        DatabaseError(message);
    }

    // The results of what was sent, up to the end; the last one is kept.
    TPgResult Collect() {
        TPgResult last;
        while (PGresult* r = PQgetResult(conn_)) {
            const ExecStatusType s = PQresultStatus(r);
            if (s == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            last = TPgResult(r);
        }
        return last;
    }

    // Sends one command and waits for its result. Inside a user's transaction the command runs
    // under a save point of its own (sent with it, in one exchange with the server): an error
    // aborts a whole transaction on PostgreSQL, and the user's work must survive a refused
    // statement.
    TPgResult Run(const std::function<int()>& Send, bool Guard = true) {
        if (Lost()) Fail(nullptr);
        if (Guard && user_ && depth_ == 1) return RunGuarded(Send);
        if (!Send()) Fail(nullptr);
        TPgResult r = Collect();
        if (!r.Ok()) Fail(r.r);
        return r;
    }

    TPgResult RunGuarded(const std::function<int()>& Send) {
        if (!PQenterPipelineMode(conn_)) Fail(nullptr);
        const bool sent =
            PQsendQueryParams(conn_, "SAVEPOINT mox_statement", 0, nullptr, nullptr, nullptr, nullptr, 0) &&
            Send() &&
            PQsendQueryParams(conn_, "RELEASE SAVEPOINT mox_statement", 0, nullptr, nullptr, nullptr, nullptr, 0) &&
            PQpipelineSync(conn_);
        if (!sent) {
            PQexitPipelineMode(conn_);
            Fail(nullptr);
        }
        // Each command's results end with a null; the synchronisation ends the exchange.
        TPgResult results[3];
        for (TPgResult& result : results) {
            result = Collect();
            if (Lost()) break;
        }
        TPgResult sync(PQgetResult(conn_));
        PQexitPipelineMode(conn_);
        if (Lost()) Fail(nullptr);
        if (!results[1].Ok()) {
            // The statement failed: the transaction goes back to before it and goes on.
            PQclear(PQexec(conn_, "ROLLBACK TO SAVEPOINT mox_statement"));
            PQclear(PQexec(conn_, "RELEASE SAVEPOINT mox_statement"));
            Fail(results[1].r);
        }
        return std::move(results[1]);
    }

    PGconn* conn_;
    int depth_ = 0;
    // Whether the outermost transaction is the user's (its statements run under save points).
    bool user_ = false;
    bool readOnly_ = false;
    qint64 lastName_ = 0;
    QHash<String, std::shared_ptr<TPgPrepared>> prepared_;
    std::vector<bool> scanSlots_;
};

bool TPgStatement::Step() {
    if (!executed_) {
        executed_ = true;
        row_ = -1;
        result_ = connection_->ExecutePrepared(*prepared_, values_, null_, binary_);
        rows_ = PQresultStatus(result_.r) == PGRES_TUPLES_OK ? PQntuples(result_.r) : 0;
    }
    if (row_ < rows_) ++row_;
    return row_ < rows_;
}

TPgScan::~TPgScan() {
    try {
        Close();
    } catch (...) {
        // A statement's end reports nothing; the server ends what a lost connection left.
    }
    connection_->ScanFreed(slot_);
}

bool TPgScan::Step() {
    if (ended_) return false;
    if (!open_) {
        own_ = connection_->BeginScan();
        open_ = true;
        try {
            TPgStatement::Step(); // declares the cursor
            Fetch();
        } catch (...) {
            Close();
            throw;
        }
    }
    if (row_ + 1 < rows_) {
        ++row_;
        return true;
    }
    if (!last_) {
        Fetch();
        if (rows_ > 0) {
            row_ = 0;
            return true;
        }
    }
    Close();
    return false;
}

void TPgScan::Fetch() {
    result_ = connection_->FetchScan(name_, Batch);
    rows_ = PQresultStatus(result_.r) == PGRES_TUPLES_OK ? PQntuples(result_.r) : 0;
    row_ = -1;
    last_ = rows_ < Batch;
}

void TPgScan::Close() {
    if (!open_) return;
    open_ = false;
    ended_ = true;
    connection_->EndScan(name_, std::exchange(own_, false));
}


// The ISO text the server writes ("2026-03-01", "13:45:00.5", "2026-03-01 13:45:00+01") as a
// date-time number; an offset of a zoned value is left out, the value read as the server shows it.
Variant TemporalFromText(const String& Text, TFieldType Type) {
    String text = Text.trimmed();
    static const QRegularExpression zone(QStringLiteral("[+-]\\d\\d(:?\\d\\d)*$"));
    auto dropZone = [](String& t) {
        const int at = int(t.lastIndexOf(zone));
        if (at > 0 && t[at - 1].isDigit()) t.truncate(at);
    };
    if (Type == ftTime) {
        dropZone(text);
        const QTime t = QTime::fromString(text, Qt::ISODateWithMs);
        if (t.isValid()) return Variant(QTimeToDateTime(t));
        return Variant(Text);
    }
    if (text.size() > 10) {
        dropZone(text);
        const QDateTime dt =
            QDateTime::fromString(String(text).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
        if (dt.isValid())
            return Variant(TDateTime(QDateToDateTime(dt.date()).Val + QTimeToDateTime(dt.time()).Val));
    }
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (d.isValid()) return Variant(QDateToDateTime(d));
    // "infinity" and dates before Christ have no date-time number: the text shows them.
    return Variant(Text);
}

Variant TPgConnection::FromDb(const QVariant& Value, TFieldType Type) const {
    if (!Value.isValid() || Value.isNull()) return Null();
    const bool isText = Value.typeId() == QMetaType::QString;
    switch (Type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        if (!isText) return Variant(int(Value.toLongLong()));
        return Variant(Value.toString()).ToInt();
    case ftLargeint:
        if (!isText) return Variant(static_cast<long long>(Value.toLongLong()));
        return Variant(Value.toString()).ToInt64();
    case ftFloat:
        return Variant(isText ? Value.toString().toDouble() : Value.toDouble());
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: {
        if (Value.typeId() == QMetaType::LongLong) return Variant(Currency::FromUnits(Value.toLongLong()));
        if (!isText) return Variant(Currency(Value.toDouble()));
        // money is written with its symbol and separators: only the digits, sign and point count.
        QByteArray digits;
        for (QChar ch : Value.toString())
            if (ch.isDigit() || ch == QLatin1Char('-') || ch == QLatin1Char('.')) digits += char(ch.unicode());
        Currency c;
        if (PostgresDecimalToCurrency(digits, c)) return Variant(c);
        return Variant(Value.toString());
    }
    case ftBoolean:
        if (isText) {
            const String t = Value.toString().trimmed().toLower();
            return Variant(t == QLatin1String("t") || t == QLatin1String("true") || t == QLatin1String("1"));
        }
        return Variant(Value.toLongLong() != 0);
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        if (!isText) return Variant(TDateTime(Value.toDouble()));
        return TemporalFromText(Value.toString(), Type);
    default:
        return BytesOrTextFromDb(Value, Type);
    }
}

QVariant TPgConnection::ToDb(const Variant& Value, TFieldType Type) const {
    if (Value.IsNull() || Value.IsEmpty()) return QVariant();
    switch (Type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return QVariant(qlonglong(Value.ToInt64()));
    case ftBoolean:
        // As a row reads it, so that an unchanged value compares equal.
        return QVariant(qlonglong(Value.ToBool() ? 1 : 0));
    case ftFloat:
        return QVariant(Value.ToDouble());
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        // Exact: the amount's digits, never a double.
        return QVariant(CurrencyToDecimalText(Value.ToCurrency()));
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

void IgnoreNotice(void*, const char*) {}

} // namespace

std::unique_ptr<TDbConnection> TPostgresDriver::Connect(const TStrings* Params) {
    auto value = [Params](const char* key) { return Params ? Params->Values(QString::fromLatin1(key)) : String(); };
    // Keywords and values as libpq takes them, each value on its own: no text is ever pasted
    // into a connection string, so a value cannot add a keyword of its own.
    std::vector<std::pair<QByteArray, QByteArray>> pairs;
    const String conninfo = value("CONNINFO");
    // Only the first dbname is read as a connection string (and only then).
    if (!conninfo.isEmpty()) pairs.push_back({"dbname", conninfo.toUtf8()});
    const std::pair<const char*, const char*> keys[] = {
        {"HOST", "host"},       {"PORT", "port"},         {"DATABASE", "dbname"},
        {"USER", "user"},       {"PASSWORD", "password"}, {"SSLMODE", "sslmode"},
        {"APPLICATION NAME", "application_name"},
    };
    for (const auto& [key, keyword] : keys) {
        const String v = value(key);
        if (!v.isEmpty()) pairs.push_back({keyword, v.toUtf8()});
    }
    const String timeout = value("CONNECT TIMEOUT");
    pairs.push_back({"connect_timeout", timeout.isEmpty() ? QByteArray("10") : timeout.toUtf8()});
    // A server that stops answering is noticed instead of waited for.
    pairs.push_back({"keepalives", "1"});
    pairs.push_back({"keepalives_idle", "30"});
    pairs.push_back({"keepalives_interval", "10"});
    pairs.push_back({"keepalives_count", "3"});
    pairs.push_back({"client_encoding", "UTF8"});
    const bool readOnly = value("OPEN MODE").toUpper() == QLatin1String("READ ONLY");
    pairs.push_back({"options", QByteArray("-c DateStyle=ISO,YMD -c IntervalStyle=postgres -c lc_monetary=C") +
                                    (readOnly ? " -c default_transaction_read_only=on" : "")});
    if (value("APPLICATION NAME").isEmpty()) pairs.push_back({"application_name", "MoxLibrary"});

    std::vector<const char*> keywords, values;
    for (const auto& [k, v] : pairs) {
        keywords.push_back(k.constData());
        values.push_back(v.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keywords.data(), values.data(), conninfo.isEmpty() ? 0 : 1);
    if (!conn) DatabaseError(QStringLiteral("Out of memory connecting to the database server"));
    if (PQstatus(conn) != CONNECTION_OK) {
        const String message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        DatabaseError(QStringLiteral("Cannot connect to the database server: ") + message);
    }
    PQsetNoticeProcessor(conn, IgnoreNotice, nullptr);
    return std::make_unique<TPgConnection>(conn, readOnly);
}
