// Variant comparison.
#include "vcl/variants/Access_p.h"

#include "vcl/SysUtils.h"

#include <cmath>

using namespace mox::variants;
using VA = VariantAccess;

namespace {

template <class T> TVariantRelationship Order(const T& x, const T& y) {
    if (x < y) return vrLessThan;
    if (y < x) return vrGreaterThan;
    if (x == y) return vrEqual;
    // Only a NaN makes <, > and == all false.
    return vrNotEqual; // NaN
}

bool IsIntegral(Kind k) {
    return k == Kind::Boolean || k == Kind::Signed || k == Kind::Unsigned || k == Kind::Empty;
}

// A string compared with a value of another kind becomes that kind: a date, a Boolean or a number.
Variant StringAs(const Variant& s, Kind other) {
    // The string is tried as date text first and, failing that, as a number. A string that is
    // neither raises a cast error.
    if (other == Kind::Date) {
        TDateTime t;
        if (TryStrToDateTime(VA::S(s), t)) return Variant(t);
        return Variant(s.ToDouble());
    }
    if (other == Kind::Boolean) return Variant(s.ToBool());
    return Variant(s.ToDouble());
}

TVariantRelationship CompareNumbers(const Variant& a, const Variant& b) {
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (IsIntegral(ka) && IsIntegral(kb)) {
        // A negative signed value is below every unsigned value, so Int64 -1 against UInt64 2^64-1
        // gives less-than. When neither side is negative, both compare exactly as UInt64.
        if (ka == Kind::Unsigned || kb == Kind::Unsigned) {
            // One unsigned side beyond the signed range is larger than any signed value.
            const bool aNeg = ka != Kind::Unsigned && a.ToInt64() < 0,
                       bNeg = kb != Kind::Unsigned && b.ToInt64() < 0;
            if (aNeg || bNeg)
                return aNeg && bNeg ? Order(a.ToInt64(), b.ToInt64()) : aNeg ? vrLessThan : vrGreaterThan;
            return Order(a.ToUInt64(), b.ToUInt64());
        }
        return Order(a.ToInt64(), b.ToInt64());
    }
    // Currency against Currency or an integer compares the raw scaled values exactly, which avoids
    // double rounding.
    if ((ka == Kind::Currency && (kb == Kind::Currency || IsIntegral(kb))) ||
        (kb == Kind::Currency && IsIntegral(ka))) {
        try {
            return Order(a.ToCurrency().Raw(), b.ToCurrency().Raw());
        } catch (const EVariantOverflowError&) {
            // An integer beyond Currency's range: compare as real numbers.
        }
    }
    return Order(a.ToDouble(), b.ToDouble());
}

} // namespace

TVariantRelationship VarCompareValue(const Variant& a, const Variant& b) {
    if (a.IsArray() || b.IsArray()) InvalidOp();
    // Null equals only Null. Against any other value the answer is vrNotEqual, never less or
    // greater.
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull() ? vrEqual : vrNotEqual;
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == Kind::Empty && kb == Kind::Empty) return vrEqual;
    // Empty against a string is compared as text through CompareStr. Against a number it becomes
    // integer 0 in CompareNumbers.
    if ((ka == Kind::String || ka == Kind::Empty) && (kb == Kind::String || kb == Kind::Empty)) {
        const int c = CompareStr(VA::S(a), VA::S(b));
        return c < 0 ? vrLessThan : c > 0 ? vrGreaterThan : vrEqual;
    }
    if (ka == Kind::String) return CompareNumbers(StringAs(a, kb), b);
    if (kb == Kind::String) return CompareNumbers(a, StringAs(b, ka));
    return CompareNumbers(a, b);
}

bool VarSameValue(const Variant& a, const Variant& b) {
    // Empty equals only Empty here, although VarCompareValue reports Empty and 0 as equal.
    if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    return VarCompareValue(a, b) == vrEqual;
}

bool mox::variants::Equal(const Variant& a, const Variant& b) {
    return VarCompareValue(a, b) == vrEqual;
}

bool mox::variants::Less(const Variant& a, const Variant& b) {
    // Null is never less than anything, including another Null.
    if (a.IsNull() || b.IsNull()) return false;
    return VarCompareValue(a, b) == vrLessThan;
}

bool mox::variants::LessOrEqual(const Variant& a, const Variant& b) {
    // Two Nulls count as equal, so they satisfy less-or-equal.
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    const TVariantRelationship r = VarCompareValue(a, b);
    return r == vrLessThan || r == vrEqual;
}
