// Faults a table must not have: locks left behind, writes a read-only table or database lets
// through, ranges that outlive their order, numbers cut to 32 bits, stale records, rows found by a
// row number that another program renumbered, and the record window's state around filters.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TableFixture.h"

namespace mox::test {
namespace {

using TableFaultsTest = TableFixture;

// BUSY TIMEOUT=50 is added while the database is closed and is in force from the next Open; it
// keeps SQLite's wait for the other program's lock short, so the refused Post fails after about 50
// ms.
TEST_F(TableFaultsTest, ACommitThatTheDatabaseRefusesLeavesNoLockBehind) {
    db->Close();
    db->Params()->Add("BUSY TIMEOUT=50");
    db->Open();
    table->Open();
    table->Locate("Id", Variant(2), {});
    // Another program reads: SQLite cannot commit until it has finished.
    auto reader = Other()->Prepare("SELECT Name FROM people");
    // One Step leaves the reader in the middle of its rows, so it holds its read until the Reset
    // below; a commit by this connection cannot finish while it does.
    ASSERT_TRUE(reader->Step());
    table->Edit();
    table->FieldByName("City")->SetAsString("Tromso");
    EXPECT_THROW(table->Post(), EDatabaseError);
    // The refused Post keeps the record in dsEdit with the user's City, so the same Post can be
    // retried once the reader is done.
    EXPECT_EQ(table->State(), dsEdit) << "the user's edit stays";
    reader->Reset();
    // This write by the other program succeeds only if the refused Post left no lock or open
    // transaction behind on this connection.
    Other()->Execute("UPDATE people SET City = 'Molde' WHERE Id = 3");
    EXPECT_EQ(OtherValue("SELECT City FROM people WHERE Id = 3").toString(), "Molde")
        << "the other program can write: the refused transaction was rolled back";
    // The retry posts the value kept from the refused attempt, with no new edit.
    table->Post();
    EXPECT_EQ(OtherValue("SELECT City FROM people WHERE Id = 2").toString(), "Tromso");

    // The same for the database's own transaction: Rollback ends it, a new one starts.
    db->StartTransaction();
    ASSERT_TRUE(reader->Step());
    Sql("UPDATE people SET City = 'Alta' WHERE Id = 1");
    // The UPDATE ran inside the database's transaction, so the pending commit is what the reader
    // blocks.
    EXPECT_THROW(db->Commit(), EDatabaseError);
    // A refused Commit leaves the transaction open: the caller chooses whether to retry it or roll
    // it back.
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
    reader->Reset();
    // This succeeds only if Rollback released the refused transaction's lock.
    Other()->Execute("UPDATE people SET City = 'Bodo' WHERE Id = 5");
    db->StartTransaction();
    Sql("UPDATE people SET City = 'Alta' WHERE Id = 1");
    db->Commit();
    EXPECT_EQ(OtherValue("SELECT City FROM people WHERE Id = 1").toString(), "Alta");
}

TEST_F(TableFaultsTest, ReadOnlyTablesAndDatabasesRefuseEveryChange) {
    // ReadOnly is set before Open, so the table opens without the right to modify.
    table->SetReadOnly(true);
    table->Open();
    EXPECT_FALSE(table->CanModify());
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->Delete(); }), "Cannot modify a read-only dataset");
    // Five rows are still there, so the refused Delete wrote nothing.
    EXPECT_EQ(OtherValue("SELECT COUNT(*) FROM people").toInt(), 5);
    table->Close();
    // Cleared again so that in the loop below only the database's parameters make the table
    // read-only.
    table->SetReadOnly(false);

    // Opened read-only on purpose, or quietly so (as SQLite opens a file it may not write).
    const QStringList ways[] = {{"PATH=" + path, "OPEN MODE=READ ONLY"}, {"PATH=file:" + path + "?mode=ro"}};
    for (const QStringList& params : ways) {
        const QString param = params.join(' ');
        db->Close();
        // Clear drops the fixture's parameters, so each way is tried on its own parameters only.
        db->Params()->Clear();
        for (const QString& p : params)
            db->Params()->Add(p);
        db->Open();
        table->Open();
        EXPECT_FALSE(table->CanModify()) << param.toStdString();
        EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->Edit(); }), "Cannot modify a read-only dataset");
        EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->Delete(); }), "Cannot modify a read-only dataset");
        // After the refused Edit and Delete the table is still browsing, not left half in an edit.
        EXPECT_EQ(table->State(), dsBrowse);
        table->Close();
    }
}

TEST_F(TableFaultsTest, ChangingTheOrderDropsARangeThatTheNewOrderDoesNotBeginWith) {
    table->Open();
    table->SetIndexFieldNames("City;Name");
    // The range gives only the leading field, City, so it takes every Oslo row whatever the Name.
    table->SetRange({Variant("Oslo")}, {Variant("Oslo")});
    EXPECT_EQ(Column("Name"), QStringList({"Ann", "Dan"}));
    table->SetIndexName("byCity");
    EXPECT_EQ(Column("Name"), QStringList({"Ann", "Dan"})) << "the same leading field keeps the range";
    // An order on Name alone does not begin with City, so the Oslo range is dropped and all five
    // rows show.
    table->SetIndexFieldNames("Name");
    EXPECT_EQ(Column("Name"), QStringList({"Ann", "Bob", "Cid", "Dan", "Eve"}));
    table->SetIndexFieldNames("City");
    table->SetRange({Variant("Bergen")}, {Variant("Bergen")});
    // The Bergen range is dropped in the same way; RecordCount counts all five rows.
    table->SetIndexFieldNames("Salary");
    EXPECT_EQ(table->RecordCount(), 5);
    // "Salary" names the descending index's field, so the order and its range run from high to low.
    table->SetRange({Variant(2000)}, {Variant(1000)});
    EXPECT_EQ(Column("Name"), QStringList({"Bob", "Cid", "Ann"}));
    table->CancelRange();
    EXPECT_EQ(table->RecordCount(), 5);
}

TEST_F(TableFaultsTest, IntegersKeepTheirSixtyFourBits) {
    Sql("CREATE TABLE big (Id INTEGER PRIMARY KEY, Amount INTEGER, Small INT)");
    // Both values lie beyond the 32-bit signed range (at most 2147483647), so any cut to 32 bits
    // would change them.
    Sql("INSERT INTO big VALUES (3000000000, -5000000000, 7)");
    table->SetTableName("big");
    table->Open();
    // INTEGER columns become ftLargeint, while INT stays ftInteger.
    EXPECT_EQ(table->FieldByName("Id")->DataType(), ftLargeint);
    EXPECT_EQ(table->FieldByName("Small")->DataType(), ftInteger);
    EXPECT_EQ(Field("Id"), "3000000000");
    EXPECT_EQ(Field("Amount"), "-5000000000");
    table->Edit();
    // 1 << 40 is 1099511627776, again too big for 32 bits, so the write path is checked as well as
    // the read.
    table->FieldByName("Amount")->SetAsLargeInt(Int64(1) << 40);
    table->Post();
    EXPECT_EQ(OtherValue("SELECT Amount FROM big").toLongLong(), Int64(1) << 40);
    EXPECT_TRUE(table->Locate("Id", Variant(static_cast<long long>(3000000000LL)), {}));
}

TEST_F(TableFaultsTest, AfterARefusedPostACancelShowsTheRowAsItIsNow) {
    table->Open();
    table->Locate("Id", Variant(2), {});
    table->Edit();
    table->FieldByName("City")->SetAsString("Tromso");
    // The other program changes Salary, a column the user did not touch; the Post is still refused
    // because the row differs from the one that was read.
    Other()->Execute("UPDATE people SET Salary = 2222 WHERE Id = 2");
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->Post(); }),
              "Couldn't perform the edit because another user changed the record");
    // Cancel reads the row again, so the record shows the other program's Salary and the City as
    // stored, not the refused Tromso.
    table->Cancel();
    EXPECT_EQ(Field("Salary"), "2222");
    EXPECT_EQ(Field("City"), "Bergen");

    // A post without changes of a row deleted meanwhile says so and stays on it.
    table->Edit();
    Other()->Execute("DELETE FROM people WHERE Id = 2");
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->Post(); }),
              "Couldn't perform the edit because another user deleted the record");
    EXPECT_EQ(Field("Name"), "Bob");
    table->Cancel();
    // Cancel finds the row gone and makes the next record in the order current.
    EXPECT_EQ(Field("Name"), "Cid") << "the row is gone: the next one is current";
}

TEST_F(TableFaultsTest, ARowIsFoundByItsPrimaryKeyAfterAnotherProgramRenumberedTheRows) {
    // The key is text, so SQLite keeps a separate rowid that a rebuild can renumber.
    Sql("CREATE TABLE codes (Code VARCHAR(5) PRIMARY KEY, Label VARCHAR(20))");
    Sql("INSERT INTO codes VALUES ('A', 'first'), ('B', 'second'), ('C', 'third')");
    table->SetTableName("codes");
    table->Open();
    table->Last();
    EXPECT_EQ(Field("Code"), "C");
    // The other program rebuilds the table, as VACUUM may: the row numbers change.
    Other()->Execute("DELETE FROM codes WHERE Code = 'A'");
    Other()->Execute("CREATE TABLE rebuilt (Code VARCHAR(5) PRIMARY KEY, Label VARCHAR(20))");
    // After A is deleted, C is copied first and B second, so C gets rowid 1 and B rowid 2; C's old
    // rowid was 3.
    Other()->Execute("INSERT INTO rebuilt SELECT Code, Label FROM codes ORDER BY Code DESC");
    Other()->Execute("DROP TABLE codes");
    Other()->Execute("ALTER TABLE rebuilt RENAME TO codes");
    Other()->Execute("VACUUM");
    ASSERT_EQ(OtherValue("SELECT rowid FROM codes WHERE Code = 'C'").toInt(), 1);
    table->Edit();
    table->FieldByName("Label")->SetAsString("last");
    // The Post finds C by Code: an update by the old rowid 3 would match no row, and one by a
    // wrong number could reach B, which the last check rules out.
    table->Post();
    EXPECT_EQ(OtherValue("SELECT Label FROM codes WHERE Code = 'C'").toString(), "last");
    EXPECT_EQ(OtherValue("SELECT Label FROM codes WHERE Code = 'B'").toString(), "second");
}

TEST_F(TableFaultsTest, CancellingAnInsertScrollsBack) {
    table->Open();
    // The current record is now the second one, Bob, the place the cancelled insert must return
    // to.
    table->Next();
    int before = 0, after = 0;
    table->BeforeScroll = [&](TDataSet*) { ++before; };
    table->AfterScroll = [&](TDataSet*) { ++after; };
    table->Insert();
    // Insert leaves Bob, so BeforeScroll and AfterScroll each fire once.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    table->Cancel();
    // Cancel scrolls back to Bob, so each event fires once more.
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(Field("Name"), "Bob");
    table->Edit();
    table->Cancel();
    EXPECT_EQ(after, 2) << "cancelling an edit stays on the record";
}

TEST_F(TableFaultsTest, ARecordTheFilterHidesCannotBeReachedByItsBookmark) {
    QString hidden;
    // The filter reads hidden each time it runs, so changing hidden and refreshing changes which
    // records pass.
    table->SetOnFilterRecord([&](TDataSet* ds, bool& accept) { accept = ds->FieldByName("Name")->AsString() != hidden; });
    table->SetFiltered(true);
    table->Open();
    // Bob passes the filter here, since hidden does not yet equal his name.
    table->Locate("Name", Variant("Bob"), {});
    const TBookmark bob = table->GetBookmark();
    table->First();
    hidden = "Bob";
    // Refresh applies the filter again, now hiding Bob.
    table->Refresh();
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->GotoBookmark(bob); }), "Record not found");
    // The failed GotoBookmark leaves the current record where First put it.
    EXPECT_EQ(Field("Name"), "Ann");
    table->Next();
    EXPECT_EQ(Field("Name"), "Cid");
}

TEST_F(TableFaultsTest, AFilterTextThatFailsLeavesTheFilterInForce) {
    struct SalaryAbove : TFilterExpression {
        bool Accepts(TDataSet* ds) override { return ds->FieldByName("Salary")->AsFloat() > 1800; }
    };
    SetFilterExpressionFactory([](TDataSet*, const String& text, TFilterOptions options) -> std::unique_ptr<TFilterExpression> {
        // The factory refuses every text but "good", and any options at all, so the two calls
        // below are meant to fail.
        if (text != "good" || options) DatabaseError("bad filter");
        return std::make_unique<SalaryAbove>();
    });
    table->SetFilter("good");
    table->SetFiltered(true);
    table->Open();
    EXPECT_EQ(Column("Name"), QStringList({"Bob", "Dan", "Eve"}));
    table->Next();
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->SetFilter("wrong"); }), "bad filter");
    // The refused text is not kept: Filter still reads "good" and the same three records pass.
    EXPECT_EQ(table->Filter(), "good");
    EXPECT_EQ(table->RecordCount(), 3);
    EXPECT_EQ(Column("Name"), QStringList({"Bob", "Dan", "Eve"}));
    EXPECT_THROW(table->SetFilterOptions(foCaseInsensitive), EDatabaseError);
    // The refused option is not kept either.
    EXPECT_FALSE(table->FilterOptions().testFlag(foCaseInsensitive));
    // The factory is set back, so later tests use the default filter texts.
    SetFilterExpressionFactory({});
}

TEST_F(TableFaultsTest, AnErrorInOnFilterRecordEndsTheScanAtOnce) {
    table->Open();
    int calls = 0;
    table->SetOnFilterRecord([&](TDataSet*, bool&) {
        ++calls;
        throw EDatabaseError("filter failed");
    });
    EXPECT_EQ(MessageOf<EDatabaseError>([&] { table->SetFiltered(true); }), "filter failed");
    // One call means the scan stopped at the first record it filtered instead of moving on.
    EXPECT_EQ(calls, 1);
}

TEST_F(TableFaultsTest, AnEmptyTextKeyFindsTheEmptyTextsNullOrNot) {
    // Fay gets an empty City, while Cid's City is NULL, so both kinds of empty key are on hand.
    Sql("INSERT INTO people (Id, Name, City) VALUES (6, 'Fay', '')");
    table->Open();
    const TLocateOptions options[] = {{}, loCaseInsensitive, loPartialKey | loCaseInsensitive};
    for (TLocateOptions o : {options[0], options[1]}) {
        table->First();
        EXPECT_TRUE(table->Locate("City", Variant(""), o));
        // Cid, Id 3, comes before Fay, Id 6, and is the first record whose City counts as empty.
        EXPECT_EQ(Field("Name"), "Cid") << "NULL is the empty text";
        EXPECT_TRUE(table->Locate("City;Name", VarArrayOf({"", "Fay"}), o));
        EXPECT_EQ(Field("Name"), "Fay");
        // A NULL key for City matches Fay's empty text as the empty text key did.
        EXPECT_TRUE(table->Locate("City;Name", VarArrayOf({Null(), "Fay"}), o));
    }
    table->Last();
    // Locate searches from the first record although the table is on the last one; with
    // loPartialKey the empty text matches any City, so Ann, the first record, is found.
    EXPECT_TRUE(table->Locate("City", Variant(""), options[2]));
    EXPECT_EQ(Field("Name"), "Ann") << "every text begins with the empty text";
    EXPECT_EQ(table->Lookup("City;Name", VarArrayOf({"", "Fay"}), "Id").ToInt(), 6);
    table->SetIndexName("byCity");
    // The index lookup treats the empty key as the NULL City too, finding Cid.
    EXPECT_TRUE(table->FindKey({Variant("")}));
    EXPECT_EQ(Field("Name"), "Cid");
    table->SetRange({Variant("")}, {Variant("")});
    // The range on the empty text holds Cid's NULL and Fay's empty City.
    EXPECT_EQ(Column("Name"), QStringList({"Cid", "Fay"}));
}

TEST_F(TableFaultsTest, AFileThatIsNoDatabaseIsNamedInTheMessage) {
    const QString junk = scratch->File("junk.sqlite");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' fill a file that SQLite cannot read as a database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    TDatabase other;
    other.SetDriverName("SQLITE");
    other.Params()->Add("PATH=" + junk);
    const QString message = MessageOf<EDatabaseError>([&] { other.Open(); });
    EXPECT_TRUE(message.contains(junk)) << message.toStdString();
    EXPECT_TRUE(message.contains("not a database")) << message.toStdString();
    // A failed Open leaves the database closed.
    EXPECT_FALSE(other.Connected());
}

TEST_F(TableFaultsTest, ADamagedSampleDatabaseSaysHowToGetAFreshOne) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // XDG_DATA_HOME is set before SampleDatabaseLocation is called, so the sample's place is
    // looked up under the scratch folder; the old value is kept to be put back.
    qputenv("XDG_DATA_HOME", (scratch->Path() + "/data").toUtf8());
    const QString sample = SampleDatabaseLocation();
    QDir().mkpath(QFileInfo(sample).absolutePath());
    QFile file(sample);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    TDatabase demo;
    demo.SetAliasName("DBDEMOS");
    const QString message = MessageOf<EDatabaseError>([&] { demo.Open(); });
    // The message names the exact file to delete.
    EXPECT_TRUE(message.contains("delete '" + sample + "'")) << message.toStdString();
    EXPECT_TRUE(message.contains("fresh copy")) << message.toStdString();
    QFile::remove(sample);
    // With the damaged file gone, Open succeeds.
    demo.Open();
    EXPECT_TRUE(demo.Connected()) << "a fresh copy is made";
    demo.Close();
    // The variable is removed if it was unset before the test, otherwise its old value is
    // restored.
    saved.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", saved);
}

} // namespace
} // namespace mox::test
