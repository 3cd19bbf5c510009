#pragma once
// Filter texts for every data set: the expression engine compiles a data set's Filter into the
// test its records must pass. The outermost "and" splits the filter into terms; each term that a
// database can run also carries a condition, so that a table hands those terms to its database and
// evaluates only the others record by record. Loading the library installs it as the data sets'
// filter engine.
#include <memory>
#include <optional>
#include <vector>

#include "lib/dbcanexpr/DBExprEvaluator.h"

class TmoxFilterExpression : public TFilterExpression {
public:
    // Parses Text against the data set's fields with the expression language of the parser;
    // errors raise EDatabaseError with the parser's message.
    TmoxFilterExpression(TDataSet* DataSet, const String& Text, TFilterOptions Options);
    ~TmoxFilterExpression() override;

    bool Accepts(TDataSet* DataSet) override;
    int TermCount() const override { return int(terms_.size()); }
    const TFilterCondition* TermCondition(int Index) const override;
    void SetHandled(const std::vector<bool>& Handled) override;
    bool HasUnhandled() const override;

private:
    struct Term {
        std::unique_ptr<TmoxDBExprEvaluator> Evaluator;
        std::optional<TFilterCondition> Condition;
        bool Handled = false;
    };
    std::vector<Term> terms_;
};

// Installs TmoxFilterExpression as the filter engine of every data set (done when the library is
// loaded).
void InstallFilterExpressions();
