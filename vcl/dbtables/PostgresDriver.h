#pragma once
// The PostgreSQL driver over libpq, the server's own client library. An alias reaches it with
// "DRIVER=POSTGRESQL" and the connection keywords HOST, PORT, DATABASE, USER and PASSWORD (or one
// CONNINFO, a libpq connection string or URI, which the others then override); each goes to
// libpq as a parameter of its own. Exact decimals travel as text and never through a double;
// dates and times in ISO form; a table's identity is its primary key. NULLs sort after every value,
// as PostgreSQL sorts them.
#include "vcl/dbtables/Driver.h"

class TPostgresDriver : public TDbDriver {
public:
    String Name() const override { return QStringLiteral("POSTGRESQL"); }
    std::unique_ptr<TDbConnection> Connect(const TStrings* Params) override;
};

// The field type and size of a column of a PostgreSQL type (pg_type.typname) and modifier (atttypmod).
TDbColumnInfo PostgresColumnType(const String& TypeName, int TypeModifier);

// "?" marks outside quoted texts and names renumbered as PostgreSQL's "$1", "$2"...; Count gets
// their number.
QByteArray PostgresPlaceholders(const String& Sql, int* Count = nullptr);

// An exact decimal text ("-12.345") as a currency amount, rounded half away from zero to its four
// places; false for text that is no decimal number or leaves the currency's range.
bool PostgresDecimalToCurrency(const QByteArray& Text, Currency& Value);
// A currency amount as exact decimal text.
String CurrencyToDecimalText(Currency Value);
