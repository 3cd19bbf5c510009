// The quick walk: numbers, Booleans and texts of the nodes travel as tagged values that point at the
// variant they came from, or carry what a source handed over without one, so that comparisons,
// patterns, logic and currency or real arithmetic make no variant for their operands. What it
// cannot compute exactly as the general rules do, the general walk computes from the operands'
// values.
#include "lib/canexpr/QuickWalk_p.h"

#include "lib/moxCanExpr.h"
#include "lib/moxSysUtils.h"
#include "vcl/variants/InPlace.h"

#include <algorithm>
#include <cmath>

// A node's value without a variant of its own: kind says which of i, d or text holds it, and held,
// when set, points at the TExprValue it was read from, whose variant Run and Materialize then use
// as it is. Pointers stay valid only while the slot, constant or text they point at is unchanged.
struct TExprQuickWalk::Value {
    enum Kind : unsigned char {
        Null,
        Bool,
        Int,
        Money,
        Real,
        Str,
        Other
    };
    // Left unset: every walk of a node sets what its kind reads (kind, types, prefix and held always).
    Value() = default;

    // Other marks a variant type the walk does not read; only held and the types mean anything
    // then.
    Kind kind;
    // The logical type code and size the general walk reports for the node, carried along with
    // every value.
    int DataType;
    int DataSize;
    // A constant pattern that is a plain start and one trailing "%" or "*": the start's length;
    // otherwise -1.
    int prefix;
    // Bool: -1 or 0; Int: the number, of at most 32 bits (a varInteger's unless it is held); Money: the
    // raw count.
    Int64 i;
    double d;           // Real
    const String* text; // Str
    // The variant the value was read from, if any; every Other value has one.
    const TExprValue* held;
};

namespace {

using Value = TExprQuickWalk::Value;

// A Walker lives for one Run: it reads the program's nodes and precomputed constants, writes into
// the caller's per-node slots, and hands every node it cannot compute to the host.
class Walker {
public:
    Walker(TmoxExprEvaluator& source, const TExprProgram& program, const std::vector<Value>& constants,
           std::vector<TExprValue>& held, TExprWalkHost& host)
        : source_(source), nodes_(program.Nodes()), constants_(constants), held_(held), host_(host) {
        // Slots are addressed by node index, so the vector must be at least as long as the node
        // list; it is never shrunk, keeping earlier room.
        if (held_.size() < nodes_.size()) held_.resize(nodes_.size());
    }

    // The root's value, made where the caller keeps it.
    Variant Run(int& DataType, int& DataSize) {
        Value v;
        // Node 0 is the root.
        Eval(0, v);
        DataType = v.DataType;
        DataSize = v.DataSize;
        // A held value is returned as its variant, so types the quick walk does not read survive
        // unchanged.
        if (v.held) return v.held->Value;
        switch (v.kind) {
        case Value::Bool:
            return Variant(v.i != 0);
        case Value::Int:
            // An Int never exceeds 32 bits, so the cast loses nothing.
            return Variant(int(v.i));
        case Value::Money:
            return Variant(Currency::FromRaw(v.i));
        case Value::Real:
            return Variant(v.d);
        case Value::Str:
            return Variant(*v.text);
        default:
            return Null();
        }
    }

    // A value held in a variant.
    static void Classify(const TExprValue& t, Value& v) {
        // Other is the starting kind, so any variant type not listed keeps it with held set;
        // prefix is reset here and set only by the constructor for constant patterns.
        v.kind = Value::Other;
        v.DataType = t.DataType;
        v.DataSize = t.DataSize;
        v.prefix = -1;
        v.held = &t;
        switch (t.Value.VarType()) {
        case varNull:
            v.kind = Value::Null;
            break;
        case varBoolean:
            v.kind = Value::Bool;
            // Any nonzero Boolean becomes -1, as SetBoolean makes true.
            v.i = VarIntegerData(t.Value) ? -1 : 0;
            break;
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
            // A currency keeps its raw count, not whole units.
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
            v.text = VarStringData(t.Value);
            break;
        default:
            break;
        }
    }

    // Every field is set, so a computed value never points at a variant or text and Materialize
    // must build a new variant for it.
    static Value Computed(Value::Kind kind, int dataType, int dataSize) {
        Value v;
        v.kind = kind;
        v.DataType = dataType;
        v.DataSize = dataSize;
        v.prefix = -1;
        v.i = 0;
        v.d = 0;
        v.text = nullptr;
        v.held = nullptr;
        return v;
    }

    // A held value is copied whole; since every Other value has held, the default case serves only
    // NULL.
    static TExprValue Materialize(const Value& v) {
        if (v.held) return *v.held;
        switch (v.kind) {
        case Value::Bool:
            return {Variant(v.i != 0), v.DataType, v.DataSize};
        case Value::Int:
            return {Variant(int(v.i)), v.DataType, v.DataSize};
        case Value::Str:
            return {Variant(*v.text), v.DataType, v.DataSize};
        case Value::Money:
            return {Variant(Currency::FromRaw(v.i)), v.DataType, v.DataSize};
        case Value::Real:
            return {Variant(v.d), v.DataType, v.DataSize};
        default:
            return {Null(), v.DataType, v.DataSize};
        }
    }

    // The held variant is returned itself, without a copy; otherwise the caller's scratch, which
    // must outlive the reference, receives the built value.
    static const TExprValue& Ref(const Value& v, TExprValue& scratch) {
        if (v.held) return *v.held;
        scratch = Materialize(v);
        return scratch;
    }

    // The host's result is moved into the node's slot and v then points at that slot, so it stays
    // valid until the node is walked again.
    void Hold(int index, TExprValue value, Value& v) {
        TExprValue& slot = held_[std::size_t(index)];
        slot = std::move(value);
        Classify(slot, v);
    }

    // The value of node `index` into `v`.
    void Eval(int index, Value& v) {
        // Cases that break out of the switch fall to EvalByHost, which evaluates the whole node,
        // children included, in the general walk.
        const TExprDataNode& n = nodes_[std::size_t(index)];
        switch (n.NodeClass) {
        case nodeFIELD:
            Field(index, n, v);
            return;
        case nodeCONST:
            // A constant the evaluator cannot read raises its error in the general walk.
            if (!Readable(n)) break;
            // The precomputed Value, prefix included, is copied.
            v = constants_[std::size_t(index)];
            return;
        case nodeUNARY: {
            Eval(n.Left, v);
            if (n.Operator == coISBLANK || n.Operator == coNOTBLANK) {
                // ISBLANK is true for NULL and NOTBLANK for any other value; neither yields NULL.
                SetBoolean(v, (v.kind == Value::Null) == (n.Operator == coISBLANK));
            } else if (n.Operator == coNOT && v.kind == Value::Null) {
                // NOT of NULL is a NULL typed fldBOOL, size 2, like a Boolean result.
                v = Computed(Value::Null, fldBOOL, 2);
            } else if (n.Operator == coNOT && v.kind == Value::Bool) {
                SetBoolean(v, v.i == 0);
            } else {
                // Every other unary case, such as NOT of an integer, goes to the host with the
                // child's value already computed, so the child is not walked twice.
                UnaryByHost(index, n, v);
            }
            return;
        }
        case nodeBINARY: {
            // ASSIGN and IN are evaluated whole by the host.
            if (n.Operator == coASSIGN || n.Operator == coIN) break;
            Value sa, sb;
            // Left is evaluated before right, and both before Binary decides; a declined node
            // hands the same operand values to the host.
            const Value& a = Operand(n.Left, sa);
            const Value& b = Operand(n.Right, sb);
            if (!Binary(n.Operator, a, b, v)) BinaryByHost(index, n, a, b, v);
            return;
        }
        case nodeCOMPARE: {
            Value sa, sb;
            const Value& a = Operand(n.Left, sa);
            const Value& b = Operand(n.Right, sb);
            bool m = false;
            // Only case-sensitive LIKE is tried here, PartialLength picking the partial form; when
            // Like or PartialLike cannot decide, the host compares.
            if (n.Operator == coLIKE && !n.CaseInsensitive &&
                (n.PartialLength == 0 ? Like(a, b, m) : PartialLike(a, b, n.PartialLength, m)))
                SetBoolean(v, m);
            else
                CompareByHost(index, n, a, b, v);
            return;
        }
        default:
            break;
        }
        EvalByHost(index, v);
    }

    static bool Readable(const TExprDataNode& n) { return n.Supported && n.ValueError.isEmpty(); }

    // The value of an operand; a constant is read where it is kept, a field read here.
    const Value& Operand(int index, Value& scratch) {
        const TExprDataNode& n = nodes_[std::size_t(index)];
        // A readable constant is returned from constants_ without a copy, leaving scratch unused;
        // an unreadable one goes through Eval and so to the host.
        if (n.NodeClass == nodeCONST && Readable(n)) return constants_[std::size_t(index)];
        if (n.NodeClass == nodeFIELD)
            Field(index, n, scratch);
        else
            Eval(index, scratch);
        return scratch;
    }

    [[gnu::always_inline]] void Field(int index, const TExprDataNode& n, Value& v) {
        TExprValue& slot = held_[std::size_t(index)];
        // The field value wraps the node's slot, so a value ReadField can give only as a variant
        // lands in the slot and Classify reads it back.
        TExprFieldValue f(slot);
        TExprQuickWalk::ReadField(source_, n, f);
        v.DataType = f.DataType();
        v.DataSize = f.DataSize();
        v.prefix = -1;
        // held is cleared first; only the Held case sets it, through Classify.
        v.held = nullptr;
        switch (f.Kind()) {
        case TExprFieldValue::TKind::Held:
            Classify(slot, v);
            return;
        case TExprFieldValue::TKind::Null:
            v.kind = Value::Null;
            return;
        case TExprFieldValue::TKind::Boolean:
            v.kind = Value::Bool;
            v.i = f.I();
            return;
        case TExprFieldValue::TKind::Integer:
            v.kind = Value::Int;
            v.i = f.I();
            return;
        case TExprFieldValue::TKind::Money:
            v.kind = Value::Money;
            v.i = f.I();
            return;
        case TExprFieldValue::TKind::Real:
            v.kind = Value::Real;
            v.d = f.D();
            return;
        case TExprFieldValue::TKind::Text:
            v.kind = Value::Str;
            v.text = &f.Text();
            return;
        }
    }

    // What the general walk computes; Hold keeps its value for the node.
    [[gnu::noinline]] void UnaryByHost(int index, const TExprDataNode& n, Value& v) {
        // The child's value is built as a variant for the host; the result is kept in the node's
        // slot.
        Hold(index, host_.Unary(n, Materialize(v)), v);
    }
    [[gnu::noinline]] void BinaryByHost(int index, const TExprDataNode& n, const Value& a, const Value& b,
                                        Value& v) {
        TExprValue sa, sb;
        // Ref gives held operands as they are and builds the others into sa and sb, which live
        // until the host returns.
        Hold(index, host_.Binary(n, Ref(a, sa), Ref(b, sb)), v);
    }
    [[gnu::noinline]] void CompareByHost(int index, const TExprDataNode& n, const Value& a, const Value& b,
                                         Value& v) {
        TExprValue sa, sb;
        Hold(index, host_.Compare(n, Ref(a, sa), Ref(b, sb)), v);
    }
    [[gnu::noinline]] void EvalByHost(int index, Value& v) { Hold(index, host_.Eval(index), v); }

    // True is -1 and false 0, typed fldBOOL of size 2 as the general rules' Booleans are.
    static void SetBoolean(Value& v, bool b) {
        v.kind = Value::Bool;
        v.DataType = fldBOOL;
        v.DataSize = 2;
        v.prefix = -1;
        v.held = nullptr;
        v.i = b ? -1 : 0;
    }

    // A pattern never matches NULL; two texts match where they are held.
    static bool Like(const Value& a, const Value& b, bool& m) {
        // LIKE with a NULL side decides false, not NULL.
        if (a.kind == Value::Null || b.kind == Value::Null) {
            m = false;
            return true;
        }
        // Any non-text operand is left to the host.
        if (a.kind != Value::Str || b.kind != Value::Str) return false;
        // An empty text matches no pattern.
        if (b.prefix >= 0) {
            const String& text = *a.text;
            const qsizetype k = b.prefix;
            // With prefix k the text matches when its first k characters equal the pattern's: for
            // "AB%", prefix 2, "ABC" and "AB" match and "A" does not. The isEmpty test also fails
            // an empty text against "%", whose prefix is 0.
            m = !text.isEmpty() && text.size() >= k &&
                std::equal(text.constData(), text.constData() + k, b.text->constData());
        } else
            m = WildcardMatch(*a.text, *b.text);
        return true;
    }

    // A partial pattern without wildcards in its head: the texts that begin with it.
    static bool PartialLike(const Value& a, const Value& b, int partial, bool& m) {
        if (a.kind == Value::Null || b.kind == Value::Null) {
            m = false;
            return true;
        }
        if (a.kind != Value::Str || b.kind != Value::Str) return false;
        const String& head = *b.text;
        // Only the first partial characters of the pattern count, capped at its length: partial 3
        // with "ABCD" gives k = 3, so "ABCx" matches and "ABx" does not.
        const qsizetype k = std::min<qsizetype>(partial, head.size());
        for (qsizetype i = 0; i < k; ++i)
            if (head[i] == u'%' || head[i] == u'*' || head[i] == u'_' || head[i] == u'?') return false;
        const String& text = *a.text;
        m = !text.isEmpty() && text.size() >= k && std::equal(text.constData(), text.constData() + k, head.constData());
        return true;
    }

    static bool IsNumber(const Value& v) {
        return v.kind == Value::Bool || v.kind == Value::Int || v.kind == Value::Money ||
               v.kind == Value::Real;
    }
    static bool IsInteger(const Value& v) { return v.kind == Value::Bool || v.kind == Value::Int; }
    // Booleans and integers convert exactly; currency goes through its double value.
    static double Real(const Value& v) {
        return v.kind == Value::Real    ? v.d
               : v.kind == Value::Money ? Currency::FromRaw(v.i).ToDouble()
                                        : double(v.i);
    }

    template <class T> static int Order(const T& x, const T& y) { return x < y ? -1 : y < x ? 1 : 0; }

    // The three-way comparison of two values that are neither NULL nor decimals, as the general
    // rules compare them; false where they take a path this does not follow.
    static bool Compare(const Value& a, const Value& b, int& c) {
        if (a.kind == Value::Str && b.kind == Value::Str) {
            // The QString compare result is folded to -1, 0 or 1 by ordering it against 0.
            c = Order(a.text->compare(*b.text, Qt::CaseSensitive), 0);
            return true;
        }
        if (!IsNumber(a) || !IsNumber(b)) return false;
        if (IsInteger(a) && IsInteger(b)) {
            c = Order(a.i, b.i);
        } else if (a.kind != Value::Real && b.kind != Value::Real) {
            // Integers have at most 32 bits: their raw counts fit in 64.
            auto raw = [](const Value& v) { return v.kind == Value::Money ? v.i : v.i * Currency::Scale; };
            // Int 2 against a currency amount compares 2 * Currency::Scale with the amount's raw
            // count.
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
        // fldFLOAT wins from either side, then fldINT32 from the left, else the right's type: an
        // fldINT32 of size 4 with an fldFLOAT of size 8 gives fldFLOAT, size 8.
        if (a.DataType == fldFLOAT) return Computed(kind, fldFLOAT, a.DataSize);
        if (b.DataType == fldFLOAT) return Computed(kind, fldFLOAT, b.DataSize);
        if (a.DataType == fldINT32) return Computed(kind, fldINT32, a.DataSize);
        return Computed(kind, b.DataType, b.DataSize);
    }

    static Currency MoneyOf(const Value& v) {
        // A real becomes currency through long double, its overflow raised as the variant overflow
        // error; a Boolean or integer counts as whole units, so true is -1.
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
        // Decimals and fldZSTRING values are left to the host.
        if (a.DataType == fldBCD || b.DataType == fldBCD || a.DataType == fldZSTRING ||
            b.DataType == fldZSTRING)
            return false;
        const bool aNull = a.kind == Value::Null, bNull = b.kind == Value::Null;
        if ((!aNull && !IsNumber(a)) || (!bNull && !IsNumber(b))) return false;
        if (aNull || bNull) {
            // NULL with a number gives NULL carrying the types ArithmeticResult picks for the
            // pair.
            r = ArithmeticResult(Value::Null, a, b);
            return true;
        }
        if (a.kind == Value::Money || b.kind == Value::Money) {
            const Currency x = MoneyOf(a), y = MoneyOf(b);
            Currency z;
            try {
                // Binary sends only Add, Sub and Mul here, so anything neither adding nor
                // subtracting multiplies.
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
        switch (op) {
        case coEQ:
        case coNE: {
            // Other values and decimals leave equality to the host.
            if (a.kind == Value::Other || b.kind == Value::Other || a.DataType == fldBCD ||
                b.DataType == fldBCD)
                return false;
            int c = 0;
            if (aNull || bNull)
                c = aNull && bNull ? 0 : 1;
            else if (!Compare(a, b, c))
                return false;
            SetBoolean(r, (c == 0) == (op == coEQ));
            return true;
        }
        case coGT:
        case coLT:
        case coGE:
        case coLE: {
            if (aNull || bNull) {
                // An ordering with a NULL side is false.
                SetBoolean(r, false);
                return true;
            }
            if (a.DataType == fldBCD || b.DataType == fldBCD) return false;
            int c = 0;
            if (!Compare(a, b, c)) return false;
            SetBoolean(r, op == coGT ? c > 0 : op == coLT ? c < 0 : op == coGE ? c >= 0 : c <= 0);
            return true;
        }
        case coAND:
        case coOR:
            if (a.kind == Value::Other || b.kind == Value::Other) return false;
            // A NULL on either side gives NULL before the Boolean test, so NULL AND 5 is NULL
            // here; two non-Boolean values, such as integers for bitwise logic, go to the host.
            if (aNull || bNull) {
                r = Computed(Value::Null, fldBOOL, 2);
                return true;
            }
            if (a.kind != Value::Bool || b.kind != Value::Bool) return false;
            SetBoolean(r, op == coAND ? (a.i && b.i) : (a.i || b.i));
            return true;
        case coADD:
        case coSUB:
        case coMUL:
            return Arithmetic(op, a, b, r);
        case coLIKE: {
            bool m = false;
            if (!Like(a, b, m)) return false;
            SetBoolean(r, m);
            return true;
        }
        default:
            // Division, remainder and every other operator go to the host.
            return false;
        }
    }

    TmoxExprEvaluator& source_;
    const std::vector<TExprDataNode>& nodes_;
    // Indexed by node; an entry means something only at a constant node.
    const std::vector<Value>& constants_;
    // A value for each node, kept from one evaluation to the next so that its room is reused.
    std::vector<TExprValue>& held_;
    TExprWalkHost& host_;
};

} // namespace

TExprQuickWalk::TExprQuickWalk(const TExprProgram& Program) : program_(Program) {
    const std::vector<TExprDataNode>& nodes = Program.Nodes();
    constants_.resize(nodes.size());
    // Each constant is classified once, its held pointing at the node's own Constant, so these
    // values point into the program's nodes.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].NodeClass == nodeCONST) {
            Value& c = constants_[i];
            Walker::Classify(nodes[i].Constant, c);
            if (c.kind != Value::Str) continue;
            const String& pattern = *c.text;
            const qsizetype end = pattern.size() - 1;
            auto wild = [](QChar x) { return x == u'%' || x == u'*' || x == u'_' || x == u'?'; };
            // A text whose last character is "%" or "*" with no wildcard before it gets prefix =
            // its length minus 1: "ABC%" gives 3, while "A_C%" and the empty text keep -1.
            if (end >= 0 && (pattern[end] == u'%' || pattern[end] == u'*') &&
                std::none_of(pattern.begin(), pattern.end() - 1, wild))
                c.prefix = int(end);
        }
}

TExprQuickWalk::~TExprQuickWalk() = default;

Variant TExprQuickWalk::Run(TmoxExprEvaluator& Source, std::vector<TExprValue>& Held, TExprWalkHost& Host,
                            int& DataType, int& DataSize) const {
    // A new Walker is made for each call; only Held carries over between runs.
    return Walker(Source, program_, constants_, Held, Host).Run(DataType, DataSize);
}
