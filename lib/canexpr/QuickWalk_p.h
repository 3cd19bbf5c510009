#pragma once
// The quick walk of an expression program, for an evaluation that is not nested in another: it
// computes the common operators on tagged values without a variant per operand, and leaves every
// other node, and every case it does not compute exactly as the general rules do, to its host.
#include <vector>

#include "lib/moxCanExpr.h"
#include "lib/canexpr/ExprProgram_p.h"
#include "lib/canexpr/ExprRules.h"

// What the quick walk leaves to the general walk: a node, or a node's operation on its operands'
// values.
class TExprWalkHost {
public:
    virtual TExprValue Eval(int Index) = 0;
    virtual TExprValue Unary(const TExprDataNode& N, TExprValue A) = 0;
    // Any operator of nodeBINARY but coASSIGN and coIN.
    virtual TExprValue Binary(const TExprDataNode& N, const TExprValue& A, const TExprValue& B) = 0;
    virtual TExprValue Compare(const TExprDataNode& N, const TExprValue& A, const TExprValue& B) = 0;

protected:
    ~TExprWalkHost() = default;
};

// Prepared once for a program, which must outlive it; its constants are read once, here.
class TExprQuickWalk {
public:
    explicit TExprQuickWalk(const TExprProgram& Program);
    ~TExprQuickWalk();

    // The value of the program's root, with the fields of Source; Held keeps a value for each
    // node from one evaluation to the next, so that its room is reused.
    Variant Run(TmoxExprEvaluator& Source, std::vector<TExprValue>& Held, TExprWalkHost& Host, int& DataType,
                int& DataSize) const;

    // A value as the walk carries it (defined where the walk is).
    struct Value;

    // The source's field read, for the walk.
    static void ReadField(TmoxExprEvaluator& Source, const TExprDataNode& N, TExprFieldValue& Value) {
        Source.ReadField(N.FieldNo, N.Name, Value);
    }

private:
    const TExprProgram& program_;
    // For each node, the constant's value as the walk carries it (meaningful for constants only).
    std::vector<Value> constants_;
};
