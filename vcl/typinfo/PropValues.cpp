/*
 * Converts between a published property's value and a Variant, choosing from the property's kind
 * which typed getter or setter to call. Variant-kind properties are read and written directly
 * through ReadValue and WriteValue; a property declared as QVariant has its value converted to and
 * from Variant, while a Variant property carries the Variant inside the QVariant. GetPropValue
 * picks the Variant's subtype from the property's declared storage. SetPropValue accepts either
 * text or a number for enumerations, sets and characters. Any other kind raises through
 * RaiseInvalidPropType.
 */
#include "vcl/typinfo/PropValues.h"

#include <limits>

#include "vcl/typinfo/Consts_p.h"
#include "vcl/typinfo/Internal_p.h"
#include "vcl/typinfo/PropAccess.h"

using namespace TypInfoConsts;
using mox::typinfo::RaiseInvalidPropType;
using mox::typinfo::RequireKind;
using mox::typinfo::RequireProp;

namespace {

// A QVariant property stores the value natively and needs converting; a Variant property stores a
// Variant wrapped in its QVariant.
bool IsQVariant(PPropInfo info) {
    return info->Type() == QMetaType::fromType<QVariant>();
}
bool IsUnsigned64(PPropInfo info) {
    return info->Type().id() == QMetaType::ULongLong || info->Type().id() == QMetaType::ULong;
}

// Values that fit in int become int Variants: 5 gives an int, 3000000000 gives a long long.
Variant IntegerVariant(Int64 value) {
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return Variant(int(value));
    return Variant((long long)value);
}

} // namespace

Variant GetVariantProp(const TObject* Instance, PPropInfo PropInfo) {
    RequireKind(PropInfo, tkVariant);
    const QVariant value = mox::typinfo::ReadValue(Instance, PropInfo);
    return IsQVariant(PropInfo) ? Variant::FromQVariant(value) : value.value<Variant>();
}
Variant GetVariantProp(const TObject* Instance, const String& PropName) {
    return GetVariantProp(Instance, RequireProp(Instance, PropName));
}

void SetVariantProp(TObject* Instance, PPropInfo PropInfo, const Variant& Value) {
    RequireKind(PropInfo, tkVariant);
    mox::typinfo::WriteValue(Instance, PropInfo,
                             IsQVariant(PropInfo) ? Value.ToQVariant() : QVariant::fromValue(Value));
}
void SetVariantProp(TObject* Instance, const String& PropName, const Variant& Value) {
    SetVariantProp(Instance, RequireProp(Instance, PropName), Value);
}

Variant GetPropValue(const TObject* Instance, PPropInfo PropInfo, bool PreferStrings) {
    switch (PropInfo->Kind()) {
    case tkInteger:
    case tkChar:
    case tkWChar:
        // Characters are returned as their code, not as text.
        return IntegerVariant(GetOrdProp(Instance, PropInfo));
    case tkEnumeration:
        // Boolean is tested first because it shares tkEnumeration, and it is returned as a Boolean
        // rather than a name or ordinal.
        if (PropInfo->Type().id() == QMetaType::Bool) return Variant(GetOrdProp(Instance, PropInfo) != 0);
        return PreferStrings ? Variant(GetEnumProp(Instance, PropInfo))
                             : IntegerVariant(GetOrdProp(Instance, PropInfo));
    case tkSet:
        return PreferStrings ? Variant(GetSetProp(Instance, PropInfo))
                             : IntegerVariant(GetOrdProp(Instance, PropInfo));
    case tkFloat: {
        const Extended value = GetFloatProp(Instance, PropInfo);
        // TDateTime is tested before FloatType, which reports ftDouble for it.
        if (PropInfo->Type() == QMetaType::fromType<TDateTime>()) return Variant(TDateTime(double(value)));
        if (PropInfo->FloatType() == ftCurr) return Variant(Currency(value));
        if (PropInfo->FloatType() == ftSingle) return Variant(float(value));
        return Variant(double(value));
    }
    case tkLString:
        return Variant(GetStrProp(Instance, PropInfo));
    case tkInt64: {
        const Int64 value = GetInt64Prop(Instance, PropInfo);
        // For an unsigned property the cast reads a negative Int64 as the unsigned value with the
        // same bits.
        return IsUnsigned64(PropInfo) ? Variant((unsigned long long)value) : Variant((long long)value);
    }
    case tkVariant:
        return GetVariantProp(Instance, PropInfo);
    default:
        // RaiseInvalidPropType never returns, so no value needs to follow the switch.
        RaiseInvalidPropType(PropInfo);
    }
}
Variant GetPropValue(const TObject* Instance, const String& PropName, bool PreferStrings) {
    return GetPropValue(Instance, RequireProp(Instance, PropName), PreferStrings);
}

void SetPropValue(TObject* Instance, PPropInfo PropInfo, const Variant& Value) {
    switch (PropInfo->Kind()) {
    case tkInteger:
        SetOrdProp(Instance, PropInfo, Value.ToInt64());
        break;
    case tkChar:
    case tkWChar:
        // Text must be exactly one character, and its UTF-16 code is the ordinal: "A" writes 65.
        if (VarIsStr(Value)) {
            const String text = Value.ToString();
            // Both empty text and text longer than one character are refused.
            if (text.size() != 1) throw EPropertyConvertError(QString::fromLatin1(SInvalidPropertyValue));
            SetOrdProp(Instance, PropInfo, text[0].unicode());
        } else {
            SetOrdProp(Instance, PropInfo, Value.ToInt64());
        }
        break;
    case tkEnumeration:
        if (PropInfo->Type().id() == QMetaType::Bool)
            SetOrdProp(Instance, PropInfo, Value.ToBool() ? 1 : 0);
        else if (VarIsStr(Value))
            SetEnumProp(Instance, PropInfo, Value.ToString());
        else
            SetOrdProp(Instance, PropInfo, Value.ToInt64());
        break;
    case tkSet:
        if (VarIsStr(Value))
            SetSetProp(Instance, PropInfo, Value.ToString());
        else
            SetOrdProp(Instance, PropInfo, Value.ToInt64());
        break;
    case tkFloat:
        if (PropInfo->FloatType() == ftCurr) {
            // Straight from the variant's count of ten-thousandths, not through a binary fraction.
            mox::typinfo::WriteValue(Instance, PropInfo, QVariant::fromValue(Value.ToCurrency()));
        } else if (PropInfo->Type() == QMetaType::fromType<TDateTime>()) {
            // Val is the date-time's double, which SetFloatProp writes back into the TDateTime
            // storage.
            SetFloatProp(Instance, PropInfo, Value.ToDateTime().Val);
        } else {
            SetFloatProp(Instance, PropInfo, Value.ToDouble());
        }
        break;
    case tkLString:
        // VarToStr is used rather than ToString for the conversion of any Variant, null included,
        // to text.
        SetStrProp(Instance, PropInfo, VarToStr(Value));
        break;
    case tkInt64:
        // ToUInt64 keeps values above the Int64 range, and the cast passes their bits on as the
        // Int64 that SetInt64Prop takes, mirroring the read above.
        SetInt64Prop(Instance, PropInfo, IsUnsigned64(PropInfo) ? Int64(Value.ToUInt64()) : Value.ToInt64());
        break;
    case tkVariant:
        SetVariantProp(Instance, PropInfo, Value);
        break;
    default:
        RaiseInvalidPropType(PropInfo);
    }
}
void SetPropValue(TObject* Instance, const String& PropName, const Variant& Value) {
    SetPropValue(Instance, RequireProp(Instance, PropName), Value);
}
