#pragma once
// What every driver does alike when a value crosses into the database and back: the ISO texts of
// dates and times, and binary and text columns. Numbers and dates are read each driver's own way.
#include <QDate>
#include <QTime>
#include <QVariant>

#include "vcl/DB.h"

namespace mox::dbtables {

String IsoDate(const QDate& d);
// Milliseconds only when there are some.
String IsoTime(const QTime& t);
String IsoDateTime(TDateTime Value);

// A binary column's bytes as the field's Latin-1 string, any other column as text.
Variant BytesOrTextFromDb(const QVariant& Value, TFieldType Type);
QVariant BytesOrTextToDb(const Variant& Value, TFieldType Type);

} // namespace mox::dbtables
