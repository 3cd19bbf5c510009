// The table reads its rows in pages that share one buffer: every row of a long scan, forward and
// back across many pages, reads as it is stored, also after the pages around it were let go.
#include "TableFixture.h"

namespace mox::test {
namespace {

using TablePagesTest = TableFixture;

TEST_F(TablePagesTest, RowsReadAsStoredAcrossPagesBothWays) {
    constexpr int Rows = 5000; // beyond the rows a cursor holds at once
    Sql("DELETE FROM people");
    Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO people (Id, Name, City, Salary) SELECT i, 'N' || i, "
                       "CASE WHEN i % 3 = 0 THEN NULL ELSE substr('abcdefghijklmnop', 1 + i % 16) END, "
                       "i * 1.5 FROM n")
            .arg(Rows));
    table->Open();
    const TBookmark first = table->GetBookmark();
    auto check = [&](int id) {
        ASSERT_EQ(table->FieldByName("Id")->AsInteger(), id);
        EXPECT_EQ(Field("Name"), QStringLiteral("N%1").arg(id));
        EXPECT_EQ(table->FieldByName("City")->IsNull(), id % 3 == 0) << id;
        if (id % 3 != 0) EXPECT_EQ(Field("City"), QStringLiteral("abcdefghijklmnop").mid(id % 16)) << id;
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

} // namespace
} // namespace mox::test
