// The expression rules' integer arithmetic: results stay integers while they fit (32 bits for two
// narrow operands, 64 when one is wider) and go on as real numbers beyond, at both ends of the range.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "lib/canexpr/ExprRules.h"

namespace {

using Rule = std::function<Variant(const Variant&, const Variant&)>;

struct IntegerCase {
    const char* name;
    Rule rule;
    Variant a, b;
    TVarType type;
    double value;
};

constexpr Int64 Max64 = std::numeric_limits<Int64>::max();
constexpr Int64 Min64 = std::numeric_limits<Int64>::min();

TEST(CanExprIntegerRules, ResultsWidenAsTheyLeaveTheirRange) {
    const Rule add = mox::canexpr::Add, subtract = mox::canexpr::Subtract, multiply = mox::canexpr::Multiply;
    const IntegerCase cases[] = {
        // Two 32-bit operands: an integer while it fits, a real number beyond.
        {"int + int", add, Variant(40), Variant(2), varInteger, 42},
        {"int max + 1", add, Variant(2147483647), Variant(1), varDouble, 2147483648.0},
        {"int min - 1", subtract, Variant(-2147483647 - 1), Variant(1), varDouble, -2147483649.0},
        // A 64-bit operand keeps 64-bit results...
        {"wide + int", add, Variant(Int64(2147483647)), Variant(1), varInt64, 2147483648.0},
        {"wide * wide", multiply, Variant(Int64(1) << 31), Variant(Int64(1) << 31), varInt64, 4611686018427387904.0},
        // ...and goes on as a real number once the exact result leaves 64 bits.
        {"wide max + 1", add, Variant(Max64), Variant(1), varDouble, 9223372036854775808.0},
        {"wide min - 1", subtract, Variant(Min64), Variant(1), varDouble, -9223372036854775808.0},
        {"wide * wide beyond", multiply, Variant(Int64(1) << 40), Variant(Int64(1) << 40), varDouble,
         1208925819614629174706176.0},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant r = c.rule(c.a, c.b);
        EXPECT_EQ(r.VarType(), c.type);
        EXPECT_EQ(r.ToDouble(), c.value);
    }
}

} // namespace
