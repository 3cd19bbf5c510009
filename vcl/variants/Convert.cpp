// Variant's type tests and conversions.
#include "vcl/variants/Access_p.h"
#include "vcl/variants/InPlace.h"

#include "vcl/SysUtils.h"

#include <cmath>
#include <limits>

using namespace mox::variants;
using VA = VariantAccess;

namespace mox::variants {
void CastError() {
    throw EVariantTypeCastError(QString::fromLatin1(VariantConsts::SInvalidVarCast));
}
void InvalidOp() {
    throw EVariantInvalidOpError(QString::fromLatin1(VariantConsts::SInvalidVarOp));
}
void Overflow() {
    throw EVariantOverflowError(QString::fromLatin1(VariantConsts::SVarOverflow));
}
void BadIndex() {
    throw EVariantBadIndexError(QString::fromLatin1(VariantConsts::SVarBadIndex));
}

bool IsStringType(TVarType t) {
    return t == varString || t == varUString || t == varOleStr;
}

Kind KindOf(const Variant& v) {
    const TVarType t = v.VarType();
    // The array flag is tested first, so an array of any element type is Kind::Array. Every code
    // not listed below, string types included, counts as String.
    if (t & varArray) return Kind::Array;
    switch (t) {
    case varEmpty:
        return Kind::Empty;
    case varNull:
        return Kind::Null;
    case varBoolean:
        return Kind::Boolean;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varInt64:
        return Kind::Signed;
    case varLongWord:
    case varUInt64:
        return Kind::Unsigned;
    case varSingle:
    case varDouble:
        return Kind::Float;
    case varCurrency:
        return Kind::Currency;
    case varDate:
        return Kind::Date;
    default:
        return Kind::String;
    }
}
} // namespace mox::variants

namespace {

// Rounds half to even, as the platform does when a real number becomes an integer.
Int64 RoundToInt64(long double x) {
    if (!std::isfinite(x)) Overflow();
    const long double r = std::nearbyintl(x);
    // The valid range is [-2^63, 2^63), so 2^63 itself overflows. Infinities and NaN are rejected
    // before rounding.
    if (r >= 9223372036854775808.0L || r < -9223372036854775808.0L) Overflow();
    return Int64(r);
}

// A string read as an integer: an integer text, else a real one rounded.
Int64 StringToInt64(const String& s) {
    Int64 i = 0;
    // Integer text such as "12" is taken exactly. Text like "2.5" is read as a real and rounded to
    // 2. Anything else raises a cast error.
    if (TryStrToInt64(s, i)) return i;
    Extended e = 0;
    if (TryStrToFloat(s, e)) return RoundToInt64(e);
    CastError();
}

double StringToDouble(const String& s) {
    double d = 0;
    if (!TryStrToFloat(s, d)) CastError();
    return d;
}

Int64 CheckRange(Int64 v, Int64 low, Int64 high) {
    if (v < low || v > high) Overflow();
    return v;
}

} // namespace

Variant Variant::MakeNull() {
    Variant v;
    v.type_ = varNull;
    return v;
}

Variant Null() {
    return Variant::MakeNull();
}
Variant Unassigned() {
    return Variant();
}

Int64 Variant::ToInt64() const {
    switch (KindOf(*this)) {
    case Kind::Empty:
        return 0;
    case Kind::Boolean:
        return i_ ? -1 : 0;
    case Kind::Signed:
        return i_;
    case Kind::Unsigned:
        if (u_ > UInt64(std::numeric_limits<Int64>::max())) Overflow();
        return Int64(u_);
    case Kind::Float:
    case Kind::Date:
        return RoundToInt64(d_);
    case Kind::Currency:
        // Currency is unscaled and then rounded, so Currency 2.5 gives 2.
        return RoundToInt64((long double)i_ / Currency::Scale);
    case Kind::String:
        return StringToInt64(s_);
    case Kind::Null:
    case Kind::Array:
        break;
    }
    CastError();
}

int Variant::ToInt() const {
    return int(CheckRange(ToInt64(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

UInt64 Variant::ToUInt64() const {
    // Reals are rounded into [0, 2^64). Every other kind goes through ToInt64, so negatives,
    // including True as -1, raise an overflow error.
    if (KindOf(*this) == Kind::Unsigned) return u_;
    if (KindOf(*this) == Kind::Float || KindOf(*this) == Kind::Date) {
        if (!std::isfinite(d_)) Overflow();
        const long double r = std::nearbyintl((long double)d_);
        if (r < 0 || r >= 18446744073709551616.0L) Overflow();
        return UInt64(r);
    }
    const Int64 v = ToInt64();
    if (v < 0) Overflow();
    return UInt64(v);
}

double Variant::ToDouble() const {
    switch (KindOf(*this)) {
    case Kind::Empty:
        return 0;
    case Kind::Boolean:
        return i_ ? -1 : 0;
    case Kind::Signed:
        return double(i_);
    case Kind::Unsigned:
        return double(u_);
    case Kind::Float:
    case Kind::Date:
        return d_;
    case Kind::Currency:
        // A large Unsigned, Int64 or Currency value may lose precision as a double.
        return Currency::FromRaw(i_).ToDouble();
    case Kind::String:
        return StringToDouble(s_);
    case Kind::Null:
    case Kind::Array:
        break;
    }
    CastError();
}

Currency Variant::ToCurrency() const {
    switch (KindOf(*this)) {
    case Kind::Currency:
        return Currency::FromRaw(i_);
    case Kind::String: {
        Currency c;
        if (!TryStrToCurr(s_, c)) CastError();
        return c;
    }
    case Kind::Signed:
    case Kind::Boolean:
    case Kind::Empty: {
        const Int64 v = ToInt64();
        // The range is checked before scaling, so FromUnits can never overflow. The scaled value
        // would have to fit Int64.
        if (v > std::numeric_limits<Int64>::max() / Currency::Scale ||
            v < std::numeric_limits<Int64>::min() / Currency::Scale)
            Overflow();
        return Currency::FromUnits(v);
    }
    case Kind::Unsigned:
    case Kind::Float:
    case Kind::Date:
        try {
            // Unsigned and real values go through the long double constructor. Its math error is
            // reported as the variant overflow error.
            return Currency(KindOf(*this) == Kind::Unsigned ? (long double)u_ : (long double)d_);
        } catch (const EMathError&) {
            Overflow();
        }
    case Kind::Null:
    case Kind::Array:
        break;
    }
    CastError();
}

TDateTime Variant::ToDateTime() const {
    switch (KindOf(*this)) {
    case Kind::String: {
        TDateTime t;
        if (!TryStrToDateTime(s_, t)) CastError();
        return t;
    }
    case Kind::Null:
    case Kind::Array:
        CastError();
    default:
        return TDateTime(ToDouble());
    }
}

bool Variant::ToBool() const {
    switch (KindOf(*this)) {
    case Kind::Empty:
        return false;
    case Kind::Boolean:
    case Kind::Signed:
    case Kind::Currency:
        // Currency is tested on its raw value, so any nonzero amount is true.
        return i_ != 0;
    case Kind::Unsigned:
        return u_ != 0;
    case Kind::Float:
    case Kind::Date:
        return d_ != 0;
    case Kind::String: {
        bool b = false;
        if (!TryStrToBool(s_, b)) CastError();
        return b;
    }
    case Kind::Null:
    case Kind::Array:
        break;
    }
    CastError();
}

const String* VarStringData(const Variant& V) {
    const TVarType t = V.VarType();
    // Points into V's own string storage, or is null for a non-string type.
    return t == varString || t == varUString || t == varOleStr ? &VA::S(V) : nullptr;
}

Int64 VarIntegerData(const Variant& V) {
    return VA::I(V);
}

double VarRealData(const Variant& V) {
    return VA::D(V);
}

String Variant::ToString() const {
    switch (KindOf(*this)) {
    case Kind::Empty:
        return String();
    case Kind::Boolean:
        return BoolToStr(i_ != 0, true);
    case Kind::Signed:
        return IntToStr(i_);
    case Kind::Unsigned:
        return UIntToStr(u_);
    case Kind::Float:
        // A Single is narrowed to float before formatting, so its text shows float precision
        // rather than the digits of the stored double.
        return FloatToStr(type_ == varSingle ? Extended(float(d_)) : Extended(d_));
    case Kind::Currency:
        return CurrToStr(Currency::FromRaw(i_));
    case Kind::Date:
        return DateTimeToStr(d_);
    case Kind::String:
        return s_;
    case Kind::Null:
    case Kind::Array:
        break;
    }
    CastError();
}

TVarType VarType(const Variant& v) {
    return v.VarType();
}
bool VarIsNull(const Variant& v) {
    return v.IsNull();
}
bool VarIsEmpty(const Variant& v) {
    return v.IsEmpty();
}
bool VarIsClear(const Variant& v) {
    return v.IsEmpty();
}
bool VarIsArray(const Variant& v) {
    return v.IsArray();
}

bool VarIsNumeric(const Variant& v) {
    // Date, String, Empty and Null do not count as numeric here.
    switch (KindOf(v)) {
    case Kind::Boolean:
    case Kind::Signed:
    case Kind::Unsigned:
    case Kind::Float:
    case Kind::Currency:
        return true;
    default:
        return false;
    }
}

bool VarIsStr(const Variant& v) {
    return IsStringType(v.VarType());
}
bool VarIsType(const Variant& v, TVarType type) {
    return v.VarType() == type;
}

// An empty type list matches nothing.
bool VarIsType(const Variant& v, std::initializer_list<TVarType> types) {
    for (TVarType t : types)
        if (v.VarType() == t) return true;
    return false;
}

String VarToStr(const Variant& v) {
    // Only Null maps to the empty string. Arrays still raise a cast error through ToString.
    return v.IsNull() ? String() : v.ToString();
}
String VarToStrDef(const Variant& v, const String& defaultValue) {
    return v.IsNull() ? defaultValue : v.ToString();
}

TDateTime VarToDateTime(const Variant& v) {
    return v.ToDateTime();
}
Variant VarFromDateTime(TDateTime value) {
    return Variant(value);
}

Variant VarAsType(const Variant& v, TVarType type) {
    // The same type, or a request for varVariant, returns the value unchanged. Empty and Null
    // targets drop any value, even an array.
    if (type == v.VarType() || type == varVariant) return v;
    if (type == varEmpty) return Variant();
    if (type == varNull) return Null();
    if (v.IsArray() || (type & varArray)) CastError();
    switch (type) {
    case varSmallint:
        // Each integer width is checked after ToInt64, so 300 to varByte overflows, while 2.5 to
        // varByte rounds to 2.
        return VA::Make(type, CheckRange(v.ToInt64(), -32768, 32767));
    case varInteger:
        return v.ToInt();
    case varShortInt:
        return VA::Make(type, CheckRange(v.ToInt64(), -128, 127));
    case varByte:
        return VA::Make(type, CheckRange(v.ToInt64(), 0, 255));
    case varWord:
        return VA::Make(type, CheckRange(v.ToInt64(), 0, 65535));
    case varLongWord:
        return VA::MakeUnsigned(type, UInt64(CheckRange(v.ToInt64(), 0, 4294967295LL)));
    case varInt64:
        return v.ToInt64();
    case varUInt64:
        return VA::MakeUnsigned(type, v.ToUInt64());
    case varSingle: {
        const double d = v.ToDouble();
        // Finite values beyond float's range overflow. Infinities and NaN pass through unchanged.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) Overflow();
        return VA::MakeDouble(type, double(float(d)));
    }
    case varDouble:
        return v.ToDouble();
    case varCurrency:
        return v.ToCurrency();
    case varDate:
        return v.ToDateTime();
    case varBoolean:
        return v.ToBool();
    case varString:
    case varUString:
    case varOleStr:
        // The result keeps the exact string type that was requested.
        return VA::MakeString(type, v.ToString());
    default:
        CastError();
    }
}
