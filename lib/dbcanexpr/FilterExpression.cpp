/*
 * Turns a data set's filter text into terms that can be tested record by record or handed to a
 * database. The parser builds one tree, and CollectTerms splits it at the outermost "and" over
 * Boolean operands. Each term gets its own evaluator bound to the data set, and TConditionBuilder
 * tries to describe the term as a TFilterCondition. A caller reads the conditions with
 * TermCondition and marks those its database runs with SetHandled. It then calls Accepts for each
 * record, which evaluates only the terms not handled.
 */
#include "lib/dbcanexpr/FilterExpression.h"

#include "lib/dbcanexpr/FieldTypeClasses_p.h"

using namespace mox::dbcanexpr;

namespace {

// Characters of a string constant that the writer keeps.
constexpr int MaxStringConstant = 255;

// Mirrors operators exactly as the writer does, so a swapped comparison yields the same condition
// as the written buffer.
int MirrorOf(int Op) {
    switch (Op) {
    case coGT: return coLT;
    case coLT: return coGT;
    case coGE: return coLE;
    case coLE: return coGE;
    default: return Op;
    }
}

// Builds the conditions of the terms from the parse tree, deciding as the buffer's writer decides
// (operands swapped, NULL tests, partial and case-insensitive compares); constants take the value
// that the evaluator reads from their written form.
class TConditionBuilder {
public:
    // Holds the parser by reference and uses its WriteBuffer for constants, so the builder must
    // not outlive the parser.
    TConditionBuilder(const TmoxExprParser& Parser, TDataSet* DataSet, TFilterOptions Options)
        : parser_(Parser), dataSet_(DataSet), options_(Options) {}

    // Returns a condition equal to the term, or nullopt when any part of it has no condition form;
    // such a term stays with its evaluator.
    std::optional<TFilterCondition> Build(const TExprNode* Node, bool Condition = true) const {
        if (!Node) return std::nullopt;
        TFilterCondition c;
        switch (Node->Kind) {
        case nkField:
            // A Boolean field standing as a condition means "the field is not false".
            if (!Condition || !Node->Field || Node->Field->DataType() != ftBoolean) return std::nullopt;
            c.Kind = TFilterCondition::fcCompare;
            c.Compare = TFilterCondition::ccNotEqual;
            c.Field = Node->Field;
            c.Values = {Variant(false)};
            return c;
        case nkOperator:
            break;
        default:
            return std::nullopt;
        }
        switch (Node->Operator) {
        case coAND:
        case coOR: {
            auto l = Build(Node->Left), r = Build(Node->Right);
            // Both halves must convert. One unconvertible operand leaves the whole "and" or "or"
            // without a condition.
            if (!l || !r) return std::nullopt;
            c.Kind = Node->Operator == coAND ? TFilterCondition::fcAnd : TFilterCondition::fcOr;
            c.Operands = {*l, *r};
            return c;
        }
        case coNOT: {
            auto l = Build(Node->Left);
            if (!l) return std::nullopt;
            c.Kind = TFilterCondition::fcNot;
            c.Operands = {*l};
            return c;
        }
        case coISBLANK:
        case coNOTBLANK:
            if (!Node->Left || Node->Left->Kind != nkField) return std::nullopt;
            c.Kind = Node->Operator == coISBLANK ? TFilterCondition::fcIsNull : TFilterCondition::fcNotNull;
            c.Field = Node->Left->Field;
            return c;
        case coIN: {
            // Every value must be a constant the evaluator can read, and one failure drops the
            // condition. An empty list gives fcIn with no values.
            if (!Node->Left || Node->Left->Kind != nkField) return std::nullopt;
            c.Kind = TFilterCondition::fcIn;
            c.Field = Node->Left->Field;
            for (const TExprNode* item : Node->Args) {
                Variant v;
                if (!ConstantOf(item, v)) return std::nullopt;
                c.Values.push_back(v);
            }
            return c;
        }
        case coEQ:
        case coNE:
        case coGT:
        case coLT:
        case coGE:
        case coLE:
        case coLIKE:
            return Comparison(Node);
        default:
            return std::nullopt;
        }
    }

private:
    // Accepts only field-versus-constant comparisons, after the same swap the writer makes. "5 <
    // Qty" becomes Qty ccGreater 5, while field-versus-field gives nullopt.
    std::optional<TFilterCondition> Comparison(const TExprNode* Node) const {
        const TExprNode* left = Node->Left;
        const TExprNode* right = Node->Right;
        int op = Node->Operator;
        if (!left || !right) return std::nullopt;
        if (op != coLIKE && right->Kind == nkField && left->Kind != nkField) {
            std::swap(left, right);
            op = MirrorOf(op);
        }
        if (left->Kind != nkField || right->Kind != nkConstant || !left->Field) return std::nullopt;
        TFilterCondition c;
        c.Field = left->Field;
        if (right->Data.IsNull()) {
            // Only = and <> against NULL become blank tests; orderings against NULL have no
            // condition.
            if (op != coEQ && op != coNE) return std::nullopt;
            c.Kind = op == coEQ ? TFilterCondition::fcIsNull : TFilterCondition::fcNotNull;
            return c;
        }
        c.Kind = op == coLIKE ? TFilterCondition::fcLike : TFilterCondition::fcCompare;
        switch (op) {
        case coNE: c.Compare = TFilterCondition::ccNotEqual; break;
        case coGT: c.Compare = TFilterCondition::ccGreater; break;
        case coLT: c.Compare = TFilterCondition::ccLess; break;
        case coGE: c.Compare = TFilterCondition::ccGreaterEqual; break;
        case coLE: c.Compare = TFilterCondition::ccLessEqual; break;
        // coEQ and coLIKE both take ccEqual; LIKE is told apart by the fcLike kind.
        default: c.Compare = TFilterCondition::ccEqual; break;
        }
        if (IsString(right->DataType)) {
            String value = right->Data.ToString();
            if (!value.isEmpty() && (op == coEQ || op == coNE || op == coLIKE)) {
                // As in the writer, "Smi*" leaves "Smi" with PartialLength 3. Partial and
                // case-insensitive compares apply only to non-empty =, <> and LIKE values.
                if (!(options_ & foNoPartialCompare) && value.size() >= 2 && value.endsWith(u'*')) {
                    value.chop(1);
                    c.PartialLength = int(value.size());
                }
                c.CaseInsensitive = options_ & foCaseInsensitive;
            }
            c.Values = {Variant(value.left(MaxStringConstant))};
            return c;
        }
        // LIKE against a non-string constant has no condition.
        if (op == coLIKE) return std::nullopt;
        Variant v;
        if (!ConstantOf(right, v)) return std::nullopt;
        c.Values = {v};
        return c;
    }

    // The value the evaluator reads from the constant as written.
    bool ConstantOf(const TExprNode* Node, Variant& Value) const {
        if (!Node || Node->Kind != nkConstant || Node->Data.IsNull()) return false;
        if (IsString(Node->DataType)) {
            Value = Variant(Node->Data.ToString().left(MaxStringConstant));
            return true;
        }
        // A non-string constant is written into a buffer of its own and evaluated, so the value
        // carries the writer's range checks and conversions, such as a Largeint turned into a
        // double. Any exception gives false, and so does a NULL, empty or array result.
        try {
            TmoxExprEvaluator evaluator;
            evaluator.SetData(parser_.WriteBuffer(const_cast<TExprNode*>(Node)));
            Value = evaluator.Evaluate();
        } catch (const Exception&) {
            return false;
        }
        return !Value.IsNull() && !Value.IsEmpty() && !Value.IsArray();
    }

    const TmoxExprParser& parser_;
    TDataSet* dataSet_;
    TFilterOptions options_;
};

// The terms the outermost "and" joins; a filter whose parts are not all conditions stays whole,
// since "and" of other values is no logical and.
void CollectTerms(TExprNode* Node, std::vector<TExprNode*>& Terms) {
    // "(A > 1 and B = 2) and Paid" gives three terms. An "and" with an operand not typed ftBoolean
    // stays one term.
    if (Node->Kind == nkOperator && Node->Operator == coAND && Node->Left && Node->Right &&
        Node->Left->DataType == ftBoolean && Node->Right->DataType == ftBoolean) {
        CollectTerms(Node->Left, Terms);
        CollectTerms(Node->Right, Terms);
        return;
    }
    Terms.push_back(Node);
}

} // namespace

TmoxFilterExpression::TmoxFilterExpression(TDataSet* DataSet, const String& Text, TFilterOptions Options) {
    const TmoxExprParser parser(DataSet, FldTypeMap, nullptr, String(), xoExtendedSyntax, Options, Text);
    // Without a root there are no terms, so Accepts passes every record and HasUnhandled is false.
    if (!parser.Root()) return;
    std::vector<TExprNode*> nodes;
    CollectTerms(parser.Root(), nodes);
    const TConditionBuilder builder(parser, DataSet, Options);
    for (TExprNode* node : nodes) {
        Term term;
        term.Evaluator = std::make_unique<TmoxDBExprEvaluator>();
        term.Evaluator->SetDataSet(DataSet);
        // A single term uses the buffer of the whole filter. With several terms, each term's
        // subtree is written into its own buffer.
        term.Evaluator->SetData(nodes.size() == 1 ? parser.FilterData() : parser.WriteBuffer(node));
        // A term whose condition stays empty can never be marked handled.
        term.Condition = builder.Build(node);
        terms_.push_back(std::move(term));
    }
}

TmoxFilterExpression::~TmoxFilterExpression() = default;

// The argument is not read, since the evaluators were bound to the data set in the constructor.
// Terms are evaluated in order, and the first that fails ends the test.
bool TmoxFilterExpression::Accepts(TDataSet*) {
    for (Term& term : terms_) {
        if (term.Handled) continue;
        const Variant result = term.Evaluator->Evaluate();
        // NULL is no verdict for a record: it does not pass.
        if (result.IsNull() || result.IsEmpty() || !result.ToBool()) return false;
    }
    return true;
}

const TFilterCondition* TmoxFilterExpression::TermCondition(int Index) const {
    // Returns null for an index outside 0..TermCount-1 or for a term without a condition; the
    // pointer refers into terms_.
    if (Index < 0 || Index >= int(terms_.size()) || !terms_[size_t(Index)].Condition) return nullptr;
    return &*terms_[size_t(Index)].Condition;
}

// Each call replaces every flag. A term counts as handled only when Handled is true at its index
// and the term has a condition, so a short vector leaves the remaining terms unhandled.
void TmoxFilterExpression::SetHandled(const std::vector<bool>& Handled) {
    for (size_t i = 0; i < terms_.size(); ++i)
        terms_[i].Handled = i < Handled.size() && Handled[i] && terms_[i].Condition;
}

// True when Accepts still has at least one term to evaluate.
bool TmoxFilterExpression::HasUnhandled() const {
    for (const Term& term : terms_)
        if (!term.Handled) return true;
    return false;
}

void InstallFilterExpressions() {
    // The factory builds a new TmoxFilterExpression for each data set, text and options it is
    // given.
    SetFilterExpressionFactory([](TDataSet* DataSet, const String& Text, TFilterOptions Options) {
        return std::make_unique<TmoxFilterExpression>(DataSet, Text, Options);
    });
}

namespace {
// Linking the library makes filter texts work on every data set.
const bool installed = [] {
    // Runs during static initialization, so no call is needed before filters are used.
    InstallFilterExpressions();
    return true;
}();
} // namespace
