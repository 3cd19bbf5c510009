#pragma once
// A database of either driver for the tests that must hold on both: a temporary SQLite file, or a
// database of its own on the test server that scripts/test starts (the tests of the server are
// skipped when MOX_TEST_PGHOST is not set). Schema statements differ by driver; the rest of a test
// is the same text for both.
#include <QCoreApplication>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

#include "../FixedFormatSettings.h"
#include "TestSupport.h"
#include "vcl/DBTables.h"

namespace mox::test {

inline bool PgServerAvailable() {
    return !qEnvironmentVariableIsEmpty("MOX_TEST_PGHOST");
}

// The parameters that reach the test server's database Name.
inline void AddPgParams(TStrings* Params, const QString& Name) {
    Params->Add("HOST=" + qEnvironmentVariable("MOX_TEST_PGHOST"));
    Params->Add("PORT=" + qEnvironmentVariable("MOX_TEST_PGPORT"));
    Params->Add("USER=" + qEnvironmentVariable("MOX_TEST_PGUSER"));
    Params->Add("DATABASE=" + Name);
}

// A database for one test: made fresh, removed after.
class DriverDatabase {
public:
    explicit DriverDatabase(const QString& Driver) : driver_(Driver) {
        if (IsPostgres()) {
            static std::atomic<int> counter{0};
            name_ = QString("mox_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
            Admin([&](TDbConnection* c) {
                c->Execute("DROP DATABASE IF EXISTS " + name_);
                c->Execute("CREATE DATABASE " + name_);
            });
        } else {
            scratch_ = std::make_unique<ScratchDir>();
            path_ = scratch_->File("test.sqlite");
        }
    }
    ~DriverDatabase() {
        if (IsPostgres()) {
            try {
                Admin([&](TDbConnection* c) { c->Execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)"); });
            } catch (...) {
            }
        }
    }
    bool IsPostgres() const { return driver_ == "POSTGRESQL"; }
    const QString& Driver() const { return driver_; }

    std::unique_ptr<TDatabase> Connect(const QString& DatabaseName) const {
        auto d = std::make_unique<TDatabase>();
        d->SetDatabaseName(DatabaseName);
        d->SetDriverName(driver_);
        AddParams(d->Params());
        d->Open();
        return d;
    }
    void AddParams(TStrings* Params) const {
        if (IsPostgres()) {
            AddPgParams(Params, name_);
        } else {
            Params->Add("PATH=" + path_);
            Params->Add("CREATE=TRUE");
        }
    }
    // The first text on SQLite, the second on PostgreSQL.
    QString Pick(const QString& SQLite, const QString& Postgres) const { return IsPostgres() ? Postgres : SQLite; }

private:
    template <typename F> static void Admin(F Job) {
        TDatabase admin;
        admin.SetDriverName("POSTGRESQL");
        AddPgParams(admin.Params(), qEnvironmentVariable("MOX_TEST_PGDATABASE"));
        admin.Open();
        Job(admin.Connection());
    }

    QString driver_;
    QString name_;
    QString path_;
    std::unique_ptr<ScratchDir> scratch_;
};

// The driver a parameterised test runs on, named for the test's name.
inline std::string DriverParamName(const ::testing::TestParamInfo<const char*>& Info) {
    return std::string(Info.param) == "POSTGRESQL" ? "PostgreSQL" : "SQLite";
}

// A fixture over one driver: "db" connected as "T", with the fixture's tables made by the test.
class DriverFixture : public FixedFormatSettings, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FixedFormatSettings::SetUp();
        if (QString(GetParam()) == "POSTGRESQL" && !PgServerAvailable())
            GTEST_SKIP() << "no PostgreSQL test server (MOX_TEST_PGHOST is not set)";
        database = std::make_unique<DriverDatabase>(QString(GetParam()));
        db = database->Connect("T");
    }
    void TearDown() override {
        table.reset();
        other.reset();
        db.reset();
        database.reset();
        FixedFormatSettings::TearDown();
    }
    bool IsPostgres() const { return database->IsPostgres(); }
    void Sql(const QString& sql) { db->Connection()->Execute(sql); }
    // A second connection to the same database, as another program would have.
    TDbConnection* Other() {
        if (!other) other = database->Connect("Other");
        return other->Connection();
    }
    QVariant OtherValue(const QString& sql) {
        auto stmt = Other()->Prepare(sql);
        return stmt->Step() ? stmt->Column(0) : QVariant();
    }

    // The people table (as the SQLite-only table tests use it), open in "table".
    void MakePeople() {
        Sql(database->Pick("CREATE TABLE people (Id INTEGER PRIMARY KEY, Name VARCHAR(20) NOT NULL, "
                           "City VARCHAR(15), Salary CURRENCY, Hired DATE, Notes MEMO)",
                           "CREATE TABLE people (\"Id\" serial PRIMARY KEY, \"Name\" varchar(20) NOT NULL, "
                           "\"City\" varchar(15), \"Salary\" numeric(12,2), \"Hired\" date, \"Notes\" text)"));
        Sql("CREATE INDEX \"byCity\" ON people (\"City\", \"Name\")");
        Sql("CREATE INDEX \"bySalary\" ON people (\"Salary\" DESC)");
        Sql("INSERT INTO people (\"Id\", \"Name\", \"City\", \"Salary\", \"Hired\") VALUES "
            "(1, 'Ann', 'Oslo', 1000, '2020-01-15'), (2, 'Bob', 'Bergen', 2000, '2019-06-01'), "
            "(3, 'Cid', NULL, 1500, NULL), (4, 'Dan', 'Oslo', 3000, '2021-03-31'), "
            "(5, 'Eve', 'Bergen', 2500, '2018-11-11')");
        // The serial goes on after the rows given their numbers.
        if (IsPostgres()) Sql("SELECT setval(pg_get_serial_sequence('people', 'Id'), 5)");
        table = std::make_unique<TTable>();
        table->SetDatabaseName("T");
        table->SetTableName("people");
    }

    QString Field(const char* name) const { return table->FieldByName(name)->AsString(); }
    QStringList Column(const char* name) {
        QStringList values;
        for (table->First(); !table->Eof(); table->Next())
            values << Field(name);
        return values;
    }
    QStringList ColumnBackwards(const char* name) {
        QStringList values;
        for (table->Last(); !table->Bof(); table->Prior())
            values << Field(name);
        return values;
    }

    std::unique_ptr<DriverDatabase> database;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TDatabase> other;
    std::unique_ptr<TTable> table;
};

} // namespace mox::test

#define MOX_ON_BOTH_DRIVERS(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Drivers, Suite, ::testing::Values("SQLITE", "POSTGRESQL"),                       \
                             ::mox::test::DriverParamName)
