// The table against raw SQLite: one million orders in an SQLite file, read through TTable and
// through sqlite3 prepared statements in the same run. Each step is measured on both sides:
// opening, a full scan reading three fields, the scan backwards, MoveBy(-10) steps, Last after
// Open, Locate on a field without an index, and a scan filtered through OnFilterRecord. The raw
// side reads the table's rows (every column, as a table holds them) in the same order, that of the
// primary key, and does the same work with them. Filter texts run in the database: a filtered Open
// and Last, RecordCount under a filter, a case-insensitive partial Locate of the last row, and a
// thousand lookups of a customer's company are set against the same queries in raw SQLite. At the
// end the peak memory of the process is set against the size of the table on disk.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

#include "BenchSupport.h"
#include "lib/moxDBCanExpr.h"
#include "lib/moxDBTables.h"

namespace {

// Also the highest OrderNo, and the row that alone holds SoughtPO.
constexpr int RowCount = 1'000'000;
// The value Locate looks for: in the last row only.
constexpr const char* SoughtPO = "PO-LAST";
// ItemsTotal is a remainder below 5 000 000 divided by 100, so it lies in 0..49 999.99. Values
// above 40 000 are the top fifth of that range.
constexpr double FilterLimit = 40000; // about a fifth of the rows pass

QString& DatabasePath() {
    static QString path;
    return path;
}

// Treats OK, DONE and ROW as success, so it can wrap both exec and step. Any other code prints
// SQLite's message and ends the process.
void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void MakeDatabase(const QString& path) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    auto exec = [&](const char* sql) { Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql); };
    // Turning the journal off and running the whole fill as one transaction between BEGIN and
    // COMMIT keeps the generation of a million rows quick.
    exec("PRAGMA journal_mode = OFF");
    exec("CREATE TABLE orders (OrderNo FLOAT NOT NULL PRIMARY KEY, CustNo FLOAT NOT NULL, SaleDate DATETIME, "
         "ShipDate DATETIME, EmpNo INTEGER NOT NULL, ShipToContact VARCHAR(20), ShipToAddr1 VARCHAR(30), "
         "ShipToAddr2 VARCHAR(30), ShipToCity VARCHAR(15), ShipToState VARCHAR(20), ShipToZip VARCHAR(10), "
         "ShipToCountry VARCHAR(20), ShipToPhone VARCHAR(15), ShipVIA VARCHAR(7), PO VARCHAR(15), "
         "Terms VARCHAR(6), PaymentMethod VARCHAR(7), ItemsTotal CURRENCY, TaxRate FLOAT, Freight CURRENCY, "
         "AmountPaid CURRENCY)");
    exec("BEGIN");
    // The recursive CTE counts i from 1 to RowCount. %1 serves both as that limit and in the CASE,
    // so only row RowCount gets SoughtPO (%2). The row formulas follow those of the PostgreSQL
    // benchmark's fill.
    const QByteArray fill =
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO orders SELECT i, 1000 + (i * 7919) % 5500, "
            "date('2020-01-01', '+' || (i / 500) || ' days') || ' 10:00:00', "
            "date('2020-01-01', '+' || (i / 500 + 3) || ' days') || ' 10:00:00', 1 + i % 40, "
            "'Contact ' || (i % 997), (i % 9999) || ' Harbour Road', NULL, "
            "CASE WHEN i % 251 = 7 THEN 'Oslo' ELSE 'City' || (i % 251) END, 'ST', "
            "printf('%05d', i % 99991), 'Country' || (i % 31), '555-' || (i % 10000), 'UPS', "
            "CASE WHEN i = %1 THEN '%2' ELSE 'PO' || i END, 'Net 30', 'Credit', "
            "((i * 104729) % 5000000) / 100.0, 7.5, (i % 5000) / 100.0, ((i * 104729) % 5000000) / 200.0 FROM n")
            .arg(RowCount)
            .arg(QString::fromLatin1(SoughtPO))
            .toUtf8();
    exec(fill.constData());
    // CustNo in orders is 1000 plus a remainder of 5500, so it runs from 1000 to 6499. The
    // customer table holds exactly those keys, so every lookup finds a row.
    exec("CREATE TABLE customer (CustNo FLOAT NOT NULL PRIMARY KEY, Company VARCHAR(30), City VARCHAR(15))");
    exec("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 6499) "
         "INSERT INTO customer SELECT i, 'Company ' || i, 'City' || (i % 97) FROM n");
    exec("COMMIT");
    sqlite3_close(db);
}

// The raw side.
sqlite3* Raw() {
    // Opened read-only on the first call, as a second connection beside the table's, and closed at
    // the end of main.
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open_v2(DatabasePath().toUtf8().constData(), &d, SQLITE_OPEN_READONLY, nullptr);
        return d;
    }();
    return db;
}

constexpr const char* AllColumns =
    "SELECT OrderNo, CustNo, SaleDate, ShipDate, EmpNo, ShipToContact, ShipToAddr1, ShipToAddr2, ShipToCity, "
    "ShipToState, ShipToZip, ShipToCountry, ShipToPhone, ShipVIA, PO, Terms, PaymentMethod, ItemsTotal, TaxRate, "
    "Freight, AmountPaid, rowid FROM orders";

// Prepares on construction, ending the process on an SQL error, and finalizes on destruction.
// Built inside a timed loop it puts the prepare into the measurement; built outside, only the
// steps are timed.
struct RawScan {
    explicit RawScan(const std::string& sql) {
        Check(sqlite3_prepare_v2(Raw(), sql.c_str(), -1, &stmt, nullptr), Raw(), sql.c_str());
    }
    ~RawScan() { sqlite3_finalize(stmt); }
    // Reads the three fields the table side reads: OrderNo, CustNo, ItemsTotal.
    double Three() const {
        return sqlite3_column_double(stmt, 0) + sqlite3_column_double(stmt, 1) + sqlite3_column_double(stmt, 17);
    }
    sqlite3_stmt* stmt = nullptr;
};

// The table side.
struct Table {
    Table() {
        db.SetDatabaseName("bench");
        db.SetDriverName("SQLITE");
        db.Params()->Add("PATH=" + DatabasePath());
        db.Open();
        table.SetDatabaseName("bench");
        table.SetTableName("orders");
    }
    double Three() {
        return orderNo->AsFloat() + custNo->AsFloat() + itemsTotal->AsFloat();
    }
    void Bind() {
        orderNo = table.FieldByName("OrderNo");
        custNo = table.FieldByName("CustNo");
        itemsTotal = table.FieldByName("ItemsTotal");
    }
    TDatabase db;
    TTable table;
    TField* orderNo = nullptr;
    TField* custNo = nullptr;
    TField* itemsTotal = nullptr;
};

Table& Ours() {
    static Table t;
    return t;
}

// A window of records, as a grid shows.
constexpr int Window = 16;

void OpenOurs(benchmark::State& state) {
    Table& t = Ours();
    for (auto _ : state) {
        t.table.Open();
        benchmark::DoNotOptimize(t.table.FieldByName("OrderNo")->AsFloat());
        t.table.Close();
    }
    state.SetItemsProcessed(state.iterations());
}

// Prepares anew on each iteration, so compiling the statement is timed along with reading the
// first Window rows.
void OpenRaw(benchmark::State& state) {
    for (auto _ : state) {
        RawScan scan(std::string(AllColumns) + " ORDER BY OrderNo LIMIT " + std::to_string(Window));
        double sum = 0;
        while (sqlite3_step(scan.stmt) == SQLITE_ROW)
            sum += scan.Three();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations());
}

void LastAfterOpenOurs(benchmark::State& state) {
    Table& t = Ours();
    for (auto _ : state) {
        t.table.Open();
        t.table.Last();
        benchmark::DoNotOptimize(t.table.FieldByName("OrderNo")->AsFloat());
        t.table.Close();
    }
    state.SetItemsProcessed(state.iterations());
}

void LastAfterOpenRaw(benchmark::State& state) {
    for (auto _ : state) {
        {
            RawScan first(std::string(AllColumns) + " ORDER BY OrderNo LIMIT " + std::to_string(Window));
            while (sqlite3_step(first.stmt) == SQLITE_ROW)
                benchmark::DoNotOptimize(first.Three());
        }
        RawScan last(std::string(AllColumns) + " ORDER BY OrderNo DESC LIMIT " + std::to_string(Window));
        while (sqlite3_step(last.stmt) == SQLITE_ROW)
            benchmark::DoNotOptimize(last.Three());
    }
    state.SetItemsProcessed(state.iterations());
}

void ScanOurs(benchmark::State& state) {
    Table& t = Ours();
    t.table.Open();
    t.Bind();
    for (auto _ : state) {
        double sum = 0;
        for (t.table.First(); !t.table.Eof(); t.table.Next())
            sum += t.Three();
        benchmark::DoNotOptimize(sum);
    }
    t.table.Close();
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void ScanRaw(benchmark::State& state) {
    RawScan scan(std::string(AllColumns) + " ORDER BY OrderNo");
    for (auto _ : state) {
        double sum = 0;
        while (sqlite3_step(scan.stmt) == SQLITE_ROW)
            sum += scan.Three();
        // Rewinds the statement so the next iteration reads from the first row again.
        sqlite3_reset(scan.stmt);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void BackwardsOurs(benchmark::State& state) {
    Table& t = Ours();
    t.table.Open();
    t.Bind();
    for (auto _ : state) {
        double sum = 0;
        for (t.table.Last(); !t.table.Bof(); t.table.Prior())
            sum += t.Three();
        benchmark::DoNotOptimize(sum);
    }
    t.table.Close();
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void BackwardsRaw(benchmark::State& state) {
    RawScan scan(std::string(AllColumns) + " ORDER BY OrderNo DESC");
    for (auto _ : state) {
        double sum = 0;
        while (sqlite3_step(scan.stmt) == SQLITE_ROW)
            sum += scan.Three();
        sqlite3_reset(scan.stmt);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

// steps adds up over all iterations, so the items reported are the total number of MoveBy calls
// that moved a full ten records. Each pass stops at the first MoveBy that moves fewer than ten.
void MoveByOurs(benchmark::State& state) {
    Table& t = Ours();
    t.table.Open();
    t.Bind();
    long steps = 0;
    for (auto _ : state) {
        double sum = 0;
        t.table.Last();
        while (t.table.MoveBy(-10) == -10) {
            sum += t.Three();
            ++steps;
        }
        benchmark::DoNotOptimize(sum);
    }
    t.table.Close();
    state.SetItemsProcessed(steps);
}

void MoveByRaw(benchmark::State& state) {
    RawScan scan(std::string(AllColumns) + " ORDER BY OrderNo DESC");
    long steps = 0;
    for (auto _ : state) {
        double sum = 0;
        int n = 0;
        // n counts rows from the highest key, and rows 11, 21, 31 and so on are the ones
        // MoveBy(-10) reaches from Last. With a million rows the raw side counts n = 11 to 999
        // 991, which is 99 999 per pass.
        while (sqlite3_step(scan.stmt) == SQLITE_ROW)
            if (++n % 10 == 1 && n > 1) {
                sum += scan.Three();
                ++steps;
            }
        sqlite3_reset(scan.stmt);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(steps);
}

void LocateOurs(benchmark::State& state) {
    Table& t = Ours();
    t.table.Open();
    for (auto _ : state) {
        t.table.First();
        // Each Locate starts at the top, and only the last row holds SoughtPO, so every search
        // passes over all RowCount rows.
        if (!t.table.Locate("PO", Variant(QString::fromLatin1(SoughtPO)), {})) state.SkipWithError("not found");
    }
    t.table.Close();
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void LocateRaw(benchmark::State& state) {
    RawScan scan(std::string(AllColumns) + " WHERE PO = ? ORDER BY OrderNo LIMIT 1");
    for (auto _ : state) {
        // SQLITE_STATIC suits the string literal, which lives for the whole program.
        sqlite3_bind_text(scan.stmt, 1, SoughtPO, -1, SQLITE_STATIC);
        if (sqlite3_step(scan.stmt) != SQLITE_ROW) state.SkipWithError("not found");
        benchmark::DoNotOptimize(scan.Three());
        sqlite3_reset(scan.stmt);
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void FilterOurs(benchmark::State& state) {
    Table& t = Ours();
    t.table.Open();
    t.Bind();
    TField* items = t.itemsTotal;
    // Every row is handed to the event, so the items are RowCount even though only about a fifth
    // of the rows pass.
    t.table.SetOnFilterRecord([items](TDataSet*, bool& accept) { accept = items->AsFloat() > FilterLimit; });
    t.table.SetFiltered(true);
    for (auto _ : state) {
        double sum = 0;
        for (t.table.First(); !t.table.Eof(); t.table.Next())
            sum += t.Three();
        benchmark::DoNotOptimize(sum);
    }
    t.table.SetFiltered(false);
    t.table.SetOnFilterRecord(nullptr);
    t.table.Close();
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void FilterRaw(benchmark::State& state) {
    RawScan scan(std::string(AllColumns) + " ORDER BY OrderNo");
    for (auto _ : state) {
        double sum = 0;
        while (sqlite3_step(scan.stmt) == SQLITE_ROW)
            if (sqlite3_column_double(scan.stmt, 17) > FilterLimit) sum += scan.Three();
        sqlite3_reset(scan.stmt);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

// Filter texts: a text field without an index, a range of amounts, a pattern.
struct FilterCase {
    // text is written in the table's filter syntax and sql is the matching WHERE clause for
    // SQLite. The LIKE with * becomes a GLOB, which uses * as its wildcard. 'Contact 99*' matches
    // i % 997 equal to 99 or to 990 through 996, which is eight of every 997 rows.
    const char* text;
    const char* sql;
};
const FilterCase filterCases[] = {
    {"ShipToCity = 'Oslo'", "ShipToCity = 'Oslo'"},
    {"ItemsTotal >= 10000 and ItemsTotal < 10100", "ItemsTotal >= 10000 AND ItemsTotal < 10100"},
    {"ShipToContact LIKE 'Contact 99*'", "ShipToContact GLOB 'Contact 99*'"},
};

void FilteredLastOurs(benchmark::State& state, const FilterCase& c) {
    Table& t = Ours();
    // The filter is set before each Open, so Open and Last run under it. Clearing it afterwards
    // leaves the shared table unfiltered for the benchmarks that follow.
    t.table.SetFilter(QString::fromLatin1(c.text));
    t.table.SetFiltered(true);
    for (auto _ : state) {
        t.table.Open();
        t.table.Last();
        benchmark::DoNotOptimize(t.table.FieldByName("OrderNo")->AsFloat());
        t.table.Close();
    }
    t.table.SetFiltered(false);
    t.table.SetFilter(QString());
    state.SetItemsProcessed(state.iterations());
}

void FilteredLastRaw(benchmark::State& state, const FilterCase& c) {
    const std::string where = std::string(" WHERE ") + c.sql;
    for (auto _ : state) {
        {
            RawScan first(std::string(AllColumns) + where + " ORDER BY OrderNo LIMIT " + std::to_string(Window));
            while (sqlite3_step(first.stmt) == SQLITE_ROW)
                benchmark::DoNotOptimize(first.Three());
        }
        RawScan last(std::string(AllColumns) + where + " ORDER BY OrderNo DESC LIMIT " + std::to_string(Window));
        while (sqlite3_step(last.stmt) == SQLITE_ROW)
            benchmark::DoNotOptimize(last.Three());
    }
    state.SetItemsProcessed(state.iterations());
}

// These wrappers exist because each Step holds a plain function that takes only the State.
void FilteredLastCityOurs(benchmark::State& state) { FilteredLastOurs(state, filterCases[0]); }
void FilteredLastCityRaw(benchmark::State& state) { FilteredLastRaw(state, filterCases[0]); }
void FilteredLastRangeOurs(benchmark::State& state) { FilteredLastOurs(state, filterCases[1]); }
void FilteredLastRangeRaw(benchmark::State& state) { FilteredLastRaw(state, filterCases[1]); }
void FilteredLastLikeOurs(benchmark::State& state) { FilteredLastOurs(state, filterCases[2]); }
void FilteredLastLikeRaw(benchmark::State& state) { FilteredLastRaw(state, filterCases[2]); }

void FilteredCountOurs(benchmark::State& state) {
    Table& t = Ours();
    t.table.SetFilter(QString::fromLatin1(filterCases[0].text));
    t.table.SetFiltered(true);
    t.table.Open();
    for (auto _ : state)
        benchmark::DoNotOptimize(t.table.RecordCount());
    t.table.Close();
    t.table.SetFiltered(false);
    t.table.SetFilter(QString());
    state.SetItemsProcessed(state.iterations());
}

void FilteredCountRaw(benchmark::State& state) {
    // Oslo appears where i % 251 = 7, that is i = 7, 258, ... up to 999 991, so the count is 3
    // 985.
    RawScan count(std::string("SELECT COUNT(*) FROM orders WHERE ") + filterCases[0].sql);
    for (auto _ : state) {
        // Steps once, since COUNT(*) gives a single row; the reset lets the statement run again on
        // the next iteration.
        sqlite3_step(count.stmt);
        benchmark::DoNotOptimize(sqlite3_column_int(count.stmt, 0));
        sqlite3_reset(count.stmt);
    }
    state.SetItemsProcessed(state.iterations());
}

void PartialLocateOurs(benchmark::State& state) {
    Table& t = Ours();
    t.table.Open();
    for (auto _ : state) {
        t.table.First();
        // Only the last row's PO begins with "PO-". So "po-la", matched without regard to case and
        // as a prefix, finds row RowCount alone.
        if (!t.table.Locate("PO", Variant(QStringLiteral("po-la")), loCaseInsensitive | loPartialKey))
            state.SkipWithError("not found");
    }
    t.table.Close();
    state.SetItemsProcessed(state.iterations());
}

void PartialLocateRaw(benchmark::State& state) {
    // SQLite's LIKE ignores the case of ASCII letters.
    RawScan scan(std::string(AllColumns) + " WHERE PO LIKE 'po-la%' ORDER BY OrderNo LIMIT 1");
    for (auto _ : state) {
        if (sqlite3_step(scan.stmt) != SQLITE_ROW) state.SkipWithError("not found");
        benchmark::DoNotOptimize(scan.Three());
        sqlite3_reset(scan.stmt);
    }
    state.SetItemsProcessed(state.iterations());
}

constexpr int Lookups = 1000;

// The customer of every 997th order.
double CustomerOf(int i) {
    // Follows the fill's CustNo formula for order 1 + 997·i. For example, i = 0 gives order 1 and
    // customer 1000 + 7919 % 5500 = 3419.
    const long order = 1 + long(i) * 997;
    return 1000 + (order * 7919) % 5500;
}

void LookupOurs(benchmark::State& state) {
    // A table of its own on the "bench" database, opened once outside the timed loop.
    TTable customers;
    customers.SetDatabaseName("bench");
    customers.SetTableName("customer");
    customers.Open();
    for (auto _ : state) {
        long length = 0;
        for (int i = 0; i < Lookups; ++i)
            length += customers.Lookup("CustNo", Variant(CustomerOf(i)), "Company").ToString().size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * Lookups);
}

void LookupRaw(benchmark::State& state) {
    RawScan scan("SELECT Company FROM customer WHERE CustNo = ?");
    for (auto _ : state) {
        long length = 0;
        for (int i = 0; i < Lookups; ++i) {
            // A missing customer leaves length unchanged. The reset readies the statement for the
            // next binding.
            sqlite3_bind_double(scan.stmt, 1, CustomerOf(i));
            if (sqlite3_step(scan.stmt) == SQLITE_ROW)
                length += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(scan.stmt, 0))).size();
            sqlite3_reset(scan.stmt);
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * Lookups);
}

struct Step {
    const char* name;
    void (*ours)(benchmark::State&);
    void (*raw)(benchmark::State&);
    long items;
};

// Each step is registered under "table/" and under "sqlite/", and main pairs the two rates by the
// shared name.
const Step steps[] = {
    {"Open", OpenOurs, OpenRaw, 1},
    {"Last after Open", LastAfterOpenOurs, LastAfterOpenRaw, 1},
    {"First..Eof scan reading three fields", ScanOurs, ScanRaw, RowCount},
    {"Last..Bof scan backwards reading three fields", BackwardsOurs, BackwardsRaw, RowCount},
    {"MoveBy(-10) steps from Last", MoveByOurs, MoveByRaw, RowCount / 10},
    {"Locate on a field without an index", LocateOurs, LocateRaw, RowCount},
    {"scan filtered through OnFilterRecord", FilterOurs, FilterRaw, RowCount},
    {"filtered Open and Last, ShipToCity = 'Oslo'", FilteredLastCityOurs, FilteredLastCityRaw, 1},
    {"filtered Open and Last, a range of amounts", FilteredLastRangeOurs, FilteredLastRangeRaw, 1},
    {"filtered Open and Last, a LIKE", FilteredLastLikeOurs, FilteredLastLikeRaw, 1},
    {"RecordCount under a filter", FilteredCountOurs, FilteredCountRaw, 1},
    {"case-insensitive partial Locate of the last row", PartialLocateOurs, PartialLocateRaw, 1},
    {"1 000 lookups of the Company of an order", LookupOurs, LookupRaw, Lookups},
};

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    // The database file lives in the temporary directory, which is removed when main returns.
    DatabasePath() = dir.filePath("orders.sqlite");
    // Filter texts are the library's; it installs them when loaded, this says so to the linker.
    InstallFilterExpressions();
    std::printf("generating %d orders...\n", RowCount);
    MakeDatabase(DatabasePath());
    // A scan takes about a second: a few of them each, so that one slow moment of the machine does
    // not decide a ratio.
    constexpr double MinSeconds = 2.5;
    for (const Step& s : steps) {
        benchmark::RegisterBenchmark((std::string("table/") + s.name).c_str(), s.ours)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(MinSeconds);
        benchmark::RegisterBenchmark((std::string("sqlite/") + s.name).c_str(), s.raw)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(MinSeconds);
    }
    const std::map<std::string, double> rates = mox::bench::RunBenchmarks(argc, argv);
    for (const Step& s : steps) {
        const auto ours = rates.find(std::string("table/") + s.name), raw = rates.find(std::string("sqlite/") + s.name);
        if (ours == rates.end() || raw == rates.end()) continue;
        mox::bench::PrintComparison(std::string(s.name) + " on a table of one million orders", s.items, "TTable",
                                    ours->second, "raw sqlite3", raw->second);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMiB = usage.ru_maxrss / 1024.0;
    // Reported as a percentage: for example, a peak of 300 MiB against a 150 MiB file prints 200%.
    const double fileMiB = QFileInfo(DatabasePath()).size() / (1024.0 * 1024.0);
    std::printf("peak memory: %.1f MiB for a table of %.1f MiB on disk (%.0f%%)\n", peakMiB, fileMiB,
                100 * peakMiB / fileMiB);
    sqlite3_close(Raw());
    return 0;
}
