// Variant at Qt's boundaries.
#include "vcl/variants/Access_p.h"

#include "vcl/SysUtils.h"

#include <QDateTime>
#include <QVariantList>

using namespace mox::variants;
using VA = VariantAccess;

// Scalars come straight from the stored union member: Boolean tests i_ for nonzero, varInt64 and
// varUInt64 keep 64 bits while other signed and unsigned kinds become int or uint, and Currency's
// raw count of ten-thousandths becomes a double (raw 12345 gives 1.2345). Arrays fall out of the
// switch.
QVariant Variant::ToQVariant() const {
    switch (KindOf(*this)) {
    case Kind::Empty:
        return QVariant();
    case Kind::Null:
        return QVariant::fromValue(nullptr);
    case Kind::Boolean:
        return QVariant(i_ != 0);
    case Kind::Signed:
        if (type_ == varInt64) return QVariant(qlonglong(i_));
        return QVariant(int(i_));
    case Kind::Unsigned:
        if (type_ == varUInt64) return QVariant(qulonglong(u_));
        return QVariant(uint(u_));
    case Kind::Float:
        if (type_ == varSingle) return QVariant(float(d_));
        return QVariant(d_);
    case Kind::Currency:
        return QVariant(Currency::FromRaw(i_).ToDouble());
    case Kind::Date:
        return QVariant(DateTimeToQDateTime(d_));
    case Kind::String:
        return QVariant(s_);
    case Kind::Array:
        break;
    }
    // Items are converted one by one, so an element that is itself an array becomes a nested list.
    // With two dimensions the items lie row by row: for count {2, 3} the element at row 1, column
    // 2 is items[1 * 3 + 2] = items[5], and each row becomes its own inner list.
    const ArrayData& d = *array_;
    QVariantList list;
    if (d.dims == 1) {
        for (const Variant& item : d.items)
            list << item.ToQVariant();
        return list;
    }
    for (int r = 0; r < d.count[0]; ++r) {
        QVariantList row;
        for (int c = 0; c < d.count[1]; ++c)
            row << d.items[size_t(r) * size_t(d.count[1]) + size_t(c)].ToQVariant();
        list << QVariant(row);
    }
    return list;
}

Variant Variant::FromQVariant(const QVariant& value) {
    if (!value.isValid()) return Variant();
    const QMetaType type = value.metaType();
    // A QVariant that wraps a Variant is unwrapped before the switch, so a Variant comes back from
    // a round trip through Qt unchanged.
    if (type == QMetaType::fromType<Variant>()) return value.value<Variant>();
    switch (type.id()) {
    case QMetaType::Nullptr:
        return Null();
    case QMetaType::Bool:
        return Variant(value.toBool());
    case QMetaType::Int:
        return Variant(value.toInt());
    case QMetaType::UInt:
        return Variant(value.toUInt());
    // Narrow integers keep their own width and signedness: a short becomes varSmallint, not
    // varInteger.
    case QMetaType::Short:
        return Variant(short(value.toInt()));
    case QMetaType::UShort:
        return Variant((unsigned short)value.toUInt());
    case QMetaType::SChar:
        return Variant((signed char)value.toInt());
    case QMetaType::UChar:
        return Variant((unsigned char)value.toUInt());
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Variant(Int64(value.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return Variant(UInt64(value.toULongLong()));
    case QMetaType::Float:
        return Variant(value.toFloat());
    case QMetaType::Double:
        return Variant(value.toDouble());
    case QMetaType::QString:
        return Variant(value.toString());
    case QMetaType::QChar:
        return Variant(value.toChar());
    case QMetaType::QByteArray:
        return Variant(QString::fromUtf8(value.toByteArray()));
    case QMetaType::QDate:
        return Variant(QDateToDateTime(value.toDate()));
    case QMetaType::QTime:
        return Variant(QTimeToDateTime(value.toTime()));
    case QMetaType::QDateTime:
        return Variant(QDateTimeToDateTime(value.toDateTime()));
    case QMetaType::QStringList:
    // A list becomes a one-dimensional array whose count is the list's size; each item is
    // converted recursively, so an empty list gives an empty array.
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        auto data = std::make_shared<ArrayData>();
        data->count[0] = int(list.size());
        for (const QVariant& item : list)
            data->items.push_back(FromQVariant(item));
        return VA::MakeArray(std::move(data));
    }
    default:
        break;
    }
    // Any type Qt can turn into text arrives as a string; everything else raises through
    // CastError.
    if (value.canConvert<QString>()) return Variant(value.toString());
    CastError();
}
