/*
 * Turns a filter condition tree into a parameterised SQL condition over the cursor's columns, or
 * declines when SQL cannot decide it exactly. Render calls Node, which recurses through AND, OR
 * and NOT and passes leaf conditions to Compare, Like and In. Each leaf resolves its field to a
 * cursor column with ColumnOf, converts its constants with ValueFor and takes dialect pieces from
 * the cursor's connection. The "?" values are gathered in a local vector and reach the caller only
 * when the whole tree renders. The Definite flag, which NOT turns on for its operand, makes each
 * comparison false rather than NULL when its operand is NULL.
 */
#include "vcl/dbtables/ConditionSql.h"

#include "vcl/SysUtils.h"
#include "vcl/db/Field.h"

namespace {
// Every condition that reaches a column of kind Other is refused: IsNull and Like check the kind,
// and ValueFor rejects it for Compare and In.
enum class TColumnKind { Other, Text, Number, Temporal, Boolean };

// GUIDs count as text, so only equality applies to them; types not listed, such as blobs, fall to
// Other.
TColumnKind KindOf(TFieldType Type) {
    switch (Type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftGuid:
        return TColumnKind::Text;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
        return TColumnKind::Number;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return TColumnKind::Temporal;
    case ftBoolean:
        return TColumnKind::Boolean;
    default:
        return TColumnKind::Other;
    }
}

// Only numeric variant types count; a string such as "5" against a number column is refused rather
// than converted.
bool IsNumber(const Variant& V) {
    switch (V.VarType()) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return true;
    default:
        return false;
    }
}

// Each operand is wrapped, so that an OR inside an AND operand keeps its grouping.
String Parens(const String& Sql) {
    return QLatin1Char('(') + Sql + QLatin1Char(')');
}

// NULL made false, for a comparison that yields NULL only for a NULL operand.
String DefiniteSql(const String& Sql, const String& Operand, bool Definite) {
    // Example: Sql "c = ?" with operand c becomes "(c = ? AND c IS NOT NULL)"; under NOT, a NULL c
    // then makes NOT(false), true, where NOT(NULL) would have dropped the row.
    return Definite ? QStringLiteral("(%1 AND %2 IS NOT NULL)").arg(Sql, Operand) : Sql;
}
} // namespace

bool TConditionSql::Render(const TFilterCondition& Condition, String& Sql, std::vector<QVariant>& Binds) const {
    String sql;
    std::vector<QVariant> binds;
    // Node appends to a local vector, so the values of a tree that fails part way are thrown away.
    if (!Node(Condition, false, sql, binds)) return false;
    Sql = sql;
    // Appended, not assigned: the caller's earlier "?" values keep their places.
    Binds.insert(Binds.end(), binds.begin(), binds.end());
    return true;
}

int TConditionSql::ColumnOf(const TField* Field) const {
    // Only data fields have a column; FieldNo counts from 1, the cursor's columns from 0.
    if (!Field || Field->FieldKind() != fkData) return -1;
    const int column = Field->FieldNo() - 1;
    if (column < 0 || column >= cursor_.ColumnCount()) return -1;
    // The name must also match, so a field whose number points at another column is refused rather
    // than tested against the wrong data.
    if (cursor_.Columns()[size_t(column)].Name.compare(Field->FieldName(), Qt::CaseInsensitive) != 0) return -1;
    return column;
}

bool TConditionSql::ValueFor(int Column, const Variant& Value, QVariant& Bind) const {
    // Column must be an index that ColumnOf returned.
    const TFieldType type = cursor_.Columns()[size_t(Column)].DataType;
    TDbConnection* c = cursor_.Connection();
    switch (KindOf(type)) {
    case TColumnKind::Text:
        if (!VarIsStr(Value)) return false;
        Bind = QVariant(Value.ToString());
        return true;
    case TColumnKind::Number:
        if (!IsNumber(Value)) return false;
        // Example: a varCurrency 1.5 is bound as the double 1.5, a varByte 7 as the 64-bit integer
        // 7.
        if (Value.VarType() == varDouble || Value.VarType() == varSingle || Value.VarType() == varCurrency)
            Bind = QVariant(Value.ToDouble());
        else
            Bind = QVariant(qlonglong(Value.ToInt64()));
        return true;
    case TColumnKind::Temporal:
        if (Value.VarType() != varDate) return false;
        // Dates go through ComparableValue so they match the column as ComparableSql presents it.
        Bind = c->ComparableValue(Value, type);
        return true;
    case TColumnKind::Boolean:
        if (Value.VarType() != varBoolean) return false;
        Bind = c->ToDb(Value, type);
        return true;
    default:
        return false;
    }
}

// AND and OR pass Definite on unchanged; only NOT sets it, for its whole operand.
bool TConditionSql::Node(const TFilterCondition& C, bool Definite, String& Sql, std::vector<QVariant>& Binds) const {
    switch (C.Kind) {
    case TFilterCondition::fcAnd:
    case TFilterCondition::fcOr: {
        // An empty AND or OR is refused rather than given a truth value.
        if (C.Operands.empty()) return false;
        QStringList parts;
        for (const TFilterCondition& operand : C.Operands) {
            String part;
            // One operand that cannot be rendered makes the whole node fail.
            if (!Node(operand, Definite, part, Binds)) return false;
            parts << Parens(part);
        }
        Sql = parts.join(C.Kind == TFilterCondition::fcAnd ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
        return true;
    }
    case TFilterCondition::fcNot: {
        if (C.Operands.size() != 1) return false;
        String part;
        // Example: NOT (A = 1) with A NULL: the filter engine takes A = 1 as false, so NOT keeps
        // the row; the definite form "(A = ? AND A IS NOT NULL)" is false and keeps it too.
        if (!Node(C.Operands[0], true, part, Binds)) return false;
        Sql = QStringLiteral("NOT ") + Parens(part);
        return true;
    }
    case TFilterCondition::fcIsNull:
    case TFilterCondition::fcNotNull: {
        const int column = ColumnOf(C.Field);
        // IS NULL and IS NOT NULL are never NULL themselves, so they need no Definite wrapper.
        if (column < 0 || KindOf(cursor_.Columns()[size_t(column)].DataType) == TColumnKind::Other) return false;
        Sql = cursor_.ColumnSql(column) +
              (C.Kind == TFilterCondition::fcIsNull ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"));
        return true;
    }
    case TFilterCondition::fcCompare:
        return Compare(C, Definite, Sql, Binds);
    case TFilterCondition::fcLike:
        return Like(C, Definite, Sql, Binds);
    case TFilterCondition::fcIn:
        return In(C, Definite, Sql, Binds);
    }
    return false;
}

bool TConditionSql::Compare(const TFilterCondition& C, bool Definite, String& Sql,
                            std::vector<QVariant>& Binds) const {
    const int column = ColumnOf(C.Field);
    // A comparison takes exactly one constant.
    if (column < 0 || C.Values.size() != 1) return false;
    QVariant value;
    if (!ValueFor(column, C.Values[0], value)) return false;
    const TFieldType type = cursor_.Columns()[size_t(column)].DataType;
    const TColumnKind kind = KindOf(type);
    TDbConnection* c = cursor_.Connection();
    const String raw = cursor_.ColumnSql(column);
    // Text and Boolean columns accept only ccEqual and ccNotEqual.
    const bool equality = C.Compare == TFilterCondition::ccEqual || C.Compare == TFilterCondition::ccNotEqual;
    String test;
    std::vector<QVariant> binds;
    // For ccNotEqual the result is "NOT (test) OR column IS NULL": a NULL column counts as
    // unequal, and the result is never NULL, so it needs no Definite wrapper.
    if (kind == TColumnKind::Text) {
        // The database's order of texts need not be the characters' codes: only equality goes there.
        if (!equality) return false;
        String text = value.toString();
        const int partial = C.PartialLength;
        // Example: with PartialLength 3, "Smith" becomes a prefix test for "Smi"; "Sm" is shorter
        // than 3 and is compared whole.
        if (partial > 0 && text.size() >= partial) {
            text = text.left(partial);
            test = C.CaseInsensitive ? c->SameTextHeadSql(raw, text, binds) : c->PrefixSql(raw, text, binds);
        } else if (C.CaseInsensitive) {
            test = c->SameTextSql(raw, text, binds);
        } else {
            test = raw + QStringLiteral(" = ?");
            binds.push_back(QVariant(text));
        }
        // Only a NULL text makes the test NULL.
        if (C.Compare == TFilterCondition::ccNotEqual)
            Sql = QStringLiteral("(NOT (%1) OR %2 IS NULL)").arg(test, raw);
        else
            Sql = DefiniteSql(test, raw, Definite);
        Binds.insert(Binds.end(), binds.begin(), binds.end());
        return true;
    }
    if (kind == TColumnKind::Boolean && !equality) return false;
    // Boolean columns reach this point only for equality; a text column never does, having
    // returned above.
    const String operand = c->ComparableSql(raw, type);
    // Indexed by C.Compare, so the order of these operators must follow the comparison
    // enumeration.
    static const char* const ops[] = {" = ?", " <> ?", " < ?", " <= ?", " > ?", " >= ?"};
    test = operand + QLatin1String(ops[C.Compare]);
    if (C.Compare == TFilterCondition::ccNotEqual)
        Sql = QStringLiteral("(%1 OR %2 IS NULL)").arg(test, operand);
    else
        Sql = DefiniteSql(test, operand, Definite);
    // One value for the single "?" in test.
    Binds.push_back(value);
    return true;
}

bool TConditionSql::Like(const TFilterCondition& C, bool Definite, String& Sql, std::vector<QVariant>& Binds) const {
    const int column = ColumnOf(C.Field);
    // A pattern must be a string and have exactly one.
    if (column < 0 || C.Values.size() != 1 || !VarIsStr(C.Values[0])) return false;
    if (KindOf(cursor_.Columns()[size_t(column)].DataType) != TColumnKind::Text) return false;
    TDbConnection* c = cursor_.Connection();
    String pattern = C.Values[0].ToString();
    // Example: PartialLength 2 turns "Jo?n" into "Jo*", a match on the first two characters.
    if (C.PartialLength > 0) pattern = pattern.left(C.PartialLength) + QLatin1Char('*');
    const String raw = cursor_.ColumnSql(column);
    String text = raw;
    // Both sides are upper-cased: the column in SQL, the pattern in the program.
    if (C.CaseInsensitive) {
        text = c->UpperSql(raw);
        pattern = AnsiUpperCase(pattern);
    }
    // PatternSql appends its own value to Binds.
    Sql = DefiniteSql(c->PatternSql(text, pattern, Binds), raw, Definite);
    return true;
}

bool TConditionSql::In(const TFilterCondition& C, bool Definite, String& Sql, std::vector<QVariant>& Binds) const {
    const int column = ColumnOf(C.Field);
    // An empty list is refused rather than rendered as an empty IN.
    if (column < 0 || C.Values.empty()) return false;
    const TFieldType type = cursor_.Columns()[size_t(column)].DataType;
    // Boolean columns are not matched against lists.
    if (KindOf(type) == TColumnKind::Boolean) return false;
    std::vector<QVariant> values;
    QStringList marks;
    for (const Variant& v : C.Values) {
        QVariant bind;
        // Every value must have the column's kind, or the whole IN is refused.
        if (!ValueFor(column, v, bind)) return false;
        values.push_back(bind);
        marks << QStringLiteral("?");
    }
    // The same operand serves the IN list and the NULL guard.
    const String operand = cursor_.Connection()->ComparableSql(cursor_.ColumnSql(column), type);
    Sql = DefiniteSql(operand + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                      operand, Definite);
    Binds.insert(Binds.end(), values.begin(), values.end());
    return true;
}
