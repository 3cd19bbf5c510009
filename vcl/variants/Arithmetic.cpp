// Variant arithmetic and logic.
#include "vcl/variants/Access_p.h"
#include "vcl/variants/IntegerArithmetic.h"

#include <cmath>
#include <limits>

using namespace mox::variants;
using VA = VariantAccess;

namespace {

// Picks which of the four operations Arith performs. Div never reaches IntegerArithmetic: it is
// always finished on the real path or the Currency path.
enum class Op {
    Add,
    Sub,
    Mul,
    Div
};

// Types that fit in 32 bits keep an Integer result when it fits too.
bool IsNarrow(TVarType t) {
    switch (t) {
    case varEmpty:
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    // Boolean and Empty count as narrow because Numeric turns them into small integers. So True +
    // True ends as Integer -2, not Int64.
    case varBoolean:
        return true;
    default:
        return false;
    }
}

// The operand as a number: strings are read as real numbers, Empty is 0, true is -1.
Variant Numeric(const Variant& v) {
    switch (KindOf(v)) {
    case Kind::Empty:
        return Variant(0);
    case Kind::Boolean:
        return Variant(v.ToBool() ? -1 : 0);
    case Kind::String:
        // Strings are read as real numbers, so "2" * 3 takes the real path and gives Double 6.
        return Variant(v.ToDouble());
    case Kind::Unsigned:
        // An unsigned value that fits Int64 joins the integer path. A larger one, such as 2^63,
        // becomes a double, and that sends the whole operation down the real path.
        if (VA::U(v) <= UInt64(std::numeric_limits<Int64>::max())) return Variant(Int64(VA::U(v)));
        return Variant(double(VA::U(v)));
    default:
        return v;
    }
}

// Any division by zero raises an exception instead of giving infinity. 0/0 and NaN/0 raise
// EInvalidOp, and every other x/0, including infinity/0, raises EZeroDivide.
double RealDivide(double a, double b) {
    if (b == 0) {
        if (a == 0 || std::isnan(a)) throw EInvalidOp(QString::fromLatin1(VariantConsts::SInvalidOp));
        throw EZeroDivide(QString::fromLatin1(VariantConsts::SZeroDivide));
    }
    return a / b;
}

// Only a result from two narrow operands is shrunk back to int, and only when it fits. Integer
// 2000000000 + 2000000000 = 4000000000 stays Int64. Int64 1 + 1 also stays Int64, because narrow
// is false.
Variant IntegerResult(Int64 r, bool narrow) {
    if (narrow && r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())
        return Variant(int(r));
    return Variant(r);
}

Variant Arith(Op op, const Variant& a0, const Variant& b0) {
    // Arrays are rejected before the Null check, so Array + Null still raises an invalid-operation
    // error.
    if (a0.IsArray() || b0.IsArray()) InvalidOp();
    if (a0.IsNull() || b0.IsNull()) return Null();
    const Kind ka0 = KindOf(a0), kb0 = KindOf(b0);
    // Strings are concatenated only when both sides are String or Empty and at least one is a
    // String, so "1" + "2" gives "12". Empty + Empty fails this test and becomes 0 on the numeric
    // path.
    if (op == Op::Add && (ka0 == Kind::String || ka0 == Kind::Empty) &&
        (kb0 == Kind::String || kb0 == Kind::Empty) && (ka0 == Kind::String || kb0 == Kind::String))
        return Variant(a0.ToString() + b0.ToString());
    // Narrowness is read from the original types before Numeric converts them. That is how a
    // Boolean or Empty operand still counts as narrow.
    const bool narrow = IsNarrow(a0.VarType()) && IsNarrow(b0.VarType());
    const Variant a = Numeric(a0), b = Numeric(b0);
    const Kind ka = KindOf(a), kb = KindOf(b);
    const bool date = ka == Kind::Date || kb == Kind::Date;
    const bool real = ka == Kind::Float || kb == Kind::Float;
    const bool money = ka == Kind::Currency || kb == Kind::Currency;

    // A date plus or minus any number, such as Date + 1.5, gives a date shifted by that many days.
    // Multiplying or dividing a date falls through to the real path and gives a plain Double.
    if (date && (op == Op::Add || op == Op::Sub)) {
        const double r = op == Op::Add ? a.ToDouble() + b.ToDouble() : a.ToDouble() - b.ToDouble();
        // The distance between two dates is a number of days, not a date.
        if (op == Op::Sub && ka == Kind::Date && kb == Kind::Date) return Variant(r);
        return Variant(TDateTime(r));
    }
    // Besides Float and Date operands, every division without Currency comes here, so Integer 7 /
    // 2 gives Double 3.5.
    if (real || date || (op == Op::Div && !money)) {
        const double x = a.ToDouble(), y = b.ToDouble();
        switch (op) {
        case Op::Add:
            return Variant(x + y);
        case Op::Sub:
            return Variant(x - y);
        case Op::Mul:
            return Variant(x * y);
        case Op::Div:
            return Variant(RealDivide(x, y));
        }
    }
    // Reached when one side is Currency and neither side is Float or Date. An EOverflow from the
    // Currency operators is rethrown as the variant overflow error. A zero divisor is checked on
    // the raw value before dividing.
    if (money) {
        const Currency x = a.ToCurrency(), y = b.ToCurrency();
        try {
            switch (op) {
            case Op::Add:
                return Variant(x + y);
            case Op::Sub:
                return Variant(x - y);
            case Op::Mul:
                return Variant(x * y);
            case Op::Div:
                if (y.Raw() == 0) throw EZeroDivide(QString::fromLatin1(VariantConsts::SZeroDivide));
                return Variant(x / y);
            }
        } catch (const EOverflow&) {
            Overflow();
        }
    }
    // Division was real or money above.
    IntegerOp integerOp = IntegerOp::Multiply;
    if (op == Op::Add) integerOp = IntegerOp::Add;
    if (op == Op::Sub) integerOp = IntegerOp::Subtract;
    const Variant r = IntegerArithmetic(integerOp, a.ToInt64(), b.ToInt64());
    return r.VarType() == varInt64 ? IntegerResult(r.ToInt64(), narrow) : r;
}

// Both operands as integers for div, mod and the bitwise operators.
bool Integers(const Variant& a, const Variant& b, Int64& x, Int64& y, Variant& nullResult) {
    if (a.IsArray() || b.IsArray()) InvalidOp();
    if (a.IsNull() || b.IsNull()) {
        nullResult = Null();
        return false;
    }
    x = a.ToInt64();
    y = b.ToInt64();
    return true;
}

enum class Logic {
    And,
    Or,
    Xor
};

Variant Bitwise(Logic op, const Variant& a, const Variant& b) {
    if (a.IsArray() || b.IsArray()) InvalidOp();
    if (a.IsNull() || b.IsNull()) return Null();
    // Two Booleans give a Boolean from logical operators. Any other mix uses 64-bit bit operations
    // with True as -1, so True and 6 gives -1 & 6 = 6.
    if (a.VarType() == varBoolean && b.VarType() == varBoolean) {
        const bool x = a.ToBool(), y = b.ToBool();
        return Variant(op == Logic::And ? (x && y) : op == Logic::Or ? (x || y) : (x != y));
    }
    const Int64 x = a.ToInt64(), y = b.ToInt64();
    const Int64 r = op == Logic::And ? (x & y) : op == Logic::Or ? (x | y) : (x ^ y);
    return IntegerResult(r, IsNarrow(a.VarType()) && IsNarrow(b.VarType()));
}

} // namespace

Variant mox::variants::IntegerArithmetic(IntegerOp op, Int64 x, Int64 y) {
    Int64 r = 0;
    bool overflow = false;
    switch (op) {
    case IntegerOp::Add:
        // The compiler builtins report an overflow instead of wrapping. On overflow the result is
        // recomputed in double from the original operands, so Int64 max + 1 gives
        // 9223372036854775808.0.
        overflow = __builtin_add_overflow(x, y, &r);
        break;
    case IntegerOp::Subtract:
        overflow = __builtin_sub_overflow(x, y, &r);
        break;
    case IntegerOp::Multiply:
        overflow = __builtin_mul_overflow(x, y, &r);
        break;
    }
    if (!overflow) return Variant(r);
    // Beyond 64 bits the result continues as a real number.
    const double dx = double(x), dy = double(y);
    return Variant(op == IntegerOp::Add ? dx + dy : op == IntegerOp::Subtract ? dx - dy : dx * dy);
}

Variant mox::variants::Add(const Variant& a, const Variant& b) {
    return Arith(Op::Add, a, b);
}
Variant mox::variants::Subtract(const Variant& a, const Variant& b) {
    return Arith(Op::Sub, a, b);
}
Variant mox::variants::Multiply(const Variant& a, const Variant& b) {
    return Arith(Op::Mul, a, b);
}
Variant mox::variants::Divide(const Variant& a, const Variant& b) {
    return Arith(Op::Div, a, b);
}

Variant IntDiv(const Variant& a, const Variant& b) {
    Int64 x = 0, y = 0;
    Variant null;
    if (!Integers(a, b, x, y, null)) return null;
    // Division truncates toward zero as in C++, so -7 div 2 gives -3.
    if (y == 0) throw EDivByZero(QString::fromLatin1(VariantConsts::SDivByZero));
    // Int64 min / -1 would not fit Int64, so its result is returned as the double 2^63.
    if (x == std::numeric_limits<Int64>::min() && y == -1) return Variant(-double(x));
    return IntegerResult(x / y, IsNarrow(a.VarType()) && IsNarrow(b.VarType()));
}

Variant mox::variants::Modulus(const Variant& a, const Variant& b) {
    Int64 x = 0, y = 0;
    Variant null;
    if (!Integers(a, b, x, y, null)) return null;
    if (y == 0) throw EDivByZero(QString::fromLatin1(VariantConsts::SDivByZero));
    // Any value mod -1 is 0. Returning early avoids evaluating Int64 min % -1, which overflows in
    // C++. The remainder below takes the sign of the dividend, so -7 mod 2 gives -1.
    if (y == -1) return IntegerResult(0, true);
    return IntegerResult(x % y, IsNarrow(a.VarType()) && IsNarrow(b.VarType()));
}

Variant mox::variants::Negate(const Variant& a) {
    switch (KindOf(a)) {
    case Kind::Array:
        InvalidOp();
    case Kind::Null:
        return Null();
    case Kind::Empty:
        return Variant(0);
    case Kind::Float:
        // A Float is negated and converted back to its own type, so a Single stays Single.
        return VarAsType(Variant(-a.ToDouble()), a.VarType());
    case Kind::Date:
        return Variant(TDateTime(-a.ToDouble()));
    case Kind::Currency:
        try {
            return Variant(-a.ToCurrency());
        } catch (const EOverflow&) {
            Overflow();
        }
    default:
        // Boolean, Signed, Unsigned and String operands are negated as 0 - a, which gives every
        // Arith rule to them. -True gives 1, and -"2.5" gives Double -2.5.
        return Arith(Op::Sub, Variant(0), a);
    }
}

Variant mox::variants::And(const Variant& a, const Variant& b) {
    return Bitwise(Logic::And, a, b);
}
Variant mox::variants::Or(const Variant& a, const Variant& b) {
    return Bitwise(Logic::Or, a, b);
}
Variant mox::variants::Xor(const Variant& a, const Variant& b) {
    return Bitwise(Logic::Xor, a, b);
}

Variant mox::variants::Not(const Variant& a) {
    if (a.IsArray()) InvalidOp();
    if (a.IsNull()) return Null();
    if (a.VarType() == varBoolean) return Variant(!a.ToBool());
    // A non-Boolean operand is complemented as a 64-bit integer: Not 0 gives -1 and Not 5 gives
    // -6. A Float is rounded first, so Not 2.5 works on 2 and gives Int64 -3.
    return IntegerResult(~a.ToInt64(), IsNarrow(a.VarType()));
}
