// The table on PostgreSQL against raw libpq: one million orders in a database of the server that
// MOX_TEST_PGHOST, MOX_TEST_PGPORT, MOX_TEST_PGUSER and MOX_TEST_PGDATABASE name (scripts/bench
// starts a throwaway one), read through TTable and through libpq prepared statements in the same
// run: opening, Last after Open, the scans forwards and backwards reading three fields, Locate on
// a field without an index, and counting what a filter event accepts. Then 10 000 edits posted
// through TTable against as many prepared updates through libpq. The raw side reads the same rows in the same order: the scans stream the
// whole table in one query (libpq's single-row mode), the table reads it in pages by key. At the
// end the peak memory of the process is printed.
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <libpq-fe.h>
#include <string>
#include <sys/resource.h>

#include "BenchSupport.h"
#include "vcl/DBTables.h"

namespace {

constexpr int RowCount = 1'000'000;
constexpr int EditCount = 10'000;
constexpr const char* SoughtPO = "PO-LAST";
constexpr int Window = 16;

// Returns an empty string for an unset variable, and main treats an empty MOX_TEST_PGHOST as
// meaning there is no server.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Builds the connection from the four variables. Any failure prints libpq's message and ends the
// process, so callers never receive a connection that is not OK.
PGconn* Connect() {
    const std::string host = Env("MOX_TEST_PGHOST"), port = Env("MOX_TEST_PGPORT"), user = Env("MOX_TEST_PGUSER"),
                      dbname = Env("MOX_TEST_PGDATABASE");
    const char* keys[] = {"host", "port", "user", "dbname", nullptr};
    const char* values[] = {host.c_str(), port.c_str(), user.c_str(), dbname.c_str(), nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "connect: %s\n", PQerrorMessage(c));
        std::exit(1);
    }
    return c;
}

// The raw side's connection.
PGconn* Raw() {
    // Made on the first call and kept for the whole run. MakeDatabase and every raw benchmark
    // share it, and main closes it with PQfinish at the end.
    static PGconn* c = Connect();
    return c;
}

// Accepts both the command status and the row-returning status, so it can run DDL, the
// INSERT..SELECT and VACUUM alike. Any other status prints the statement and ends the process.
void Exec(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, PQresultErrorMessage(r));
        std::exit(1);
    }
    PQclear(r);
}

void MakeDatabase() {
    PGconn* c = Raw();
    // Dropping first makes every run start from the same freshly generated million rows, whatever
    // earlier edits changed.
    Exec(c, "DROP TABLE IF EXISTS orders");
    Exec(c, "CREATE TABLE orders (\"OrderNo\" integer PRIMARY KEY, \"CustNo\" float8 NOT NULL, \"SaleDate\" timestamp, "
            "\"ShipDate\" timestamp, \"EmpNo\" integer NOT NULL, \"ShipToContact\" varchar(20), "
            "\"ShipToAddr1\" varchar(30), \"ShipToAddr2\" varchar(30), \"ShipToCity\" varchar(15), "
            "\"ShipToState\" varchar(20), \"ShipToZip\" varchar(10), \"ShipToCountry\" varchar(20), "
            "\"ShipToPhone\" varchar(15), \"ShipVIA\" varchar(7), \"PO\" varchar(15), \"Terms\" varchar(6), "
            "\"PaymentMethod\" varchar(7), \"ItemsTotal\" numeric(12,2), \"TaxRate\" float8, "
            "\"Freight\" numeric(12,2), \"AmountPaid\" numeric(12,2))");
    // Generates every row inside the server from generate_series. The bigint casts keep the
    // multiplications out of 32-bit integer range. The CASE gives SoughtPO to row RowCount alone,
    // so Locate has to reach the end. EmpNo is 1 + i % 40, so EmpNo = 7 holds where i % 40 = 6,
    // which is 25 000 of the million rows; the filter benchmarks check that count.
    const std::string fill =
        "INSERT INTO orders SELECT i, 1000 + (i::bigint * 7919) % 5500, "
        "timestamp '2020-01-01 10:00' + (i / 500) * interval '1 day', "
        "timestamp '2020-01-04 10:00' + (i / 500) * interval '1 day', 1 + i % 40, 'Contact ' || (i % 997), "
        "(i % 9999) || ' Harbour Road', NULL, CASE WHEN i % 251 = 7 THEN 'Oslo' ELSE 'City' || (i % 251) END, "
        "'ST', lpad((i % 99991)::text, 5, '0'), 'Country' || (i % 31), '555-' || (i % 10000), 'UPS', "
        "CASE WHEN i = " + std::to_string(RowCount) + " THEN '" + SoughtPO + "' ELSE 'PO' || i END, 'Net 30', "
        "'Credit', ((i::bigint * 104729) % 5000000) / 100.0, 7.5, (i % 5000) / 100.0, "
        "((i::bigint * 104729) % 5000000) / 200.0 FROM generate_series(1, " + std::to_string(RowCount) + ") i";
    Exec(c, fill.c_str());
    // Refreshes the planner's statistics after the bulk insert, before anything is timed.
    Exec(c, "VACUUM ANALYZE orders");
}

// The column order fixes the indexes the raw side reads: 0 is OrderNo, 1 is CustNo, 4 is EmpNo and
// 17 is ItemsTotal.
constexpr const char* AllColumns =
    "SELECT \"OrderNo\", \"CustNo\", \"SaleDate\", \"ShipDate\", \"EmpNo\", \"ShipToContact\", \"ShipToAddr1\", "
    "\"ShipToAddr2\", \"ShipToCity\", \"ShipToState\", \"ShipToZip\", \"ShipToCountry\", \"ShipToPhone\", "
    "\"ShipVIA\", \"PO\", \"Terms\", \"PaymentMethod\", \"ItemsTotal\", \"TaxRate\", \"Freight\", \"AmountPaid\" "
    "FROM orders";

// The three fields each side reads of a row: OrderNo, CustNo, ItemsTotal.
double Three(const PGresult* r, int row) {
    // Values arrive as text, so each one is parsed with strtod. A NULL field reads as an empty
    // string and adds 0.
    return std::strtod(PQgetvalue(r, row, 0), nullptr) + std::strtod(PQgetvalue(r, row, 1), nullptr) +
           std::strtod(PQgetvalue(r, row, 17), nullptr);
}

// Runs a query and reads three fields of each row, streaming them one at a time.
double StreamThree(const std::string& sql) {
    PGconn* c = Raw();
    // Single-row mode has to be switched on right after sending, before any result is fetched. The
    // query then yields one PGRES_SINGLE_TUPLE result per row instead of building the whole
    // million in memory.
    if (!PQsendQueryParams(c, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) || !PQsetSingleRowMode(c)) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(c));
        std::exit(1);
    }
    double sum = 0;
    // The results must be drained until PQgetResult returns null before the shared connection can
    // take its next command. The final non-null result is a zero-row PGRES_TUPLES_OK, which the
    // status test skips.
    while (PGresult* r = PQgetResult(c)) {
        if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) sum += Three(r, 0);
        PQclear(r);
    }
    return sum;
}

// Fetches the whole result at once, which suits the small window queries. A failed query yields no
// rows and a sum of 0.
double QueryThree(const std::string& sql) {
    PGresult* r = PQexec(Raw(), sql.c_str());
    double sum = 0;
    for (int i = 0; i < PQntuples(r); ++i)
        sum += Three(r, i);
    PQclear(r);
    return sum;
}

// Holds the table side: the database connection and a TTable that finds it through the shared name
// "bench".
struct Table {
    // Opens the database at once but leaves the table closed; each benchmark opens and closes the
    // table itself.
    Table() {
        db.SetDatabaseName("bench");
        db.SetDriverName("POSTGRESQL");
        db.Params()->Add("HOST=" + QString::fromStdString(Env("MOX_TEST_PGHOST")));
        db.Params()->Add("PORT=" + QString::fromStdString(Env("MOX_TEST_PGPORT")));
        db.Params()->Add("USER=" + QString::fromStdString(Env("MOX_TEST_PGUSER")));
        db.Params()->Add("DATABASE=" + QString::fromStdString(Env("MOX_TEST_PGDATABASE")));
        db.Open();
        table.SetDatabaseName("bench");
        table.SetTableName("orders");
    }
    // Needs Bind after the table was opened, because before that the three pointers are null.
    double Three() { return orderNo->AsFloat() + custNo->AsFloat() + itemsTotal->AsFloat(); }
    // Caches the three fields so the scan loops avoid a lookup by name on every row.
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
    // Built on first use, which comes after MakeDatabase in main, and shared by every table
    // benchmark. Each benchmark leaves the table closed and, where it set a filter or an event,
    // cleared again.
    static Table t;
    return t;
}

// Times opening the table and reading one field of its first record. The raw counterpart reads the
// first Window rows in key order.
void OpenOurs(benchmark::State& state) {
    Table& t = Ours();
    for (auto _ : state) {
        t.table.Open();
        benchmark::DoNotOptimize(t.table.FieldByName("OrderNo")->AsFloat());
        t.table.Close();
    }
    state.SetItemsProcessed(state.iterations());
}

void OpenRaw(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(QueryThree(std::string(AllColumns) + " ORDER BY \"OrderNo\" LIMIT " +
                                            std::to_string(Window)));
    state.SetItemsProcessed(state.iterations());
}

// Last on a fresh Open has to reach the highest key. The raw side matches this with the first
// window and then the last window, read by a descending query.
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
        benchmark::DoNotOptimize(QueryThree(std::string(AllColumns) + " ORDER BY \"OrderNo\" LIMIT " +
                                            std::to_string(Window)));
        benchmark::DoNotOptimize(QueryThree(std::string(AllColumns) + " ORDER BY \"OrderNo\" DESC LIMIT " +
                                            std::to_string(Window)));
    }
    state.SetItemsProcessed(state.iterations());
}

// Open and Bind sit outside the timed loop, so only the First..Eof walk is measured, at RowCount
// items per iteration.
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

// Each iteration sends the query anew, so both its planning and the streaming of every row are
// timed.
void ScanRaw(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(StreamThree(std::string(AllColumns) + " ORDER BY \"OrderNo\""));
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
    for (auto _ : state)
        benchmark::DoNotOptimize(StreamThree(std::string(AllColumns) + " ORDER BY \"OrderNo\" DESC"));
    state.SetItemsProcessed(state.iterations() * RowCount);
}

// First before each Locate makes every search start at the top. Only the last row holds SoughtPO,
// so each search passes over the whole table, hence RowCount items; a miss ends the process.
void LocateOurs(benchmark::State& state) {
    Table& t = Ours();
    t.table.Open();
    for (auto _ : state) {
        t.table.First();
        if (!t.table.Locate("PO", Variant(QString::fromLatin1(SoughtPO)), {})) std::exit(1);
        benchmark::DoNotOptimize(t.table.FieldByName("OrderNo")->AsFloat());
    }
    t.table.Close();
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void LocateRaw(benchmark::State& state) {
    PGconn* c = Raw();
    // The statement is prepared on the shared connection once per process, because the benchmark
    // function can be called more than once and the name "locate" may only be prepared once.
    static bool prepared = false;
    if (!prepared) {
        // PO has no index, so the server scans for it. LIMIT 1 with key order matches Locate
        // stopping at the first match.
        PQclear(PQprepare(c, "locate", (std::string(AllColumns) + " WHERE \"PO\" = $1 ORDER BY \"OrderNo\" LIMIT 1").c_str(),
                          1, nullptr));
        prepared = true;
    }
    for (auto _ : state) {
        const char* values[] = {SoughtPO};
        // The parameter is sent as text with no type given, so the server takes its type from the
        // comparison with PO.
        PGresult* r = PQexecPrepared(c, "locate", 1, values, nullptr, nullptr, 0);
        if (PQntuples(r) != 1) std::exit(1);
        benchmark::DoNotOptimize(Three(r, 0));
        PQclear(r);
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

// Counting the records a filter event accepts: the table hands every row to the event, reading
// them from a cursor on the server a batch at a time; the raw side streams them and decides alike.
void FilterCountOurs(benchmark::State& state) {
    Table& t = Ours();
    t.table.Open();
    TField* emp = t.table.FieldByName("EmpNo");
    // The event reads EmpNo through a pointer taken after Open, which stays usable only while the
    // table stays open.
    t.table.SetOnFilterRecord([emp](TDataSet*, bool& accept) { accept = emp->AsInteger() == 7; });
    t.table.SetFiltered(true);
    for (auto _ : state)
        if (t.table.RecordCount() != RowCount / 40) std::exit(1);
    // Clearing the filter and the event before Close keeps them off the shared table for the
    // benchmarks that follow.
    t.table.SetFiltered(false);
    t.table.SetOnFilterRecord(nullptr);
    t.table.Close();
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void FilterCountRaw(benchmark::State& state) {
    PGconn* c = Raw();
    for (auto _ : state) {
        const std::string sql = std::string(AllColumns) + " ORDER BY \"OrderNo\"";
        // Uses the same single-row streaming as StreamThree, but decides on column 4 (EmpNo)
        // instead of summing three fields.
        if (!PQsendQueryParams(c, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) || !PQsetSingleRowMode(c))
            std::exit(1);
        int count = 0;
        while (PGresult* r = PQgetResult(c)) {
            if (PQresultStatus(r) == PGRES_SINGLE_TUPLE && std::strtol(PQgetvalue(r, 0, 4), nullptr, 10) == 7) ++count;
            PQclear(r);
        }
        if (count != RowCount / 40) std::exit(1);
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

// Posting: the same 10 000 rows get a new amount, one edit at a time, each its own transaction.
void EditsOurs(benchmark::State& state) {
    // First, then Next after each Post, walks the first 10 000 records in key order. These are
    // OrderNo 1 to 10 000, the same rows EditsRaw updates by key.
    Table& t = Ours();
    t.table.Open();
    TField* paid = t.table.FieldByName("AmountPaid");
    int round = 0;
    for (auto _ : state) {
        // round changes on every pass, so a pass does not simply rewrite the values the previous
        // one wrote.
        ++round;
        t.table.First();
        for (int i = 0; i < EditCount; ++i) {
            t.table.Edit();
            paid->SetAsCurrency(Currency::FromRaw(Int64(i % 5000) * 100 + round));
            t.table.Post();
            t.table.Next();
        }
    }
    t.table.Close();
    state.SetItemsProcessed(state.iterations() * EditCount);
}

void EditsRaw(benchmark::State& state) {
    PGconn* c = Raw();
    static bool prepared = false;
    if (!prepared) {
        // Outside any BEGIN, each execution of this UPDATE commits on its own, matching one Post
        // per transaction on the table side.
        PQclear(PQprepare(c, "edit", "UPDATE orders SET \"AmountPaid\" = $1 WHERE \"OrderNo\" = $2", 2, nullptr));
        prepared = true;
    }
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < EditCount; ++i) {
            // The amount goes as text: for example i = 12 in round 3 gives "12.03". The key i + 1
            // makes i = 0 update OrderNo 1.
            const std::string amount = std::to_string(i % 5000) + ".0" + std::to_string(round % 10);
            const std::string key = std::to_string(i + 1);
            const char* values[] = {amount.c_str(), key.c_str()};
            PGresult* r = PQexecPrepared(c, "edit", 2, values, nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_COMMAND_OK) std::exit(1);
            PQclear(r);
        }
    }
    state.SetItemsProcessed(state.iterations() * EditCount);
}

// items is the amount of work per iteration, handed to PrintComparison alongside the two rates.
struct Step {
    const char* name;
    void (*ours)(benchmark::State&);
    void (*raw)(benchmark::State&);
    long items;
};

// Each entry is registered twice with the same name, once under "table/" and once under "libpq/".
// That shared name is how main pairs the two rates afterwards.
const Step steps[] = {
    {"Open", OpenOurs, OpenRaw, 1},
    {"Last after Open", LastAfterOpenOurs, LastAfterOpenRaw, 1},
    {"First..Eof scan reading three fields", ScanOurs, ScanRaw, RowCount},
    {"Last..Bof scan backwards reading three fields", BackwardsOurs, BackwardsRaw, RowCount},
    {"Locate on a field without an index", LocateOurs, LocateRaw, RowCount},
    {"RecordCount with a filter event", FilterCountOurs, FilterCountRaw, RowCount},
    {"10 000 edits posted one by one", EditsOurs, EditsRaw, EditCount},
};

} // namespace

int main(int argc, char** argv) {
    // Without a host the program prints how to run it and exits with 0, so the run does not count
    // as failed.
    if (Env("MOX_TEST_PGHOST").empty()) {
        std::printf("no PostgreSQL server: set MOX_TEST_PGHOST, MOX_TEST_PGPORT, MOX_TEST_PGUSER and "
                    "MOX_TEST_PGDATABASE (scripts/bench starts one)\n");
        return 0;
    }
    std::printf("generating %d orders...\n", RowCount);
    MakeDatabase();
    // The server works in a process of its own: the time that counts is the time waited.
    constexpr double MinSeconds = 2.5;
    for (const Step& s : steps) {
        benchmark::RegisterBenchmark((std::string("table/") + s.name).c_str(), s.ours)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(MinSeconds)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("libpq/") + s.name).c_str(), s.raw)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(MinSeconds)
            ->UseRealTime();
    }
    // A step lacking either rate, for example one that was not run, is left out of the comparison.
    const std::map<std::string, double> rates = mox::bench::RunBenchmarks(argc, argv);
    for (const Step& s : steps) {
        const auto ours = rates.find(std::string("table/") + s.name), raw = rates.find(std::string("libpq/") + s.name);
        if (ours == rates.end() || raw == rates.end()) continue;
        mox::bench::PrintComparison(std::string(s.name) + " on PostgreSQL, one million orders", s.items,
                                    "TTable", ours->second, "raw libpq", raw->second);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MiB.
    std::printf("peak memory: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    PQfinish(Raw());
    return 0;
}
