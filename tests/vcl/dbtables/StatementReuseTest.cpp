// The SQLite connection keeps the statements their owners let go of and hands them out again for
// the same text: a kept statement starts from the first row without the old bindings, follows
// changes of the schema, and may outlive its connection.
#include "TableFixture.h"

namespace mox::test {
namespace {

using StatementReuseTest = TableFixture;

QStringList Names(TDbStatement& statement) {
    QStringList names;
    while (statement.Step())
        names << statement.Column(0).toString();
    return names;
}

TEST_F(StatementReuseTest, AStatementGivenBackStartsAgainWithoutItsBindings) {
    const QString sql = "SELECT Name FROM people WHERE Id > ? ORDER BY Id";
    TDbConnection* c = db->Connection();
    auto first = c->Prepare(sql);
    first->Bind(1, QVariant(qlonglong(3)));
    ASSERT_TRUE(first->Step()); // left in the middle of its rows
    EXPECT_EQ(first->Column(0).toString(), "Dan");
    // Two statements of one text at the same time are two statements.
    auto second = c->Prepare(sql);
    second->Bind(1, QVariant(qlonglong(1)));
    EXPECT_EQ(Names(*second), QStringList({"Bob", "Cid", "Dan", "Eve"}));
    ASSERT_TRUE(first->Step());
    EXPECT_EQ(first->Column(0).toString(), "Eve");
    first.reset();
    second.reset();
    // NULL matches no row: a binding left over would find some.
    auto again = c->Prepare(sql);
    EXPECT_EQ(Names(*again), QStringList());
    again->Reset();
    again->Bind(1, QVariant(qlonglong(4)));
    EXPECT_EQ(Names(*again), QStringList({"Eve"}));
}

TEST_F(StatementReuseTest, OpeningAgainSeesTheSchemaAsItIsNow) {
    table->Open();
    EXPECT_EQ(table->FieldCount(), 6);
    table->Close();
    Sql("ALTER TABLE people ADD COLUMN Bonus CURRENCY");
    Sql("DROP INDEX byCity");
    Sql("CREATE INDEX byName ON people (Name)");
    Sql("UPDATE people SET Bonus = Id * 10");
    table->Open();
    ASSERT_EQ(table->FieldCount(), 7);
    EXPECT_EQ(table->FieldByName("Bonus")->AsFloat(), 10);
    QStringList indexes;
    for (int i = 0; i < table->IndexDefs()->Count(); ++i)
        indexes << table->IndexDefs()->Items(i)->Name();
    EXPECT_TRUE(indexes.contains("byName"));
    EXPECT_FALSE(indexes.contains("byCity"));
    table->Close();
    // The same name for another table altogether.
    Sql("DROP TABLE people");
    Sql("CREATE TABLE people (Code VARCHAR(5) PRIMARY KEY, Label VARCHAR(10))");
    Sql("INSERT INTO people VALUES ('b', 'second'), ('a', 'first')");
    table->Open();
    EXPECT_EQ(table->FieldCount(), 2);
    EXPECT_EQ(Column("Label"), QStringList({"first", "second"}));
}

TEST_F(StatementReuseTest, AStatementMayOutliveItsConnection) {
    table.reset();
    auto statement = db->Connection()->Prepare("SELECT Name FROM people ORDER BY Id");
    ASSERT_TRUE(statement->Step());
    EXPECT_EQ(statement->Column(0).toString(), "Ann");
    db.reset(); // closes the connection while the statement is still held
    statement.reset();
    // The file is whole and free for a new connection.
    db = Connect("T");
    auto count = db->Connection()->Prepare("SELECT COUNT(*) FROM people");
    ASSERT_TRUE(count->Step());
    EXPECT_EQ(count->Column(0).toInt(), 5);
}

} // namespace
} // namespace mox::test
