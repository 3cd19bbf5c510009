// The PostgreSQL driver's own concerns: the connection's parameters, the server's types and exact
// decimals, tables it refuses, statements refused inside a transaction, and a connection that the
// server ends. The server tests run on the test server and are skipped without one.
#include <QElapsedTimer>

#include "../db/DataSetFixture.h"
#include "DriverFixture.h"

namespace mox::test {
namespace {

// Tests the PostgreSQL driver's helpers and its behaviour against a live server. The first three
// tests check pure conversions and run without a server: numbering of parameter marks, decimal
// text to Currency and back, and catalogue type names to field types. PostgresServerTest works
// like DriverFixture but on PostgreSQL only. Each test gets a fresh database from DriverDatabase,
// opened as "T", and can open a second connection, "Other", to check what the server holds. Its
// tests are skipped when MOX_TEST_PGHOST is not set.
TEST(PostgresPlaceholdersTest, MarksOutsideQuotesAreNumbered) {
    struct Case {
        const char* sql;
        const char* expected;
        int count;
    } cases[] = {
        {"SELECT 1", "SELECT 1", 0},
        {"a = ? AND b = ?", "a = $1 AND b = $2", 2},
        {"x LIKE ? ESCAPE '\\' AND y = '?'", "x LIKE $1 ESCAPE '\\' AND y = '?'", 1},
        {"\"we?ird\" = ? AND 'it''s?' <> ?", "\"we?ird\" = $1 AND 'it''s?' <> $2", 2},
        {"\"a\"\"?\" IS NOT DISTINCT FROM ?", "\"a\"\"?\" IS NOT DISTINCT FROM $1", 1},
    };
    // Only bare question marks become $1, $2 and so on, in order. Marks inside single-quoted
    // literals, including ones with a doubled '' escape, are left alone, and so are marks inside
    // double-quoted identifiers, including ones with a doubled "" escape. The count starts at -1,
    // so a call that never writes it fails the count check.
    for (const Case& c : cases) {
        int count = -1;
        EXPECT_EQ(PostgresPlaceholders(c.sql, &count), QByteArray(c.expected)) << c.sql;
        EXPECT_EQ(count, c.count) << c.sql;
    }
}

// A Currency holds ten-thousandths, so "12.5" gives raw 125000. A fifth decimal place is rounded:
// 1.00005 becomes 10001, while -1.00004 becomes -10000 and reads back as "-1". The largest Int64
// raw value is 922337203685477.5807, and one more is refused. Exponents, empty text and a second
// point are refused too.
TEST(PostgresDecimalTest, DecimalTextBecomesAnExactAmountAndBack) {
    struct Case {
        const char* text;
        bool ok;
        Int64 raw;
        const char* back;
    } cases[] = {
        {"0", true, 0, "0"},
        {"12.5", true, 125000, "12.5"},
        {"-0.0001", true, -1, "-0.0001"},
        {"123456789012345.6789", true, 1234567890123456789LL, "123456789012345.6789"},
        {"1.00005", true, 10001, "1.0001"},
        {"-1.00004", true, -10000, "-1"},
        {"922337203685477.5807", true, 9223372036854775807LL, "922337203685477.5807"},
        {"922337203685477.5808", false, 0, ""},
        {"1e5", false, 0, ""},
        {"", false, 0, ""},
        {"12.3.4", false, 0, ""},
    };
    for (const Case& c : cases) {
        Currency value;
        EXPECT_EQ(PostgresDecimalToCurrency(c.text, value), c.ok) << c.text;
        // A refused text leaves no value to check, so raw and round trip apply only to accepted
        // cases.
        if (!c.ok) continue;
        EXPECT_EQ(value.Raw(), c.raw) << c.text;
        EXPECT_EQ(CurrencyToDecimalText(value), QString(c.back)) << c.text;
    }
    // The smallest Int64 has no positive counterpart, yet it must still print as its exact decimal
    // text.
    EXPECT_EQ(CurrencyToDecimalText(Currency::FromRaw(std::numeric_limits<Int64>::min())),
              "-922337203685477.5808");
}

// The modifier is the catalogue's typmod. For numeric it is (precision << 16 | scale) + 4, so (12
// << 16 | 2) + 4 is numeric(12,2), which gives ftBCD with size 2 (the scale). Precision 30 with
// scale 10 gives ftFMTBcd of size 10, and no modifier gives ftFMTBcd of size 4. For varchar and
// bpchar the typmod is the length plus 4, so 24 gives 20 and 7 gives 3. A varchar with no length
// becomes ftMemo, like text.
TEST(PostgresColumnTypeTest, CatalogueTypesGiveTheFieldTypes) {
    struct Case {
        const char* type;
        int modifier;
        TFieldType field;
        int size;
    } cases[] = {
        {"int2", -1, ftSmallint, 0},     {"int4", -1, ftInteger, 0},       {"int8", -1, ftLargeint, 0},
        {"float8", -1, ftFloat, 0},      {"numeric", (12 << 16 | 2) + 4, ftBCD, 2},
        {"numeric", -1, ftFMTBcd, 4},    {"numeric", (30 << 16 | 10) + 4, ftFMTBcd, 10},
        {"money", -1, ftCurrency, 0},    {"bool", -1, ftBoolean, 0},       {"date", -1, ftDate, 0},
        {"time", -1, ftTime, 0},         {"timestamptz", -1, ftDateTime, 0}, {"bytea", -1, ftBlob, 0},
        {"text", -1, ftMemo, 0},         {"varchar", 24, ftString, 20},    {"varchar", -1, ftMemo, 0},
        {"bpchar", 7, ftFixedChar, 3},
    };
    for (const Case& c : cases) {
        const TDbColumnInfo info = PostgresColumnType(c.type, c.modifier);
        EXPECT_EQ(info.DataType, c.field) << c.type << " " << c.modifier;
        EXPECT_EQ(info.Size, c.size) << c.type << " " << c.modifier;
    }
}

class PostgresServerTest : public FixedFormatSettings {
protected:
    void SetUp() override {
        FixedFormatSettings::SetUp();
        // The skip comes before any database is made, so TearDown resets only empty pointers.
        if (!PgServerAvailable()) GTEST_SKIP() << "no PostgreSQL test server (MOX_TEST_PGHOST is not set)";
        database = std::make_unique<DriverDatabase>("POSTGRESQL");
        db = database->Connect("T");
    }
    // The table and the second connection go before "T". The DriverDatabase goes last, because its
    // destructor drops the server database.
    void TearDown() override {
        table.reset();
        other.reset();
        db.reset();
        database.reset();
        FixedFormatSettings::TearDown();
    }
    void Sql(const QString& sql) { db->Connection()->Execute(sql); }
    // Opened on first use and kept until TearDown. It is a separate server session, so it sees
    // only what "T" has committed and can change rows behind the table's back.
    TDbConnection* Other() {
        if (!other) other = database->Connect("Other");
        return other->Connection();
    }
    QVariant OtherValue(const QString& sql) {
        auto stmt = Other()->Prepare(sql);
        return stmt->Step() ? stmt->Column(0) : QVariant();
    }
    void OpenTable(const QString& name) {
        table = std::make_unique<TTable>();
        table->SetDatabaseName("T");
        table->SetTableName(name);
        table->Open();
    }
    QString Field(const char* name) const { return table->FieldByName(name)->AsString(); }

    std::unique_ptr<DriverDatabase> database;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TDatabase> other;
    std::unique_ptr<TTable> table;
};

// The database name must reach the server as one value. If it were pasted into a connection
// string, "host=nowhere.invalid" would be read as a keyword. The error must therefore say the
// database does not exist and quote the whole name.
TEST_F(PostgresServerTest, EachConnectionKeywordIsAParameterOfItsOwn) {
    // Pasted into a connection string, the name would have moved the connection to another host.
    TDatabase pasted;
    pasted.SetDriverName("POSTGRESQL");
    AddPgParams(pasted.Params(), "mox_test host=nowhere.invalid");
    const QString message = MessageOf<EDatabaseError>([&] { pasted.Open(); });
    EXPECT_TRUE(message.contains("does not exist")) << message.toStdString();
    EXPECT_TRUE(message.contains("mox_test host=nowhere.invalid")) << message.toStdString();

    // One CONNINFO with the rest in it.
    TDatabase byConninfo;
    byConninfo.SetDriverName("POSTGRESQL");
    byConninfo.Params()->Add(QString("CONNINFO=host='%1' port=%2 user=%3 dbname=%4")
                                 .arg(qEnvironmentVariable("MOX_TEST_PGHOST"), qEnvironmentVariable("MOX_TEST_PGPORT"),
                                      qEnvironmentVariable("MOX_TEST_PGUSER"),
                                      qEnvironmentVariable("MOX_TEST_PGDATABASE")));
    byConninfo.Open();
    EXPECT_TRUE(byConninfo.Connected());

    TDatabase unknown;
    unknown.SetDriverName("NOSUCH");
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { unknown.Open(); }), "Unknown database driver 'NOSUCH'");
}

// A table is opened only when it has a row number or a primary key, and the error for a missing
// table names it.
TEST_F(PostgresServerTest, ATableWithoutAPrimaryKeyIsRefused) {
    Sql("CREATE TABLE loose (a integer, b text)");
    Sql("INSERT INTO loose VALUES (1, 'x')");
    table = std::make_unique<TTable>();
    table->SetDatabaseName("T");
    table->SetTableName("loose");
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->Open(); }),
              "Table 'loose' has neither a row number nor a primary key and cannot be opened");
    EXPECT_EQ(MessageOf<EDatabaseError>([&] {
                  table->SetTableName("missing");
                  table->Open();
              }).contains("missing"),
              true);
}

TEST_F(PostgresServerTest, EveryTypeRoundTripsThroughTheTable) {
    Sql("CREATE TABLE kinds (id bigserial PRIMARY KEY, small int2, big int8, ratio float8, flag boolean, "
        "day date, clock time, moment timestamp, zoned timestamptz, code char(3), data bytea, price numeric(18,4))");
    Sql("INSERT INTO kinds (small, big, ratio, flag, day, clock, moment, zoned, code, data, price) VALUES "
        "(-7, 9007199254740993, 0.1, true, '2026-02-28', '13:45:07.25', '2026-02-28 23:59:59.5', "
        "'2026-02-28 10:00:00+00', 'ab', '\\x00ff10', 98765432109876.5432)");
    // Set on the table's own session, so the timestamptz inserted at 10:00+00 reads back as 10:00.
    Sql("SET TimeZone = 'UTC'");
    OpenTable("kinds");
    EXPECT_EQ(table->FieldByName("id")->DataType(), ftLargeint);
    EXPECT_EQ(table->FieldByName("small")->AsInteger(), -7);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so reading it through a double
    // would change it.
    EXPECT_EQ(table->FieldByName("big")->AsLargeInt(), 9007199254740993LL) << "no detour through a double";
    EXPECT_EQ(table->FieldByName("ratio")->AsFloat(), 0.1);
    EXPECT_TRUE(table->FieldByName("flag")->AsBoolean());
    EXPECT_EQ(table->FieldByName("day")->AsDateTime(), QDateToDateTime(QDate(2026, 2, 28)));
    EXPECT_EQ(DateTimeToQTime(table->FieldByName("clock")->AsDateTime()), QTime(13, 45, 7, 250));
    EXPECT_EQ(DateTimeToQDateTime(table->FieldByName("moment")->AsDateTime()),
              QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59, 500)));
    EXPECT_EQ(DateTimeToQTime(table->FieldByName("zoned")->AsDateTime()), QTime(10, 0));
    EXPECT_EQ(Field("code").trimmed(), "ab");
    EXPECT_EQ(table->FieldByName("data")->AsString(), QString::fromLatin1("\x00\xff\x10", 3));
    // numeric(18,4) value 98765432109876.5432 times 10000 gives raw 987654321098765432, with no
    // digit lost.
    EXPECT_EQ(table->FieldByName("price")->AsCurrency().Raw(), 987654321098765432LL) << "exact to the last place";

    table->Edit();
    table->FieldByName("small")->SetAsInteger(300);
    table->FieldByName("ratio")->SetAsFloat(1.0 / 3);
    table->FieldByName("flag")->SetAsBoolean(false);
    table->FieldByName("day")->SetAsDateTime(QDateToDateTime(QDate(1999, 12, 31)));
    table->FieldByName("clock")->SetAsDateTime(QTimeToDateTime(QTime(0, 0, 1)));
    table->FieldByName("moment")->SetAsDateTime(QDateTimeToDateTime(QDateTime(QDate(2000, 1, 1), QTime(12, 0))));
    table->FieldByName("data")->SetAsString(QString::fromLatin1("\x01\x00\x80", 3));
    table->FieldByName("price")->SetAsCurrency(Currency::FromRaw(123456789012345678LL));
    table->Post();
    // Read back as text casts through the other connection, so the check covers what Post actually
    // wrote to the server.
    EXPECT_EQ(OtherValue("SELECT small::text || ' ' || flag::text || ' ' || day::text || ' ' || clock::text || ' ' || "
                         "moment::text || ' ' || encode(data, 'hex') || ' ' || price::text FROM kinds")
                  .toString(),
              "300 false 1999-12-31 00:00:01 2000-01-01 12:00:00 010080 12345678901234.5678");
    EXPECT_EQ(OtherValue("SELECT ratio FROM kinds").toDouble(), 1.0 / 3);
    table->Refresh();
    EXPECT_EQ(table->FieldByName("price")->AsCurrency().Raw(), 123456789012345678LL);
}

// Locate and the conflict check on Post must compare the decimals exactly. 0.30 is raw 3000, and
// 100000000000000.01 is raw 1000000000000000100.
TEST_F(PostgresServerTest, DecimalsStayExactInSearchesAndConflictChecks) {
    Sql("CREATE TABLE ledger (id serial PRIMARY KEY, amount numeric(18,2), fine numeric(30,12), note text)");
    Sql("INSERT INTO ledger (amount, fine) VALUES (0.10, 0.100000000001), (0.30, 1234567890.123456789012), "
        "(100000000000000.01, NULL)");
    OpenTable("ledger");
    EXPECT_TRUE(table->Locate("amount", Variant(Currency::FromRaw(3000)), {}));
    EXPECT_EQ(table->FieldByName("id")->AsInteger(), 2);
    EXPECT_TRUE(table->Locate("amount", Variant(Currency::FromRaw(1000000000000000100LL)), {}))
        << "a double would not tell this amount from its neighbours";
    EXPECT_EQ(table->FieldByName("id")->AsInteger(), 3);
    // The wide decimal is compared as read, to the last place: editing another column is no conflict
    // and leaves it as it was.
    table->Locate("id", Variant(2), {});
    table->Edit();
    table->FieldByName("note")->SetAsString("checked");
    table->Post();
    EXPECT_EQ(OtherValue("SELECT fine::text FROM ledger WHERE id = 2").toString(), "1234567890.123456789012");
    // Edit comes first, so the row as read holds the old fine. The other session then moves it by
    // 0.000000000001, and Post must see that difference and refuse.
    table->Edit();
    Other()->Execute("UPDATE ledger SET fine = fine + 0.000000000001 WHERE id = 2");
    table->FieldByName("note")->SetAsString("again");
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->Post(); }),
              "Couldn't perform the edit because another user changed the record")
        << "a change in the twelfth place is a change";
}

// Three refused statements sit between two inserts, and both inserts must survive the commit.
TEST_F(PostgresServerTest, ARefusedStatementInsideATransactionLeavesTheTransactionUsable) {
    Sql("CREATE TABLE t (id integer PRIMARY KEY, v text)");
    db->StartTransaction();
    Sql("INSERT INTO t VALUES (1, 'kept')");
    EXPECT_THROW(Sql("INSERT INTO t VALUES (1, 'duplicate')"), EDatabaseError);
    EXPECT_THROW(Sql("SELECT no_such_column FROM t"), EDatabaseError);
    EXPECT_THROW(db->Connection()->Prepare("SELEC nonsense"), EDatabaseError);
    Sql("INSERT INTO t VALUES (2, 'also kept')");
    db->Commit();
    EXPECT_EQ(OtherValue("SELECT string_agg(v, ',' ORDER BY id) FROM t").toString(), "kept,also kept");
}

TEST_F(PostgresServerTest, AConnectionTheServerEndsGivesAClearErrorAndReopeningWorks) {
    Sql("CREATE TABLE t (id integer PRIMARY KEY, v text)");
    Sql("INSERT INTO t SELECT g, 'row ' || g FROM generate_series(1, 100) g");
    OpenTable("t");
    table->Edit();
    table->FieldByName("v")->SetAsString("posted before");
    table->Post();
    // The server process id of the table's own connection, asked over that same connection.
    const QVariant pid = [&] {
        auto stmt = db->Connection()->Prepare("SELECT pg_backend_pid()");
        return stmt->Step() ? stmt->Column(0) : QVariant();
    }();
    // As the server does when it stops or restarts: the connection is closed under the table.
    Other()->Execute("SELECT pg_terminate_backend(" + pid.toString() + ")");
    // Times the failing calls, so a driver that waits on a dead socket fails the 10-second bound.
    QElapsedTimer timer;
    timer.start();
    const QString message = MessageOf<EDatabaseError>([&] {
        table->Last();
        table->Refresh();
    });
    EXPECT_TRUE(message.startsWith("The connection to the database server was lost")) << message.toStdString();
    // 46 is the length of the fixed phrase, so only that prefix is compared and any detail after
    // it may differ.
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->Refresh(); }).left(46),
              QString("The connection to the database server was lost").left(46))
        << "every later call says so too";
    EXPECT_LT(timer.elapsed(), 10000) << "no wait for a server that is gone";
    // Both must be closed before reopening. The row posted before the termination was committed
    // outside any transaction, so it is still there afterwards.
    table->Close();
    db->Close();
    db->Open();
    table->Open();
    EXPECT_EQ(Field("v"), "posted before") << "what was posted is kept";
    EXPECT_EQ(table->RecordCount(), 100);
}

TEST_F(PostgresServerTest, ALostConnectionInsideATransactionClosesCleanly) {
    Sql("CREATE TABLE t (id integer PRIMARY KEY, v text)");
    Sql("INSERT INTO t VALUES (1, 'a')");
    OpenTable("t");
    db->StartTransaction();
    table->Edit();
    table->FieldByName("v")->SetAsString("b");
    table->Post();
    auto stmt = db->Connection()->Prepare("SELECT pg_backend_pid()");
    ASSERT_TRUE(stmt->Step());
    const QString pid = stmt->Column(0).toString();
    stmt.reset();
    Other()->Execute("SELECT pg_terminate_backend(" + pid + ")");
    // The server has ended the session, so Commit has nothing to commit to and raises.
    EXPECT_THROW(db->Commit(), EDatabaseError);
    db->Close(); // rolls back what is left without raising
    EXPECT_FALSE(db->Connected());
    // The edit was posted only inside the ended transaction, so the other session still reads 'a'.
    EXPECT_EQ(OtherValue("SELECT v FROM t").toString(), "a") << "the server rolled the transaction back";
}

} // namespace
} // namespace mox::test
