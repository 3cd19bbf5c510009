// The table reads its rows in pages that share one buffer: every row of a long scan, forward and
// back across many pages, reads as it is stored, also after the pages around it were let go. Pages
// read only the columns read since the page before; a value left out is read when asked for.
#include "TableFixture.h"

namespace mox::test {
namespace {

class TablePagesTest : public TableFixture {
protected:
    static constexpr int Rows = 5000; // beyond the rows a cursor holds at once
    void FillRows() {
        Sql("DELETE FROM people");
        Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO people (Id, Name, City, Salary) SELECT i, 'N' || i, "
                           "CASE WHEN i % 3 = 0 THEN NULL ELSE substr('abcdefghijklmnop', 1 + i % 16) END, "
                           "i * 1.5 FROM n")
                .arg(Rows));
    }
    // Reads only Id on every row up to the one with Id, so that the pages on the way leave the
    // other columns out.
    void ScanIdsTo(int id) {
        for (table->First(); !table->Eof(); table->Next())
            if (table->FieldByName("Id")->AsInteger() == id) return;
        FAIL() << "no row " << id;
    }
};

TEST_F(TablePagesTest, RowsReadAsStoredAcrossPagesBothWays) {
    FillRows();
    table->Open();
    const TBookmark first = table->GetBookmark();
    auto check = [&](int id) {
        ASSERT_EQ(table->FieldByName("Id")->AsInteger(), id);
        EXPECT_EQ(Field("Name"), QStringLiteral("N%1").arg(id));
        EXPECT_EQ(table->FieldByName("City")->IsNull(), id % 3 == 0) << id;
        if (id % 3 != 0) {
            EXPECT_EQ(Field("City"), QStringLiteral("abcdefghijklmnop").mid(id % 16)) << id;
        }
        EXPECT_EQ(table->FieldByName("Salary")->AsFloat(), id * 1.5);
    };
    int id = 0;
    for (table->First(); !table->Eof(); table->Next())
        check(++id);
    EXPECT_EQ(id, Rows);
    for (table->Last(); !table->Bof(); table->Prior())
        check(id--);
    EXPECT_EQ(id, 0);
    // The first row's page is long gone: the bookmark reads the row again.
    table->GotoBookmark(first);
    check(1);
    EXPECT_EQ(table->MoveBy(2500), 2500);
    check(2501);
}

TEST_F(TablePagesTest, ValuesLeftOutOfAPageAreReadWhenAskedFor) {
    FillRows();
    table->Open();
    // A value now and then, while the scan reads only Id.
    int id = 0, checked = 0;
    for (table->First(); !table->Eof(); table->Next()) {
        ASSERT_EQ(table->FieldByName("Id")->AsInteger(), ++id);
        if (id % 700 == 0) {
            EXPECT_EQ(Field("Name"), QStringLiteral("N%1").arg(id));
            EXPECT_EQ(table->FieldByName("City")->IsNull(), id % 3 == 0) << id;
            EXPECT_EQ(table->FieldByName("Salary")->AsFloat(), id * 1.5) << id;
            EXPECT_TRUE(table->FieldByName("Hired")->IsNull()) << id;
            ++checked;
        }
    }
    EXPECT_EQ(checked, Rows / 700);
    // Back over the same rows, reading them all: the pages learn again.
    for (table->Last(); !table->Bof(); table->Prior()) {
        ASSERT_EQ(Field("Name"), QStringLiteral("N%1").arg(id));
        ASSERT_EQ(table->FieldByName("Salary")->AsFloat(), id-- * 1.5);
    }
    EXPECT_EQ(id, 0);
}

TEST_F(TablePagesTest, ARowReadInPartIsEditedAndDeletedWhole) {
    FillRows();
    table->Open();
    ScanIdsTo(3001);
    table->Edit();
    table->FieldByName("Salary")->SetAsFloat(7.25);
    table->Post();
    EXPECT_DOUBLE_EQ(OtherValue("SELECT Salary FROM people WHERE Id = 3001").toDouble(), 7.25);
    EXPECT_EQ(OtherValue("SELECT Name || '/' || City FROM people WHERE Id = 3001").toString(), "N3001/jklmnop");
    EXPECT_EQ(Field("Name"), "N3001");

    ScanIdsTo(4002);
    table->Delete();
    EXPECT_EQ(OtherValue("SELECT COUNT(*) FROM people WHERE Id = 4002").toInt(), 0);
    EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 4003);
    EXPECT_EQ(Field("Name"), "N4003");
}

TEST_F(TablePagesTest, ARowGoneBeforeItsValuesAreReadReadsEmptyAndCannotBeDeleted) {
    FillRows();
    table->Open();
    ScanIdsTo(2600);
    Other()->Execute("DELETE FROM people WHERE Id = 2600");
    EXPECT_TRUE(table->FieldByName("Name")->IsNull());
    EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 2600);
    EXPECT_TRUE(MessageOf<EDatabaseError>([&] { table->Delete(); }).contains("another user deleted the record"));
}

TEST_F(TablePagesTest, OpeningSeesTheSchemaAsItIsNow) {
    table->Open();
    table->Close();
    // Changed by another connection.
    Other()->Execute("ALTER TABLE people ADD COLUMN Extra INTEGER");
    Other()->Execute("CREATE INDEX byName ON people (Name)");
    table->Open();
    ASSERT_NE(table->FindField("Extra"), nullptr);
    EXPECT_GE(table->IndexDefs()->IndexOf("byName"), 0);
    table->Close();
    // Changed by the table's own connection.
    Sql("DROP INDEX byName");
    table->Open();
    EXPECT_EQ(table->IndexDefs()->IndexOf("byName"), -1);
    table->Close();
    // A table that did not exist when first asked for, then made by either connection, also as a
    // temporary table of the table's own connection.
    for (const char* sql : {"CREATE TABLE later (A INTEGER)", "CREATE TEMP TABLE scratch (A INTEGER)"}) {
        const QString name = QString::fromLatin1(sql).section(' ', -3, -3);
        table->SetTableName(name);
        EXPECT_TRUE(MessageOf<EDatabaseError>([&] { table->Open(); }).contains("does not exist")) << sql;
        (QString::fromLatin1(sql).contains("TEMP") ? db->Connection() : Other())->Execute(sql);
        table->Open();
        EXPECT_NE(table->FindField("A"), nullptr) << sql;
        table->Close();
    }
}

} // namespace
} // namespace mox::test
