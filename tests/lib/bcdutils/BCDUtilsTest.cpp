/*
 * Tests the decimal record helpers: conversion between Currency amounts and TBcd records,
 * comparison, negation, and the four arithmetic operations with their overflow and
 * division-by-zero errors. A Currency holds a raw integer count of ten-thousandths, so raw 123456
 * is 12.3456. The helpers parse and print text with a dot separator, list a record's digits, or
 * lay out digits, places and sign directly. This lets a test check the packed form as well as the
 * value. Most tests are tables that a loop walks, streaming the raw value or the text when a case
 * fails.
 */
#include <gtest/gtest.h>
#include <limits>

#include "TestSupport.h"
#include "lib/moxBCDUtils.h"

namespace {

// Every text in the tables uses '.' as its separator, and Dec and Text both pass these settings,
// so parsing and printing agree on it.
TFormatSettings Dot() {
    TFormatSettings fs;
    fs.DecimalSeparator = u'.';
    return fs;
}

TBcd Dec(const char* text) {
    return StrToBcd(QString::fromLatin1(text), Dot());
}

String Text(const TBcd& bcd) {
    return BcdToStr(bcd, Dot());
}

// Lists the record's Precision digits from index 0 upward, with leading zeros and without point or
// sign. A precision-5 record holding 0.12 reads "00012", and places and sign must be checked
// separately.
String Digits(const TBcd& bcd) {
    String s;
    for (int i = 0; i < bcd.Precision; ++i)
        s += QChar(u'0' + BcdDigit(bcd, i));
    return s;
}

// A record with the given digits, places and sign, as another writer may lay it out.
TBcd Record(const char* digits, int places, bool negative = false) {
    // Precision is the length of the digit string, and digit i from the left goes to position i.
    // The places share a byte with the sign flag 0x80, so Record("12345", 2, true) gives precision
    // 5, that byte 0x82, and the value -123.45.
    TBcd bcd;
    bcd.Precision = Byte(std::strlen(digits));
    bcd.SignSpecialPlaces = Byte(places | (negative ? 0x80 : 0));
    for (int i = 0; digits[i]; ++i)
        SetBcdDigit(bcd, i, digits[i] - '0');
    return bcd;
}

// Building from the raw count lets the tables state amounts exactly in ten-thousandths rather than
// through a floating value.
Currency Raw(Int64 v) {
    return Currency::FromRaw(v);
}

} // namespace

// The record always gets exactly the requested precision and places. With fewer than four places
// the amount is rounded half to even; with more it is padded with zeros. For raw 123456 and 2
// places, the dropped "56" rounds 1234 up to 1235. With 6 places two zeros are appended.
TEST(BCDUtils, CurrencyToBcdRoundsOrPadsToThePlaces) {
    struct Case {
        Int64 raw;
        int precision, places;
        const char* digits;
        bool negative;
    };
    // The Int64 minimum is -922337203685477.5808. Its magnitude, 9223372036854775808, is one above
    // the largest Int64, and it must still come out as all 19 digits with the sign set.
    const Case cases[] = {
        {123456, 32, 2, "00000000000000000000000000001235", false}, // 12.3456 rounded
        {123456, 32, 6, "00000000000000000000000012345600", false}, // padded with two zeros
        {123456, 32, 4, "00000000000000000000000000123456", false},
        {-1, 32, 18, "00000000000000000100000000000000", true}, // -0.0001: the 18th digit
        {1250, 5, 2, "00012", false},                           // 0.125: the tie goes to even
        {1350, 5, 2, "00014", false},                           // 0.135
        {-1250, 5, 2, "00012", true},
        {15000, 3, 0, "002", false}, // 1.5 -> 2
        {25000, 3, 0, "002", false}, // 2.5 -> 2
        {-49, 4, 2, "0000", false},  // rounds to zero: no sign
        {std::numeric_limits<Int64>::min(), 19, 4, "9223372036854775808", true},
        {0, 1, 0, "0", false},
    };
    for (const Case& c : cases) {
        TBcd bcd;
        // Only a successful conversion is worth inspecting, so a failure aborts the test here
        // instead of comparing digits that were never written.
        ASSERT_TRUE(CurrencyToBcd(Raw(c.raw), bcd, c.precision, c.places)) << c.raw;
        EXPECT_EQ(Digits(bcd), QString::fromLatin1(c.digits)) << c.raw << " places " << c.places;
        EXPECT_EQ(bcd.Precision, c.precision);
        EXPECT_EQ(BcdScale(bcd), c.places);
        EXPECT_EQ(IsBcdNegative(bcd), c.negative) << c.raw;
        EXPECT_TRUE(IsValidBcd(bcd));
    }
}

// An amount that does not fit makes the call return false. Precision and places are still set, but
// the digit bytes keep their old contents, which is why 0x77 survives.
TEST(BCDUtils, CurrencyToBcdReportsWhatDoesNotFit) {
    TBcd bcd;
    bcd.Fraction[0] = 0x77;
    // 10^14 needs 19 digits as ten-thousandths: more than 18 places leave for it in 32.
    EXPECT_FALSE(CurrencyToBcd(Currency::FromUnits(100000000000000LL), bcd, 32, 18));
    EXPECT_EQ(bcd.Precision, 32);
    EXPECT_EQ(BcdScale(bcd), 18);
    EXPECT_EQ(bcd.Fraction[0], 0x77); // the digits are left as they were
    // 99999999999999.9999 has 14 integer digits, exactly the 32 - 18 positions left before the
    // places, so it fits.
    EXPECT_TRUE(CurrencyToBcd(Currency::FromRaw(999999999999999999LL), bcd, 32, 18)); // just below
    // 100.00 needs five digits, two more than a precision of 3 allows.
    EXPECT_FALSE(CurrencyToBcd(Currency(100), bcd, 3, 2));
    EXPECT_FALSE(CurrencyToBcd(Currency(1), bcd, 2, 8)); // no room before the four padding zeros
    TBcd untouched;
    untouched.Fraction[3] = 0x42;
    // An impossible layout (precision 0 or 65, or 64 places) is refused before anything is
    // written. Precision stays 0 and Fraction[3] keeps 0x42.
    EXPECT_FALSE(CurrencyToBcd(Currency(1), untouched, 0, 0));
    EXPECT_FALSE(CurrencyToBcd(Currency(1), untouched, 65, 0));
    EXPECT_FALSE(CurrencyToBcd(Currency(1), untouched, 10, 64));
    EXPECT_EQ(untouched.Precision, 0);
    EXPECT_EQ(untouched.Fraction[3], 0x42);
}

// Records are rounded to four places, half to even on the fourth, and values outside the Int64
// range of raw counts give false. For 0.1234500 the dropped part is exactly half and 4 is even, so
// the raw value stays 1234. For 0.1235500 the 5 is odd, so it becomes 1236.
TEST(BCDUtils, BcdToCurrencyRoundsToTenThousandths) {
    struct Case {
        TBcd bcd;
        bool ok;
        Int64 raw;
    };
    const Case cases[] = {
        {Record("12345", 2), true, 1234500}, // 123.45
        {Record("12345", 2, true), true, -1234500},
        {Record("123456", 6), true, 1235},  // 0.123456 -> 0.1235
        {Record("1235500", 7), true, 1236}, // a tie after an odd digit: up
        {Record("1234500", 7), true, 1234}, // a tie after an even digit: stays
        {Record("1234501", 7), true, 1235}, // above the tie
        {Record("1234499", 7), true, 1234}, // below it
        {Record("5", 10), true, 0},         // far below the last place
        {Record("00000", 0), true, 0},
        {Record("922337203685477", 0), true, 9223372036854770000},
        {Record("9223372036854775807", 4), true, std::numeric_limits<Int64>::max()},
        {Record("9223372036854775808", 4, true), true, std::numeric_limits<Int64>::min()},
        {Record("9223372036854775808", 4), false, 0},
        {Record("1000000000000000", 0), false, 0},
        {TBcd(), false, 0}, // precision 0
    };
    for (const Case& c : cases) {
        // A value that cannot come from any case is set first; it is compared only when the
        // conversion reports success.
        Currency amount = Raw(-7);
        EXPECT_EQ(BcdToCurrency(c.bcd, amount), c.ok) << Digits(c.bcd).toStdString();
        if (c.ok) {
            EXPECT_EQ(amount.Raw(), c.raw) << Digits(c.bcd).toStdString();
        }
    }
    // Overwriting the first digit byte with 0x1C makes the record invalid. The conversion then
    // throws EBcdException instead of returning false.
    TBcd invalid = Record("12", 0);
    invalid.Fraction[0] = 0x1C;
    Currency amount;
    EXPECT_THROW(BcdToCurrency(invalid, amount), EBcdException);
}

// With 32 digits and 18 places, any amount of up to 14 integer digits fits, since the four
// Currency places are padded out to 18. With 19 digits and 4 places the full Int64 range fits,
// including both limits. In both layouts an amount must come back unchanged.
TEST(BCDUtils, CurrencyRoundTripsThroughDecimals) {
    const Int64 amounts[] = {0, 1, -1, 5000, -123456789, 999999999999999999LL, -999999999999999999LL};
    for (Int64 raw : amounts) {
        TBcd bcd;
        ASSERT_TRUE(CurrencyToBcd(Raw(raw), bcd, 32, 18)) << raw;
        Currency back;
        ASSERT_TRUE(BcdToCurrency(bcd, back));
        EXPECT_EQ(back.Raw(), raw);
    }
    for (Int64 raw : {std::numeric_limits<Int64>::max(), std::numeric_limits<Int64>::min(), Int64(42)}) {
        TBcd bcd;
        ASSERT_TRUE(CurrencyToBcd(Raw(raw), bcd, 19, 4)) << raw;
        Currency back;
        ASSERT_TRUE(BcdToCurrency(bcd, back));
        EXPECT_EQ(back.Raw(), raw);
    }
}

// CompareBcd gives -1, 0 or 1 by value, whatever the precision and places of each side. Every case
// is also run with the operands swapped and must give the negated result. A zero with the sign
// flag, and a record of precision 0, both compare equal to plain zero.
TEST(BCDUtils, CompareBcd) {
    struct Case {
        TBcd a, b;
        int expected;
    };
    const Case cases[] = {
        {Record("150", 2), Record("15", 1), 0}, // 1.50 and 1.5
        {Record("2", 0, true), Record("1", 0), -1},
        {Record("1", 0), Record("2", 0, true), 1},
        {Record("3", 0, true), Record("2", 0, true), -1},
        {Record("0", 0, true), Record("00", 1), 0}, // zero has no sign
        {TBcd(), Record("0", 0), 0},                // precision 0 is zero
        {Record("0001", 4), Record("1", 0), -1},
        {Record("99999999999999999999999999999999", 0), Record("1", 32), 1},
        {Record("5", 3), Record("05", 3), 0}, // places beyond the digits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareBcd(c.a, c.b), c.expected)
            << Text(c.a).toStdString() << " vs " << Text(c.b).toStdString();
        EXPECT_EQ(CompareBcd(c.b, c.a), -c.expected);
    }
    // Digits beyond the working form's 32 integer positions do not fit it.
    EXPECT_THROW(CompareBcd(Record("123456789012345678901234567890123", 0), Record("1", 0)), EBcdOverflow);
    // One digit with 33 places also overflows, even though it has fewer digits than the 32-digit
    // cases that compare fine.
    EXPECT_THROW(CompareBcd(Record("1", 33), Record("1", 0)), EBcdOverflow);
    // Thirty-three digits are accepted when the extra leading one is zero, so only a nonzero digit
    // out of range throws.
    EXPECT_EQ(CompareBcd(Record("000000000000000000000000000000001", 0), Record("1", 0)), 0);
    // NegateBcd flips only the sign: once gives -1.25, and twice returns to 1.25.
    EXPECT_EQ(Text(NegateBcd(Dec("1.25"))), QStringLiteral("-1.25"));
    EXPECT_EQ(Text(NegateBcd(NegateBcd(Dec("1.25")))), QStringLiteral("1.25"));
}

// Sums, differences, products and quotients are exact up to 32 significant digits, and rounded
// half to even beyond that. For example, 1e-16 × 5e-17 is 5e-33: a tie at the 33rd place after a
// zero, so it rounds to 0. With 1.5e-32 the kept digit 1 is odd, so it rounds up to 2e-32. For 2/3
// the 33rd digit is 6, so the last kept 6 becomes 7.
TEST(BCDUtils, ArithmeticIsExactAndRoundsBeyondThirtyTwoPlaces) {
    struct Case {
        TBcd (*op)(const TBcd&, const TBcd&);
        const char *a, *b, *expected;
    };
    const Case cases[] = {
        {AddBcd, "1.5", "2.25", "3.75"},
        {AddBcd, "-1.5", "1.5", "0"},
        {AddBcd, "0.1", "0.2", "0.3"},
        {AddBcd, "99999999999999999999999999999999", "-1", "99999999999999999999999999999998"},
        {SubtractBcd, "1", "0.0001", "0.9999"},
        {SubtractBcd, "-2", "3", "-5"},
        {SubtractBcd, "0.5", "0.75", "-0.25"},
        {MultiplyBcd, "1.5", "-2", "-3"},
        {MultiplyBcd, "123.456", "1000", "123456"},
        {MultiplyBcd, "0.0000000000000001", "0.0000000000000001", "0.00000000000000000000000000000001"},
        {MultiplyBcd, "0.0000000000000001", "0.00000000000000005", "0"}, // a tie at the 33rd place: to even
        {MultiplyBcd, "0.0000000000000001", "0.00000000000000015", "0.00000000000000000000000000000002"},
        {DivideBcd, "1", "4", "0.25"},
        {DivideBcd, "-10", "4", "-2.5"},
        {DivideBcd, "1", "3", "0.33333333333333333333333333333333"},
        {DivideBcd, "2", "3", "0.66666666666666666666666666666667"},
        {DivideBcd, "1", "0.5", "2"},
        // 32 significant digits at most: the sum is rounded, ties to even.
        {AddBcd, "10000000000000000000000000000000", "0.5", "10000000000000000000000000000000"},
        {AddBcd, "10000000000000000000000000000001", "0.5", "10000000000000000000000000000002"},
        {AddBcd, "10000000000000000000000000000000", "0.51", "10000000000000000000000000000001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.op(Dec(c.a), Dec(c.b))), QString::fromLatin1(c.expected)) << c.a << " " << c.b;

    // A zero result carries no sign flag, whether it comes from subtracting equal values or from
    // multiplying a negative by zero.
    const TBcd zero = SubtractBcd(Dec("1"), Dec("1"));
    EXPECT_FALSE(IsBcdNegative(zero));
    EXPECT_FALSE(IsBcdNegative(MultiplyBcd(Dec("-1"), Dec("0"))));
    // Even an exact sum like 0.3 stays within the 32-digit limit.
    EXPECT_LE(AddBcd(Dec("0.1"), Dec("0.2")).Precision, 32);
}

// Each case must throw EBcdOverflow with its message, and the exception must also be an EOverflow.
// Division by zero is reported through the same class. A case that returns normally is recorded by
// ADD_FAILURE, and any other exception type escapes and fails the test.
TEST(BCDUtils, OverflowAndDivisionByZero) {
    const TBcd max = Dec("99999999999999999999999999999999");
    struct Case {
        TBcd (*op)(const TBcd&, const TBcd&);
        TBcd a, b;
        const char* message;
    };
    const Case cases[] = {
        {AddBcd, max, Dec("1"), "Floating point overflow"},
        {SubtractBcd, NegateBcd(max), Dec("1"), "Floating point overflow"},
        {MultiplyBcd, Dec("10000000000000000"), Dec("10000000000000000"), "Floating point overflow"},
        {DivideBcd, max, Dec("0.1"), "Floating point overflow"},
        {DivideBcd, Dec("1"), Dec("0"), "Floating point division by zero"},
        {DivideBcd, Dec("0"), TBcd(), "Floating point division by zero"},
        // Rounding the 33rd digit up carries out of the top.
        {AddBcd, max, Dec("0.5"), "Floating point overflow"},
    };
    for (const Case& c : cases) {
        try {
            c.op(c.a, c.b);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const EBcdOverflow& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
            EXPECT_NE(dynamic_cast<const EOverflow*>(&e), nullptr);
        }
    }
}
