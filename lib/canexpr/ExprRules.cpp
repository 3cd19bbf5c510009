// The evaluator's value rules.
#include "lib/canexpr/ExprRules.h"

#include "lib/moxDBConsts.h"
#include "vcl/variants/InPlace.h"
#include "vcl/variants/IntegerArithmetic.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The kinds of value the rules tell apart.
enum class K {
    Empty,
    Null,
    Bool,
    Int,  // fits in 32 bits
    Wide, // 64-bit and unsigned 32-bit integers
    Real,
    Money,
    Date,
    Str,
    Other // arrays and anything else: no rule applies
};

// Arrays are caught before the type switch, so an array of integers is Other, not Int. varLongWord
// counts as Wide because an unsigned 32-bit value can exceed the int range.
K KindOf(const Variant& v) {
    if (v.IsArray()) return K::Other;
    switch (v.VarType()) {
    case varEmpty:
        return K::Empty;
    case varNull:
        return K::Null;
    case varBoolean:
        return K::Bool;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
        return K::Int;
    case varLongWord:
    case varInt64:
    case varUInt64:
        return K::Wide;
    case varSingle:
    case varDouble:
        return K::Real;
    case varCurrency:
        return K::Money;
    case varDate:
        return K::Date;
    case varString:
    case varUString:
    case varOleStr:
        return K::Str;
    default:
        return K::Other;
    }
}

// Both helpers never return, so a caller may use them where a value is due, as the catch in
// MoneyResult and the fall-through in Negate do.
[[noreturn]] void InvalidOp() {
    throw EVariantInvalidOpError(QString::fromLatin1(VariantConsts::SInvalidVarOp));
}
[[noreturn]] void VariantOverflow() {
    throw EVariantOverflowError(QString::fromLatin1(VariantConsts::SVarOverflow));
}

// A Boolean counts as an integer here, so in a comparison true takes part as -1 next to other
// integers.
bool IsInteger(K k) {
    return k == K::Bool || k == K::Int || k == K::Wide;
}

// A text becomes a real number, a Boolean an integer; other values stay.
Variant Numeric(const Variant& v, K& k) {
    // The kind is updated along with the value so that every later branch in Arith sees the
    // converted kind; a text that is no number raises EVariantTypeCastError when it is read as a
    // double.
    if (k == K::Str) {
        k = K::Real;
        return Variant(v.ToDouble());
    }
    if (k == K::Bool) {
        k = K::Int;
        // True becomes -1, so true + 1 gives 0 as an Int.
        return Variant(v.ToBool() ? -1 : 0);
    }
    return v;
}

// Checks both operands; false (and NULL in `result`) when either is NULL.
bool Operands(const Variant& a, const Variant& b, K& ka, K& kb) {
    ka = KindOf(a);
    kb = KindOf(b);
    // Empty and array operands raise before NULL is looked at, so NULL + an empty value raises
    // rather than giving NULL.
    if (ka == K::Empty || ka == K::Other || kb == K::Empty || kb == K::Other) InvalidOp();
    return ka != K::Null && kb != K::Null;
}

// With narrow set (both operands were 32-bit), a result outside int becomes a double: 2147483647 +
// 1 gives 2147483648.0. Without it the Int64 is kept as it is.
Variant IntegerResult(Int64 r, bool narrow) {
    if (!narrow) return Variant(r);
    if (r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()) return Variant(int(r));
    return Variant(double(r));
}

// EMathError from currency arithmetic leaves as the variant overflow error, so callers meet one
// error type for every currency overflow.
template <class F> Variant MoneyResult(F f) {
    try {
        return Variant(f());
    } catch (const EMathError&) {
        VariantOverflow();
    }
}

enum class Op {
    Add,
    Sub,
    Mul,
    Div
};

// The branch order sets precedence: date over currency over real over integer, so a date plus a
// currency amount is a date. Division never reaches the integer path: 7 / 2 with two integers
// gives 3.5.
Variant Arith(Op op, const Variant& a0, const Variant& b0) {
    K ka, kb;
    if (!Operands(a0, b0, ka, kb)) return Null();
    // Only two texts concatenate; "1" + 2 reads the text as 1.0 and gives 3.0.
    if (op == Op::Add && ka == K::Str && kb == K::Str) return Variant(a0.ToString() + b0.ToString());
    const Variant a = Numeric(a0, ka), b = Numeric(b0, kb);

    if (ka == K::Date || kb == K::Date) {
        const double x = a.ToDouble(), y = b.ToDouble();
        switch (op) {
        case Op::Add:
            return Variant(TDateTime(x + y));
        case Op::Sub:
            // Date minus date is a plain day count; date minus a number stays a date-time.
            if (ka == K::Date && kb == K::Date) return Variant(x - y);
            return Variant(TDateTime(x - y));
        case Op::Mul:
            return Variant(x * y);
        case Op::Div:
            return Variant(x / y);
        }
    }
    if (ka == K::Money || kb == K::Money) {
        if (op == Op::Div) {
            // A currency divisor gives the ratio as a double; an integer divisor is taken as whole
            // units, and any other divisor divides the extended-precision amount.
            if (kb == K::Money) return Variant(a.ToDouble() / b.ToDouble());
            const Currency x = a.ToCurrency();
            if (IsInteger(kb)) return MoneyResult([&] { return x / Currency::FromUnits(b.ToInt64()); });
            return MoneyResult([&] { return Currency(x.ToExtended() / (long double)b.ToDouble()); });
        }
        // For + - * both sides become currency amounts, so 1.5 times an amount multiplies two
        // Currency values.
        const Currency x = a.ToCurrency(), y = b.ToCurrency();
        return MoneyResult([&] { return op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y; });
    }
    if (ka == K::Real || kb == K::Real || op == Op::Div) {
        const double x = a.ToDouble(), y = b.ToDouble();
        switch (op) {
        case Op::Add:
            return Variant(x + y);
        case Op::Sub:
            return Variant(x - y);
        case Op::Mul:
            return Variant(x * y);
        case Op::Div:
            return Variant(x / y);
        }
    }
    // Division was real or money above; integers use the framework's overflow-checked arithmetic.
    using mox::variants::IntegerOp;
    // Multiply is the default because only Add, Sub and Mul get this far.
    IntegerOp integerOp = IntegerOp::Multiply;
    if (op == Op::Add) integerOp = IntegerOp::Add;
    if (op == Op::Sub) integerOp = IntegerOp::Subtract;
    const Variant r = mox::variants::IntegerArithmetic(integerOp, a.ToInt64(), b.ToInt64());
    // Only an Int64 result is narrowed; any other type the framework returns passes through
    // unchanged.
    return r.VarType() == varInt64 ? IntegerResult(r.ToInt64(), ka == K::Int && kb == K::Int) : r;
}

template <class T> int Order(const T& x, const T& y) {
    return x < y ? -1 : y < x ? 1 : 0;
}

// An unsigned 64-bit value above the Int64 range goes through __int128 so it keeps its order
// against signed values.
__int128 WideInteger(const Variant& v) {
    if (v.VarType() == varUInt64) return __int128(v.ToUInt64());
    return v.ToInt64();
}

int CompareNumbers(const Variant& a, K ka, const Variant& b, K kb) {
    // Two integers compare exactly in 128 bits.
    if (IsInteger(ka) && IsInteger(kb)) return Order(WideInteger(a), WideInteger(b));
    if ((ka == K::Money || IsInteger(ka)) && (kb == K::Money || IsInteger(kb))) {
        auto raw = [](const Variant& v, K k) {
            // Currency against an integer compares raw counts: the integer is scaled by
            // Currency::Scale in 128 bits, so no 64-bit integer overflows the product.
            return k == K::Money ? __int128(v.ToCurrency().Raw()) : WideInteger(v) * Currency::Scale;
        };
        return Order(raw(a, ka), raw(b, kb));
    }
    const double x = a.ToDouble(), y = b.ToDouble();
    // NaN sorts below every number, so that the order stays total.
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) ? (std::isnan(y) ? 0 : -1) : 1;
    return Order(x, y);
}

// The test is only the length of a TBcd and every character fitting one byte; the bytes themselves
// are not checked.
bool IsBcdString(const Variant& v) {
    if (KindOf(v) != K::Str) return false;
    const String s = v.ToString();
    if (s.size() != qsizetype(sizeof(TBcd))) return false;
    for (QChar c : s)
        if (c.unicode() > 0xFF) return false;
    return true;
}

} // namespace

namespace mox::canexpr {

// A NULL value passes; the same reference is returned so the check can wrap a use in one
// expression.
const Variant& Checked(const Variant& V) {
    const K k = KindOf(V);
    if (k == K::Empty || k == K::Other) InvalidOp();
    return V;
}

int ComparePlain(const Variant& A, const Variant& B) {
    K ka = KindOf(A), kb = KindOf(B);
    if (ka == K::Empty || ka == K::Other || kb == K::Empty || kb == K::Other) InvalidOp();
    // Both NULL gives 0; otherwise the NULL side is the smaller.
    if (ka == K::Null || kb == K::Null) return ka == kb ? 0 : ka == K::Null ? -1 : 1;
    if (ka == K::Str && kb == K::Str) {
        const int c = VarStringData(A)->compare(*VarStringData(B), Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    // A text against a number is read as a real; a text that is no number raises the cast error
    // here.
    const Variant a = ka == K::Str ? Variant(A.ToDouble()) : A;
    const Variant b = kb == K::Str ? Variant(B.ToDouble()) : B;
    if (ka == K::Str) ka = K::Real;
    if (kb == K::Str) kb = K::Real;
    return CompareNumbers(a, ka, b, kb);
}

int Compare(const TExprValue& A, const TExprValue& B) {
    try {
        // The decimal path is taken only when neither value is NULL; a NULL on either side
        // compares through ComparePlain's NULL order.
        if ((A.DataType == fldBCD || B.DataType == fldBCD) && !A.Value.IsNull() && !B.Value.IsNull()) {
            Checked(A.Value);
            Checked(B.Value);
            return CompareBcd(BcdOf(A.Value), BcdOf(B.Value));
        }
        return ComparePlain(A.Value, B.Value);
    } catch (const EVariantTypeCastError&) {
        return 1;
    } catch (const EVariantOverflowError&) {
        return 1;
    }
}

Variant Add(const Variant& A, const Variant& B) {
    return Arith(Op::Add, A, B);
}
Variant Subtract(const Variant& A, const Variant& B) {
    return Arith(Op::Sub, A, B);
}
Variant Multiply(const Variant& A, const Variant& B) {
    return Arith(Op::Mul, A, B);
}
Variant Divide(const Variant& A, const Variant& B) {
    return Arith(Op::Div, A, B);
}

Variant Remainder(const Variant& A, const Variant& B) {
    K ka, kb;
    if (!Operands(A, B, ka, kb)) return Null();
    // Reals and texts go through ToInt64 before the remainder, and C++ % truncates: 7 % -3 gives
    // 1, -7 % 3 gives -1.
    const Int64 x = A.ToInt64(), y = B.ToInt64();
    if (y == 0) return Null();
    // -1 divides everything; x % -1 would overflow for the smallest x.
    const Int64 r = y == -1 ? 0 : x % y;
    // Narrow is set exactly when the remainder fits in int, so the result is an Int when it fits
    // and an Int64 otherwise, never a double.
    return IntegerResult(r, r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max());
}

Variant Negate(const Variant& A) {
    switch (KindOf(A)) {
    case K::Empty:
    case K::Other:
        InvalidOp();
    case K::Null:
        return Null();
    case K::Date:
        return Variant(TDateTime(-A.ToDouble()));
    case K::Money:
        return MoneyResult([&] { return -A.ToCurrency(); });
    case K::Real:
    case K::Str:
        return Variant(-A.ToDouble());
    default:
        // Booleans and integers go through Arith as 0 - A, so their results widen by the same
        // integer rules as subtraction.
        return Arith(Op::Sub, Variant(0), A);
    }
}

Variant And(const Variant& A, const Variant& B) {
    K ka, kb;
    // The operand check runs first so a NULL gives NULL before the framework operation sees it.
    if (!Operands(A, B, ka, kb)) return Null();
    return mox::variants::And(A, B);
}

Variant Or(const Variant& A, const Variant& B) {
    K ka, kb;
    if (!Operands(A, B, ka, kb)) return Null();
    return mox::variants::Or(A, B);
}

Variant Not(const Variant& A) {
    // Checked raises for an empty value or an array before NULL is tested.
    if (Checked(A).IsNull()) return Null();
    return mox::variants::Not(A);
}

TBcd BcdOf(const Variant& V) {
    // A packed string is copied back byte for byte through Latin-1, each character being one byte
    // of the record.
    if (IsBcdString(V)) {
        const QByteArray bytes = V.ToString().toLatin1();
        TBcd bcd;
        std::memcpy(&bcd, bytes.constData(), sizeof bcd);
        return bcd;
    }
    const Currency amount = Checked(V).ToCurrency();
    TBcd bcd;
    // 32 digits with 18 places leave 14 whole digits, so an amount of 10^14 or more overflows.
    if (!CurrencyToBcd(amount, bcd, 32, 18)) throw EBcdOverflow(SBcdOverflow);
    return bcd;
}

Variant BcdValue(const TBcd& Bcd) {
    return Variant(String::fromLatin1(reinterpret_cast<const char*>(&Bcd), sizeof Bcd));
}

void ToBcd(TExprValue& V) {
    // A fldBCD value already held as a packed string is kept as it is; NULL keeps its value but
    // still takes the fldBCD type and size.
    if (!Checked(V.Value).IsNull() && !(V.DataType == fldBCD && IsBcdString(V.Value)))
        V.Value = BcdValue(BcdOf(V.Value));
    V.DataType = fldBCD;
    V.DataSize = int(sizeof(TBcd));
}

void FromBcd(TExprValue& V) {
    if (V.DataType != fldBCD || V.Value.IsNull()) return;
    const TBcd bcd = BcdOf(V.Value);
    Currency amount;
    // A precision of 0 is the value zero.
    if (!BcdToCurrency(bcd, amount) && bcd.Precision != 0) throw EBcdOverflow(SBcdOverflow);
    V.Value = Variant(amount);
    // The result is typed fldFLOAT with size 8 although the variant holds a currency amount.
    V.DataType = fldFLOAT;
    V.DataSize = 8;
}

String Text(const Variant& V) {
    return Checked(V).ToString();
}

} // namespace mox::canexpr
