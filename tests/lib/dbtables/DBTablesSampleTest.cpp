// The demonstration's orders table on the sample database "DBDEMOS", with its expression settings.
#include <QFile>

#include "../dbcanexpr/DBCanExprTestSupport.h"
#include "lib/moxDBTables.h"

namespace dbcanexpr {
namespace {

// Fixture that opens orders.db through the DBDEMOS alias under the database name "A". The orders
// expression setup is applied before Open, so defaults and constraints already hold for the first
// record the tests read.
class SampleOrdersTest : public mox::test::FixedFormatSettings {
protected:
    void SetUp() override {
        FixedFormatSettings::SetUp();
        // The sample is copied into the user's data folder: a scratch one.
        home = std::make_unique<mox::test::ScratchDir>();
        // Each XDG variable's previous value is saved before the variable is pointed at a
        // subfolder of the scratch directory. qgetenv gives a null array for an unset variable,
        // which TearDown uses to tell "unset" from "set".
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            saved.append({name, qgetenv(name)});
            qputenv(name, (home->Path() + "/" + name).toUtf8());
        }
        db = std::make_unique<TDatabase>();
        db->SetAliasName("DBDEMOS");
        db->SetDatabaseName("A");
        orders = std::make_unique<TmoxTable>();
        orders->SetDatabaseName("A");
        orders->SetTableName("orders.db");
        // The expressions are configured while the table is still closed; Open then builds the
        // default and constraint lists from this setup.
        SetupOrdersExpressions(orders.get());
        orders->Open();
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp: the table, then the database, then the
        // environment, and last the scratch folder the variables pointed into.
        orders.reset();
        db.reset();
        // A variable that was unset before SetUp is unset again rather than left set to an empty
        // value.
        for (const auto& [name, value] : saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        home.reset();
        FixedFormatSettings::TearDown();
    }
    TField* F(const char* name) const { return orders->FieldByName(name); }

    std::unique_ptr<mox::test::ScratchDir> home;
    QList<QPair<const char*, QByteArray>> saved;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TmoxTable> orders;
};

// OnNewRecord already sees all five amounts as "0", so the defaults are filled before the handler
// runs. After ItemsTotal 100 and AmountPaid 30 the calculated AmountDue is 100 - 30 = 70, both
// before and after Post.
TEST_F(SampleOrdersTest, AppendingAnOrderFillsTheAmountsBeforeOnNewRecord) {
    QStringList seen;
    orders->OnNewRecord = [&](TDataSet* ds) {
        for (const char* name : {"ItemsTotal", "TaxRate", "Freight", "AmountPaid", "AmountDue"})
            seen << (ds->FieldByName(name)->IsNull() ? "null" : ds->FieldByName(name)->AsString());
    };
    orders->Append();
    EXPECT_EQ(seen, (QStringList{"0", "0", "0", "0", "0"}));
    // OrderNo 99001 gives the new record a key that Locate can find again after Post.
    F("OrderNo")->SetAsFloat(99001);
    F("CustNo")->SetAsFloat(1221);
    F("EmpNo")->SetAsInteger(2);
    F("ItemsTotal")->SetAsFloat(100);
    F("AmountPaid")->SetAsFloat(30);
    EXPECT_EQ(F("AmountDue")->AsFloat(), 70);
    orders->Post();
    // Locate moves the cursor back onto the posted record, so AmountDue is worked out again from
    // the stored values and must still be 70.
    EXPECT_TRUE(orders->Locate("OrderNo", Variant(99001.0), TLocateOptions()));
    EXPECT_EQ(F("AmountDue")->AsFloat(), 70);
}

TEST_F(SampleOrdersTest, ANegativeItemsTotalIsRefusedAndKeepsTheOldValue) {
    // The refused assignment raises EDatabaseError before anything is stored, so reading the field
    // afterwards gives the value it had before Edit.
    const double old = F("ItemsTotal")->AsFloat();
    orders->Edit();
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { F("ItemsTotal")->SetAsFloat(-1); }),
              "ItemsTotal must be greater or equal to zero");
    EXPECT_EQ(F("ItemsTotal")->AsFloat(), old);
    orders->Cancel();
}

// Walks all 1200 sample records and counts every one whose calculated AmountDue differs from
// ItemsTotal less AmountPaid. Both sides are compared as Currency values.
TEST_F(SampleOrdersTest, AmountDueIsItemsTotalLessAmountPaidOnEveryRecord) {
    int records = 0, wrong = 0;
    for (orders->First(); !orders->Eof(); orders->Next()) {
        ++records;
        const Currency expected = F("ItemsTotal")->AsCurrency() - F("AmountPaid")->AsCurrency();
        if (F("AmountDue")->AsCurrency() != expected) ++wrong;
    }
    EXPECT_EQ(records, 1200);
    EXPECT_EQ(wrong, 0);
}

TEST_F(SampleOrdersTest, PostingChecksEveryConstraint) {
    orders->Edit();
    // A value stored past the checks, as one read from an older file would be.
    orders->SetExpressionsActive(false);
    F("TaxRate")->SetAsFloat(-0.5);
    orders->SetExpressionsActive(true);
    // ItemsTotal 10 passes its own check. Post still tests every constraint, including TaxRate's
    // -0.5, and the failed Post leaves the table in dsEdit so the value can be corrected and
    // posted.
    F("ItemsTotal")->SetAsFloat(10);
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { orders->Post(); }), "TaxRate must be greater or equal to zero");
    EXPECT_EQ(orders->State(), dsEdit);
    F("TaxRate")->SetAsFloat(0.5);
    orders->Post();
    EXPECT_EQ(orders->State(), dsBrowse);
}

} // namespace
} // namespace dbcanexpr
