// The table's behaviour that must be the same on every driver: opening, navigation, keys and
// ranges, editing, bookmarks, filters, searches, transactions and conflicts between connections.
// Each test runs on SQLite and on the PostgreSQL test server.
#include "../db/DataSetFixture.h"
#include "DriverFixture.h"

namespace mox::test {
namespace {

// Each TEST_P in this file runs once for each driver parameter that MOX_ON_BOTH_DRIVERS gives at
// the end of the file.
class TableOnBothDrivers : public DriverFixture {};

// Where NULL sorts: first on SQLite, last on PostgreSQL (each database's own order, which its
// indexes follow).
QStringList NullPlaced(bool NullsFirst, QStringList Values, const QString& Null) {
    // Values is taken by value, so the caller's list stays as it was; for example NullPlaced(true,
    // {"Bob", "Eve"}, "Cid") gives {"Cid", "Bob", "Eve"}, and with false it gives {"Bob", "Eve",
    // "Cid"}.
    if (NullsFirst)
        Values.prepend(Null);
    else
        Values.append(Null);
    return Values;
}

TEST_P(TableOnBothDrivers, OpeningReadsTheColumnsAndTheIndexesWithTheirDirections) {
    MakePeople();
    table->Open();
    EXPECT_EQ(table->FieldCount(), 6);
    EXPECT_EQ(table->FieldByName("Name")->DataType(), ftString);
    EXPECT_EQ(table->FieldByName("Name")->Size(), 20);
    EXPECT_TRUE(table->FieldByName("Name")->Required());
    // The database assigns Id when none is given, so a new record need not fill it in.
    EXPECT_FALSE(table->FieldByName("Id")->Required()) << "the database gives the key";
    EXPECT_EQ(table->FieldByName("Hired")->DataType(), ftDate);
    EXPECT_EQ(table->FieldByName("Notes")->DataType(), ftMemo);
    TIndexDefs* defs = table->IndexDefs();
    // Update reads the index definitions again from the database before they are counted.
    defs->Update();
    // The three are the primary key, byCity and bySalary, with the primary key first.
    ASSERT_EQ(defs->Count(), 3);
    EXPECT_TRUE(defs->Items(0)->Options().testFlag(ixPrimary));
    EXPECT_EQ(defs->Items(0)->Fields(), "Id");
    TIndexDef* byCity = defs->Find("byCity");
    EXPECT_EQ(byCity->Fields(), "City;Name");
    TIndexDef* bySalary = defs->Find("bySalary");
    EXPECT_TRUE(bySalary->Options().testFlag(ixDescending));

    TStringList names;
    db->GetTableNames(&names);
    EXPECT_GE(names.IndexOf("people"), 0);
}

TEST_P(TableOnBothDrivers, NavigationReadsEveryRecordInTheIndexOrderBothWays) {
    MakePeople();
    table->Open();
    EXPECT_EQ(Column("Name"), QStringList({"Ann", "Bob", "Cid", "Dan", "Eve"}));
    EXPECT_EQ(ColumnBackwards("Name"), QStringList({"Eve", "Dan", "Cid", "Bob", "Ann"}));
    EXPECT_EQ(table->RecordCount(), 5);
    table->First();
    table->MoveBy(3);
    EXPECT_EQ(Field("Name"), "Dan");
    // RecNo counts from 1: MoveBy(3) from the first record reaches the fourth, Dan.
    EXPECT_EQ(table->RecNo(), 4);
    table->SetRecNo(2);
    EXPECT_EQ(Field("Name"), "Bob");

    // Where NULL sorts comes from the connection, so the same expectations hold on both drivers.
    const bool nullsFirst = db->Connection()->NullsSortFirst();
    table->SetIndexName("byCity");
    EXPECT_EQ(Column("Name"), NullPlaced(nullsFirst, {"Bob", "Eve", "Ann", "Dan"}, "Cid"));
    // Read backwards, NULL moves to the other end, hence the negated flag.
    EXPECT_EQ(ColumnBackwards("Name"), NullPlaced(!nullsFirst, {"Dan", "Ann", "Eve", "Bob"}, "Cid"));
    table->SetIndexName("bySalary");
    EXPECT_EQ(Column("Name"), QStringList({"Dan", "Eve", "Bob", "Cid", "Ann"}));
    table->SetIndexFieldNames("Hired");
    // Hired has no index of its own; the ascending order by its field still puts Cid's NULL where
    // the database sorts NULL.
    EXPECT_EQ(Column("Name"), NullPlaced(nullsFirst, {"Eve", "Bob", "Ann", "Dan"}, "Cid"));
}

TEST_P(TableOnBothDrivers, ManyRowsAreReadInPagesInOrder) {
    // Pick takes the SQLite text first and the PostgreSQL text second.
    Sql(database->Pick("CREATE TABLE many (Id INTEGER PRIMARY KEY, Grp INTEGER, Label VARCHAR(10))",
                       "CREATE TABLE many (\"Id\" integer PRIMARY KEY, \"Grp\" integer, \"Label\" varchar(10))"));
    Sql("CREATE INDEX \"byGrp\" ON many (\"Grp\" DESC, \"Label\")");
    // 2000 rows go in as 20 INSERT statements of 100 rows each, inside one transaction.
    db->StartTransaction();
    for (int i = 1; i <= 2000; i += 100) {
        QStringList rows;
        for (int k = i; k < i + 100; ++k)
            rows << QString("(%1, %2, 'r%3')").arg(k).arg(k % 7).arg(k, 4, 10, QChar('0'));
        Sql("INSERT INTO many (\"Id\", \"Grp\", \"Label\") VALUES " + rows.join(", "));
    }
    db->Commit();
    // A new table is made so it opens on the table just created.
    table = std::make_unique<TTable>();
    table->SetDatabaseName("T");
    table->SetTableName("many");
    table->Open();
    int count = 0, last = 0;
    bool ordered = true;
    for (table->First(); !table->Eof(); table->Next()) {
        const int id = table->FieldByName("Id")->AsInteger();
        // ordered stays true only if the ids come as 1, 2, 3 and so on with none missing or
        // repeated, so paged reading loses no row and keeps the order.
        ordered = ordered && id == last + 1;
        last = id;
        ++count;
    }
    EXPECT_EQ(count, 2000);
    EXPECT_TRUE(ordered);
    table->SetIndexName("byGrp");
    // byGrp runs Grp descending and Label ascending, so the last record is group 0's highest
    // label: 1995 is the largest multiple of 7 up to 2000.
    table->Last();
    EXPECT_EQ(table->FieldByName("Label")->AsString(), "r1995") << "group 0 ends with its highest label";
    EXPECT_EQ(table->FieldByName("Grp")->AsInteger(), 0);
    count = 0;
    for (; !table->Bof(); table->Prior())
        ++count;
    EXPECT_EQ(count, 2000);
    // The key gives Grp 3 only; the first of its rows in Label order is Id 3, r0003.
    EXPECT_TRUE(table->FindKey({3}));
    EXPECT_EQ(table->FieldByName("Label")->AsString(), "r0003");
}

TEST_P(TableOnBothDrivers, KeysAndRangesFindTheirRecords) {
    MakePeople();
    table->Open();
    EXPECT_TRUE(table->FindKey({4}));
    EXPECT_EQ(Field("Name"), "Dan");
    EXPECT_FALSE(table->FindKey({42}));
    table->SetIndexName("byCity");
    EXPECT_TRUE(table->FindKey({"Oslo", "Dan"}));
    // A key with only the leading field finds the first Bergen record, Bob.
    EXPECT_TRUE(table->FindKey({"Bergen"}));
    EXPECT_EQ(Field("Name"), "Bob");
    // The nearest record at or after "C" in City order is Ann, the first Oslo record.
    table->FindNearest({"C"});
    EXPECT_EQ(Field("Name"), "Ann");
    table->SetKey();
    table->FieldByName("City")->Clear();
    // The key is set by editing the key buffer: Clear makes City NULL, which GotoKey matches.
    EXPECT_TRUE(table->GotoKey()) << "a NULL key finds the record without a city";
    EXPECT_EQ(Field("Name"), "Cid");

    table->SetRange({"Bergen"}, {"Bergen"});
    EXPECT_EQ(Column("Name"), QStringList({"Bob", "Eve"}));
    EXPECT_EQ(ColumnBackwards("Name"), QStringList({"Eve", "Bob"}));
    EXPECT_EQ(table->RecordCount(), 2);
    table->SetRange({"Bergen", "C"}, {"Oslo", "B"});
    // The range runs from Bergen with Name at or above "C" to Oslo with Name at or below "B": Eve
    // in Bergen and Ann in Oslo.
    EXPECT_EQ(Column("Name"), QStringList({"Eve", "Ann"}));
    table->CancelRange();
    EXPECT_EQ(table->RecordCount(), 5);
    table->SetIndexName("bySalary");
    table->SetRange({3000}, {2000});
    // The start key is the higher salary: 3000 down to 2000 gives Dan, Eve and Bob.
    EXPECT_EQ(Column("Name"), QStringList({"Dan", "Eve", "Bob"})) << "a descending index ranges downwards";
    table->SetRange({1200}, {1300});
    // In this falling order 1200 comes after 1300, so the range holds no row.
    EXPECT_TRUE(table->IsEmpty());
}

TEST_P(TableOnBothDrivers, EditingInsertingAndDeletingReachTheDatabase) {
    MakePeople();
    table->Open();
    ASSERT_TRUE(table->Locate("Id", Variant(2), {}));
    table->Edit();
    table->FieldByName("City")->SetAsString("Tromso");
    table->FieldByName("Salary")->SetAsCurrency(Currency(2100.5));
    table->FieldByName("Hired")->Clear();
    table->Post();
    EXPECT_EQ(OtherValue("SELECT \"City\" FROM people WHERE \"Id\" = 2").toString(), "Tromso");
    EXPECT_DOUBLE_EQ(OtherValue("SELECT \"Salary\" FROM people WHERE \"Id\" = 2").toDouble(), 2100.5);
    EXPECT_TRUE(OtherValue("SELECT \"Hired\" FROM people WHERE \"Id\" = 2").isNull());
    EXPECT_EQ(Field("Name"), "Bob") << "the posted record stays current";

    table->Insert();
    table->FieldByName("Name")->SetAsString("Fay");
    table->FieldByName("Hired")->SetAsDateTime(QDateToDateTime(QDate(2022, 2, 28)));
    table->Post();
    EXPECT_EQ(Field("Name"), "Fay");
    // The insert left Id empty, and the table reads back the 6 the database gave it.
    EXPECT_EQ(Field("Id"), "6") << "the key the database gave is read back";
    EXPECT_EQ(table->FieldByName("Hired")->AsDateTime(), QDateToDateTime(QDate(2022, 2, 28)));

    table->Append();
    // Append with an explicit Id 10; the ascending order puts Gus after Fay.
    table->FieldByName("Id")->SetAsInteger(10);
    table->FieldByName("Name")->SetAsString("Gus");
    table->Post();
    EXPECT_EQ(Column("Name"), QStringList({"Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus"}));

    ASSERT_TRUE(table->Locate("Name", Variant("Cid"), {}));
    table->Delete();
    EXPECT_EQ(Field("Name"), "Dan") << "the next record becomes current";
    // Seven rows less the deleted Cid leave six in the database.
    EXPECT_EQ(OtherValue("SELECT COUNT(*) FROM people").toInt(), 6);
    table->Last();
    table->Delete();
    // Deleting the last record, Gus, makes the new last record, Fay, current.
    EXPECT_EQ(Field("Name"), "Fay");
    EXPECT_EQ(table->RecordCount(), 5);
}

// After a post the neighbours are those of the row's place in the order as written: the same
// ones when the edit left its order fields alone, the new ones when it moved the row.
TEST_P(TableOnBothDrivers, MovingOnAfterAPostFollowsTheRowsPlaceInTheOrder) {
    MakePeople();
    table->SetIndexName("bySalary"); // Dan 3000, Eve 2500, Bob 2000, Cid 1500, Ann 1000
    table->Open();
    table->First();
    table->Next();
    table->Edit();
    table->FieldByName("City")->SetAsString("Molde");
    // The City edit leaves Salary alone, so Eve keeps her place, the second, with the same
    // neighbours.
    table->Post();
    EXPECT_EQ(Field("Name"), "Eve");
    EXPECT_EQ(table->RecNo(), 2);
    table->Next();
    EXPECT_EQ(Field("Name"), "Bob") << "the same neighbours";
    table->Edit();
    table->FieldByName("Salary")->SetAsCurrency(Currency(500));
    // Salary 500 is the lowest, so Bob moves to the end of the falling order.
    table->Post();
    EXPECT_EQ(Field("Name"), "Bob");
    table->Prior();
    EXPECT_EQ(Field("Name"), "Ann") << "the row moved to the end of the order";
    table->Next();
    table->Next();
    // Bob is now last, so the step after him reaches Eof.
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(Column("Name"), QStringList({"Dan", "Eve", "Cid", "Ann", "Bob"}));
    // Id 5 is Eve's row, the one edited to Molde.
    EXPECT_EQ(OtherValue("SELECT \"City\" FROM people WHERE \"Id\" = 5").toString(), "Molde");
}

TEST_P(TableOnBothDrivers, ARefusedPostKeepsTheUsersValuesAndTheTransactionGoesOn) {
    MakePeople();
    table->Open();
    db->StartTransaction();
    table->Locate("Id", Variant(1), {});
    table->Edit();
    table->FieldByName("City")->SetAsString("Narvik");
    table->Post();
    table->Insert();
    table->FieldByName("Id")->SetAsInteger(2); // taken
    table->FieldByName("Name")->SetAsString("Dup");
    // The database refuses the duplicate key; the record stays in dsInsert with the user's values.
    EXPECT_THROW(table->Post(), EDatabaseError);
    EXPECT_EQ(table->State(), dsInsert);
    EXPECT_EQ(Field("Name"), "Dup");
    // Only the key is changed before the retry, which then posts the kept Name.
    table->FieldByName("Id")->SetAsInteger(7);
    table->Post();
    db->Commit();
    // The refused INSERT did not undo the City edit posted earlier in the same transaction.
    EXPECT_EQ(OtherValue("SELECT \"City\" FROM people WHERE \"Id\" = 1").toString(), "Narvik")
        << "the work before the refused statement was kept";
    EXPECT_EQ(OtherValue("SELECT \"Name\" FROM people WHERE \"Id\" = 7").toString(), "Dup");
}

TEST_P(TableOnBothDrivers, TransactionsCommitAndRollBack) {
    MakePeople();
    table->Open();
    EXPECT_FALSE(db->InTransaction());
    db->StartTransaction();
    EXPECT_TRUE(db->InTransaction());
    table->Locate("Id", Variant(3), {});
    table->Edit();
    table->FieldByName("Name")->SetAsString("Cyd");
    table->Post();
    table->Append();
    table->FieldByName("Name")->SetAsString("Hal");
    table->Post();
    // Rollback undoes both the edit and the append.
    db->Rollback();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(OtherValue("SELECT \"Name\" FROM people WHERE \"Id\" = 3").toString(), "Cid");
    EXPECT_EQ(OtherValue("SELECT COUNT(*) FROM people").toInt(), 5);
    // After the rollback the table reads the database's rows, not its own posted copies.
    EXPECT_EQ(Column("Name"), QStringList({"Ann", "Bob", "Cid", "Dan", "Eve"})) << "the table shows the database";

    db->StartTransaction();
    table->Locate("Id", Variant(3), {});
    table->Edit();
    table->FieldByName("Name")->SetAsString("Cyd");
    table->Post();
    db->Commit();
    EXPECT_EQ(OtherValue("SELECT \"Name\" FROM people WHERE \"Id\" = 3").toString(), "Cyd");
    // The transaction ended at the Commit above, so a second Commit is refused.
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { db->Commit(); }), "No transaction is active");
}

TEST_P(TableOnBothDrivers, BookmarksReturnToTheirRecordsAndKnowWhenTheyAreGone) {
    MakePeople();
    table->Open();
    table->Locate("Name", Variant("Cid"), {});
    const TBookmark cid = table->GetBookmark();
    table->Locate("Name", Variant("Ann"), {});
    const TBookmark ann = table->GetBookmark();
    table->Last();
    table->GotoBookmark(cid);
    EXPECT_EQ(Field("Name"), "Cid");
    // In Id order Ann comes before Cid, so comparing Ann's bookmark with Cid's is negative, and
    // the other way round positive.
    EXPECT_LT(table->CompareBookmarks(ann, cid), 0);
    EXPECT_GT(table->CompareBookmarks(cid, ann), 0);
    EXPECT_TRUE(table->BookmarkValid(cid));
    Other()->Execute("DELETE FROM people WHERE \"Id\" = 3");
    // BookmarkValid checks the database: after the other connection deletes Id 3, Cid's bookmark
    // is no longer valid.
    EXPECT_FALSE(table->BookmarkValid(cid));
}

TEST_P(TableOnBothDrivers, TheFilterEventHidesRecordsFromScansCountsAndSearches) {
    MakePeople();
    table->Open();
    table->SetOnFilterRecord([](TDataSet* ds, bool& accept) { accept = ds->FieldByName("Salary")->AsFloat() > 1800; });
    table->SetFiltered(true);
    // Only Bob 2000, Dan 3000 and Eve 2500 earn more than 1800.
    EXPECT_EQ(Column("Name"), QStringList({"Bob", "Dan", "Eve"}));
    EXPECT_EQ(table->RecordCount(), 3);
    EXPECT_TRUE(table->Locate("Name", Variant("Dan"), {}));
    EXPECT_FALSE(table->Locate("Name", Variant("Ann"), {})) << "a filtered record is not found";
}

// The filter event sees rows a batch at a time, and may itself run statements (one failing)
// between them; the scan leaves no transaction of its own behind and keeps the user's.
TEST_P(TableOnBothDrivers, TheFilterEventScansManyRowsWhileOtherStatementsRunBetweenThem) {
    Sql(database->Pick("CREATE TABLE many (Id INTEGER PRIMARY KEY, Label VARCHAR(10))",
                       "CREATE TABLE many (\"Id\" integer PRIMARY KEY, \"Label\" varchar(10))"));
    // A recursive query on SQLite and generate_series on PostgreSQL each give rows 1 to 2500.
    Sql(database->Pick("INSERT INTO many WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                       "SELECT i, 'r' || i FROM n",
                       "INSERT INTO many SELECT i, 'r' || i FROM generate_series(1, 2500) AS g(i)"));
    table = std::make_unique<TTable>();
    table->SetDatabaseName("T");
    table->SetTableName("many");
    table->Open();
    int refused = 0;
    // -1 means the count was never taken.
    int serverCursors = -1;
    table->SetOnFilterRecord([&](TDataSet* ds, bool& accept) {
        const int id = ds->FieldByName("Id")->AsInteger();
        // Halfway through the scan, on PostgreSQL only, the event counts the server cursors opened
        // with DECLARE.
        if (id == 1500 && IsPostgres()) {
            auto open = db->Connection()->Prepare("SELECT COUNT(*) FROM pg_cursors WHERE statement LIKE 'DECLARE%'");
            serverCursors = open->Step() ? open->Column(0).toInt() : -1;
        }
        // Ids 500, 1000, 1500, 2000 and 2500 each run an INSERT into a table that does not exist;
        // the error is caught, so five refusals are expected.
        if (id % 500 == 0) {
            try {
                Sql("INSERT INTO nowhere VALUES (1)");
            } catch (const EDatabaseError&) {
                ++refused;
            }
        }
        // A statement is prepared and run for every row, so other statements run on the connection
        // between the rows of the scan.
        auto check = db->Connection()->Prepare("SELECT COUNT(*) FROM many WHERE \"Id\" = ?");
        check->Bind(1, QVariant(qlonglong(id)));
        // The row must be found by the check and its Id must be a multiple of 7: 2500 / 7 leaves
        // 357 such Ids.
        accept = check->Step() && check->Column(0).toInt() == 1 && id % 7 == 0;
    });
    table->SetFiltered(true);
    EXPECT_EQ(table->RecordCount(), 357);
    EXPECT_EQ(refused, 5);
    if (IsPostgres()) EXPECT_EQ(serverCursors, 1) << "the rows come from a cursor on the server";
    EXPECT_FALSE(db->InTransaction()) << "the scan's own transaction ended with it";
    // 2499 is 7 × 357, the last accepted Id, so the search ends before the last row.
    EXPECT_TRUE(table->Locate("Label", Variant("r2499"), {}));
    EXPECT_FALSE(db->InTransaction()) << "also when the search stopped before the last row";

    db->StartTransaction();
    Sql("INSERT INTO many VALUES (2555, 'new')");
    // 2555 is 7 × 365, so the new row passes the filter and the count grows to 358.
    EXPECT_EQ(table->RecordCount(), 358);
    EXPECT_TRUE(db->InTransaction()) << "the user's transaction goes on";
    db->Rollback();
    // The rollback leaves the 2500 rows made at the start.
    EXPECT_EQ(OtherValue("SELECT COUNT(*) FROM many").toInt(), 2500);
}

TEST_P(TableOnBothDrivers, LocateAndLookupSearchAsTheDataSetCompares) {
    MakePeople();
    table->Open();
    EXPECT_TRUE(table->Locate("City", Variant("oslo"), TLocateOptions(loCaseInsensitive)));
    EXPECT_EQ(Field("Name"), "Ann");
    // Case-insensitive partial matching finds Eve, the first name beginning with "e" in any case;
    // case-sensitive, no name begins with a small "e".
    EXPECT_TRUE(table->Locate("Name", Variant("e"), TLocateOptions(loCaseInsensitive) | loPartialKey));
    EXPECT_EQ(Field("Name"), "Eve");
    EXPECT_FALSE(table->Locate("Name", Variant("e"), TLocateOptions(loPartialKey)));
    EXPECT_TRUE(table->Locate("Salary", Variant(2500), {}));
    EXPECT_EQ(Field("Name"), "Eve");
    EXPECT_TRUE(table->Locate("Hired", Variant(QDateToDateTime(QDate(2019, 6, 1))), {}));
    EXPECT_EQ(Field("Name"), "Bob");
    EXPECT_TRUE(table->Locate("City", Variant(""), {})) << "an empty key finds NULL";
    EXPECT_EQ(Field("Name"), "Cid");
    EXPECT_EQ(table->Lookup("Id", Variant(4), "Name").ToString(), "Dan");
    // A key that finds no record gives Null, not an error.
    EXPECT_TRUE(table->Lookup("Id", Variant(42), "Name").IsNull());
}

TEST_P(TableOnBothDrivers, AChangeOrDeletionByAnotherConnectionIsRefusedAndTheValuesStay) {
    MakePeople();
    table->Open();
    table->Locate("Id", Variant(2), {});
    table->Edit();
    // The other connection changes the row after Edit has read it, so the Post is refused.
    Other()->Execute("UPDATE people SET \"Salary\" = 2222 WHERE \"Id\" = 2");
    table->FieldByName("City")->SetAsString("Molde");
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->Post(); }),
              "Couldn't perform the edit because another user changed the record");
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(Field("City"), "Molde") << "the user's value stays to be retried";
    // The refused Post wrote nothing: the database keeps Bergen.
    EXPECT_EQ(OtherValue("SELECT \"City\" FROM people WHERE \"Id\" = 2").toString(), "Bergen");
    table->Cancel();
    // Cancel reads the row again, so the other connection's salary shows.
    EXPECT_EQ(table->FieldByName("Salary")->AsFloat(), 2222) << "the record shows the row as it is now";
    table->Edit();
    table->FieldByName("City")->SetAsString("Molde");
    // The retry follows a fresh read of the row, so it is not refused again.
    table->Post();
    EXPECT_EQ(OtherValue("SELECT \"City\" FROM people WHERE \"Id\" = 2").toString(), "Molde");

    table->Locate("Id", Variant(4), {});
    Other()->Execute("DELETE FROM people WHERE \"Id\" = 4");
    // Delete is refused as well when the row is gone.
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->Delete(); }),
              "Couldn't perform the edit because another user deleted the record");

    // Rows read with a NULL, a date and a decimal compare as read: no false conflict.
    table->Locate("Id", Variant(3), {});
    table->Edit();
    table->FieldByName("Notes")->SetAsString("checked");
    table->Post();
    EXPECT_EQ(OtherValue("SELECT \"Notes\" FROM people WHERE \"Id\" = 3").toString(), "checked");
}

TEST_P(TableOnBothDrivers, NewRowsFromTwoConnectionsGetDistinctKeys) {
    MakePeople();
    table->Open();
    // A second connection named Other is opened so that a second table can post through it.
    other = database->Connect("Other");
    TTable second;
    second.SetDatabaseName("Other");
    second.SetTableName("people");
    second.Open();
    table->Append();
    table->FieldByName("Name")->SetAsString("One");
    second.Append();
    second.FieldByName("Name")->SetAsString("Two");
    table->Post();
    second.Post();
    // Both records were appended before either Post, and each gets its own key from the database.
    EXPECT_NE(table->FieldByName("Id")->AsInteger(), second.FieldByName("Id")->AsInteger());
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "One");
    EXPECT_EQ(second.FieldByName("Name")->AsString(), "Two");
    // The five rows of MakePeople and the two new ones make seven.
    EXPECT_EQ(OtherValue("SELECT COUNT(*) FROM people").toInt(), 7);
}

TEST_P(TableOnBothDrivers, NamesAndValuesThatWouldInjectSqlAreStoredAsText) {
    // Doubled quotes in the SQL stand for one quote in each name, so the table is we"ird'; t and
    // the key column k"ey.
    Sql(database->Pick("CREATE TABLE \"we\"\"ird'; t\" (\"k\"\"ey\" INTEGER PRIMARY KEY, \"va'l\" VARCHAR(80))",
                       "CREATE TABLE \"we\"\"ird'; t\" (\"k\"\"ey\" serial PRIMARY KEY, \"va'l\" varchar(80))"));
    table = std::make_unique<TTable>();
    table->SetDatabaseName("T");
    table->SetTableName("we\"ird'; t");
    table->Open();
    // The value mixes a closing quote, a statement separator, a comment, both drivers'
    // placeholders ? and $1, and a backslash.
    const QString nasty = "x'); DROP TABLE \"we\"\"ird'; t\"; -- ? $1 \\";
    table->Append();
    table->FieldByName("va'l")->SetAsString(nasty);
    table->Post();
    EXPECT_EQ(table->FieldByName("va'l")->AsString(), nasty);
    // Locate must compare the stored value as plain text to find it.
    EXPECT_TRUE(table->Locate("va'l", Variant(nasty), {}));
    table->Edit();
    table->FieldByName("va'l")->SetAsString(nasty + nasty);
    table->Post();
    EXPECT_EQ(OtherValue("SELECT \"va'l\" FROM \"we\"\"ird'; t\"").toString(), nasty + nasty);
}

TEST_P(TableOnBothDrivers, AChangedSchemaIsReadAtTheNextOpening) {
    MakePeople();
    table->Open();
    EXPECT_EQ(table->FieldCount(), 6);
    table->Close();
    // The stored field definitions are cleared, so the next Open reads the columns from the
    // database.
    table->FieldDefs()->Clear();
    Other()->Execute("ALTER TABLE people ADD COLUMN \"Phone\" VARCHAR(12)");
    Other()->Execute("CREATE INDEX \"byPhone\" ON people (\"Phone\")");
    table->Open();
    EXPECT_EQ(table->FieldCount(), 7);
    EXPECT_NE(table->FindField("Phone"), nullptr);
    // Update reads the indexes again, so the index made while the table was closed shows.
    table->IndexDefs()->Update();
    EXPECT_NE(table->IndexDefs()->Find("byPhone"), nullptr);
    EXPECT_EQ(Column("Name").size(), 5);
}

// This macro runs every TEST_P of TableOnBothDrivers on both drivers.
MOX_ON_BOTH_DRIVERS(TableOnBothDrivers);

} // namespace
} // namespace mox::test
