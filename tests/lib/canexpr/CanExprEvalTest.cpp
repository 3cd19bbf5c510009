// The evaluator over a record in memory: values, types and sizes of the nodes, NULLs, patterns,
// lists, functions and aggregates.
#include "CanExprTestSupport.h"

using namespace canexpr;

namespace {

// Field numbers 1 to 7 and their names line up with the seven columns declared in SetUp, in the
// same order; the row values given there fix what each field reads.
const X name = Field(1, QStringLiteral("Name"));
const X items = Field(2, QStringLiteral("ItemsTotal"));
const X qty = Field(3, QStringLiteral("Qty"));
// This column's only value in the standard row is NULL, so it drives every NULL case below.
const X nothing = Field(4, QStringLiteral("Nothing"));
const X sale = Field(5, QStringLiteral("SaleDate"));
const X flag = Field(6, QStringLiteral("Flag"));
const X amount = Field(7, QStringLiteral("Amount"));

// TDateTime counts days with the time of day as the fraction, so NewYear2001 + 0.5 is noon and +
// 0.75 is 18:00.
const TDateTime NewYear2001(36892); // 1 January 2001

// One expectation for Check: a label for the trace, the expression tree, the expected value, and
// the type code and size the evaluator must report.
struct Case {
    const char* what;
    X expr;
    Variant value;
    int type;
    int size;
};

// Evaluates built buffers against a one-row TMemorySource; each case replaces the buffer through
// SetData while the rows stay, so a test that edits rows affects every later case in that test.
class Evaluator : public EngineTest {
protected:
    // The base SetUp runs first so the engine state exists before the source is filled.
    void SetUp() override {
        EngineTest::SetUp();
        // The declared widths reappear as result sizes: string functions applied to Name report 21
        // whatever the result's length.
        src.columns = {{"Name", fldZSTRING, 21}, {"ItemsTotal", fldFLOAT, 8}, {"Qty", fldINT32, 4},
                       {"Nothing", fldFLOAT, 8}, {"SaleDate", fldDATE, 8},    {"Flag", fldBOOL, 2},
                       {"Amount", fldFLOAT, 8}};
        // The single row: "abcdef", Currency 5, 3, NULL, noon on 1 January 2001, true and 2.5;
        // Aggregates and TheConstraintOfTheExampleBuffer replace or edit it.
        src.rows = {{Variant(QStringLiteral("abcdef")), Variant(Currency(5)), Variant(3), Null(),
                     Variant(TDateTime(NewYear2001 + 0.5)), Variant(true), Variant(2.5)}};
    }

    // For each case it builds the buffer, evaluates once and checks the value, type and size as
    // separate expectations, so one case can fail on its type alone.
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            src.SetData(Build(c.expr));
            // Starting at -1 means a run that never sets type or size cannot match any expected
            // code or size used here.
            int type = -1, size = -1;
            const Variant v = src.Evaluate(type, size);
            EXPECT_TRUE(Same(v, c.value));
            EXPECT_EQ(type, c.type);
            EXPECT_EQ(size, c.size);
        }
    }

    // The error class and message an expression raises.
    template <class E> void Raises(const char* what, const X& expr, const char* message) {
        // Passes only if Evaluate throws exactly class E (or a subclass) with this message; a
        // normal return and any other Exception are recorded as failures.
        SCOPED_TRACE(what);
        src.SetData(Build(expr));
        try {
            src.Evaluate();
            ADD_FAILURE() << "no error";
        } catch (const E& e) {
            // The expected message is plain ASCII, so converting it from Latin-1 gives the exact
            // text.
            EXPECT_EQ(e.Message(), QString::fromLatin1(message));
        } catch (const Exception& e) {
            // Comes after the catch for E, so if E derives from Exception it is still caught by
            // the handler above and never reaches this one.
            ADD_FAILURE() << "other error: " << e.Message().toStdString();
        }
    }

    // Shared by every case of a test; its counters (evaluations, aggregates and their ends) keep
    // counting across cases.
    TMemorySource src;
};

// Shorthand for the boolean results expected by most cases.
const Variant T(true), F(false);

// A decimal constant's value as the evaluator reports it: the record written with CurrencyToBcd.
Variant ConstantBcd(double amount, int places) {
    // Builds the value a decimal constant is expected to yield: the amount goes through Currency
    // into a TBcd at precision 32 with the given places, then is wrapped by BcdValue.
    TBcd bcd;
    // EXPECT_TRUE only records a failed conversion, so the function still returns whatever record
    // it holds.
    EXPECT_TRUE(CurrencyToBcd(Currency(amount), bcd, 32, places));
    return mox::canexpr::BcdValue(bcd);
}

} // namespace

// = and <> treat two NULLs as equal and a NULL against a value as unequal, while every ordering
// comparison with a NULL is false, even NULL <= NULL. Arithmetic, NOT, AND and OR give NULL but
// keep a type: Nothing + 1 reports the field's fldFLOAT 8, and NULL + 1 reports the constant's
// fldINT32 4.
TEST_F(Evaluator, NullsPropagateAndCompare) {
    Check({
        {"NULL = NULL", Bin(coEQ, NullNode(), NullNode()), T, fldBOOL, 2},
        {"NULL <> NULL", Bin(coNE, NullNode(), NullNode()), F, fldBOOL, 2},
        {"Nothing = 0", Bin(coEQ, nothing, Dbl(0)), F, fldBOOL, 2},
        {"Nothing <> 0", Bin(coNE, nothing, Dbl(0)), T, fldBOOL, 2},
        {"Nothing >= 0", Bin(coGE, nothing, Dbl(0)), F, fldBOOL, 2},
        {"0 > Nothing", Bin(coGT, Dbl(0), nothing), F, fldBOOL, 2},
        {"NULL <= NULL", Bin(coLE, NullNode(), NullNode()), F, fldBOOL, 2},
        {"Nothing IS NULL", Un(coISBLANK, nothing), T, fldBOOL, 2},
        {"ItemsTotal IS NULL", Un(coISBLANK, items), F, fldBOOL, 2},
        {"Nothing IS NOT NULL", Un(coNOTBLANK, nothing), F, fldBOOL, 2},
        {"NOT NULL", Un(coNOT, NullNode()), Null(), fldBOOL, 2},
        // NULL with anything gives NULL, in logic too.
        {"NULL AND false", Bin(coAND, NullNode(), Bool(false)), Null(), fldBOOL, 2},
        {"true OR NULL", Bin(coOR, Bool(true), NullNode()), Null(), fldBOOL, 2},
        {"Nothing + 1", Bin(coADD, nothing, Int(1)), Null(), fldFLOAT, 8},
        {"NULL + 1", Bin(coADD, NullNode(), Int(1)), Null(), fldINT32, 4},
        {"-Nothing", Un(coMINUS, nothing), Null(), fldFLOAT, 8},
        {"UPPER(Nothing)", Un(coUPPER, nothing), Null(), fldFLOAT, 8},
        {"Nothing / 2", Bin(coDIV, nothing, Int(2)), Null(), fldFLOAT, 8},
    });
}

// On integers AND, OR and NOT are bitwise while the reported type stays fldBOOL 2: 6 AND 3 is 110
// & 011 = 2, 6 OR 3 is 7, and NOT 0 is -1. A nodeCONTINUE without operands counts as true.
TEST_F(Evaluator, LogicOnBooleansAndIntegers) {
    Check({
        {"true AND false", Bin(coAND, Bool(true), Bool(false)), F, fldBOOL, 2},
        {"false OR true", Bin(coOR, Bool(false), Bool(true)), T, fldBOOL, 2},
        {"NOT Flag", Un(coNOT, flag), F, fldBOOL, 2},
        {"Flag <> false", Bin(coNE, flag, Bool(false)), T, fldBOOL, 2},
        {"6 AND 3", Bin(coAND, Int(6), Int(3)), Variant(2), fldBOOL, 2},
        {"6 OR 3", Bin(coOR, Int(6), Int(3)), Variant(7), fldBOOL, 2},
        {"NOT 0", Un(coNOT, Int(0)), Variant(-1), fldBOOL, 2},
        {"nodeCONTINUE",
         {[](TExprDataWriter& w) { return w.AddNode(nodeCONTINUE, coCONTINUE2, 0); }},
         T,
         fldBOOL,
         2},
        {"(Qty > 1) AND (Name LIKE 'a%')",
         Bin(coAND, Bin(coGT, qty, Int(1)), Bin(coLIKE, name, Str(QStringLiteral("a%")))), T, fldBOOL, 2},
    });
}

// Division, MOD and REM by zero give NULL instead of raising, and a string divisor is converted
// first, so '0' is zero too. MOD and REM round their operands to integers: 0.4 becomes a zero
// divisor, and 7.6 becomes 8, so 8 MOD 2 = 0. REM keeps the dividend's sign: -7 REM 3 = -1. String
// sums add the sizes: 'ab' + 'cd' is 3 + 3 = 6, Name + 'x' is 21 + 2 = 23. Overflow widens the
// value, not the type: 2147483647 + 1 is 2147483648.0 reported as fldINT32. true counts as -1, so
// true + 1 = 0 and -Flag = 1. Currency stays currency except for currency divided by currency,
// which is a plain 1.0.
TEST_F(Evaluator, ArithmeticFollowsTheValueRules) {
    Check({
        {"10 / 0", Bin(coDIV, Int(10), Int(0)), Null(), fldFLOAT, 8},
        {"10 / 0.0", Bin(coDIV, Int(10), Dbl(0)), Null(), fldFLOAT, 8},
        {"10 / '0'", Bin(coDIV, Int(10), Str(QStringLiteral("0"))), Null(), fldFLOAT, 8},
        {"10 / 4", Bin(coDIV, Int(10), Int(4)), Variant(2.5), fldFLOAT, 8},
        {"10 MOD 0", Bin(coMOD, Int(10), Int(0)), Null(), fldINT32, 4},
        {"10 REM 0.4", Bin(coREM, Int(10), Dbl(0.4)), Null(), fldINT32, 4},
        {"7 MOD 3", Bin(coMOD, Int(7), Int(3)), Variant(1), fldINT32, 4},
        {"-7 REM 3", Bin(coREM, Int(-7), Int(3)), Variant(-1), fldINT32, 4},
        {"7.6 MOD 2", Bin(coMOD, Dbl(7.6), Int(2)), Variant(0), fldINT32, 4},
        {"'ab' + 'cd'", Bin(coADD, Str(QStringLiteral("ab")), Str(QStringLiteral("cd"))),
         Variant(QStringLiteral("abcd")), fldZSTRING, 6},
        {"Name + 'x'", Bin(coADD, name, Str(QStringLiteral("x"))), Variant(QStringLiteral("abcdefx")),
         fldZSTRING, 23},
        {"2147483647 + 1", Bin(coADD, Int(2147483647), Int(1)), Variant(2147483648.0), fldINT32, 4},
        {"3 * 4", Bin(coMUL, Int(3), Int(4)), Variant(12), fldINT32, 4},
        {"'3' * 2", Bin(coMUL, Str(QStringLiteral("3")), Int(2)), Variant(6.0), fldINT32, 4},
        {"ItemsTotal + 2.5", Bin(coADD, items, Dbl(2.5)), Variant(Currency(7.5)), fldFLOAT, 8},
        {"Qty - ItemsTotal", Bin(coSUB, qty, items), Variant(Currency(-2)), fldFLOAT, 8},
        {"ItemsTotal * Amount", Bin(coMUL, items, amount), Variant(Currency(12.5)), fldFLOAT, 8},
        {"ItemsTotal / ItemsTotal", Bin(coDIV, items, items), Variant(1.0), fldFLOAT, 8},
        {"ItemsTotal / 2", Bin(coDIV, items, Int(2)), Variant(Currency(2.5)), fldFLOAT, 8},
        {"ItemsTotal / 0.5", Bin(coDIV, items, Dbl(0.5)), Variant(Currency(10)), fldFLOAT, 8},
        {"-Qty", Un(coMINUS, qty), Variant(-3), fldINT32, 4},
        {"-ItemsTotal", Un(coMINUS, items), Variant(Currency(-5)), fldFLOAT, 8},
        {"-Flag", Un(coMINUS, flag), Variant(1), fldBOOL, 2},
        {"true + 1", Bin(coADD, Bool(true), Int(1)), Variant(0), fldINT32, 4},
        {"MIN(3, 5)", Bin(coMIN, Int(3), Int(5)), Variant(3), fldINT32, 4},
        {"MAX(3, 5)", Bin(coMAX, Int(3), Int(5)), Variant(5), fldINT32, 4},
        {"MAX('a', 5)", Bin(coMAX, Str(QStringLiteral("a")), Int(5)), Variant(QStringLiteral("a")),
         fldZSTRING, 10},
        {"AVG(3, 4)", Bin(coAVG, Int(3), Int(4)), Variant(3.5), fldFLOAT, 8},
        {"default 0", Assign(Dbl(0)), Variant(0.0), fldFLOAT, 8},
        {"default ItemsTotal - Amount", Assign(Bin(coSUB, items, amount)), Variant(Currency(2.5)), fldFLOAT,
         8},
    });
}

// Date sums report the other operand's type, so SaleDate + 1 is fldINT32 and SaleDate - 1.5 is
// fldFLOAT. The difference of two dates is a plain number reported as fldTIMESTAMP: 36892.5 -
// 36891 = 1.5. DATE and TIME split the value with the sign kept on both parts, so -1.25 gives -1
// and -0.25.
TEST_F(Evaluator, DateArithmetic) {
    const double noon = NewYear2001 + 0.5;
    Check({
        {"SaleDate + 1", Bin(coADD, sale, Int(1)), Variant(TDateTime(noon + 1)), fldINT32, 4},
        {"SaleDate - 1.5", Bin(coSUB, sale, Dbl(1.5)), Variant(TDateTime(noon - 1.5)), fldFLOAT, 8},
        {"SaleDate - 12/31/2000", Bin(coSUB, sale, Day(2000, 12, 31)), Variant(1.5), fldTIMESTAMP, 8},
        {"SaleDate * 2", Bin(coMUL, sale, Int(2)), Variant(noon * 2), fldINT32, 4},
        {"SaleDate > 1/1/2001", Bin(coGT, sale, Day(2001, 1, 1)), T, fldBOOL, 2},
        {"SaleDate < 1/2/2001", Bin(coLT, sale, Day(2001, 1, 2)), T, fldBOOL, 2},
        {"1/1/2001 = 36892", Bin(coEQ, Day(2001, 1, 1), Int(36892)), T, fldBOOL, 2},
        {"DATE(SaleDate)", Fn(QStringLiteral("DATE"), {sale}), Variant(NewYear2001), fldTIMESTAMP, 8},
        {"TIME(SaleDate)", Fn(QStringLiteral("TIME"), {sale}), Variant(TDateTime(0.5)), fldTIMESTAMP, 8},
        {"DATE(-1.25)", Fn(QStringLiteral("DATE"), {Dbl(-1.25)}), Variant(TDateTime(-1)), fldTIMESTAMP, 8},
        {"TIME(-1.25)", Fn(QStringLiteral("TIME"), {Dbl(-1.25)}), Variant(TDateTime(-0.25)), fldTIMESTAMP, 8},
    });
}

// Texts compare by character codes, so 'B' (66) < 'a' (97), and the shorter prefix sorts first.
// Text against a number is compared numerically when the text reads as a number ('10' > 9), but as
// text when both sides are texts ('10' < '9'). A non-numeric text makes > true in either order
// while = and < are false. Flag true equals -1, not 1. Decimal constants compare by value whatever
// their places.
TEST_F(Evaluator, ComparisonsAcrossTypes) {
    Check({
        {"'a' < 'b'", Bin(coLT, Str(QStringLiteral("a")), Str(QStringLiteral("b"))), T, fldBOOL, 2},
        {"'ab' < 'abc'", Bin(coLT, Str(QStringLiteral("ab")), Str(QStringLiteral("abc"))), T, fldBOOL, 2},
        {"'B' < 'a' by codes", Bin(coLT, Str(QStringLiteral("B")), Str(QStringLiteral("a"))), T, fldBOOL, 2},
        {"'' < 'a'", Bin(coLT, Str(QString()), Str(QStringLiteral("a"))), T, fldBOOL, 2},
        {"'10' > 9 as numbers", Bin(coGT, Str(QStringLiteral("10")), Int(9)), T, fldBOOL, 2},
        {"'10' > '9' as texts", Bin(coGT, Str(QStringLiteral("10")), Str(QStringLiteral("9"))), F, fldBOOL,
         2},
        // A text that is no number counts as greater.
        {"'abc' > 5", Bin(coGT, Str(QStringLiteral("abc")), Int(5)), T, fldBOOL, 2},
        {"5 > 'abc'", Bin(coGT, Int(5), Str(QStringLiteral("abc"))), T, fldBOOL, 2},
        {"'abc' = 5", Bin(coEQ, Str(QStringLiteral("abc")), Int(5)), F, fldBOOL, 2},
        {"'abc' < 5", Bin(coLT, Str(QStringLiteral("abc")), Int(5)), F, fldBOOL, 2},
        {"Flag = -1", Bin(coEQ, flag, Int(-1)), T, fldBOOL, 2},
        {"Flag = 1", Bin(coEQ, flag, Int(1)), F, fldBOOL, 2},
        {"ItemsTotal = 5.0", Bin(coEQ, items, Dbl(5.0)), T, fldBOOL, 2},
        {"ItemsTotal = 5", Bin(coEQ, items, Int(5)), T, fldBOOL, 2},
        {"ItemsTotal >= 0", Bin(coGE, items, Dbl(0)), T, fldBOOL, 2},
        {"Amount < ItemsTotal", Bin(coLT, amount, items), T, fldBOOL, 2},
        {"ItemsTotal = 5.00 (decimal)", Bin(coEQ, items, Bcd(5, 2)), T, fldBOOL, 2},
        {"ItemsTotal > 4.99 (decimal)", Bin(coGT, items, Bcd(4.99, 2)), T, fldBOOL, 2},
        {"ItemsTotal < 5.0001 (decimal)", Bin(coLT, items, Bcd(5.0001, 4)), T, fldBOOL, 2},
        {"1.5 (2 places) = 1.5 (1 place)", Bin(coEQ, Bcd(1.5, 2), Bcd(1.5, 1)), T, fldBOOL, 2},
        {"Nothing = 0.00 (decimal)", Bin(coEQ, nothing, Bcd(0, 2)), F, fldBOOL, 2},
        {"'x' = 1.5 (decimal)", Bin(coEQ, Str(QStringLiteral("x")), Bcd(1.5, 2)), F, fldBOOL, 2},
    });
}

// % and * match any run, _ and ? match exactly one character. Backslash and brackets are ordinary
// characters, matching is case-sensitive, and the whole text must be consumed: 'abc' LIKE '%b'
// fails. An empty text does not match '%', and an empty pattern does not match 'a'.
TEST_F(Evaluator, PatternsHaveNoEscapes) {
    struct Like {
        const char* text;
        const char* pattern;
        bool match;
    };
    const Like likes[] = {
        {"abc", "a%", true},    {"abc", "a_c", true},     {"abc", "A%", false},    {"abc", "%c", true},
        {"abc", "a?c", true},   {"abc", "a*", true},      {"abc", "ab", false},    {"abc", "%b", false},
        {"", "%", false},       {"a", "", false},         {"a%b", "a\\%b", false}, {"a\\b", "a\\b", true},
        {"50%", "50%", true},   {"50", "50%", true},      {"5_0", "5\\_0", false}, {"ab", "a[b]", false},
        {"a[b]", "a[b]", true}, {"aXbXc", "a%b%c", true}, {"abab", "%ab", true},   {"ab", "%a%b%", true},
    };
    // Each pair is built as two string constants, so only the pattern rules are tested here, not
    // conversions.
    for (const Like& l : likes) {
        SCOPED_TRACE(std::string(l.text) + " LIKE " + l.pattern);
        src.SetData(
            Build(Bin(coLIKE, Str(QString::fromLatin1(l.text)), Str(QString::fromLatin1(l.pattern)))));
        // The shorter Evaluate form is used; only the boolean result matters here.
        EXPECT_TRUE(Same(src.Evaluate(), Variant(l.match)));
    }
    // A NULL on either side makes LIKE false rather than NULL. Cmp's second argument ignores case,
    // and a nonzero third argument turns the pattern into its first n characters followed by any
    // run: 'a?' with 2 needs one more character, so 'a' fails it.
    Check({
        {"Nothing LIKE '%'", Bin(coLIKE, nothing, Str(QStringLiteral("%"))), F, fldBOOL, 2},
        {"'x' LIKE NULL", Bin(coLIKE, Str(QStringLiteral("x")), NullNode()), F, fldBOOL, 2},
        {"123 LIKE '12%'", Bin(coLIKE, Int(123), Str(QStringLiteral("12%"))), T, fldBOOL, 2},
        {"Name LIKE 'ABC%' ignoring case", Cmp(coLIKE, true, 0, name, Str(QStringLiteral("ABC%"))), T,
         fldBOOL, 2},
        {"Name LIKE 'ABC%'", Cmp(coLIKE, false, 0, name, Str(QStringLiteral("ABC%"))), F, fldBOOL, 2},
        {"NULL LIKE '%' ignoring case", Cmp(coLIKE, true, 0, NullNode(), Str(QStringLiteral("%"))), F,
         fldBOOL, 2},
        // A partial pattern: its first characters, then any run.
        {"'abc' LIKE 'a*'", Cmp(coLIKE, false, 1, Str(QStringLiteral("abc")), Str(QStringLiteral("a"))), T, fldBOOL, 2},
        {"'a' LIKE 'a*'", Cmp(coLIKE, false, 1, Str(QStringLiteral("a")), Str(QStringLiteral("a"))), T, fldBOOL, 2},
        {"'ABC' LIKE 'a*' ignoring case", Cmp(coLIKE, true, 1, Str(QStringLiteral("ABC")), Str(QStringLiteral("a"))),
         T, fldBOOL, 2},
        {"'bac' LIKE 'a*'", Cmp(coLIKE, false, 1, Str(QStringLiteral("bac")), Str(QStringLiteral("a"))), F, fldBOOL, 2},
        {"'axc' LIKE 'a?*'", Cmp(coLIKE, false, 2, Str(QStringLiteral("axc")), Str(QStringLiteral("a?"))), T, fldBOOL, 2},
        {"'a' LIKE 'a?*'", Cmp(coLIKE, false, 2, Str(QStringLiteral("a")), Str(QStringLiteral("a?"))), F, fldBOOL, 2},
        {"NULL LIKE 'a*'", Cmp(coLIKE, false, 1, NullNode(), Str(QStringLiteral("a"))), F, fldBOOL, 2},
    });
}

// A nonzero length limits = and <> to that many leading characters: 'abcdef' and 'abx' agree on 2
// but not on 3. A text shorter than the length does not match: 'a' against 'abx' on 2 is false.
// NULL against a text on 2 is unequal, and two NULLs are equal even when case is ignored.
TEST_F(Evaluator, CompareNodesWithCaseAndPartialLength) {
    const X abx = Str(QStringLiteral("abx"));
    Check({
        {"'ABC' = 'abc' ignoring case",
         Cmp(coEQ, true, 0, Str(QStringLiteral("ABC")), Str(QStringLiteral("abc"))), T, fldBOOL, 2},
        {"'ABC' <> 'abc' ignoring case",
         Cmp(coNE, true, 0, Str(QStringLiteral("ABC")), Str(QStringLiteral("abc"))), F, fldBOOL, 2},
        {"'ABC' = 'abc'", Cmp(coEQ, false, 0, Str(QStringLiteral("ABC")), Str(QStringLiteral("abc"))), F,
         fldBOOL, 2},
        {"Name = 'abx' on 2", Cmp(coEQ, false, 2, name, abx), T, fldBOOL, 2},
        {"Name = 'abx' on 3", Cmp(coEQ, false, 3, name, abx), F, fldBOOL, 2},
        {"'ABcdef' = 'abx' on 2 ignoring case", Cmp(coEQ, true, 2, Str(QStringLiteral("ABcdef")), abx), T,
         fldBOOL, 2},
        {"'ABcdef' = 'abx' on 2", Cmp(coEQ, false, 2, Str(QStringLiteral("ABcdef")), abx), F, fldBOOL, 2},
        {"'a' = 'abx' on 2", Cmp(coEQ, false, 2, Str(QStringLiteral("a")), abx), F, fldBOOL, 2},
        {"Qty = 3 in a compare node", Cmp(coEQ, false, 0, qty, Int(3)), T, fldBOOL, 2},
        {"Nothing = 'ab' on 2", Cmp(coEQ, false, 2, nothing, Str(QStringLiteral("ab"))), F, fldBOOL, 2},
        {"Nothing <> 'ab' on 2", Cmp(coNE, false, 2, nothing, Str(QStringLiteral("ab"))), T, fldBOOL, 2},
        {"NULL = NULL ignoring case", Cmp(coEQ, true, 0, NullNode(), NullNode()), T, fldBOOL, 2},
        {"'abc' = 5 in a compare node", Cmp(coEQ, false, 0, Str(QStringLiteral("abc")), Int(5)), F, fldBOOL,
         2},
    });
}

TEST_F(Evaluator, ConstantsOfEveryType) {
    // A stored word of 2: any nonzero fldBOOL reads as true.
    QByteArray two("\x02\x00", 2);
    // fldDATE, fldTIME and fldTIMESTAMP constants are all reported as fldTIMESTAMP 8. A string's
    // size is its UTF-8 byte count plus the terminator: '' gives 1, and "été" gives 5 + 1 = 6. A
    // timestamp for 06:00 on the day before day zero gives -1.25, with the time part carrying the
    // day's sign as in DATE and TIME. nodeNULL reports fldUNKNOWN with size 0.
    Check({
        {"fldUINT16 40000", Const(fldUINT16, mox::canexpr::literal::UInt16(40000)), Variant(40000), fldUINT16, 2},
        {"fldINT16 -2", Const(fldINT16, mox::canexpr::literal::Int16(-2)), Variant(short(-2)), fldINT16, 2},
        {"fldBOOL 2", Const(fldBOOL, two), T, fldBOOL, 2},
        {"fldTIMESTAMP 1/1/2001", Const(fldTIMESTAMP, mox::canexpr::literal::TimeStamp(63113990400000.0)),
         Variant(NewYear2001), fldTIMESTAMP, 8},
        {"fldTIMESTAMP 12/29/1899 06:00",
         Const(fldTIMESTAMP, mox::canexpr::literal::TimeStamp((DateDelta - 1) * double(MSecsPerDay) + MSecsPerDay / 4)),
         Variant(TDateTime(-1.25)), fldTIMESTAMP, 8},
        {"fldDATE 730486", Const(fldDATE, mox::canexpr::literal::Date(730486)), Variant(NewYear2001), fldTIMESTAMP, 8},
        {"fldTIME 12:00", Const(fldTIME, mox::canexpr::literal::Time(MSecsPerDay / 2)), Variant(TDateTime(0.5)),
         fldTIMESTAMP, 8},
        {"fldZSTRING ''", Str(QString()), Variant(QString()), fldZSTRING, 1},
        {"fldZSTRING in UTF-8", Str(QString::fromUtf8("\xc3\xa9t\xc3\xa9")),
         Variant(QString::fromUtf8("\xc3\xa9t\xc3\xa9")), fldZSTRING, 6},
        {"fldFLOAT", Dbl(-0.125), Variant(-0.125), fldFLOAT, 8},
        {"nodeNULL", NullNode(), Null(), fldUNKNOWN, 0},
    });
    // A decimal constant is the whole record, widened from its 18 stored bytes.
    src.SetData(Build(Bcd(-12.5, 2)));
    // Preset to 0 so the assertions below see the values Evaluate writes.
    int type = 0, size = 0;
    const Variant v = src.Evaluate(type, size);
    EXPECT_EQ(type, fldBCD);
    // 34, not the 18 stored bytes: the evaluator reports the widened record.
    EXPECT_EQ(size, 34);
    // The value carries the record as a 34-character string; ASSERT stops the test before BcdOf
    // reads a record of another size.
    ASSERT_EQ(v.ToString().size(), 34);
    TFormatSettings fs;
    fs.DecimalSeparator = u'.';
    // With '.' as the separator, -12.50 is printed without its trailing zero as -12.5.
    EXPECT_EQ(BcdToStr(mox::canexpr::BcdOf(v), fs), QStringLiteral("-12.5"));
    // Unary minus on a decimal matches NegateBcd applied to the record evaluated above.
    Check({{"-(-12.50)", Un(coMINUS, Bcd(-12.5, 2)), mox::canexpr::BcdValue(NegateBcd(mox::canexpr::BcdOf(v))),
            fldBCD, 34}});
}

// Any decimal operand makes the result fldBCD 34, and printing drops trailing zeros: 1.5 * -2
// reads "-3". Division is not cut to the operands' places, so 1 / 3 yields a long run of threes.
TEST_F(Evaluator, DecimalArithmetic) {
    TFormatSettings fs;
    fs.DecimalSeparator = u'.';
    struct DecimalCase {
        const char* what;
        X expr;
        const char* text;
    };
    const DecimalCase cases[] = {
        {"1.25 + 2", Bin(coADD, Bcd(1.25, 2), Int(2)), "3.25"},
        {"ItemsTotal - 0.75", Bin(coSUB, items, Bcd(0.75, 2)), "4.25"},
        {"1.5 * -2", Bin(coMUL, Bcd(1.5, 1), Int(-2)), "-3"},
        {"1 / 3", Bin(coDIV, Bcd(1, 0), Int(3)), "0.33333333333333333333333333333333"},
    };
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(c.what);
        src.SetData(Build(c.expr));
        int type = 0, size = 0;
        const Variant v = src.Evaluate(type, size);
        EXPECT_EQ(type, fldBCD);
        EXPECT_EQ(size, 34);
        EXPECT_EQ(BcdToStr(mox::canexpr::BcdOf(v), fs), QString::fromLatin1(c.text));
    }
    // A NULL with a decimal is NULL with the decimal's type. MOD on a decimal still rounds to an
    // integer (7.5 to 8, then 8 MOD 2 = 0), and IN compares the currency 5 with 5.00 by value.
    Check({
        {"Nothing + 1.25", Bin(coADD, nothing, Bcd(1.25, 2)), Null(), fldBCD, 34},
        {"7.5 MOD 2 from decimals", Bin(coMOD, Bcd(7.5, 1), Int(2)), Variant(0), fldINT32, 4},
        {"ItemsTotal IN (5.00)", In(items, {Bcd(5, 2)}), T, fldBOOL, 2},
    });
    // Unlike float division, which gives NULL, a decimal divided by zero raises EBcdOverflow.
    Raises<EBcdOverflow>("1.25 / 0", Bin(coDIV, Bcd(1.25, 2), Int(0)), "Floating point division by zero");
    // An amount of 10^14 does not fit the 18 places of the working decimals: an error, not zero.
    src.rows[0][1] = Variant(Currency::FromUnits(100000000000000LL));
    // The row edit above stays in force, so this must remain the last evaluation of the test.
    Raises<EBcdOverflow>("10^14 = 0.00", Bin(coEQ, items, Bcd(0, 2)), "Floating point overflow");
}

// Function names match in any case ("substring", "Lower", "max", "Count"). SUBSTRING counts from
// 1, treats a start of 0 like 1, gives '' past the end or for a negative length, runs to the end
// without a length, and reports the source's size (21 for Name, 4 for 'abc'). Numbers as text
// report size 10, as UPPER(Qty) does, and YEAR parses a date text.
TEST_F(Evaluator, ScalarFunctions) {
    // A fixed clock at 18:00 on 1 January 2001 makes GETDATE predictable; ResetClock at the end
    // restores the clock for other tests.
    auto fixed = std::make_shared<TFixedClock>(TDateTime(NewYear2001 + 0.75));
    SetClock(fixed);
    // Midnight on 1 January 2001 plus ((13 * 60 + 45) * 60 + 30) * 1000 = 49,530,000 ms, which is
    // 13:45:30.
    const X stamp =
        Const(fldTIMESTAMP, mox::canexpr::literal::TimeStamp(63113990400000.0 + ((13 * 60 + 45) * 60 + 30) * 1000.0));
    Check({
        {"SUBSTRING(Name, 2, 3)", Fn(QStringLiteral("SUBSTRING"), {name, Int(2), Int(3)}),
         Variant(QStringLiteral("bcd")), fldZSTRING, 21},
        {"SUBSTRING(Name, 0, 2)", Fn(QStringLiteral("SUBSTRING"), {name, Int(0), Int(2)}),
         Variant(QStringLiteral("ab")), fldZSTRING, 21},
        {"SUBSTRING(Name, 7, 2)", Fn(QStringLiteral("SUBSTRING"), {name, Int(7), Int(2)}), Variant(QString()),
         fldZSTRING, 21},
        {"SUBSTRING(Name, 2, -1)", Fn(QStringLiteral("SUBSTRING"), {name, Int(2), Int(-1)}),
         Variant(QString()), fldZSTRING, 21},
        {"SUBSTRING(Name, 5)", Fn(QStringLiteral("SUBSTRING"), {name, Int(5)}), Variant(QStringLiteral("ef")),
         fldZSTRING, 21},
        {"SUBSTRING('abc', 2, 10)",
         Fn(QStringLiteral("substring"), {Str(QStringLiteral("abc")), Int(2), Int(10)}),
         Variant(QStringLiteral("bc")), fldZSTRING, 4},
        {"SUBSTRING(Nothing, 1, 1)", Fn(QStringLiteral("SUBSTRING"), {nothing, Int(1), Int(1)}), Null(),
         fldZSTRING, 10},
        {"UPPER(Name)", Fn(QStringLiteral("UPPER"), {name}), Variant(QStringLiteral("ABCDEF")), fldZSTRING,
         21},
        {"Lower('ÉA')",
         Fn(QStringLiteral("Lower"), {Str(QString::fromUtf8("\xc3\x89"
                                                            "A"))}),
         Variant(QString::fromUtf8("\xc3\xa9"
                                   "a")),
         fldZSTRING, 4},
        {"UPPER(Qty)", Fn(QStringLiteral("UPPER"), {qty}), Variant(QStringLiteral("3")), fldZSTRING, 10},
        {"TRIM", Fn(QStringLiteral("TRIM"), {Str(QStringLiteral("\t a b \n"))}),
         Variant(QStringLiteral("a b")), fldZSTRING, 8},
        {"TRIMLEFT", Fn(QStringLiteral("TRIMLEFT"), {Str(QStringLiteral("  a "))}),
         Variant(QStringLiteral("a ")), fldZSTRING, 5},
        {"TRIMRIGHT", Fn(QStringLiteral("TRIMRIGHT"), {Str(QStringLiteral("  a "))}),
         Variant(QStringLiteral("  a")), fldZSTRING, 5},
        {"YEAR(SaleDate)", Fn(QStringLiteral("YEAR"), {sale}), Variant(2001), fldUINT16, 2},
        {"MONTH(SaleDate)", Fn(QStringLiteral("MONTH"), {sale}), Variant(1), fldUINT16, 2},
        {"DAY(SaleDate)", Fn(QStringLiteral("DAY"), {sale}), Variant(1), fldUINT16, 2},
        {"HOUR(SaleDate)", Fn(QStringLiteral("HOUR"), {sale}), Variant(12), fldUINT16, 2},
        {"HOUR(13:45:30)", Fn(QStringLiteral("HOUR"), {stamp}), Variant(13), fldUINT16, 2},
        {"MINUTE(13:45:30)", Fn(QStringLiteral("MINUTE"), {stamp}), Variant(45), fldUINT16, 2},
        {"SECOND(13:45:30)", Fn(QStringLiteral("SECOND"), {stamp}), Variant(30), fldUINT16, 2},
        {"YEAR('2/3/2004')", Fn(QStringLiteral("YEAR"), {Str(QStringLiteral("2/3/2004"))}), Variant(2004),
         fldUINT16, 2},
        {"GETDATE", Fn(QStringLiteral("GETDATE")), Variant(TDateTime(NewYear2001 + 0.75)), fldTIMESTAMP, 8},
        {"SUBSTRING(UPPER(SUBSTRING(Name, 1, 3)), 2, 2)",
         Fn(QStringLiteral("SUBSTRING"),
            {Fn(QStringLiteral("UPPER"), {Fn(QStringLiteral("SUBSTRING"), {name, Int(1), Int(3)})}), Int(2),
             Int(2)}),
         Variant(QStringLiteral("BC")), fldZSTRING, 21},
    });
    // Without this the fixed clock would stay in place for later tests.
    ResetClock();
}

// IN follows the comparison rules: a NULL matches a NULL element, 5 matches '5', and the currency
// 5 matches 5.0.
TEST_F(Evaluator, ListsAndIn) {
    Check({
        {"2 IN (1, 2, 3)", In(Int(2), {Int(1), Int(2), Int(3)}), T, fldBOOL, 2},
        {"'b' IN ('a')", In(Str(QStringLiteral("b")), {Str(QStringLiteral("a"))}), F, fldBOOL, 2},
        {"Nothing IN (NULL)", In(nothing, {NullNode()}), T, fldBOOL, 2},
        {"Nothing IN (0)", In(nothing, {Int(0)}), F, fldBOOL, 2},
        {"ItemsTotal IN (1, 5.0)", In(items, {Int(1), Dbl(5.0)}), T, fldBOOL, 2},
        {"5 IN ('5')", In(Int(5), {Str(QStringLiteral("5"))}), T, fldBOOL, 2},
        {"'x' IN (1)", In(Str(QStringLiteral("x")), {Int(1)}), F, fldBOOL, 2},
    });
    // A list as a value: one (value, type, size) array per element.
    src.SetData(Build(List({Int(1), Str(QStringLiteral("ab"))})));
    // Preset to -1 so the zeros checked below are known to have been written.
    int type = -1, size = -1;
    const Variant list = src.Evaluate(type, size);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(size, 0);
    // A list evaluates to an array with one three-entry array (value, type, size) per element, and
    // reports type and size 0 itself.
    ASSERT_TRUE(list.IsArray());
    // A high bound of 1 means two elements, indices 0 and 1.
    ASSERT_EQ(VarArrayHighBound(list, 1), 1);
    EXPECT_TRUE(Same(list[0][0], Variant(1)));
    EXPECT_TRUE(Same(list[0][1], Variant(fldINT32)));
    EXPECT_TRUE(Same(list[1][0], Variant(QStringLiteral("ab"))));
    // 'ab' reports size 3, its two bytes plus the terminator.
    EXPECT_TRUE(Same(list[1][2], Variant(3)));
    // nodeLIST yields its expression's value.
    Check({{"nodeLIST",
            {[](TExprDataWriter& w) {
                // A nodeLIST with five operands where only operand 4 holds an expression; the
                // builder lambda returns the node's offset as the tree root.
                const int node = w.AddNode(nodeLIST, coLIST2, 5);
                // Operand 4 takes the offset returned by writing Int(9) into the same writer.
                w.SetOperand(node, 4, Int(9).write(w));
                return node;
            }},
            Variant(9),
            fldUNKNOWN,
            0}});
}

TEST_F(Evaluator, Aggregates) {
    // Three rows replace the standard one; Qty is NULL in the second row.
    src.rows = {
        {Variant(QStringLiteral("a")), Variant(Currency(5)), Variant(3), Null(), Null(), Null(), Null()},
        {Variant(QStringLiteral("b")), Variant(Currency(10)), Null(), Null(), Null(), Null(), Null()},
        {Variant(QStringLiteral("c")), Variant(Currency(1.5)), Variant(4), Null(), Null(), Null(), Null()},
    };
    // SUM skips NULLs (3 + 4 = 7), and SUM of only NULLs is 0.0. MIN treats NULL as smallest, so
    // MIN(Qty) is NULL. COUNT(Qty) counts all 3 rows, the NULL one included. AVG(ItemsTotal) is
    // 16.5 / 3 = 5.5 as a float. Nested aggregates run first: SUM(COUNT(*)) is 3 rows × 3 = 9, and
    // MAX(ItemsTotal - 1.5) = 10 - 1.5 = 8.5.
    Check({
        {"SUM(ItemsTotal)", Fn(QStringLiteral("SUM"), {items}), Variant(Currency(16.5)), fldFLOAT, 8},
        {"SUM(Qty)", Fn(QStringLiteral("SUM"), {qty}), Variant(7), fldINT32, 4},
        {"SUM(Nothing)", Fn(QStringLiteral("SUM"), {nothing}), Variant(0.0), fldFLOAT, 8},
        {"MIN(ItemsTotal)", Fn(QStringLiteral("MIN"), {items}), Variant(Currency(1.5)), fldFLOAT, 8},
        {"MAX(ItemsTotal)", Fn(QStringLiteral("MAX"), {items}), Variant(Currency(10)), fldFLOAT, 8},
        {"MIN(Qty): NULL is the smallest", Fn(QStringLiteral("MIN"), {qty}), Null(), fldINT32, 4},
        {"MAX(Qty)", Fn(QStringLiteral("MAX"), {qty}), Variant(4), fldINT32, 4},
        {"MAX(Name)", Fn(QStringLiteral("max"), {name}), Variant(QStringLiteral("c")), fldZSTRING, 21},
        {"AVG(ItemsTotal)", Fn(QStringLiteral("AVG"), {items}), Variant(5.5), fldFLOAT, 8},
        {"COUNT(*)", Fn(QStringLiteral("COUNT(*)")), Variant(3), fldINT32, 4},
        {"COUNT(Qty)", Fn(QStringLiteral("Count"), {qty}), Variant(3), fldINT32, 4},
        {"SUM(ItemsTotal) * 2", Bin(coMUL, Fn(QStringLiteral("SUM"), {items}), Int(2)), Variant(Currency(33)),
         fldFLOAT, 8},
        {"SUM(1.25 decimal)", Fn(QStringLiteral("SUM"), {Bcd(1.25, 2)}),
         mox::canexpr::BcdValue(StrToBcd(QStringLiteral("3.75"), TFormatSettings())), fldBCD, 34},
        // Aggregates inside aggregates are computed before the outer scan.
        {"SUM(COUNT(*))", Fn(QStringLiteral("SUM"), {Fn(QStringLiteral("COUNT(*)"))}), Variant(9), fldINT32,
         4},
        {"MAX(ItemsTotal - MIN(ItemsTotal))",
         Fn(QStringLiteral("MAX"), {Bin(coSUB, items, Fn(QStringLiteral("MIN"), {items}))}),
         Variant(Currency(8.5)), fldFLOAT, 8},
    });
    // Each aggregate scan that begins also ends. The cases hold 17 aggregate calls, nested ones
    // included, so at least 17 scans ran.
    EXPECT_EQ(src.aggregates, src.aggregateEnds);
    EXPECT_GE(src.aggregates, 17);

    // AVG reads every value as a number: a NULL one is a conversion error; the scan still ends.
    const int ends = src.aggregateEnds;
    // Raises goes through the same evaluation path, so the scan it starts must still be closed
    // after the error.
    Raises<EVariantTypeCastError>("AVG(Qty)", Fn(QStringLiteral("AVG"), {qty}),
                                  "Invalid variant type conversion");
    // Exactly one more scan ended: the failing AVG closed its own scan.
    EXPECT_EQ(src.aggregateEnds, ends + 1);
    EXPECT_EQ(src.aggregates, src.aggregateEnds);
}

TEST_F(Evaluator, AggregatesOverNoRecords) {
    // With no records, COUNT is 0 and SUM 0.0, but AVG gives an empty Variant() instead of NULL,
    // and MIN gives NULL. SUM of a decimal constant yields the constant unchanged, as ConstantBcd
    // builds it, not zero.
    src.rows.clear();
    Check({
        {"COUNT(*)", Fn(QStringLiteral("COUNT(*)")), Variant(0), fldINT32, 4},
        {"SUM(ItemsTotal)", Fn(QStringLiteral("SUM"), {items}), Variant(0.0), fldFLOAT, 8},
        {"AVG(ItemsTotal)", Fn(QStringLiteral("AVG"), {items}), Variant(), fldFLOAT, 8},
        {"MIN(ItemsTotal)", Fn(QStringLiteral("MIN"), {items}), Null(), fldFLOAT, 8},
        // The first position is read even without records: here a constant, taken as it is.
        {"SUM(1.25 decimal)", Fn(QStringLiteral("SUM"), {Bcd(1.25, 2)}), ConstantBcd(1.25, 2), fldBCD, 34},
    });
    // The empty value takes part in no comparison.
    Raises<EVariantInvalidOpError>("AVG(ItemsTotal) > 1",
                                   Bin(coGT, Fn(QStringLiteral("AVG"), {items}), Int(1)),
                                   "Invalid variant operation");
}

// Unlike comparisons, arithmetic on a non-numeric text raises a cast error, and YEAR or SUBSTRING
// given NULL raise instead of propagating it. Unknown functions, node classes outside the
// evaluator's set, operators in the wrong node class, BLOB and 64-bit constants, and compare nodes
// other than =, <> and LIKE all raise ENotSupported.
TEST_F(Evaluator, Errors) {
    const char* const cast = "Invalid variant type conversion";
    const char* const unsupported = "Capability not supported";
    Raises<EVariantTypeCastError>("5 + 'ab'", Bin(coADD, Int(5), Str(QStringLiteral("ab"))), cast);
    Raises<EVariantTypeCastError>("YEAR(Nothing)", Fn(QStringLiteral("YEAR"), {nothing}), cast);
    Raises<EVariantTypeCastError>("SUBSTRING(Name, NULL)",
                                  Fn(QStringLiteral("SUBSTRING"), {name, NullNode()}), cast);
    Raises<ENotSupported>("LENGTH(Name)", Fn(QStringLiteral("LENGTH"), {name}), unsupported);
    Raises<ENotSupported>("nodeTUPLE", {[](TExprDataWriter& w) { return w.AddNode(nodeTUPLE, coTUPLE2, 0); }},
                          unsupported);
    Raises<ENotSupported>("nodeUDF", {[](TExprDataWriter& w) { return w.AddNode(nodeUDF, coUDF2, 0); }},
                          unsupported);
    Raises<ENotSupported>("class 12", {[](TExprDataWriter& w) { return w.AddNode(12, coEQ, 2); }},
                          unsupported);
    Raises<ENotSupported>("unary coADD", Un(coADD, Int(1)), unsupported);
    Raises<ENotSupported>("binary coTUPLE2", Bin(coTUPLE2, Int(1), Int(2)), unsupported);
    Raises<ENotSupported>("binary coSUM", Bin(coSUM, Int(1), Int(2)), unsupported);
    Raises<ENotSupported>("fldBLOB constant", Const(fldBLOB, QByteArray(4, '\0')), unsupported);
    Raises<ENotSupported>("fldINT64 constant", Const(fldINT64, QByteArray(8, '\0')), unsupported);
    // A compare node has a meaning only for =, <> and LIKE.
    Raises<ENotSupported>("compare node with >", Cmp(coGT, false, 0, Int(1), Int(2)), unsupported);
    // A negative timestamp and a day count too large to encode fail as EConvertError, each with
    // its own message.
    Raises<EConvertError>("time stamp before year 1", Const(fldTIMESTAMP, mox::canexpr::literal::TimeStamp(-1)),
                          "'-1' is not a valid timestamp");
    Raises<EConvertError>("YEAR beyond the calendar", Fn(QStringLiteral("YEAR"), {Dbl(1e300)}),
                          "Invalid argument to date encode");
}

// Without a buffer, Evaluate still brackets the call with one begin and one end, returns NULL and
// writes 0 to type and size.
TEST_F(Evaluator, EvaluationIsBracketedAndKeepsItsBuffer) {
    // Without a buffer: NULL, and still one BeginEvaluate and one EndEvaluate.
    int type = -1, size = -1;
    EXPECT_TRUE(Same(src.Evaluate(type, size), Null()));
    EXPECT_EQ(type, 0);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(src.evaluations, 1);
    EXPECT_EQ(src.evaluationEnds, 1);
    EXPECT_FALSE(src.HasData());

    // The held copy is exactly iTotalSize bytes and does not follow the caller's buffer.
    TExprData data = Build(Bin(coADD, qty, Int(1)));
    // The held copy is checked against this snapshot, taken before the caller's buffer is changed.
    const TExprData original = data;
    // Bytes past iTotalSize are dropped by SetData, so the held copy equals the snapshot and not
    // the extended buffer.
    data.append("trailing bytes");
    src.SetData(data);
    // The header takes 10 bytes, so this overwrites the first node's class in the caller's copy
    // only.
    data[10] = char(nodeNULL);
    // Evaluation uses the held copy, so the result is still Qty + 1 = 4.
    EXPECT_EQ(src.Data(), original);
    EXPECT_TRUE(Same(src.Evaluate(), Variant(4)));

    // A failed evaluation still ends, and leaves the buffer.
    src.SetData(Build(Bin(coADD, Int(5), Str(QStringLiteral("ab")))));
    const TExprData failing = src.Data();
    EXPECT_THROW(src.Evaluate(), EVariantTypeCastError);
    // The failed evaluation still closed its bracket.
    EXPECT_EQ(src.evaluations, src.evaluationEnds);
    EXPECT_EQ(src.Data(), failing);

    // A malformed buffer is refused and the held one stays.
    TExprData broken = Build(Bin(coADD, qty, Int(1)));
    // The first operand offset starts at byte 8 of the node; its low byte is set to 0xF0, an
    // offset this small buffer does not hold.
    broken[10 + 8] = char(0xF0);
    // SetData checks the buffer before taking it, so the rejected one never replaces the held one.
    EXPECT_THROW(src.SetData(broken), EExprDataError);
    EXPECT_EQ(src.Data(), failing);

    // A hook that replaces the buffer does not disturb the evaluation under way.
    src.SetData(Build(Bin(coADD, qty, Int(1))));
    // The hook runs when a field is read, so SetData is called while an evaluation is under way.
    src.onField = [&] { src.SetData(Build(Int(7))); };
    // The evaluation under way finishes on the buffer it started with and gives 4; the replacement
    // only takes effect on the next call.
    EXPECT_TRUE(Same(src.Evaluate(), Variant(4)));
    src.onField = nullptr;
    EXPECT_TRUE(Same(src.Evaluate(), Variant(7)));

    // An empty buffer clears the held one, and Evaluate falls back to NULL.
    src.SetData(TExprData());
    EXPECT_FALSE(src.HasData());
    EXPECT_TRUE(Same(src.Evaluate(), Null()));
}

// For the constraint from the layout test, ItemsTotal >= 0 against a currency field: 5 and 0 pass,
// -1 fails, and a NULL fails the constraint while IS NULL reports it blank.
TEST_F(Evaluator, TheConstraintOfTheExampleBuffer) {
    // "ItemsTotal >= 0" against a currency field, as the buffer lays it out.
    struct Row {
        Variant itemsTotal;
        bool valid;
        bool blank;
    };
    const Row rows[] = {{Variant(Currency(5)), true, false},
                        {Variant(Currency(0)), true, false},
                        {Variant(Currency(-1)), false, false},
                        {Null(), false, true}};
    for (const Row& r : rows) {
        // Each row edits only the ItemsTotal value of the single record before both expressions
        // are evaluated.
        src.rows[0][1] = r.itemsTotal;
        src.SetData(Build(Bin(coGE, items, Dbl(0))));
        EXPECT_TRUE(Same(src.Evaluate(), Variant(r.valid)));
        src.SetData(Build(Un(coISBLANK, items)));
        EXPECT_TRUE(Same(src.Evaluate(), Variant(r.blank)));
    }
}
