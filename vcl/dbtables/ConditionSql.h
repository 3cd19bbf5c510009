#pragma once
// Filter conditions as SQL over a table's cursor, through the driver's dialect. A condition is
// rendered only where the database decides it exactly as the filter engine would: NULL compares
// equal to NULL and unequal to every value, an ordered comparison with NULL fails, a pattern never
// matches NULL or an empty text, texts compare case by case unless asked otherwise.
#include "vcl/db/FilterCondition.h"
#include "vcl/dbtables/KeysetCursor.h"

class TConditionSql {
public:
    explicit TConditionSql(const TKeysetCursor& Cursor) : cursor_(Cursor) {}
    // False (and nothing appended) where SQL cannot decide the condition exactly.
    bool Render(const TFilterCondition& Condition, String& Sql, std::vector<QVariant>& Binds) const;

private:
    // Definite: the SQL must be true or false, never NULL (under a NOT); elsewhere NULL may stand
    // for false, which leaves the database free to use its indexes.
    bool Node(const TFilterCondition& C, bool Definite, String& Sql, std::vector<QVariant>& Binds) const;
    bool Compare(const TFilterCondition& C, bool Definite, String& Sql, std::vector<QVariant>& Binds) const;
    bool Like(const TFilterCondition& C, bool Definite, String& Sql, std::vector<QVariant>& Binds) const;
    bool In(const TFilterCondition& C, bool Definite, String& Sql, std::vector<QVariant>& Binds) const;
    // The column of a data field of the table, or -1.
    int ColumnOf(const TField* Field) const;
    // The constant as the column compares it; false when the kinds differ.
    bool ValueFor(int Column, const Variant& Value, QVariant& Bind) const;

    const TKeysetCursor& cursor_;
};
