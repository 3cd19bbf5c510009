// The expression evaluator: a walk over the decoded nodes of its buffer.
#include "lib/moxCanExpr.h"

#include "lib/canexpr/ExprProgram_p.h"
#include "lib/canexpr/QuickWalk_p.h"
#include "lib/moxDBConsts.h"
#include "lib/moxSysUtils.h"
#include "vcl/SysUtils.h"
#include "vcl/sysutils/ScopeExit.h"
#include "vcl/variants/InPlace.h"

#include <cmath>
#include <map>
#include <optional>
#include <vector>

using namespace mox::canexpr;

namespace {

// Caps the characters that string concatenations may take in one evaluation: 1 << 24 is
// 16,777,216. The cap covers all additions together, not each one alone.
constexpr qsizetype MaxExprTextWork = qsizetype(1) << 24;

// Thrown for any node class, operator, function or constant the walk cannot evaluate. Being
// [[noreturn]] lets the switches below end in it without a return.
[[noreturn]] void NotSupported() {
    throw ENotSupported(SCapabilityNotSupported);
}

// Every Boolean result carries type fldBOOL and size 2, whatever produced it.
TExprValue Boolean(bool value) {
    return {Variant(value), fldBOOL, 2};
}

// The result types of arithmetic, from the operands' types and sizes.
TExprValue RuleI(Variant v, const TExprValue& a, const TExprValue& b) {
    // An fldINT32 left operand keeps its own size; in every other case the result takes the right
    // operand's type and size. For example, INT32 with UINT16 gives INT32 at the left's size, and
    // UINT16 with INT32 gives INT32 at the right's size.
    if (a.DataType == fldINT32) return {std::move(v), fldINT32, a.DataSize};
    return {std::move(v), b.DataType, b.DataSize};
}

// A float on either side wins, with that side's size, checking the left first; otherwise the
// integer rule decides.
TExprValue RuleF(Variant v, const TExprValue& a, const TExprValue& b) {
    if (a.DataType == fldFLOAT) return {std::move(v), fldFLOAT, a.DataSize};
    if (b.DataType == fldFLOAT) return {std::move(v), fldFLOAT, b.DataSize};
    return RuleI(std::move(v), a, b);
}

// A string on either side wins. Two strings take the larger size; a string with a non-string takes
// at least 10, so ZSTRING 4 with INT32 gives ZSTRING 10. Otherwise the float rule decides.
TExprValue RuleS(Variant v, const TExprValue& a, const TExprValue& b) {
    if (a.DataType == fldZSTRING)
        return {std::move(v), fldZSTRING,
                b.DataType == fldZSTRING ? std::max(a.DataSize, b.DataSize) : std::max(a.DataSize, 10)};
    if (b.DataType == fldZSTRING) return {std::move(v), fldZSTRING, std::max(b.DataSize, 10)};
    return RuleF(std::move(v), a, b);
}

bool Equal(const TExprValue& a, const TExprValue& b) {
    // Two NULLs are equal without calling Compare; a single NULL is left to Compare.
    if (a.Value.IsNull() && b.Value.IsNull()) return true;
    return Compare(a, b) == 0;
}

// Decimal arithmetic when either operand is fldBCD.
template <class F> TExprValue BcdArith(TExprValue a, TExprValue b, F f) {
    // The operands arrive as copies, so converting them to BCD here leaves the caller's values
    // untouched. A NULL on either side gives a NULL of type fldBCD.
    ToBcd(a);
    ToBcd(b);
    if (a.Value.IsNull() || b.Value.IsNull()) return {Null(), fldBCD, int(sizeof(TBcd))};
    return {BcdValue(f(BcdOf(a.Value), BcdOf(b.Value))), fldBCD, int(sizeof(TBcd))};
}

bool IsBcd(const TExprValue& a, const TExprValue& b) {
    return a.DataType == fldBCD || b.DataType == fldBCD;
}

// Patterns and the comparisons of compare nodes. A pattern never matches NULL; otherwise two NULLs
// are equal and a NULL equals nothing else, as for the binary operators.
bool Match(const TExprValue& a, const TExprValue& b, bool like, bool caseInsensitive, int partial) {
    // Any NULL fails a pattern; without a pattern, the result is true only when both sides are
    // NULL.
    const bool aNull = a.Value.IsNull(), bNull = b.Value.IsNull();
    if (aNull || bNull) return !like && aNull && bNull;
    try {
        if (like) {
            // A partial pattern is its first characters followed by any run.
            if (partial > 0) {
                // With partial 3 and the pattern "ABCDEF", the pattern used is "ABC*".
                const String pattern = Text(b.Value).left(partial) + QLatin1Char('*');
                return caseInsensitive ? WildcardMatch(AnsiUpperCase(Text(a.Value)), AnsiUpperCase(pattern))
                                       : WildcardMatch(Text(a.Value), pattern);
            }
            if (caseInsensitive)
                return WildcardMatch(AnsiUpperCase(Text(a.Value)), AnsiUpperCase(Text(b.Value)));
            // Texts are matched where they are held.
            const String *text = VarStringData(a.Value), *pattern = VarStringData(b.Value);
            if (text && pattern) return WildcardMatch(*text, *pattern);
            return WildcardMatch(Text(a.Value), Text(b.Value));
        }
        if (partial > 0) {
            // A partial comparison looks only at the first partial characters of both sides, so
            // with partial 2, "ABx" equals "ABy".
            const String x = Text(a.Value).left(partial), y = Text(b.Value).left(partial);
            return caseInsensitive ? AnsiSameText(x, y) : AnsiSameStr(x, y);
        }
        if (caseInsensitive) return AnsiSameText(Text(a.Value), Text(b.Value));
        return ComparePlain(a.Value, b.Value) == 0;
    } catch (const EVariantTypeCastError&) {
        return false;
    } catch (const EVariantOverflowError&) {
        return false;
    }
}

TDateTime DateTimeOf(const TExprValue& x) {
    return Checked(x.Value).ToDateTime();
}

} // namespace

// Walks the program's nodes recursively from a given index, with index 0 as the root. One instance
// lives for one walk and holds that walk's aggregate cache and text budget.
class TmoxExprEvaluator::Machine {
public:
    Machine(TmoxExprEvaluator& owner, const TExprProgram& program) : owner_(owner), nodes_(program.Nodes()) {}

    TExprValue Eval(int index) {
        Q_ASSERT(index >= 0 && std::size_t(index) < nodes_.size());
        const TExprDataNode& n = nodes_[std::size_t(index)];
        switch (n.NodeClass) {
        case nodeNULL:
            return {Null(), fldUNKNOWN, 0};
        case nodeUNARY:
            return Unary(n);
        case nodeBINARY:
            return Binary(n);
        case nodeCOMPARE:
            return CompareNode(n);
        case nodeFIELD: {
            // The field value is filled through the owner's ReadField and then written into v, so
            // v holds value, type and size before it is returned.
            TExprValue v;
            TExprFieldValue f(v);
            owner_.ReadField(n.FieldNo, n.Name, f);
            f.Materialize();
            return v;
        }
        case nodeCONST:
            return Constant(n);
        case nodeCONTINUE:
            return Boolean(true);
        case nodeLIST:
            // A list node stands for its Left operand's value alone, with its type and size
            // dropped.
            return {Eval(n.Left).Value, fldUNKNOWN, 0};
        case nodeFUNC:
            return Function(n);
        case nodeLISTELEM:
            return ListValue(index);
        default:
            NotSupported();
        }
    }

    // Returns a reference into the program, so the program must outlive its use. A constant that
    // failed to decode raises its stored message as EConvertError each time it is read.
    static const TExprValue& Constant(const TExprDataNode& n) {
        if (!n.Supported) NotSupported();
        if (!n.ValueError.isEmpty()) throw EConvertError(n.ValueError);
        return n.Constant;
    }

    // The value of an operand. A constant is read where the program holds it: copying it for every
    // record would cost more than most operations on it.
    const TExprValue& Operand(int index, TExprValue& scratch) {
        Q_ASSERT(index >= 0 && std::size_t(index) < nodes_.size());
        const TExprDataNode& n = nodes_[std::size_t(index)];
        // Only non-constants use scratch, so the returned reference stays valid as long as both
        // the program and the caller's scratch do.
        if (n.NodeClass == nodeCONST) return Constant(n);
        scratch = Eval(index);
        return scratch;
    }

    TExprValue Unary(const TExprDataNode& n) { return UnaryOf(n, Eval(n.Left)); }

    TExprValue Binary(const TExprDataNode& n) {
        // These locals back the references a and b and must live until BinaryOf returns.
        TExprValue leftValue, rightValue;
        const TExprValue& a = Operand(n.Left, leftValue);
        // ASSIGN yields the left value without evaluating the right. IN passes the right node
        // index unevaluated, because In reads it as a list.
        if (n.Operator == coASSIGN) return a;
        if (n.Operator == coIN) return In(a, n.Right);
        return BinaryOf(n, a, Operand(n.Right, rightValue));
    }

    TExprValue CompareNode(const TExprDataNode& n) {
        TExprValue leftValue, rightValue;
        const TExprValue& a = Operand(n.Left, leftValue);
        return CompareOf(n, a, Operand(n.Right, rightValue));
    }

public:
    // The operations of the nodes on their operands' values, for a walk that evaluates the
    // operands itself.
    TExprValue UnaryOf(const TExprDataNode& n, TExprValue a) {
        switch (n.Operator) {
        case coISBLANK:
            return Boolean(a.Value.IsNull());
        case coNOTBLANK:
            return Boolean(!a.Value.IsNull());
        case coNOT:
            return {Not(a.Value), fldBOOL, 2};
        case coMINUS:
            // BCD negation leaves a NULL BCD as it is; other types go through Negate.
            if (a.DataType == fldBCD) {
                if (!a.Value.IsNull()) a.Value = BcdValue(NegateBcd(BcdOf(a.Value)));
                return a;
            }
            a.Value = Negate(a.Value);
            return a;
        case coUPPER:
        case coLOWER:
            // UPPER and LOWER keep NULL as NULL, and the operand's type and size as they are.
            if (!a.Value.IsNull())
                a.Value = Variant(n.Operator == coUPPER ? AnsiUpperCase(Text(a.Value))
                                                        : AnsiLowerCase(Text(a.Value)));
            return a;
        default:
            NotSupported();
        }
    }

    // Any operator but coASSIGN and coIN, which take their operands otherwise.
    TExprValue BinaryOf(const TExprDataNode& n, const TExprValue& a, const TExprValue& b) {
        switch (n.Operator) {
        case coEQ:
            return Boolean(Equal(a, b));
        case coNE:
            return Boolean(!Equal(a, b));
        case coGT:
        case coLT:
        case coGE:
        case coLE: {
            // Ordered comparisons with either side NULL are false, so both NULL > 1 and NULL <= 1
            // give false.
            if (a.Value.IsNull() || b.Value.IsNull()) return Boolean(false);
            const int c = Compare(a, b);
            return Boolean(n.Operator == coGT   ? c > 0
                           : n.Operator == coLT ? c < 0
                           : n.Operator == coGE ? c >= 0
                                                : c <= 0);
        }
        case coAND:
            return {And(a.Value, b.Value), fldBOOL, 2};
        case coOR:
            return {Or(a.Value, b.Value), fldBOOL, 2};
        case coADD: {
            if (IsBcd(a, b)) return BcdArith(a, b, AddBcd);
            // Two string operands use up their combined length from the budget. Two 1000-character
            // texts cost 2000, and the budget is never given back within the evaluation.
            if (VarIsStr(a.Value) && VarIsStr(b.Value)) {
                textBudget_ -= a.Value.ToString().size() + b.Value.ToString().size();
                if (textBudget_ < 0) throw EOverflow(Format(SExprTextTooLong, {int(MaxExprTextWork)}));
            }
            TExprValue r = RuleS(Add(a.Value, b.Value), a, b);
            // A string result takes the sum of the operand sizes, overriding RuleS: ZSTRING 20
            // plus ZSTRING 30 gives ZSTRING 50.
            if (VarIsStr(r.Value)) r.DataSize = a.DataSize + b.DataSize;
            return r;
        }
        case coSUB:
            if (IsBcd(a, b)) return BcdArith(a, b, SubtractBcd);
            return RuleF(Subtract(a.Value, b.Value), a, b);
        case coMUL:
            if (IsBcd(a, b)) return BcdArith(a, b, MultiplyBcd);
            return RuleF(Multiply(a.Value, b.Value), a, b);
        case coDIV:
            if (IsBcd(a, b)) return BcdArith(a, b, DivideBcd);
            // Division by zero gives NULL rather than an error.
            if (b.Value.IsNull() || Compare(b, {Variant(0), fldINT32, 4}) == 0) return {Null(), fldFLOAT, 8};
            return {Divide(a.Value, b.Value), fldFLOAT, 8};
        case coMOD:
        case coREM: {
            // MOD and REM work on the non-BCD forms of copies of both operands, and type the
            // result by RuleI.
            TExprValue x = a, y = b;
            FromBcd(x);
            FromBcd(y);
            return RuleI(Remainder(x.Value, y.Value), x, y);
        }
        case coMIN:
        case coMAX: {
            TExprValue x = a, y = b;
            FromBcd(x);
            FromBcd(y);
            const int c = Compare(x, y);
            // On a tie, MIN and MAX both return the right operand. MIN types its result by RuleF
            // and MAX by RuleS.
            if (n.Operator == coMIN) return RuleF(c >= 0 ? y.Value : x.Value, x, y);
            return RuleS(c <= 0 ? y.Value : x.Value, x, y);
        }
        case coAVG: {
            TExprValue x = a, y = b;
            FromBcd(x);
            FromBcd(y);
            // The mean of two values as a double, for example 3 and 4 give 3.5. A NULL sum gives
            // NULL.
            const Variant sum = Add(x.Value, y.Value);
            if (sum.IsNull()) return {Null(), fldFLOAT, 8};
            return {Variant(Divide(sum, Variant(2)).ToDouble()), fldFLOAT, 8};
        }
        case coLIKE:
            // The binary LIKE always matches the whole text and is case-sensitive.
            return Boolean(Match(a, b, true, false, 0));
        default:
            NotSupported();
        }
    }

    // Takes a by value so FromBcd changes only the copy. The first element that compares equal
    // gives true; an empty list gives false.
    TExprValue In(TExprValue a, int list) {
        FromBcd(a);
        for (const TExprValue& e : List(list))
            if (Compare(a, e) == 0) return Boolean(true);
        return Boolean(false);
    }

    TExprValue CompareOf(const TExprDataNode& n, const TExprValue& a, const TExprValue& b) {
        // Only equality and patterns have a meaning here.
        if (n.Operator != coEQ && n.Operator != coNE && n.Operator != coLIKE) NotSupported();
        const bool m = Match(a, b, n.Operator == coLIKE, n.CaseInsensitive, n.PartialLength);
        return Boolean(n.Operator == coNE ? !m : m);
    }

    // The elements of a list operand: a list chain is walked; any other node is one element, or the
    // elements of the array of (value, type, size) triples it yields. A chain whose next element is
    // no list element ends with that node's value.
    std::vector<TExprValue> List(int index) {
        std::vector<TExprValue> elements;
        // A negative index means no operand, for example a function without arguments, and gives
        // an empty list.
        if (index < 0) return elements;
        if (nodes_[std::size_t(index)].NodeClass == nodeLISTELEM) {
            // Each list element adds the value of its Left and follows Right to the next. A
            // negative Right ends the chain.
            for (int i = index; i >= 0;) {
                const TExprDataNode& element = nodes_[std::size_t(i)];
                if (element.NodeClass != nodeLISTELEM) {
                    elements.push_back(Eval(i));
                    break;
                }
                elements.push_back(Eval(element.Left));
                i = element.Right;
            }
            return elements;
        }
        TExprValue v = Eval(index);
        // A value that is no one-dimensional array becomes the only element.
        if (!v.Value.IsArray() || VarArrayDimCount(v.Value) != 1) {
            elements.push_back(std::move(v));
            return elements;
        }
        for (int i = VarArrayLowBound(v.Value, 1); i <= VarArrayHighBound(v.Value, 1); ++i) {
            const Variant e = v.Value[i];
            // An item of exactly three entries (high minus low equals 2) is read back as value,
            // type and size, which undoes ListValue. Any other item keeps unknown type and size 0.
            if (e.IsArray() && VarArrayDimCount(e) == 1 &&
                VarArrayHighBound(e, 1) - VarArrayLowBound(e, 1) == 2) {
                const int low = VarArrayLowBound(e, 1);
                elements.push_back({e[low], e[low + 1].ToInt(), e[low + 2].ToInt()});
            } else {
                elements.push_back({e, fldUNKNOWN, 0});
            }
        }
        return elements;
    }

    // A list chain as a value: an array with one (value, type, size) array per element.
    TExprValue ListValue(int index) {
        const std::vector<TExprValue> elements = List(index);
        // The bounds run from 0 to count minus 1, so an empty list gives bounds 0 to -1.
        Variant array = VarArrayCreate({0, int(elements.size()) - 1}, varVariant);
        for (std::size_t i = 0; i < elements.size(); ++i)
            VarArrayPut(array, VarArrayOf({elements[i].Value, elements[i].DataType, elements[i].DataSize}),
                        {int(i)});
        return {array, fldUNKNOWN, 0};
    }

    TExprValue FirstOf(const std::vector<TExprValue>& args) {
        // No arguments read as an untyped NULL.
        return args.empty() ? TExprValue{Null(), fldUNKNOWN, 0} : args[0];
    }

    TExprValue Function(const TExprDataNode& n) {
        // Aggregates are sent off before the arguments are evaluated, because they evaluate their
        // argument once per scanned record.
        switch (n.Function) {
        case efUnknown:
            NotSupported();
        case efSum:
        case efMin:
        case efMax:
        case efAvg:
        case efCount:
            return Aggregate(n);
        default:
            break;
        }
        const std::vector<TExprValue> args = List(n.Left);
        const TExprValue x = FirstOf(args);
        switch (n.Function) {
        case efUpper:
        case efLower:
        case efSubstring:
        case efTrim:
        case efTrimLeft:
        case efTrimRight: {
            // A string argument keeps its size and any other argument gets 10. A NULL argument
            // gives a NULL string.
            const int size = x.DataType == fldZSTRING ? x.DataSize : 10;
            if (x.Value.IsNull()) return {Null(), fldZSTRING, size};
            return {Variant(TextFunction(n.Function, Text(x.Value), args)), fldZSTRING, size};
        }
        case efYear:
        case efMonth:
        case efDay: {
            // Date and time parts come back as integers typed fldUINT16 with size 2.
            Word year = 0, month = 0, day = 0;
            DecodeDate(DateTimeOf(x), year, month, day);
            return {Variant(int(n.Function == efYear    ? year
                                : n.Function == efMonth ? month
                                                        : day)),
                    fldUINT16, 2};
        }
        case efHour:
        case efMinute:
        case efSecond: {
            Word hour = 0, minute = 0, second = 0, ms = 0;
            DecodeTime(DateTimeOf(x), hour, minute, second, ms);
            return {Variant(int(n.Function == efHour     ? hour
                                : n.Function == efMinute ? minute
                                                         : second)),
                    fldUINT16, 2};
        }
        case efGetDate:
            return {Variant(Now()), fldTIMESTAMP, 8};
        case efDate:
        case efTime: {
            // DATE keeps the whole days and TIME the fraction: for a stored 10.25, DATE gives 10
            // and TIME gives 0.25.
            const double t = DateTimeOf(x).Val;
            return {Variant(TDateTime(n.Function == efDate ? std::trunc(t) : t - std::trunc(t))),
                    fldTIMESTAMP, 8};
        }
        default:
            NotSupported();
        }
    }

    static String TextFunction(TExprFunction f, const String& text, const std::vector<TExprValue>& args) {
        switch (f) {
        case efUpper:
            return AnsiUpperCase(text);
        case efLower:
            return AnsiLowerCase(text);
        case efTrim:
            return Trim(text);
        case efTrimLeft:
            return TrimLeft(text);
        case efTrimRight:
            return TrimRight(text);
        default: {
            // SUBSTRING(text, start, count): start below 1 counts as 1; without a count, the rest.
            const qsizetype start = args.size() > 1 ? std::max(Checked(args[1].Value).ToInt(), 1) : 1;
            const qsizetype count = args.size() > 2 ? Checked(args[2].Value).ToInt() : text.size();
            if (count < 0 || start > text.size()) return String();
            return text.mid(start - 1, count);
        }
        }
    }

    // An aggregate's value does not depend on the current record, so each is computed once per
    // evaluation. Aggregates inside the arguments of another are computed before its scan starts:
    // scanning them on the way would move the source under the outer scan.
    TExprValue Aggregate(const TExprDataNode& n) {
        // The cache key is the node's position in nodes_, so n must be an element of this
        // machine's node vector.
        const std::size_t index = std::size_t(&n - nodes_.data());
        if (const auto it = aggregates_.find(index); it != aggregates_.end()) return it->second;
        // COUNT never evaluates its argument, so nested aggregates inside it are not computed.
        if (n.Function != efCount) PrepareNestedAggregates(n.Left);
        owner_.BeginAggregate();
        TExprValue result;
        {
            // EndAggregate runs even when the scan throws. In that case nothing is cached and the
            // exception passes on.
            const mox::sysutils::ScopeExit endAggregate([&] { owner_.EndAggregate(); });
            result = Scan(n);
        }
        aggregates_.emplace(index, result);
        return result;
    }

    // Goes depth-first through Left and Right from root with an explicit stack. It stops at each
    // aggregate it finds, because computing that aggregate prepares the aggregates nested in it.
    void PrepareNestedAggregates(int root) {
        std::vector<int> pending;
        if (root >= 0) pending.push_back(root);
        while (!pending.empty()) {
            const TExprDataNode& n = nodes_[std::size_t(pending.back())];
            pending.pop_back();
            if (n.NodeClass == nodeFUNC && IsAggregate(n.Function)) {
                Aggregate(n);
                continue;
            }
            if (n.Left >= 0) pending.push_back(n.Left);
            if (n.Right >= 0) pending.push_back(n.Right);
        }
    }

    // Relies on efSum through efCount forming one contiguous range of the enum; UsesAggregates
    // tests the same range.
    static bool IsAggregate(TExprFunction f) { return f >= efSum && f <= efCount; }

    TExprValue Scan(const TExprDataNode& n) {
        TmoxExprEvaluator& o = owner_;
        switch (n.Function) {
        case efSum: {
            o.First();
            // The first position is read even when the source is empty.
            const TExprValue x = FirstOf(List(n.Left));
            TExprValue total = x;
            if (x.Value.IsNull()) {
                TBcd zero;
                zero.Precision = 1;
                // A NULL first value starts the total at zero: a BCD zero with precision 1 when it
                // is typed BCD, else 0.0. So NULL, 2, 3 sum to 5.
                total.Value = x.DataType == fldBCD ? BcdValue(zero) : Variant(0.0);
            }
            for (o.Next(); !o.Eof(); o.Next()) {
                const TExprValue v = FirstOf(List(n.Left));
                if (v.Value.IsNull()) continue;
                if (total.DataType == fldBCD || v.DataType == fldBCD)
                    total.Value = BcdValue(AddBcd(BcdOf(total.Value), BcdOf(v.Value)));
                else
                    total.Value = Add(total.Value, v.Value);
            }
            return total;
        }
        case efMin:
        case efMax: {
            o.First();
            TExprValue result = FirstOf(List(n.Left));
            for (o.Next(); !o.Eof(); o.Next()) {
                TExprValue v = FirstOf(List(n.Left));
                const int c = Compare(result, v);
                // The comparison is strict, so on ties the earliest record's value is kept.
                if (n.Function == efMin ? c > 0 : c < 0) result = std::move(v);
            }
            return result;
        }
        case efAvg: {
            double total = 0;
            int count = 0;
            for (o.First(); !o.Eof(); o.Next()) {
                TExprValue v = FirstOf(List(n.Left));
                FromBcd(v);
                // Every record counts toward the mean, a NULL one included. Values 2, 4, 9 give 5;
                // an empty source gives NULL.
                total += Checked(v.Value).ToDouble();
                ++count;
            }
            return {count > 0 ? Variant(total / count) : Variant(), fldFLOAT, 8};
        }
        default: {
            int count = 0;
            // COUNT counts records without evaluating its argument.
            for (o.First(); !o.Eof(); o.Next())
                ++count;
            return {Variant(count), fldINT32, 4};
        }
        }
    }

    TmoxExprEvaluator& owner_;
    const std::vector<TExprDataNode>& nodes_;
    // Aggregate results of this walk, keyed by node index, so each aggregate is scanned at most
    // once per Machine.
    std::map<std::size_t, TExprValue> aggregates_;
    // Characters that concatenations may still produce in this evaluation: a buffer that adds a long
    // literal to itself over and over would otherwise copy gigabytes.
    qsizetype textBudget_ = MaxExprTextWork;
};

// What the quick walk leaves to the general walk, made when first needed and then kept for the
// evaluation (it holds the aggregates computed).
class TmoxExprEvaluator::WalkHost : public TExprWalkHost {
public:
    WalkHost(TmoxExprEvaluator& owner, const TExprProgram& program) : owner_(owner), program_(program) {}

    // The value of the owner's buffer's root; on failure it also ends the evaluation (EndEvaluate).
    static Variant Walk(TmoxExprEvaluator& owner, int& DataType, int& DataSize) {
        // A hook may replace the buffer; this evaluation keeps the one it started with (see SetData).
        const TExprProgram* program = owner.program_.get();
        // Without a program the result is NULL, and DataType and DataSize are left unchanged.
        if (!program) return Null();
        try {
            // Ends the walk however it ends; the value is made where the caller keeps it.
            struct Scope {
                // Counts one more walk in progress; EndWalk runs on every way out, throws
                // included.
                explicit Scope(TmoxExprEvaluator& owner) : owner_(owner) { ++owner_.evaluating_; }
                ~Scope() { owner_.EndWalk(); }
                TmoxExprEvaluator& owner_;
            } scope(owner);
            // Only the outermost walk uses the quick walk. A walk started while another is running
            // uses a fresh Machine, with its own aggregate cache and text budget.
            if (owner.evaluating_ == 1) {
                WalkHost host(owner, *program);
                return owner.quick_->Run(owner, owner.held_, host, DataType, DataSize);
            }
            TExprValue result = Machine(owner, *program).Eval(0);
            DataType = result.DataType;
            DataSize = result.DataSize;
            return std::move(result.Value);
        } catch (...) {
            owner.EndEvaluate();
            throw;
        }
    }

    // Each callback hands the work to the same lazily created Machine.
    TExprValue Eval(int index) override { return General().Eval(index); }
    TExprValue Unary(const TExprDataNode& n, TExprValue a) override {
        return General().UnaryOf(n, std::move(a));
    }
    TExprValue Binary(const TExprDataNode& n, const TExprValue& a, const TExprValue& b) override {
        return General().BinaryOf(n, a, b);
    }
    TExprValue Compare(const TExprDataNode& n, const TExprValue& a, const TExprValue& b) override {
        return General().CompareOf(n, a, b);
    }

private:
    Machine& General() {
        if (!machine_) machine_.emplace(owner_, program_);
        return *machine_;
    }

    TmoxExprEvaluator& owner_;
    const TExprProgram& program_;
    std::optional<Machine> machine_;
};

TmoxExprEvaluator::TmoxExprEvaluator() = default;
TmoxExprEvaluator::~TmoxExprEvaluator() = default;

void TmoxExprEvaluator::SetData(const TExprData& Data) {
    std::shared_ptr<const TExprProgram> program;
    std::shared_ptr<const TExprQuickWalk> quick;
    // Empty data leaves both program and quick walk null, so Walk returns NULL. The quick walk is
    // built from the program it belongs to.
    if (!Data.isEmpty()) {
        program = std::make_shared<const TExprProgram>(Data);
        quick = std::make_shared<const TExprQuickWalk>(*program);
    }
    // A hook may replace the buffer while an evaluation walks it: the old one lives until the
    // evaluation ends.
    if (evaluating_ > 0 && program_) {
        retired_.push_back(std::move(quick_));
        retired_.push_back(std::move(program_));
    }
    program_ = std::move(program);
    quick_ = std::move(quick);
}

TExprData TmoxExprEvaluator::Data() const {
    return program_ ? program_->Data() : TExprData();
}

// Reports NULL with unknown type and size 0 for any field; ReadField passes this on as the field's
// value.
Variant TmoxExprEvaluator::GetFieldValue(int, const String&, int& DataType, int& DataSize) {
    DataType = fldUNKNOWN;
    DataSize = 0;
    return Null();
}

void TmoxExprEvaluator::ReadField(int FieldNo, const String& FieldName, TExprFieldValue& Value) {
    int type = fldUNKNOWN, size = 0;
    Variant v = GetFieldValue(FieldNo, FieldName, type, size);
    Value.SetVariant(std::move(v), type, size);
}

// Writes the value held in compact form into the slot as a Variant with its type and size, then
// marks it Held. A second call then returns the slot as it is, with type and size untouched.
TExprValue& TExprFieldValue::Materialize() {
    switch (kind_) {
    case TKind::Held:
        return *slot_;
    case TKind::Null:
        slot_->Value = Null();
        break;
    case TKind::Boolean:
        slot_->Value = Variant(i_ != 0);
        break;
    case TKind::Integer:
        slot_->Value = Variant(int(i_));
        break;
    case TKind::Money:
        // A money value is held as its raw integer and rebuilt through Currency::FromRaw.
        slot_->Value = Variant(Currency::FromRaw(i_));
        break;
    case TKind::Real:
        slot_->Value = Variant(d_);
        break;
    case TKind::Text:
        slot_->Value = Variant(*text_);
        break;
    }
    slot_->DataType = dataType_;
    slot_->DataSize = dataSize_;
    kind_ = TKind::Held;
    return *slot_;
}

bool TmoxExprEvaluator::UsesAggregates() const {
    if (!program_) return false;
    // Scans every node of the buffer, reachable from the root or not.
    for (const TExprDataNode& n : program_->Nodes())
        if (n.NodeClass == nodeFUNC && n.Function >= efSum && n.Function <= efCount) return true;
    return false;
}

Variant TmoxExprEvaluator::Evaluate(int& DataType, int& DataSize) {
    BeginEvaluate();
    int type = fldUNKNOWN, size = 0;
    // On a throw, Walk has already called EndEvaluate, so it is not called again here. The out
    // parameters are written only on success.
    Variant value = WalkHost::Walk(*this, type, size);
    EndEvaluate();
    DataType = type;
    DataSize = size;
    return value;
}

Variant TmoxExprEvaluator::Evaluate() {
    BeginEvaluate();
    int type = fldUNKNOWN, size = 0;
    // The same evaluation as above, with the result's type and size discarded.
    Variant value = WalkHost::Walk(*this, type, size);
    EndEvaluate();
    return value;
}
