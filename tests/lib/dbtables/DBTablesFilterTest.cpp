// Filter texts on tables of the sample database: they work without any set-up, the terms SQL can
// express run in the database with the records that the expression engine would accept, and
// counting, positions, searches and lookups under a filter ask the database instead of reading
// every record.
#include "../dbcanexpr/DBCanExprTestSupport.h"
#include "lib/moxDBTables.h"

namespace dbcanexpr {
namespace {

// Opens the sample database under the alias DBDEMOS as database "A". XDG_CONFIG_HOME and
// XDG_DATA_HOME point into a fresh scratch directory for each test. Extra orders are added with
// text values the sample lacks.
class SampleFilterTest : public mox::test::FixedFormatSettings {
protected:
    void SetUp() override {
        FixedFormatSettings::SetUp();
        home = std::make_unique<mox::test::ScratchDir>();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            // qgetenv returns a null array for an unset variable. TearDown uses this to unset such
            // a variable again instead of setting it to empty.
            saved.append({name, qgetenv(name)});
            qputenv(name, (home->Path() + "/" + name).toUtf8());
        }
        db = std::make_unique<TDatabase>();
        db->SetAliasName("DBDEMOS");
        db->SetDatabaseName("A");
        db->Open();
        // A few rows whose texts test what the sample's do not: NULL, empty, mixed case, wildcards.
        db->Connection()->Execute(
            "INSERT INTO orders (OrderNo, CustNo, EmpNo, ShipToCity, ItemsTotal, SaleDate, PaymentMethod) VALUES "
            "(90001, 1007, 2, NULL, 10, NULL, 'Cash'), (90002, 1007, 2, '', 20, '2021-05-05', 'Cash'), "
            "(90003, 1007, 2, 'split', 30, '2021-05-05 10:00:00', 'Check'), (90004, 1007, 2, 'Sao Paulo', 40, "
            "'2021-05-06', 'Cash'), (90005, 1007, 2, 'a*b', 50, '2021-05-04 23:59:59', 'Cash'), "
            "(90006, 1007, 2, 'A', 0, '2021-05-05', 'Cash')");
    }
    void TearDown() override {
        // The tables are freed first, then the database they name, then the environment is
        // restored, and the scratch directory is removed last.
        tables.clear();
        db.reset();
        for (const auto& [name, value] : saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        home.reset();
        FixedFormatSettings::TearDown();
    }
    // Tables are owned by the fixture and returned unopened, bound to database "A".
    TTable* NewTable(const char* name = "orders.db") {
        tables.push_back(std::make_unique<TTable>());
        TTable* t = tables.back().get();
        t->SetDatabaseName("A");
        t->SetTableName(name);
        return t;
    }
    // Moves the data set's cursor to the end while it collects the keys.
    static QStringList Keys(TDataSet* t, const char* field = "OrderNo") {
        QStringList keys;
        for (t->First(); !t->Eof(); t->Next())
            keys << t->FieldByName(field)->AsString();
        return keys;
    }

    std::unique_ptr<mox::test::ScratchDir> home;
    QList<QPair<const char*, QByteArray>> saved;
    std::unique_ptr<TDatabase> db;
    std::vector<std::unique_ptr<TTable>> tables;
};

TEST_F(SampleFilterTest, AFilterTextWorksOnAnyTableWithoutSetUp) {
    TTable* orders = NewTable();
    orders->SetFilter("ShipToCity = 'Split' and ItemsTotal > 1000");
    orders->SetFiltered(true);
    orders->Open();
    ASSERT_FALSE(orders->IsEmpty());
    for (orders->First(); !orders->Eof(); orders->Next()) {
        EXPECT_EQ(orders->FieldByName("ShipToCity")->AsString(), "Split");
        EXPECT_GT(orders->FieldByName("ItemsTotal")->AsFloat(), 1000);
    }
    // With the table open, setting a text that names an unknown field throws at once.
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { orders->SetFilter("NoSuchField = 1"); }), "Field 'NoSuchField' not found");
}

// Each filter twice: as the table runs it (in the database where SQL can express it), and decided
// record by record by the expression engine over the unfiltered table.
TEST_F(SampleFilterTest, TheDatabaseAcceptsTheRecordsTheEngineAccepts) {
    // inDatabase says whether the whole filter is expected to run as SQL, that is, whether
    // HasUnhandled is false. The last four cases are expected to leave terms for the engine.
    struct Case {
        const char* filter;
        TFilterOptions options;
        bool inDatabase;
    } cases[] = {
        {"ShipToCity = 'Split'", {}, true},
        {"ShipToCity <> 'Split'", {}, true},
        {"ShipToCity = 'split'", foCaseInsensitive, true},
        {"ShipToCity = 'SPLIT'", {}, true},
        {"ShipToCity = 'Sp*'", {}, true},
        {"ShipToCity = 'sa*'", foCaseInsensitive, true},
        {"ShipToCity = 'Sp*'", foNoPartialCompare, true},
        {"ShipToCity <> 'Sp*'", {}, true},
        {"ShipToCity LIKE 'Sao*'", {}, true},
        {"ShipToCity LIKE 'S%t'", {}, true},
        {"ShipToCity LIKE '_plit'", {}, true},
        {"ShipToCity LIKE 'a*'", {}, true},
        {"ShipToCity LIKE 'a*'", foCaseInsensitive, true},
        {"ShipToCity LIKE '*'", {}, true},
        {"ShipToCity = ''", {}, true},
        {"ShipToCity IS NULL", {}, true},
        {"ShipToState IS NOT NULL and ShipToState <> 'CA'", {}, true},
        {"not (ShipToCity = 'Split')", {}, true},
        {"not (ShipToCity LIKE 'S*')", {}, true},
        {"not (ItemsTotal > 1000)", {}, true},
        {"ItemsTotal >= 1000 and ItemsTotal < 2000", {}, true},
        {"ItemsTotal = 0 or AmountPaid > 20000", {}, true},
        {"EmpNo in (2, 4, 5)", {}, true},
        {"ShipToCity in ('Split', 'Perth')", {}, true},
        {"TaxRate > 0.05", {}, true},
        {"SaleDate >= '5/5/2021'", {}, true},
        {"SaleDate = '5/5/2021'", {}, true},
        {"SaleDate < '1/1/2021' and PaymentMethod = 'Cash'", {}, true},
        {"PaymentMethod = 'Cash' or PaymentMethod = 'Check'", {}, true},
        {"ShipToCity > 'P'", {}, false},
        {"AmountPaid < ItemsTotal", {}, false},
        {"upper(ShipToCity) = 'SPLIT'", {}, false},
        {"ItemsTotal - AmountPaid > 1000 and ShipToCity = 'Perth'", {}, false},
    };
    TTable* byDatabase = NewTable();
    TTable* byEngine = NewTable();
    std::unique_ptr<TmoxFilterExpression> reference;
    // byEngine has no filter text. Its filter event asks the current reference expression about
    // each record, and the lambda reads reference at call time, so it must be replaced before
    // byEngine filters again.
    byEngine->SetOnFilterRecord([&](TDataSet* ds, bool& accept) { accept = reference->Accepts(ds); });
    byDatabase->Open();
    byEngine->Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        // Options and text are changed while filtering is off; turning it on afterwards applies
        // both together.
        byDatabase->SetFiltered(false);
        byDatabase->SetFilterOptions(c.options);
        byDatabase->SetFilter(c.filter);
        byDatabase->SetFiltered(true);
        EXPECT_EQ(!byDatabase->FilterExpression()->HasUnhandled(), c.inDatabase);
        reference = std::make_unique<TmoxFilterExpression>(byEngine, c.filter, c.options);
        // The filter text of byEngine never changes, so turning filtering off and on again makes
        // it filter with the new reference.
        byEngine->SetFiltered(false);
        byEngine->SetFiltered(true);
        const QStringList expected = Keys(byEngine);
        EXPECT_EQ(Keys(byDatabase), expected);
        // The count the table reports must match the records that iteration visits.
        EXPECT_EQ(byDatabase->RecordCount(), expected.size());
    }
}

TEST_F(SampleFilterTest, CountsAndPositionsUnderAFilterComeFromTheDatabase) {
    TTable* orders = NewTable();
    orders->SetFilter("ShipToCity = 'Split'");
    orders->SetFiltered(true);
    orders->Open();
    // The inserted order with "split" in lower case is not counted, because the comparison is
    // case-sensitive.
    EXPECT_EQ(orders->RecordCount(), 131);
    orders->Last();
    EXPECT_EQ(orders->RecNo(), 131);
    orders->First();
    // RecNo must advance by one per Next from the first filtered record, and SetRecNo must land on
    // a record that passes the filter.
    for (int i = 1; i <= 40; ++i, orders->Next())
        ASSERT_EQ(orders->RecNo(), i);
    orders->SetRecNo(100);
    EXPECT_EQ(orders->RecNo(), 100);
    EXPECT_EQ(orders->FieldByName("ShipToCity")->AsString(), "Split");
}

TEST_F(SampleFilterTest, SearchesUnderAFilterOrIgnoringCaseReadOnlyWhatTheyFind) {
    TmoxTable orders;
    orders.SetDatabaseName("A");
    orders.SetTableName("orders.db");
    SetupOrdersExpressions(&orders);
    int calculated = 0;
    // calculated counts the records that get their calculated fields computed. It is reset after
    // Open, so only the searches are measured.
    orders.OnCalcFields = [&](TDataSet*) { ++calculated; };
    orders.SetFilter("PaymentMethod = 'Cash'");
    orders.SetFiltered(true);
    orders.Open();
    calculated = 0;
    // The partial, case-insensitive key "sao p" matches "Sao Paulo", order 90004, which was
    // inserted as a Cash order.
    EXPECT_TRUE(orders.Locate("ShipToCity", Variant("sao p"), loCaseInsensitive | loPartialKey));
    EXPECT_EQ(orders.FieldByName("OrderNo")->AsString(), "90004");
    EXPECT_LT(calculated, 5) << "the database found the record";
    calculated = 0;
    EXPECT_TRUE(orders.Locate("ShipToCity", Variant("HAMILTON"), loCaseInsensitive));
    EXPECT_EQ(orders.FieldByName("PaymentMethod")->AsString(), "Cash");
    EXPECT_LT(calculated, 5);
    // Order 90003 was paid by Check, so the Cash filter hides it from Locate and from Lookup
    // alike.
    EXPECT_FALSE(orders.Locate("OrderNo", Variant(90003.0), {})) << "the filter hides it";
    EXPECT_TRUE(orders.Lookup("OrderNo", Variant(90003.0), "ShipToCity").IsNull());
}

TEST_F(SampleFilterTest, ALookupCacheLooksEachKeyUpOnce) {
    // Counts the Lookup calls the lookup field makes on the customers table.
    class CountingTable : public TTable {
    public:
        Variant Lookup(const String& KeyFields, const Variant& KeyValues, const String& ResultFields) override {
            ++calls;
            return TTable::Lookup(KeyFields, KeyValues, ResultFields);
        }
        int calls = 0;
    };
    CountingTable customers;
    customers.SetDatabaseName("A");
    customers.SetTableName("customer.db");
    TTable* orders = NewTable();
    // Persistent fields are created from the field definitions so that the lookup field can be
    // added beside them.
    orders->FieldDefs()->Update();
    for (int i = 0; i < orders->FieldDefs()->Count(); ++i)
        orders->FieldDefs()->Items(i)->CreateField(orders);
    auto* company = new TStringField(orders);
    company->SetFieldName("Company");
    company->SetSize(30);
    company->SetFieldKind(fkLookup);
    company->SetLookupDataSet(&customers);
    company->SetKeyFields("CustNo");
    company->SetLookupKeyFields("CustNo");
    company->SetLookupResultField("Company");
    company->SetLookupCache(true);
    company->SetDataSet(orders);
    orders->SetFilter("CustNo = 1734 or CustNo = 1800");
    orders->SetFiltered(true);
    orders->Open();
    QStringList seen;
    // Two passes over the filtered orders. With the cache on, the two customer numbers must be
    // looked up only once each: 2 calls in all.
    for (int pass = 0; pass < 2; ++pass)
        for (orders->First(); !orders->Eof(); orders->Next())
            seen << company->AsString();
    EXPECT_EQ(customers.calls, 2);
    EXPECT_EQ(seen.size(), 2 * orders->RecordCount());
    // No empty company means every lookup found its customer.
    EXPECT_FALSE(seen.contains(""));
    // The lookup field points at customers, a local that is destroyed when the test body ends,
    // before TearDown frees orders. Closing here stops the table from using it afterwards.
    orders->Close();
}

TEST_F(SampleFilterTest, AnAggregateInACalculatedFieldIsRefusedOnceByName) {
    TmoxTable orders;
    orders.SetDatabaseName("A");
    orders.SetTableName("orders.db");
    SetupOrdersExpressions(&orders);
    // An aggregate as the expression of the calculated field makes Open fail with the message
    // below and leaves the table inactive. A plain expression then opens it.
    orders.FieldByName("AmountDue")->SetDefaultExpression("SUM(ItemsTotal)");
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { orders.Open(); }),
              "Calculated field 'AmountDue' cannot use an aggregate function: its value is computed while each "
              "record is read");
    EXPECT_FALSE(orders.Active());
    orders.FieldByName("AmountDue")->SetDefaultExpression("ItemsTotal - AmountPaid");
    orders.Open();
    EXPECT_TRUE(orders.Active());
}

TEST_F(SampleFilterTest, ALikeWithATrailingStarIsWrittenAsAPartialCompare) {
    TTable* orders = NewTable();
    orders->Open();
    // Parses a LIKE whose pattern ends in one star, and checks the buffer bytes directly.
    const TmoxExprParser parser(orders, FldTypeMap, nullptr, String(), TParserOptions(), TFilterOptions(),
                                "ShipToCity LIKE 'Sao*'");
    const TExprData& data = parser.FilterData();
    auto word = [&](int at) { return int(quint8(data[at])) | int(quint8(data[at + 1])) << 8; };
    // The root node starts at byte 10. Its class is at 10 and its operator at 14. Operands 0 and 1
    // are at 18 and 20 (case flag and partial length), and operand 3 at 24 is the right node's
    // offset from byte 10.
    EXPECT_EQ(word(10), nodeCOMPARE);
    EXPECT_EQ(word(14), coLIKE);
    EXPECT_EQ(word(18), 0) << "case-sensitive";
    // "Sao*" keeps three characters before the star, so the partial length is 3.
    EXPECT_EQ(word(20), 3) << "partial length";
    const int literals = word(8);
    const int constant = 10 + word(24);
    EXPECT_EQ(word(constant), nodeCONST);
    // Operand 2 of the constant node, at node byte 12, is its offset into the literal area whose
    // start is the word at byte 8. The stored text is "Sao", without the star.
    const int value = literals + word(constant + 12);
    EXPECT_EQ(QByteArray(data.constData() + value), QByteArray("Sao"));
}

} // namespace
} // namespace dbcanexpr
