// The expression evaluator: a walk over the decoded nodes of its buffer.
#include "lib/moxCanExpr.h"

#include "lib/moxCanExprProgram.h"
#include "lib/moxDBConsts.h"
#include "lib/moxSysUtils.h"
#include "vcl/SysUtils.h"
#include "vcl/variants/InPlace.h"

#include <cmath>
#include <map>
#include <optional>
#include <vector>

using namespace ExprRules;

namespace {

// The number of characters string concatenations may consume in one Machine evaluation: 2 to the
// 24th, 16,777,216.
constexpr qsizetype MaxExprTextWork = qsizetype(1) << 24;

// Thrown for any node class, operator or function the walks do not handle, and for constants
// marked unsupported.
[[noreturn]] void NotSupported() {
    throw ENotSupported(SCapabilityNotSupported);
}

// Boolean results are always typed fldBOOL with size 2.
TExprValue Boolean(bool value) {
    return {Variant(value), fldBOOL, 2};
}

// The result types of arithmetic, from the operands' types and sizes.
TExprValue RuleI(Variant v, const TExprValue& a, const TExprValue& b) {
    // An fldINT32 left operand keeps its type and size; otherwise the right operand's type and
    // size are taken, so fldINT16 plus fldINT32 gives fldINT32 with the right operand's size.
    if (a.DataType == fldINT32) return {std::move(v), fldINT32, a.DataSize};
    return {std::move(v), b.DataType, b.DataSize};
}

// A float on either side wins, with that operand's size. The left side is checked first, so a
// size-8 float times a size-4 float gives size 8.
TExprValue RuleF(Variant v, const TExprValue& a, const TExprValue& b) {
    if (a.DataType == fldFLOAT) return {std::move(v), fldFLOAT, a.DataSize};
    if (b.DataType == fldFLOAT) return {std::move(v), fldFLOAT, b.DataSize};
    return RuleI(std::move(v), a, b);
}

// A string on either side wins. Two strings take the larger size, and a string with a non-string
// takes at least 10, so a size-5 string plus a number is typed with size 10.
TExprValue RuleS(Variant v, const TExprValue& a, const TExprValue& b) {
    if (a.DataType == fldZSTRING)
        return {std::move(v), fldZSTRING,
                b.DataType == fldZSTRING ? std::max(a.DataSize, b.DataSize) : std::max(a.DataSize, 10)};
    if (b.DataType == fldZSTRING) return {std::move(v), fldZSTRING, std::max(b.DataSize, 10)};
    return RuleF(std::move(v), a, b);
}

bool Equal(const TExprValue& a, const TExprValue& b) {
    // Two NULLs are equal here; any other pair, including one with a single NULL, goes to Compare.
    if (a.Value.IsNull() && b.Value.IsNull()) return true;
    return Compare(a, b) == 0;
}

// Decimal arithmetic when either operand is fldBCD.
template <class F> TExprValue BcdArith(TExprValue a, TExprValue b, F f) {
    // The operands are taken by value because ToBcd converts them in place. A NULL on either side
    // gives a NULL of decimal type.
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
    // partial is a prefix length: with 3, "ABCdef" and "ABCxyz" compare as equal. A value that
    // cannot be turned into text or compared makes the result false instead of raising.
    const bool aNull = a.Value.IsNull(), bNull = b.Value.IsNull();
    if (aNull || bNull) return !like && aNull && bNull;
    try {
        if (like) {
            if (caseInsensitive)
                return WildcardMatch(AnsiUpperCase(Text(a.Value)), AnsiUpperCase(Text(b.Value)));
            // Texts are matched where they are held.
            const String *text = VarStringData(a.Value), *pattern = VarStringData(b.Value);
            if (text && pattern) return WildcardMatch(*text, *pattern);
            return WildcardMatch(Text(a.Value), Text(b.Value));
        }
        if (partial > 0) {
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

// The general walk. It evaluates the node at an index recursively from the program's nodes, with
// the root at 0, and returns fresh values. One instance serves one evaluation: it remembers each
// aggregate it has computed, by node index, and how much concatenation text is still allowed.
class TmoxExprEvaluator::Machine {
public:
    Machine(TmoxExprEvaluator& owner, const TExprProgram& program) : owner_(owner), nodes_(program.Nodes()) {}

    TExprValue Eval(int index) {
        Q_ASSERT(index >= 0 && std::size_t(index) < nodes_.size());
        const TExprDataNode& n = nodes_[std::size_t(index)];
        // nodeLIST yields only its Left operand's value, untyped, and nodeCONTINUE is always true.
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
            TExprValue v;
            // The owner fills in the type and size as well as the value.
            v.Value = owner_.GetFieldValue(n.FieldNo, n.Name, v.DataType, v.DataSize);
            return v;
        }
        case nodeCONST:
            return Constant(n);
        case nodeCONTINUE:
            return Boolean(true);
        case nodeLIST:
            return {Eval(n.Left).Value, fldUNKNOWN, 0};
        case nodeFUNC:
            return Function(n);
        case nodeLISTELEM:
            return ListValue(index);
        default:
            NotSupported();
        }
    }

    static const TExprValue& Constant(const TExprDataNode& n) {
        // Unsupported constants, and constants whose text could not be converted, fail here on
        // every evaluation that reaches them, not when the program is built.
        if (!n.Supported) NotSupported();
        if (!n.ValueError.isEmpty()) throw EConvertError(n.ValueError);
        return n.Constant;
    }

    // The value of an operand. A constant is read where the program holds it: copying it for every
    // record would cost more than most operations on it.
    const TExprValue& Operand(int index, TExprValue& scratch) {
        Q_ASSERT(index >= 0 && std::size_t(index) < nodes_.size());
        const TExprDataNode& n = nodes_[std::size_t(index)];
        if (n.NodeClass == nodeCONST) return Constant(n);
        // The returned reference points into the program or into scratch, so it stays valid only
        // while scratch lives and is not reassigned.
        scratch = Eval(index);
        return scratch;
    }

    TExprValue Unary(const TExprDataNode& n) { return UnaryOf(n, Eval(n.Left)); }

    TExprValue Binary(const TExprDataNode& n) {
        TExprValue leftValue, rightValue;
        const TExprValue& a = Operand(n.Left, leftValue);
        // coASSIGN returns the left value and never evaluates the right. coIN passes the right
        // node's index, because List must walk the chain itself rather than take its value.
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
            // A decimal is negated as a decimal, and a NULL decimal is returned unchanged with its
            // type.
            if (a.DataType == fldBCD) {
                if (!a.Value.IsNull()) a.Value = BcdValue(NegateBcd(BcdOf(a.Value)));
                return a;
            }
            a.Value = Negate(a.Value);
            return a;
        case coUPPER:
        case coLOWER:
            // UPPER and LOWER keep the operand's type and size, and a NULL passes through.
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
            // Any NULL operand makes an ordering comparison false.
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
            if (VarIsStr(a.Value) && VarIsStr(b.Value)) {
                // The budget is charged before Add runs, so an oversized concatenation raises
                // EOverflow without being built. Example: from the full budget, two texts of
                // 9,000,000 characters each bring it to -1,222,784, and the evaluation throws.
                textBudget_ -= a.Value.ToString().size() + b.Value.ToString().size();
                if (textBudget_ < 0) throw EOverflow(Format(SExprTextTooLong, {int(MaxExprTextWork)}));
            }
            TExprValue r = RuleS(Add(a.Value, b.Value), a, b);
            // A string result is typed with the sum of the operands' sizes, replacing the size
            // RuleS gave it.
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
            TExprValue x = a, y = b;
            // Decimals are converted out of BCD first, so remainder, minimum, maximum and average
            // never give a decimal.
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
            // On a tie both MIN and MAX return the right operand. MIN is typed by the float rule,
            // MAX by the string rule.
            if (n.Operator == coMIN) return RuleF(c >= 0 ? y.Value : x.Value, x, y);
            return RuleS(c <= 0 ? y.Value : x.Value, x, y);
        }
        case coAVG: {
            TExprValue x = a, y = b;
            FromBcd(x);
            FromBcd(y);
            const Variant sum = Add(x.Value, y.Value);
            if (sum.IsNull()) return {Null(), fldFLOAT, 8};
            // The average of two operands is their sum halved, always as a double typed fldFLOAT
            // with size 8.
            return {Variant(Divide(sum, Variant(2)).ToDouble()), fldFLOAT, 8};
        }
        case coLIKE:
            return Boolean(Match(a, b, true, false, 0));
        default:
            NotSupported();
        }
    }

    TExprValue In(TExprValue a, int list) {
        // The probe leaves BCD once, before the loop, and the first element that compares equal
        // ends the search.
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
        // A negative index, as for a function with no arguments, gives an empty list.
        if (index < 0) return elements;
        if (nodes_[std::size_t(index)].NodeClass == nodeLISTELEM) {
            // Example: an element with Left 5 and Right 7, where 7 is an element with Left 8 and
            // Right -1, gives the values of nodes 5 and 8. If Right had been 9, a constant, the
            // list would end with node 9's value.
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
        if (!v.Value.IsArray() || VarArrayDimCount(v.Value) != 1) {
            elements.push_back(std::move(v));
            return elements;
        }
        for (int i = VarArrayLowBound(v.Value, 1); i <= VarArrayHighBound(v.Value, 1); ++i) {
            const Variant e = v.Value[i];
            // Only an array of exactly three items is read as (value, type, size); anything else
            // becomes an untyped element.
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
        // Bounds 0 to size minus 1 give an array with no elements for an empty list. Each element
        // is packed in the three-item form that List reads back.
        Variant array = VarArrayCreate({0, int(elements.size()) - 1}, varVariant);
        for (std::size_t i = 0; i < elements.size(); ++i)
            VarArrayPut(array, VarArrayOf({elements[i].Value, elements[i].DataType, elements[i].DataSize}),
                        {int(i)});
        return {array, fldUNKNOWN, 0};
    }

    TExprValue FirstOf(const std::vector<TExprValue>& args) {
        // With no arguments, the first argument reads as an untyped NULL.
        return args.empty() ? TExprValue{Null(), fldUNKNOWN, 0} : args[0];
    }

    TExprValue Function(const TExprDataNode& n) {
        // Aggregates go to Aggregate before any argument is evaluated, because their arguments
        // must be read at each record of a scan, not only at the current one.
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
            // Text functions take the argument's size when it is a string and 10 otherwise; a NULL
            // text gives a NULL of that type.
            const int size = x.DataType == fldZSTRING ? x.DataSize : 10;
            if (x.Value.IsNull()) return {Null(), fldZSTRING, size};
            return {Variant(TextFunction(n.Function, Text(x.Value), args)), fldZSTRING, size};
        }
        case efYear:
        case efMonth:
        case efDay: {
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
            // Date keeps the whole part of the day count and Time keeps the fraction: 45000.75
            // gives 45000 and 0.75.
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
            // Example: "abcdef" with start 0 and count 3 gives "abc"; with start 5 and no count it
            // gives "ef"; a start of 9, or a negative count, gives an empty text.
            if (count < 0 || start > text.size()) return String();
            return text.mid(start - 1, count);
        }
        }
    }

    // An aggregate's value does not depend on the current record, so each is computed once per
    // evaluation. Aggregates inside the arguments of another are computed before its scan starts:
    // scanning them on the way would move the source under the outer scan.
    TExprValue Aggregate(const TExprDataNode& n) {
        // The node's position in nodes_ is its key, so n must be an element of nodes_ and not a
        // copy.
        const std::size_t index = std::size_t(&n - nodes_.data());
        if (const auto it = aggregates_.find(index); it != aggregates_.end()) return it->second;
        // COUNT never evaluates its argument, so it has no nested aggregates to prepare.
        if (n.Function != efCount) PrepareNestedAggregates(n.Left);
        owner_.BeginAggregate();
        TExprValue result;
        try {
            result = Scan(n);
        } catch (...) {
            owner_.EndAggregate();
            throw;
        }
        owner_.EndAggregate();
        aggregates_.emplace(index, result);
        return result;
    }

    // A depth-first search over Left and Right with an explicit stack. It does not descend into an
    // aggregate, because Aggregate prepares that aggregate's own nested ones.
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

    // The aggregate functions are those from efSum through efCount in the enum's order.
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
                // A NULL first value starts the sum at zero: a decimal zero of precision 1 if the
                // value was decimal, otherwise 0.0. Later NULLs are skipped.
                total.Value = x.DataType == fldBCD ? BcdValue(zero) : Variant(0.0);
            }
            for (o.Next(); !o.Eof(); o.Next()) {
                const TExprValue v = FirstOf(List(n.Left));
                if (v.Value.IsNull()) continue;
                // Once either side is decimal, the running total becomes decimal.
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
                // The comparison is strict, so the earliest of equal values is kept.
                if (n.Function == efMin ? c > 0 : c < 0) result = std::move(v);
            }
            return result;
        }
        case efAvg: {
            double total = 0;
            int count = 0;
            // Every record visited counts toward the divisor. With no records, the result is an
            // unassigned Variant typed fldFLOAT.
            for (o.First(); !o.Eof(); o.Next()) {
                TExprValue v = FirstOf(List(n.Left));
                FromBcd(v);
                total += Checked(v.Value).ToDouble();
                ++count;
            }
            return {count > 0 ? Variant(total / count) : Variant(), fldFLOAT, 8};
        }
        default: {
            int count = 0;
            // COUNT counts the records from First to Eof without reading any value.
            for (o.First(); !o.Eof(); o.Next())
                ++count;
            return {Variant(count), fldINT32, 4};
        }
        }
    }

    TmoxExprEvaluator& owner_;
    const std::vector<TExprDataNode>& nodes_;
    // Keyed by node index and kept for the machine's lifetime, so each aggregate is scanned at
    // most once per machine.
    std::map<std::size_t, TExprValue> aggregates_;
    // Characters that concatenations may still produce in this evaluation: a buffer that adds a long
    // literal to itself over and over would otherwise copy gigabytes.
    qsizetype textBudget_ = MaxExprTextWork;
};

// The walk of an evaluation that is not nested in another: numbers, Booleans and texts travel as
// tagged values that point at the variant they came from, so that comparisons, patterns, logic
// and currency or real arithmetic make no variant for their operands. What it cannot compute
// exactly as the general rules do, the machine computes from the operands' values.
class TmoxExprEvaluator::FastWalk {
public:
    FastWalk(TmoxExprEvaluator& owner, const TExprProgram& program)
        : owner_(owner), program_(program), nodes_(program.Nodes()), held_(owner.held_) {
        // The vector only grows, so slots and the room they hold survive across programs of
        // different sizes.
        if (held_.size() < nodes_.size()) held_.resize(nodes_.size());
    }

    // The root's value, made where the caller keeps it.
    Variant Run(int& DataType, int& DataSize) {
        Value v;
        Eval(0, v);
        DataType = v.DataType;
        DataSize = v.DataSize;
        // A value with a source variant is copied out of its slot. A computed Bool, Money or Real
        // is made into a new variant, and a computed NULL becomes NULL.
        if (v.held) return v.held->Value;
        switch (v.kind) {
        case Value::Bool:
            return Variant(v.i != 0);
        case Value::Money:
            return Variant(Currency::FromRaw(v.i));
        case Value::Real:
            return Variant(v.d);
        default:
            return Null();
        }
    }

private:
    struct Value {
        enum Kind : unsigned char {
            Null,
            Bool,
            Int,
            Money,
            Real,
            Str,
            Other
        };
        // Other marks variant types the fast paths do not interpret; apart from the blank tests,
        // operators on them go to the machine.
        Kind kind = Other;
        int DataType = fldUNKNOWN;
        int DataSize = 0;
        Int64 i = 0;  // Bool: -1 or 0; Int: the number; Money: the raw count
        double d = 0; // Real
        // The variant the value was read from; every Int, Str and Other value has one.
        const TExprValue* held = nullptr;
    };

    static void Classify(const TExprValue& t, Value& v) {
        v.kind = Value::Other;
        v.DataType = t.DataType;
        v.DataSize = t.DataSize;
        // held points at t, so t must outlive v: it is either a held_ slot or a constant inside
        // the program.
        v.held = &t;
        switch (t.Value.VarType()) {
        case varNull:
            v.kind = Value::Null;
            break;
        case varBoolean:
            v.kind = Value::Bool;
            v.i = VarIntegerData(t.Value) ? -1 : 0;
            break;
        // Only these integer variant types count as Int; any other variant type stays Other.
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
            v.kind = Value::Int;
            v.i = VarIntegerData(t.Value);
            break;
        case varCurrency:
            v.kind = Value::Money;
            v.i = VarIntegerData(t.Value);
            break;
        case varSingle:
        case varDouble:
            v.kind = Value::Real;
            v.d = VarRealData(t.Value);
            break;
        case varString:
        case varUString:
        case varOleStr:
            v.kind = Value::Str;
            break;
        default:
            break;
        }
    }

    // A computed value has no source variant; Materialize builds one from its kind when it is
    // needed.
    static Value Computed(Value::Kind kind, int dataType, int dataSize) {
        Value v;
        v.kind = kind;
        v.DataType = dataType;
        v.DataSize = dataSize;
        return v;
    }

    static Value Boolean(bool b) {
        Value v = Computed(Value::Bool, fldBOOL, 2);
        v.i = b ? -1 : 0;
        return v;
    }

    static TExprValue Materialize(const Value& v) {
        if (v.held) return *v.held;
        switch (v.kind) {
        case Value::Bool:
            return {Variant(v.i != 0), v.DataType, v.DataSize};
        case Value::Money:
            return {Variant(Currency::FromRaw(v.i)), v.DataType, v.DataSize};
        case Value::Real:
            return {Variant(v.d), v.DataType, v.DataSize};
        default:
            return {Null(), v.DataType, v.DataSize};
        }
    }

    static const TExprValue& Ref(const Value& v, TExprValue& scratch) {
        // Only values without a source variant are materialized into scratch; the rest are passed
        // by reference, uncopied.
        if (v.held) return *v.held;
        scratch = Materialize(v);
        return scratch;
    }

    TmoxExprEvaluator::Machine& Machine() {
        // The machine is made on the first fallback only, so an expression handled entirely by the
        // fast paths builds none.
        if (!machine_) machine_.emplace(owner_, program_);
        return *machine_;
    }

    void Hold(int index, TExprValue value, Value& v) {
        // The machine's result goes into the node's own slot so that v can point at it; the slot
        // is overwritten the next time that node is evaluated.
        TExprValue& slot = held_[std::size_t(index)];
        slot = std::move(value);
        Classify(slot, v);
    }

    // The value of node `index` into `v`.
    void Eval(int index, Value& v) {
        const TExprDataNode& n = nodes_[std::size_t(index)];
        switch (n.NodeClass) {
        case nodeFIELD: {
            TExprValue& slot = held_[std::size_t(index)];
            // The type and size are reset first, because the slot still holds those of the last
            // evaluation and GetFieldValue may not set them.
            slot.DataType = fldUNKNOWN;
            slot.DataSize = 0;
            slot.Value = owner_.GetFieldValue(n.FieldNo, n.Name, slot.DataType, slot.DataSize);
            Classify(slot, v);
            return;
        }
        case nodeCONST:
            Classify(TmoxExprEvaluator::Machine::Constant(n), v);
            return;
        case nodeUNARY: {
            Eval(n.Left, v);
            // ISBLANK, NOTBLANK, and NOT of a NULL or a Boolean are done here; every other unary
            // goes through the machine on a materialized operand.
            if (n.Operator == coISBLANK || n.Operator == coNOTBLANK) {
                v = Boolean((v.kind == Value::Null) == (n.Operator == coISBLANK));
            } else if (n.Operator == coNOT && v.kind == Value::Null) {
                v = Computed(Value::Null, fldBOOL, 2);
            } else if (n.Operator == coNOT && v.kind == Value::Bool) {
                v = Boolean(v.i == 0);
            } else {
                Hold(index, Machine().UnaryOf(n, Materialize(v)), v);
            }
            return;
        }
        case nodeBINARY: {
            // ASSIGN and IN fall through to the machine's Eval, which needs the node's operand
            // indices rather than their values.
            if (n.Operator == coASSIGN || n.Operator == coIN) break;
            Value a, b;
            // Both operands are evaluated before the operator is looked at, AND and OR included.
            Eval(n.Left, a);
            Eval(n.Right, b);
            if (Binary(n.Operator, a, b, v)) return;
            TExprValue sa, sb;
            // sa and sb hold any materialized operands while BinaryOf reads them.
            Hold(index, Machine().BinaryOf(n, Ref(a, sa), Ref(b, sb)), v);
            return;
        }
        case nodeCOMPARE: {
            Value a, b;
            Eval(n.Left, a);
            Eval(n.Right, b);
            bool m = false;
            // Only case-sensitive LIKE has a fast path; equality and case-insensitive matching in
            // compare nodes go to the machine.
            if (n.Operator == coLIKE && !n.CaseInsensitive && Like(a, b, m)) {
                v = Boolean(m);
                return;
            }
            TExprValue sa, sb;
            Hold(index, Machine().CompareOf(n, Ref(a, sa), Ref(b, sb)), v);
            return;
        }
        default:
            break;
        }
        Hold(index, Machine().Eval(index), v);
    }

    // A pattern never matches NULL; two texts match where they are held.
    static bool Like(const Value& a, const Value& b, bool& m) {
        if (a.kind == Value::Null || b.kind == Value::Null) {
            m = false;
            return true;
        }
        // A return of true means the result is in m; false leaves the pair to the machine, as for
        // a number and a text.
        if (a.kind != Value::Str || b.kind != Value::Str) return false;
        m = WildcardMatch(*VarStringData(a.held->Value), *VarStringData(b.held->Value));
        return true;
    }

    static bool IsNumber(const Value& v) {
        return v.kind == Value::Bool || v.kind == Value::Int || v.kind == Value::Money ||
               v.kind == Value::Real;
    }
    // Booleans count as integers: -1 for true and 0 for false.
    static bool IsInteger(const Value& v) { return v.kind == Value::Bool || v.kind == Value::Int; }
    static double Real(const Value& v) {
        return v.kind == Value::Real    ? v.d
               : v.kind == Value::Money ? Currency::FromRaw(v.i).ToDouble()
                                        : double(v.i);
    }

    // Uses only <, so it works for any ordered type, __int128 included.
    template <class T> static int Order(const T& x, const T& y) { return x < y ? -1 : y < x ? 1 : 0; }

    // The three-way comparison of two values that are neither NULL nor decimals, as the general
    // rules compare them; false where they take a path this does not follow.
    static bool Compare(const Value& a, const Value& b, int& c) {
        // Texts compare by UTF-16 code units and are case-sensitive.
        if (a.kind == Value::Str && b.kind == Value::Str) {
            c = Order(VarStringData(a.held->Value)->compare(*VarStringData(b.held->Value), Qt::CaseSensitive),
                      0);
            return true;
        }
        if (!IsNumber(a) || !IsNumber(b)) return false;
        if (IsInteger(a) && IsInteger(b)) {
            c = Order(a.i, b.i);
        } else if (a.kind != Value::Real && b.kind != Value::Real) {
            // For Money against an integer, the integer is scaled to raw currency units in 128-bit
            // arithmetic, so the scaled value is not limited to 64 bits. Int 3 becomes 3 times
            // Scale before it is compared with a Money's raw count.
            auto raw = [](const Value& v) {
                return v.kind == Value::Money ? __int128(v.i) : __int128(v.i) * Currency::Scale;
            };
            c = Order(raw(a), raw(b));
        } else {
            const double x = Real(a), y = Real(b);
            // NaN sorts below every number.
            if (std::isnan(x) || std::isnan(y))
                c = std::isnan(x) ? (std::isnan(y) ? 0 : -1) : 1;
            else
                c = Order(x, y);
        }
        return true;
    }

    // The types of an arithmetic result, as the general rules give them to numbers.
    static Value ArithmeticResult(Value::Kind kind, const Value& a, const Value& b) {
        // Float on either side first, then fldINT32 on the left, then the right operand: the float
        // rule followed by the integer rule, without building a variant.
        if (a.DataType == fldFLOAT) return Computed(kind, fldFLOAT, a.DataSize);
        if (b.DataType == fldFLOAT) return Computed(kind, fldFLOAT, b.DataSize);
        if (a.DataType == fldINT32) return Computed(kind, fldINT32, a.DataSize);
        return Computed(kind, b.DataType, b.DataSize);
    }

    // Integers and Booleans become whole units, so true becomes -1. A Real outside the currency
    // range raises the variant overflow error instead of the math error.
    static Currency MoneyOf(const Value& v) {
        if (v.kind == Value::Money) return Currency::FromRaw(v.i);
        if (v.kind == Value::Real) {
            try {
                return Currency((long double)v.d);
            } catch (const EMathError&) {
                throw EVariantOverflowError(QString::fromLatin1(VariantConsts::SVarOverflow));
            }
        }
        return Currency::FromUnits(v.i);
    }

    static bool Arithmetic(int op, const Value& a, const Value& b, Value& r) {
        // Decimal and string types are left to the machine, whatever kind their values have.
        if (a.DataType == fldBCD || b.DataType == fldBCD || a.DataType == fldZSTRING ||
            b.DataType == fldZSTRING)
            return false;
        const bool aNull = a.kind == Value::Null, bNull = b.kind == Value::Null;
        if ((!aNull && !IsNumber(a)) || (!bNull && !IsNumber(b))) return false;
        // A NULL with a number, or with another NULL, gives a NULL typed as the arithmetic result
        // would be.
        if (aNull || bNull) {
            r = ArithmeticResult(Value::Null, a, b);
            return true;
        }
        // Money on either side makes this currency arithmetic, and an overflow is reported as a
        // variant overflow.
        if (a.kind == Value::Money || b.kind == Value::Money) {
            const Currency x = MoneyOf(a), y = MoneyOf(b);
            Currency z;
            try {
                z = op == coADD ? x + y : op == coSUB ? x - y : x * y;
            } catch (const EMathError&) {
                throw EVariantOverflowError(QString::fromLatin1(VariantConsts::SVarOverflow));
            }
            r = ArithmeticResult(Value::Money, a, b);
            r.i = z.Raw();
            return true;
        }
        if (a.kind != Value::Real && b.kind != Value::Real) return false; // integers widen by their own rules
        const double x = Real(a), y = Real(b);
        r = ArithmeticResult(Value::Real, a, b);
        r.d = op == coADD ? x + y : op == coSUB ? x - y : x * y;
        return true;
    }

    static bool Binary(int op, const Value& a, const Value& b, Value& r) {
        const bool aNull = a.kind == Value::Null, bNull = b.kind == Value::Null;
        // A return of true means r holds the result; false sends the node to the machine with both
        // operands already evaluated.
        switch (op) {
        case coEQ:
        case coNE: {
            if (a.kind == Value::Other || b.kind == Value::Other || a.DataType == fldBCD ||
                b.DataType == fldBCD)
                return false;
            int c = 0;
            // For equality, one NULL against a value counts as unequal and two NULLs count as
            // equal.
            if (aNull || bNull)
                c = aNull && bNull ? 0 : 1;
            else if (!Compare(a, b, c))
                return false;
            r = Boolean((c == 0) == (op == coEQ));
            return true;
        }
        case coGT:
        case coLT:
        case coGE:
        case coLE: {
            // Any NULL makes an ordering comparison false.
            if (aNull || bNull) {
                r = Boolean(false);
                return true;
            }
            if (a.DataType == fldBCD || b.DataType == fldBCD) return false;
            int c = 0;
            if (!Compare(a, b, c)) return false;
            r = Boolean(op == coGT ? c > 0 : op == coLT ? c < 0 : op == coGE ? c >= 0 : c <= 0);
            return true;
        }
        case coAND:
        case coOR:
            if (a.kind == Value::Other || b.kind == Value::Other) return false;
            // For AND and OR, a NULL on either side gives a NULL Boolean; only two Booleans are
            // combined here.
            if (aNull || bNull) {
                r = Computed(Value::Null, fldBOOL, 2);
                return true;
            }
            if (a.kind != Value::Bool || b.kind != Value::Bool) return false;
            r = Boolean(op == coAND ? (a.i && b.i) : (a.i || b.i));
            return true;
        case coADD:
        case coSUB:
        case coMUL:
            return Arithmetic(op, a, b, r);
        case coLIKE: {
            bool m = false;
            if (!Like(a, b, m)) return false;
            r = Boolean(m);
            return true;
        }
        default:
            return false;
        }
    }

    TmoxExprEvaluator& owner_;
    const std::vector<TExprDataNode>& nodes_;
    const TExprProgram& program_;
    // The general walk, for what this one leaves to it: made when first needed, then kept for the
    // evaluation (it holds the aggregates computed).
    std::optional<TmoxExprEvaluator::Machine> machine_;
    // A value for each node, kept from one evaluation to the next so that its room is reused.
    std::vector<TExprValue>& held_;
};

TmoxExprEvaluator::TmoxExprEvaluator() = default;
TmoxExprEvaluator::~TmoxExprEvaluator() = default;

void TmoxExprEvaluator::SetData(const TExprData& Data) {
    std::shared_ptr<const TExprProgram> program;
    // Empty data leaves no program, and Walk then returns NULL.
    if (!Data.isEmpty()) program = std::make_shared<const TExprProgram>(Data);
    // A hook may replace the buffer while an evaluation walks it: the old one lives until the
    // evaluation ends.
    if (evaluating_ > 0 && program_) retired_.push_back(std::move(program_));
    program_ = std::move(program);
}

TExprData TmoxExprEvaluator::Data() const {
    return program_ ? program_->Data() : TExprData();
}

Variant TmoxExprEvaluator::GetFieldValue(int, const String&, int& DataType, int& DataSize) {
    // This implementation reads every field as a NULL of unknown type with size 0.
    DataType = fldUNKNOWN;
    DataSize = 0;
    return Null();
}

Variant TmoxExprEvaluator::Evaluate(int& DataType, int& DataSize) {
    BeginEvaluate();
    int type = fldUNKNOWN, size = 0;
    // Results go through locals, so the caller's DataType and DataSize change only on success.
    // When Walk throws, it has already called EndEvaluate, so the call below runs only after a
    // successful walk.
    Variant value = Walk(type, size);
    EndEvaluate();
    DataType = type;
    DataSize = size;
    return value;
}

Variant TmoxExprEvaluator::Walk(int& DataType, int& DataSize) {
    // A hook may replace the buffer; this evaluation keeps the one it started with (see SetData).
    const TExprProgram* program = program_.get();
    if (!program) return Null();
    // evaluating_ counts the walks in progress; a walk started from inside another, as from a hook
    // during field reading, sees a count above 1.
    ++evaluating_;
    try {
        // Only the outermost walk uses FastWalk. It keeps its values in the evaluator's single
        // held_ vector, which a nested FastWalk would overwrite under the outer walk's pointers;
        // nested walks use a Machine, whose values are its own.
        if (evaluating_ == 1) {
            Variant value = FastWalk(*this, *program).Run(DataType, DataSize);
            EndWalk();
            return value;
        }
        TExprValue result = Machine(*this, *program).Eval(0);
        EndWalk();
        DataType = result.DataType;
        DataSize = result.DataSize;
        return std::move(result.Value);
    } catch (...) {
        // EndWalk and EndEvaluate both run before the exception leaves, which matches the
        // BeginEvaluate made by Evaluate.
        EndWalk();
        EndEvaluate();
        throw;
    }
}

Variant TmoxExprEvaluator::Evaluate() {
    // The type and size are discarded.
    int type = 0, size = 0;
    return Evaluate(type, size);
}
