// The expression table and filter texts on both drivers: defaults, calculated fields and constraints
// of the demonstration's orders table, and filters that the database decides, on SQLite and on the
// PostgreSQL test server.
#include "../../vcl/dbtables/DriverFixture.h"
#include "../dbcanexpr/DBCanExprTestSupport.h"
#include "lib/moxDBTables.h"

namespace dbcanexpr {
namespace {

// Runs once per driver and returns early when the driver is skipped. Pick chooses the SQLite or
// the PostgreSQL variant of a statement. The orders table gets four rows with explicit keys, and
// the expression table is bound to it by SetupOrdersExpressions.
class ExpressionTableOnBothDrivers : public mox::test::DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        if (IsSkipped()) return;
        // Amounts as the sample database keeps them: currency on SQLite, money on the server.
        Sql(database->Pick("CREATE TABLE orders (OrderNo INTEGER PRIMARY KEY, CustNo FLOAT NOT NULL, "
                           "ShipToCity VARCHAR(15), ItemsTotal CURRENCY, TaxRate FLOAT, Freight CURRENCY, "
                           "AmountPaid CURRENCY, SaleDate DATE)",
                           "CREATE TABLE orders (\"OrderNo\" serial PRIMARY KEY, \"CustNo\" float8 NOT NULL, "
                           "\"ShipToCity\" varchar(15), \"ItemsTotal\" money, \"TaxRate\" float8, \"Freight\" money, "
                           "\"AmountPaid\" money, \"SaleDate\" date)"));
        Sql("CREATE INDEX \"byTotal\" ON orders (\"ItemsTotal\")");
        Sql("INSERT INTO orders (\"OrderNo\", \"CustNo\", \"ShipToCity\", \"ItemsTotal\", \"TaxRate\", \"Freight\", "
            "\"AmountPaid\", \"SaleDate\") VALUES (1, 1221, 'Kapaa', 100, 0, 10, 30, '2020-03-01'), "
            "(2, 1231, 'Freeport', 50, 0.5, 0, 50, '2019-12-31'), (3, 1351, 'Kato Paphos', 20, 0, 5, 0, NULL), "
            "(4, 1351, NULL, 1500.25, 0.1, 7.5, 1500.25, '2021-05-05')");
        if (IsPostgres()) Sql("SELECT setval(pg_get_serial_sequence('orders', 'OrderNo'), 4)");
        orders = std::make_unique<TmoxTable>();
        orders->SetDatabaseName("T");
        orders->SetTableName("orders");
        SetupOrdersExpressions(orders.get());
    }
    void TearDown() override {
        orders.reset();
        DriverFixture::TearDown();
    }
    TField* F(const char* name) const { return orders->FieldByName(name); }
    QStringList Keys() {
        QStringList keys;
        for (orders->First(); !orders->Eof(); orders->Next())
            keys << F("OrderNo")->AsString();
        return keys;
    }

    std::unique_ptr<TmoxTable> orders;
};

TEST_P(ExpressionTableOnBothDrivers, DefaultsFillANewRecordAndThePostReachesTheDatabase) {
    orders->Open();
    QStringList seen;
    // The handler runs after the defaults are applied: the five amounts read 0 and ShipToCity
    // stays NULL. CustNo must be set because the column is NOT NULL.
    orders->OnNewRecord = [&](TDataSet* ds) {
        for (const char* name : {"ItemsTotal", "TaxRate", "Freight", "AmountPaid", "AmountDue", "ShipToCity"})
            seen << (ds->FieldByName(name)->IsNull() ? "null" : ds->FieldByName(name)->AsString());
        ds->FieldByName("CustNo")->SetAsInteger(1560);
    };
    orders->Append();
    EXPECT_EQ(seen, (QStringList{"0", "0", "0", "0", "0", "null"}));
    F("ItemsTotal")->SetAsFloat(100.25);
    F("AmountPaid")->SetAsFloat(30);
    // AmountDue is 100.25 - 30 = 70.25 before the post, and it stays so afterwards.
    EXPECT_EQ(F("AmountDue")->AsFloat(), 70.25);
    orders->Post();
    EXPECT_EQ(F("OrderNo")->AsInteger(), 5) << "the key the database gave";
    EXPECT_EQ(F("AmountDue")->AsFloat(), 70.25);
    // On the server the money column is cast through numeric to text, so both drivers compare the
    // same string.
    EXPECT_EQ(OtherValue(database->Pick("SELECT ItemsTotal FROM orders WHERE CustNo = 1560",
                                        "SELECT \"ItemsTotal\"::numeric::text FROM orders WHERE \"CustNo\" = 1560"))
                  .toString(),
              database->Pick("100.25", "100.25"));
}

TEST_P(ExpressionTableOnBothDrivers, CalculatedFieldsFollowEveryRecordAndConstraintsKeepTheEdit) {
    auto* c = orders->Constraints()->Add();
    c->SetCustomConstraint("AmountPaid <= ItemsTotal");
    c->SetErrorMessage("AmountPaid must not exceed ItemsTotal");
    orders->Open();
    std::vector<double> due;
    for (orders->First(); !orders->Eof(); orders->Next())
        due.push_back(F("AmountDue")->AsFloat());
    // AmountDue per row is ItemsTotal - AmountPaid: 100-30=70, 50-50=0, 20-0=20,
    // 1500.25-1500.25=0.
    EXPECT_EQ(due, (std::vector<double>{70, 0, 20, 0}));
    orders->First();
    orders->Edit();
    // The Freight check refuses the value while it is being set, so the field keeps 10.
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { F("Freight")->SetAsFloat(-1); }),
              "Freight must be greater or equal to zero");
    EXPECT_EQ(F("Freight")->AsFloat(), 10) << "the refused value is not taken";
    F("AmountPaid")->SetAsFloat(120);
    // The record constraint is checked at Post: 120 exceeds the total of 100. The record stays in
    // edit with 120 kept, so it can be corrected and posted again.
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { orders->Post(); }), "AmountPaid must not exceed ItemsTotal");
    EXPECT_EQ(orders->State(), dsEdit);
    EXPECT_EQ(F("AmountPaid")->AsFloat(), 120);
    F("AmountPaid")->SetAsFloat(99.99);
    orders->Post();
    // 100 - 99.99 is checked within 1e-9 because the difference is a floating-point value.
    EXPECT_NEAR(F("AmountDue")->AsFloat(), 0.01, 1e-9);
    EXPECT_DOUBLE_EQ(OtherValue(database->Pick("SELECT AmountPaid FROM orders WHERE OrderNo = 1",
                                               "SELECT \"AmountPaid\"::numeric FROM orders WHERE \"OrderNo\" = 1"))
                         .toString()
                         .toDouble(),
                     99.99);
}

// The expected keys follow the four rows. For example, "SaleDate < '3/1/2020'" keeps only order 2
// (2019-12-31), since order 1 falls exactly on 2020-03-01 and order 3 has NULL. "AmountPaid <
// ItemsTotal" keeps 1 (30 < 100) and 3 (0 < 20).
TEST_P(ExpressionTableOnBothDrivers, FilterTextsAreDecidedInTheDatabaseAsTheEngineDecides) {
    orders->Open();
    const struct {
        const char* filter;
        QStringList keys;
    } cases[] = {
        {"ShipToCity = 'Kapaa'", {"1"}},
        {"ShipToCity IS NULL", {"4"}},
        {"ShipToCity LIKE 'K*'", {"1", "3"}},
        {"ItemsTotal >= 50 and ItemsTotal < 1500.25", {"1", "2"}},
        {"ItemsTotal = 1500.25", {"4"}},
        {"TaxRate > 0.05", {"2", "4"}},
        {"SaleDate >= '1/1/2020'", {"1", "4"}},
        {"SaleDate < '3/1/2020'", {"2"}},
        {"CustNo in (1231, 1351)", {"2", "3", "4"}},
        {"AmountPaid < ItemsTotal", {"1", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        orders->SetFiltered(false);
        orders->SetFilter(c.filter);
        orders->SetFiltered(true);
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_EQ(orders->RecordCount(), c.keys.size());
    }
}

// Instantiates the fixture's tests for both drivers.
MOX_ON_BOTH_DRIVERS(ExpressionTableOnBothDrivers);

} // namespace
} // namespace dbcanexpr
