#pragma once
// The quick walk of an expression program, for an evaluation that is not nested in another: it
// computes the common operators on tagged values without a variant per operand, and leaves every
// other node, and every case it does not compute exactly as the general rules do, to its host.
#include <vector>

#include "lib/moxCanExprProgram.h"
#include "lib/moxCanExprRules.h"

class TmoxExprEvaluator;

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

class TExprQuickWalk {
public:
    // The fields are Source's; Held keeps a value for each node from one evaluation to the next, so
    // that its room is reused.
    TExprQuickWalk(TmoxExprEvaluator& Source, const TExprProgram& Program, std::vector<TExprValue>& Held,
                   TExprWalkHost& Host);
    // The value of the program's root.
    Variant Run(int& DataType, int& DataSize);

private:
    class Walker;

    TmoxExprEvaluator& source_;
    const TExprProgram& program_;
    std::vector<TExprValue>& held_;
    TExprWalkHost& host_;
};
