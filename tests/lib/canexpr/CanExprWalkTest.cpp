// The evaluator takes a quicker walk for an evaluation that is not nested in another (numbers,
// Booleans and texts carried without variants) and the general one for a nested evaluation; and a
// source may hand its field values over as plain numbers and texts instead of variants. Every
// operator on every pair of value kinds must give the same value, type, size or error on every
// walk, whichever way the fields come.
#include <climits>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "CanExprTestSupport.h"
#include "vcl/variants/InPlace.h"

using namespace canexpr;

namespace {

// The result of one evaluation; type and size stay -1 unless Evaluate sets them.
struct Outcome {
    Variant value;
    int type = -1;
    int size = -1;
    std::string error; // the exception's class and message; empty when the evaluation succeeded
};

// The records of a memory source, handed over without variants wherever a value's type allows it.
class TTypedSource : public TMemorySource {
public:
    // When false, every read falls back to TMemorySource::ReadField.
    bool typed = false;

protected:
    void ReadField(int FieldNo, const String& FieldName, TExprFieldValue& Value) override {
        // Untyped reads, field numbers outside the columns and reads past the last record all take
        // the base path.
        if (!typed || FieldNo < 1 || FieldNo > int(columns.size()) || current >= rows.size()) {
            TMemorySource::ReadField(FieldNo, FieldName, Value);
            return;
        }
        // The base path is skipped here, so this branch calls the hook that starts the nested
        // evaluation itself.
        if (onField) onField();
        const Column& c = columns[std::size_t(FieldNo - 1)];
        const Variant& v = rows[current][std::size_t(FieldNo - 1)];
        // The plain setters get the column's declared type and size rather than the value's own
        // kind, so Money arrives as a currency typed fldFLOAT. Any kind without a case goes over
        // as a variant.
        switch (v.VarType()) {
        case varNull:
            Value.SetNull(c.type, c.size);
            break;
        case varBoolean:
            Value.SetBoolean(v.ToBool(), c.type, c.size);
            break;
        case varInteger:
            Value.SetInteger(v.ToInt(), c.type, c.size);
            break;
        case varCurrency:
            Value.SetCurrency(v.ToCurrency(), c.type, c.size);
            break;
        case varDouble:
            Value.SetFloat(v.ToDouble(), c.type, c.size);
            break;
        case varString:
            Value.SetText(*VarStringData(v), c.type, c.size);
            break;
        default:
            Value.SetVariant(v, c.type, c.size);
            break;
        }
    }
};

// The error string joins the exception's class name, as typeid gives it, with its message, so two
// walks agree on a failure only when both class and message match.
Outcome Evaluated(TMemorySource& source) {
    Outcome o;
    try {
        o.value = source.Evaluate(o.type, o.size);
    } catch (const Exception& e) {
        o.error = std::string(typeid(e).name()) + ": " + e.Message().toStdString();
    }
    return o;
}

std::string Show(const Outcome& o) {
    if (!o.error.empty()) return "error " + o.error;
    QString text = QStringLiteral("a value without text");
    // ToString may throw for some values; the placeholder text then stands.
    try {
        text = o.value.IsNull()    ? QStringLiteral("NULL")
               : o.value.IsEmpty() ? QStringLiteral("empty")
                                   : o.value.ToString();
    } catch (const Exception&) {
    }
    return text.toStdString() + " (variant type " + std::to_string(o.value.VarType()) + ", type " +
           std::to_string(o.type) + ", size " + std::to_string(o.size) + ")";
}

// An error on either side agrees only with the identical error. Otherwise type and size must match
// before the values are compared.
bool Agree(const Outcome& a, const Outcome& b) {
    if (!a.error.empty() || !b.error.empty()) return a.error == b.error;
    if (a.type != b.type || a.size != b.size) return false;
    // Reals and dates by their numbers: NaN, and dates beyond the calendar, have no comparison.
    const TVarType t = a.value.VarType();
    // Comparing with == makes 0 and -0 agree, and the isnan test makes two NaNs agree, which ==
    // alone would not.
    if (t == b.value.VarType() && (t == varDouble || t == varDate)) {
        const double x = a.value.ToDouble(), y = b.value.ToDouble();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    // Same also counts two NULLs, two empties or two arrays of one variant type as equal.
    return Same(a.value, b.value);
}

// A decimal variant with 2 places and 32 digits, built the way Bcd builds its constants; for
// example, 7.25 for the Decimal column.
Variant Decimal(double amount) {
    TBcd bcd;
    EXPECT_TRUE(CurrencyToBcd(Currency(amount), bcd, 32, 2));
    return mox::canexpr::BcdValue(bcd);
}

class EvaluatorWalks : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One field per kind of value, with the types its source would declare.
        source.columns = {{"Nothing", fldFLOAT, 8},    {"Yes", fldBOOL, 2},       {"No", fldBOOL, 2},
                          {"Three", fldINT32, 4},      {"MinusOne", fldINT16, 2}, {"Money", fldFLOAT, 8},
                          {"Debt", fldFLOAT, 8},       {"Half", fldFLOAT, 8},     {"NaN", fldFLOAT, 8},
                          {"Zero", fldFLOAT, 8},       {"Text", fldZSTRING, 10},  {"Pattern", fldZSTRING, 10},
                          {"Digits", fldZSTRING, 10},  {"When", fldDATE, 8},      {"Wide", fldINT64, 8},
                          {"Decimal", fldBCD, 34},     {"Unset", fldUNKNOWN, 0},  {"Huge", fldFLOAT, 8},
                          {"NullText", fldZSTRING, 10}, {"Tiny", fldFLOAT, 8},      {"Lower", fldZSTRING, 10},
                          {"Percent", fldZSTRING, 10},  {"Empty", fldZSTRING, 10}, {"Cent", fldFLOAT, 8},
                          {"Blank", fldZSTRING, 10}};
        // A single record. Huge is a currency five raw steps below the largest, and Tiny is one
        // raw step. Unset is an empty variant, Empty a null QString and Blank an empty text.
        source.rows = {{Null(), Variant(true), Variant(false), Variant(3), Variant(short(-1)),
                        Variant(Currency(5)), Variant(Currency(-2.5)), Variant(2.5),
                        Variant(std::numeric_limits<double>::quiet_NaN()), Variant(0.0),
                        Variant(QStringLiteral("Sao")), Variant(QStringLiteral("S%")),
                        Variant(QStringLiteral("12")), Variant(TDateTime(36892.5)), Variant(Int64(1) << 40),
                        Decimal(7.25), Variant(), Variant(Currency::FromRaw(INT64_MAX - 5)), Null(),
                        Variant(Currency::FromRaw(1)), Variant(QStringLiteral("sao")),
                        Variant(QStringLiteral("50%_off")), Variant(QString()), Variant(0.01),
                        Variant(QStringLiteral(""))}};
        // The first field read starts the same evaluation again, nested: the general walk.
        source.onField = [this] {
            // Only the first field read of each top-level evaluation starts a nested one. The
            // nested evaluation reads fields too, and without this flag each of its reads would
            // start yet another.
            if (nestedRun_) return;
            nestedRun_ = true;
            // It runs inside the outer evaluation, before that one has its result, which is what
            // makes it take the general walk.
            nested_ = Evaluated(source);
        };
    }

    // Evaluates the expression four times: the quick and general walks with variant fields, then
    // both again with plain fields. The three later outcomes are compared with the first general
    // one.
    void Expect(const std::string& what, const X& expr) {
        SCOPED_TRACE(what);
        source.SetData(Build(expr));
        source.typed = false;
        nestedRun_ = false;
        const Outcome top = Evaluated(source);
        // Without a field read no nested run happens, and nested_ would still hold the previous
        // expression's outcome. A failing ASSERT_TRUE here leaves only this helper, not the test.
        ASSERT_TRUE(nestedRun_) << "the expression reads no field";
        // Copied now, because the typed run overwrites nested_.
        const Outcome general = nested_;
        EXPECT_TRUE(Agree(top, general))
            << "quick walk: " << Show(top) << "\ngeneral walk: " << Show(general);
        // The same with the fields handed over without variants.
        source.typed = true;
        nestedRun_ = false;
        const Outcome typedTop = Evaluated(source);
        ASSERT_TRUE(nestedRun_);
        EXPECT_TRUE(Agree(typedTop, general))
            << "quick walk on plain fields: " << Show(typedTop) << "\ngeneral walk: " << Show(general);
        // By now nested_ holds the general walk on plain fields.
        EXPECT_TRUE(Agree(nested_, general))
            << "general walk on plain fields: " << Show(nested_) << "\ngeneral walk: " << Show(general);
    }

    TTypedSource source;

private:
    bool nestedRun_ = false;
    Outcome nested_;
};

TEST_F(EvaluatorWalks, BinaryOperatorsAgreeOnEveryPairOfKinds) {
    const struct {
        int op;
        const char* name;
    } operators[] = {{coEQ, "="},  {coNE, "<>"}, {coGT, ">"},    {coLT, "<"},
                     {coGE, ">="}, {coLE, "<="}, {coAND, "and"}, {coOR, "or"},
                     {coADD, "+"}, {coSUB, "-"}, {coMUL, "*"},   {coLIKE, "like"}};
    // 12 operators over 25 × 25 ordered field pairs give 7500 expressions, and Expect evaluates
    // each four times.
    const int fields = int(source.columns.size());
    for (const auto& op : operators)
        for (int a = 1; a <= fields; ++a)
            for (int b = 1; b <= fields; ++b) {
                const QString left = source.columns[std::size_t(a - 1)].name;
                const QString right = source.columns[std::size_t(b - 1)].name;
                Expect((left + " " + op.name + " " + right).toStdString(),
                       Bin(op.op, Field(a, left), Field(b, right)));
            }
}

TEST_F(EvaluatorWalks, ConstantsAndNestedOperatorsAgree) {
    const X constants[] = {Int(0),     Int(-7),     Dbl(10),   Dbl(-0.5), Str(QStringLiteral("S%")),
                           Bool(true), Bcd(1.5, 2), NullNode()};
    const int fields = int(source.columns.size());
    for (int a = 1; a <= fields; ++a) {
        const QString name = source.columns[std::size_t(a - 1)].name;
        const X field = Field(a, name);
        // Each constant goes on both sides of each operator, 128 expressions per field, with the
        // NULL node among the constants.
        for (std::size_t c = 0; c < std::size(constants); ++c)
            for (int op : {coEQ, coGT, coLE, coAND, coADD, coSUB, coMUL, coLIKE}) {
                const std::string what =
                    name.toStdString() + " op " + std::to_string(op) + " constant " + std::to_string(c);
                Expect(what, Bin(op, field, constants[c]));
                Expect(what + " reversed", Bin(op, constants[c], field));
            }
        for (int op : {coNOT, coISBLANK, coNOTBLANK, coMINUS})
            Expect(name.toStdString() + " unary " + std::to_string(op), Un(op, field));
        for (int op : {coLIKE, coEQ, coNE})
            for (bool caseInsensitive : {false, true})
                Expect(name.toStdString() + " compare node " + std::to_string(op),
                       Cmp(op, caseInsensitive, 0, field, Str(QStringLiteral("s%"))));
        // A result of the quick walk as the operand of an operator it leaves to the general rules.
        Expect(name.toStdString() + " nested",
               Bin(coAND, Bin(coGT, field, Int(1)), Bin(coLIKE, field, Str("S%"))));
        // Quick-walk results also feed a function argument and the left side of an IN whose list
        // mixes an integer and a real.
        Expect(name.toStdString() + " in a function",
               Fn(QStringLiteral("UPPER"), {Bin(coADD, field, field)}));
        Expect(name.toStdString() + " in a list", In(Bin(coSUB, field, Int(1)), {Int(2), Dbl(4)}));
    }
}

TEST_F(EvaluatorWalks, PatternsAgreeOnEveryText) {
    // "%" and "_" in the text are plain characters; in the pattern they are wildcards.
    const QString patterns[] = {"S%", "s%",  "%o",  "_a%", "%_%",    "%", "_",
                                "",   "Sao", "SAO", "50%", "5_%off", "%f"};
    const int fields = int(source.columns.size());
    for (int a = 1; a <= fields; ++a) {
        const QString name = source.columns[std::size_t(a - 1)].name;
        for (const QString& pattern : patterns) {
            const std::string what = name.toStdString() + " like '" + pattern.toStdString() + "'";
            Expect(what, Bin(coLIKE, Field(a, name), Str(pattern)));
            Expect(what + " reversed", Bin(coLIKE, Str(pattern), Field(a, name)));
            for (bool caseInsensitive : {false, true}) {
                Expect(what + " compare node", Cmp(coLIKE, caseInsensitive, 0, Field(a, name), Str(pattern)));
                Expect(what + " equal, partly", Cmp(coEQ, caseInsensitive, 2, Field(a, name), Str(pattern)));
                for (int partial : {1, 2, 5})
                    Expect(what + " partial pattern " + std::to_string(partial),
                           Cmp(coLIKE, caseInsensitive, partial, Field(a, name), Str(pattern)));
            }
        }
    }
}

TEST_F(EvaluatorWalks, CurrencyKeepsItsPlaces) {
    // Amounts against reals that have no exact binary form, against the smallest and the largest
    // amounts, and against the widest integers.
    const X numbers[] = {Dbl(0.0001),  Dbl(0.01),     Dbl(-0.00005),  Dbl(0.00015), Int(0),      Dbl(1e-300),
                         Dbl(9.22e14), Dbl(-9.23e14), Bcd(0.0001, 4), Int(INT_MAX), Int(INT_MIN)};
    // Tiny, Money, Debt and Huge hold currencies; Cent holds the real 0.01.
    for (const char* name : {"Tiny", "Cent", "Money", "Debt", "Huge"}) {
        int a = 0;
        // Finds the column by name; field numbers start at 1, hence a + 1 below.
        while (source.columns[std::size_t(a)].name != QLatin1String(name))
            ++a;
        const X field = Field(a + 1, QLatin1String(name));
        for (std::size_t c = 0; c < std::size(numbers); ++c)
            for (int op : {coEQ, coNE, coLT, coGE, coADD, coSUB, coMUL})
                Expect(std::string(name) + " op " + std::to_string(op) + " number " + std::to_string(c),
                       Bin(op, field, numbers[c]));
    }
}

} // namespace
