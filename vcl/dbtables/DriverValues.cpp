/*
 * Converts values between the driver's QVariant and the field's Variant, and writes dates and
 * times as ISO text. A binary column's bytes travel as a Latin-1 string with one character per
 * byte, so toLatin1 on the way back gives the same bytes.
 */
#include "vcl/dbtables/DriverValues_p.h"

#include "vcl/SysUtils.h"

namespace mox::dbtables {

namespace {
bool IsBinary(TFieldType Type) {
    return Type == ftBlob || Type == ftGraphic || Type == ftBytes || Type == ftVarBytes || Type == ftTypedBinary;
}
} // namespace

String IsoDate(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

String IsoTime(const QTime& t) {
    // For example, 10:05:07 with 250 ms gives "10:05:07.250", and with 0 ms gives "10:05:07".
    return t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

String IsoDateTime(TDateTime Value) {
    return IsoDate(DateTimeToQDate(Value)) + QLatin1Char(' ') + IsoTime(DateTimeToQTime(Value));
}

Variant BytesOrTextFromDb(const QVariant& Value, TFieldType Type) {
    const bool bytes = Value.typeId() == QMetaType::QByteArray;
    // Binary content that the driver hands over as a string is taken as its UTF-8 bytes before
    // being spread one byte per character.
    if (IsBinary(Type)) return Variant(QString::fromLatin1(bytes ? Value.toByteArray() : Value.toString().toUtf8()));
    if (bytes) return Variant(QString::fromUtf8(Value.toByteArray()));
    return Variant(Value.toString());
}

QVariant BytesOrTextToDb(const Variant& Value, TFieldType Type) {
    if (IsBinary(Type)) return QVariant(Value.ToString().toLatin1());
    return QVariant(Value.ToString());
}

} // namespace mox::dbtables
