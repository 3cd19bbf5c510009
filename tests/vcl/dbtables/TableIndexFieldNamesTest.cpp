// IndexFieldNames that name exactly the fields of an index take that index's directions, as a
// search that orders by an index expects; other field lists are ascending.
#include <algorithm>

#include "TableFixture.h"

namespace mox::test {
namespace {

class TableIndexFieldNamesTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        Sql("CREATE TABLE marks (Id INTEGER PRIMARY KEY, Score INTEGER, Name VARCHAR(10))");
        Sql("CREATE INDEX byScoreDesc ON marks (Score DESC, Name)");
        Sql("INSERT INTO marks VALUES (1, 10, 'b'), (2, 30, 'a'), (3, 10, 'a'), (4, 20, 'c')");
        table->SetTableName("marks");
    }
};

TEST_F(TableIndexFieldNamesTest, TheFieldsOfADescendingIndexTakeItsDirections) {
    table->Open();
    struct {
        const char* fields;
        QStringList ids;
    } cases[] = {
        {"Score;Name", {"2", "4", "3", "1"}},  // the index's fields: Score descending, Name ascending
        {"score; NAME", {"2", "4", "3", "1"}}, // names compare without regard to case
        {"Score", {"1", "3", "4", "2"}},       // only a part of the index: ascending
        {"Name;Score", {"3", "2", "1", "4"}},  // another order of the fields: ascending
    };
    for (const auto& c : cases) {
        table->SetIndexFieldNames(c.fields);
        EXPECT_EQ(Column("Id"), c.ids) << c.fields;
        QStringList reversed = c.ids;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(ColumnBackwards("Id"), reversed) << c.fields;
    }
    // Locating by the ordered fields finds the record in that order.
    table->SetIndexFieldNames("Score;Name");
    table->First();
    EXPECT_EQ(Field("Id"), "2");
}

} // namespace
} // namespace mox::test
