// The expression table on an orders table of a temporary SQLite database, set up as the
// demonstration's orders table.
#include "../dbcanexpr/DBCanExprTestSupport.h"
#include "lib/moxDBTables.h"

namespace dbcanexpr {
namespace {

// Fixture that builds a three-row orders table in a fresh SQLite file. It points a TmoxTable at it
// with the same expression setup as the sample table, and leaves the table closed so each test
// chooses when to open it.
class ExpressionTableTest : public mox::test::FixedFormatSettings {
protected:
    void SetUp() override {
        FixedFormatSettings::SetUp();
        scratch = std::make_unique<mox::test::ScratchDir>();
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("T");
        db->SetDriverName("SQLITE");
        // The database file lives in the scratch directory and does not exist yet, so CREATE=TRUE
        // goes with its path before Open.
        db->Params()->Add("PATH=" + scratch->File("orders.sqlite"));
        db->Params()->Add("CREATE=TRUE");
        db->Open();
        // Seven stored columns; AmountDue is not among them and comes only from the expression
        // setup as a calculated field, which makes the eight fields counted below.
        Sql("CREATE TABLE orders (OrderNo INTEGER PRIMARY KEY, CustNo FLOAT NOT NULL, ShipToCity VARCHAR(15), "
            "ItemsTotal CURRENCY, TaxRate FLOAT, Freight CURRENCY, AmountPaid CURRENCY)");
        Sql("CREATE INDEX byTotal ON orders (ItemsTotal)");
        // The three rows give AmountDue values of 100 - 30 = 70, 50 - 50 = 0 and 20 - 0 = 20, the
        // sequence AmountDueFollowsEveryRecord expects.
        Sql("INSERT INTO orders VALUES (1, 1221, 'Kapaa', 100, 0, 10, 30), (2, 1231, 'Freeport', 50, 0.5, 0, 50), "
            "(3, 1351, 'Kato Paphos', 20, 0, 5, 0)");
        orders = std::make_unique<TmoxTable>();
        orders->SetDatabaseName("T");
        orders->SetTableName("orders.db");
        SetupOrdersExpressions(orders.get());
    }
    void TearDown() override {
        orders.reset();
        db.reset();
        scratch.reset();
        FixedFormatSettings::TearDown();
    }
    void Sql(const QString& sql) { db->Connection()->Execute(sql); }
    // Returns the first column of the first result row, or a null QVariant when the query yields
    // no row.
    QVariant Value(const QString& sql) {
        auto stmt = db->Connection()->Prepare(sql);
        return stmt->Step() ? stmt->Column(0) : QVariant();
    }
    TField* F(const char* name) const { return orders->FieldByName(name); }

    std::unique_ptr<mox::test::ScratchDir> scratch;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TmoxTable> orders;
};

TEST_F(ExpressionTableTest, TheOrdersSetupGivesEveryColumnAFieldAndTheCalculatedAmountDue) {
    // Seven table columns plus the calculated AmountDue.
    EXPECT_EQ(orders->FieldCount(), 8);
    EXPECT_EQ(F("AmountDue")->FieldKind(), fkCalculated);
    EXPECT_EQ(F("AmountDue")->DataType(), ftCurrency);
    EXPECT_EQ(F("AmountDue")->DefaultExpression(), "ItemsTotal - AmountPaid");
    EXPECT_EQ(F("TaxRate")->CustomConstraint(), "TaxRate >= 0");
    EXPECT_EQ(F("TaxRate")->ConstraintErrorMessage(), "TaxRate must be greater or equal to zero");
    EXPECT_TRUE(orders->ExpressionsActive());
    EXPECT_EQ(orders->ExpressionsOptions(), AllExpressionsOptions);
}

TEST_F(ExpressionTableTest, AppendingFillsTheAmountsWithZeroBeforeOnNewRecord) {
    orders->Open();
    QStringList seen;
    // CustNo is NOT NULL and gets no default, so the handler fills it. ShipToCity has no default
    // either and is still null when the handler reads it.
    orders->OnNewRecord = [&](TDataSet* ds) {
        for (const char* name : {"ItemsTotal", "TaxRate", "Freight", "AmountPaid", "AmountDue", "ShipToCity"})
            seen << (ds->FieldByName(name)->IsNull() ? "null" : ds->FieldByName(name)->AsString());
        ds->FieldByName("CustNo")->SetAsInteger(1560);
    };
    orders->Append();
    EXPECT_EQ(seen, (QStringList{"0", "0", "0", "0", "0", "null"}));
    F("ItemsTotal")->SetAsFloat(100);
    F("AmountPaid")->SetAsFloat(30);
    EXPECT_EQ(F("AmountDue")->AsFloat(), 70);
    orders->Post();
    // Reads the stored row straight from SQLite, bypassing the table. AmountDue is not a column,
    // so it is recomputed in SQL.
    EXPECT_EQ(Value("SELECT ItemsTotal - AmountPaid FROM orders WHERE CustNo = 1560").toDouble(), 70);
    EXPECT_EQ(Value("SELECT TaxRate FROM orders WHERE CustNo = 1560").toDouble(), 0);
}

TEST_F(ExpressionTableTest, ANegativeAmountIsRefusedAndTheOldValueStays) {
    orders->Open();
    orders->Edit();
    // Each of the four amount fields refuses -1 with a message naming that field and keeps its old
    // value. Because nothing was stored, the record is still unmodified afterwards.
    for (const char* name : {"ItemsTotal", "TaxRate", "Freight", "AmountPaid"}) {
        const double old = F(name)->AsFloat();
        EXPECT_EQ(MessageOf<EDatabaseError>([&] { F(name)->SetAsFloat(-1); }),
                  String("%1 must be greater or equal to zero").arg(name));
        EXPECT_EQ(F(name)->AsFloat(), old) << name;
    }
    EXPECT_FALSE(orders->Modified());
    orders->Cancel();
}

TEST_F(ExpressionTableTest, AmountDueFollowsEveryRecord) {
    orders->Open();
    std::vector<double> due;
    for (orders->First(); !orders->Eof(); orders->Next())
        due.push_back(F("AmountDue")->AsFloat());
    EXPECT_EQ(due, (std::vector<double>{70, 0, 20}));
    // The last record visited is order 3 (ItemsTotal 20, AmountPaid 0). Paying 5 gives 20 - 5 = 15
    // at once, and the same value after Post.
    orders->Last();
    orders->Edit();
    F("AmountPaid")->SetAsFloat(5);
    EXPECT_EQ(F("AmountDue")->AsFloat(), 15);
    orders->Post();
    EXPECT_EQ(F("AmountDue")->AsFloat(), 15);
}

TEST_F(ExpressionTableTest, PostingChecksEveryConstraintAndKeepsTheEdit) {
    // Freight -5 is written through SQL, past the table's field checks, onto order 2, the record
    // the test edits next.
    Sql("UPDATE orders SET Freight = -5 WHERE OrderNo = 2");
    // A record-level constraint comparing two fields is added before Open, next to the per-field
    // ones from the setup.
    auto* c = orders->Constraints()->Add();
    c->SetCustomConstraint("AmountPaid <= ItemsTotal");
    c->SetErrorMessage("AmountPaid must not exceed ItemsTotal");
    orders->Open();
    // Next from the first record lands on order 2 (ItemsTotal 50, AmountPaid 50).
    orders->Next();
    orders->Edit();
    // ItemsTotal 40 is now below AmountPaid 50, so the added constraint will fail once Freight no
    // longer stops Post first.
    F("ItemsTotal")->SetAsFloat(40);
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { orders->Post(); }), "Freight must be greater or equal to zero")
        << "a field never touched is checked too";
    EXPECT_EQ(orders->State(), dsEdit);
    EXPECT_EQ(F("ItemsTotal")->AsFloat(), 40);
    F("Freight")->SetAsFloat(1);
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { orders->Post(); }), "AmountPaid must not exceed ItemsTotal");
    // 40 <= 40 satisfies the added constraint, so this Post succeeds and writes Freight 1 to the
    // file.
    F("AmountPaid")->SetAsFloat(40);
    orders->Post();
    EXPECT_EQ(Value("SELECT Freight FROM orders WHERE OrderNo = 2").toDouble(), 1);
}

TEST_F(ExpressionTableTest, InactiveExpressionsApplyNothingUntilSwitchedOn) {
    // Switched off before Open, no lists are built: Defaults is empty, -1 is accepted and
    // AmountDue is not calculated, so it stays null.
    orders->SetExpressionsActive(false);
    orders->Open();
    EXPECT_FALSE(orders->Expressions()->Active());
    EXPECT_TRUE(orders->Expressions()->Defaults().empty());
    orders->Edit();
    F("Freight")->SetAsFloat(-1);
    EXPECT_TRUE(F("AmountDue")->IsNull());
    orders->Cancel();
    // Switching on while open builds the lists at once; Close later clears Active again.
    orders->SetExpressionsActive(true);
    EXPECT_TRUE(orders->Expressions()->Active()) << "an open table builds its lists at once";
    EXPECT_EQ(orders->Expressions()->Defaults().size(), 4u);
    orders->Edit();
    EXPECT_THROW(F("Freight")->SetAsFloat(-1), EDatabaseError);
    orders->Cancel();
    orders->Close();
    EXPECT_FALSE(orders->Expressions()->Active());
}

TEST_F(ExpressionTableTest, RemovingDefaultsStopsThemFromTheNextRecordOn) {
    orders->Open();
    // Only eoDefaults is removed, so the new record's ItemsTotal stays null while the constraint
    // still refuses -2.
    orders->SetExpressionsOptions(AllExpressionsOptions & ~TExpressionsOptions(eoDefaults));
    orders->Append();
    EXPECT_TRUE(F("ItemsTotal")->IsNull());
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { F("ItemsTotal")->SetAsFloat(-2); }),
              "ItemsTotal must be greater or equal to zero");
    orders->Cancel();
}

// A search key is no record: the constraints of the record do not judge it.
TEST_F(ExpressionTableTest, SearchKeysAreNotCheckedAgainstTheConstraints) {
    // The byTotal index on ItemsTotal serves FindKey. A key of -1 only fails to match instead of
    // raising the constraint error, and 50 finds order 2.
    orders->SetIndexFieldNames("ItemsTotal");
    orders->Open();
    EXPECT_FALSE(orders->FindKey({Variant(-1)}));
    EXPECT_TRUE(orders->FindKey({Variant(50)}));
    EXPECT_EQ(F("OrderNo")->AsInteger(), 2);
}

} // namespace
} // namespace dbcanexpr
