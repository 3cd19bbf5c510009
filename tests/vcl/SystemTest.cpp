/*
 * Pins down Currency as a count of ten-thousandths in an Int64. Conversion from floating point
 * rounds half to even, products round half away from zero, and results beyond the Int64 range
 * raise EOverflow. Also checks ClassName and that exceptions are caught through their base
 * classes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "vcl/System.h"

namespace {

TEST(Currency, ConvertsFromFloatsRoundingHalfToEven) {
    struct Case {
        double value;
        Int64 raw;
    };
    // The raw value is the amount times 10000: 0.00015 is 1.5 raw and rounds to 2, 0.00025 is 2.5
    // and rounds to the even 2, and 0.00005 rounds to 0.
    const Case cases[] = {
        {1.0, 10000},
        {-2.5, -25000},
        {0.00005, 0},
        {0.00015, 2},
        {0.00025, 2},
        {-0.00015, -2},
        {12.34567, 123457},
        // Amounts of four decimals, and near them, at the edges of what is taken without the text.
        {0.1 + 0.2, 3000},
        {-0.0, 0},
        {999999999.9999, 9999999999999},
        {-999999999.9999, -9999999999999},
        {1e9 + 0.0001, 10000000000001},
        {123456.78905, 1234567890},
        {123456.78915, 1234567892},
        {0.30000000000000004 * 3, 9000},
        {7.5 / 3, 25000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency(c.value).Raw(), c.raw) << c.value;
    // The largest amount is reachable exactly; one step beyond overflows.
    EXPECT_EQ(Currency(922337203685477.5807L).Raw(), std::numeric_limits<Int64>::max());
    // 922337203685477.5807 times 10000 is exactly the Int64 maximum, so any larger amount
    // overflows.
    EXPECT_THROW(Currency(922337203685477.5808L * 2), EOverflow);
    EXPECT_THROW(Currency(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

TEST(Currency, ArithmeticKeepsFourDecimalsAndReportsOverflow) {
    EXPECT_EQ((Currency(1.5) + Currency(2.25)).Raw(), 37500);
    EXPECT_EQ((Currency(1.5) - Currency(2.25)).Raw(), -7500);
    EXPECT_EQ((Currency(1.5) * Currency(2.25)).Raw(), 33750);
    EXPECT_EQ((Currency(0.0001) * Currency(0.5)).Raw(), 1); // half away from zero
    // Division rounds to the nearest: 2 by -3 is -6666.7 raw, so -6667.
    EXPECT_EQ((Currency(1) / Currency(3)).Raw(), 3333);
    EXPECT_EQ((Currency(2) / Currency(-3)).Raw(), -6667);
    EXPECT_EQ(Currency::FromUnits(7).Raw(), 70000);
    const Currency max = Currency::FromRaw(std::numeric_limits<Int64>::max());
    EXPECT_THROW(max + Currency::FromRaw(1), EOverflow);
    EXPECT_THROW(max * Currency(2), EOverflow);
    EXPECT_THROW(-Currency::FromRaw(std::numeric_limits<Int64>::min()), EOverflow);
    EXPECT_THROW(Currency(1) / Currency(0), EZeroDivide);
    // FromUnits multiplies by 10000, so even a thousandth of the Int64 maximum overflows.
    EXPECT_THROW(Currency::FromUnits(std::numeric_limits<Int64>::max() / 1000), EOverflow);
    EXPECT_LT(Currency(-1), Currency(0.5));
}

struct TMyThing : TObject {};

TEST(Object, ClassNameAndHierarchy) {
    TMyThing thing;
    EXPECT_EQ(thing.ClassName(), "TMyThing");
    EXPECT_EQ(EConvertError("x").ClassName(), "EConvertError");
    try {
        // EZeroDivide is caught as EMathError, and what() gives the same text as Message.
        throw EZeroDivide("Floating point division by zero");
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Message(), "Floating point division by zero");
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
    try {
        Abort();
    } catch (const Exception& e) {
        // Abort raises an EAbort, caught here through the Exception base.
        EXPECT_NE(dynamic_cast<const EAbort*>(&e), nullptr);
    }
}

} // namespace
