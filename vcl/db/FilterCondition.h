#pragma once
// A filter condition in the form a database can run: comparisons of a data field with constants,
// patterns, tests for NULL, lists of values, and the logic that joins them. A filter engine builds
// it from its expression; a data set over a database hands it to the database instead of testing
// every record, and must then get exactly the records the engine would accept.
#include <vector>

#include "vcl/Variants.h"

class TField;

struct TFilterCondition {
    enum TKind {
        fcAnd,     // every operand holds
        fcOr,      // any operand holds
        fcNot,     // the operand does not hold
        fcCompare, // Field Op Values[0]
        fcIsNull,  // Field is NULL
        fcNotNull, // Field is not NULL
        fcLike,    // Field matches the pattern Values[0] ("*" and "%" any run, "?" and "_" one character)
        fcIn       // Field equals one of Values
    };
    enum TCompare { ccEqual, ccNotEqual, ccLess, ccLessEqual, ccGreater, ccGreaterEqual };

    TKind Kind = fcAnd;
    TCompare Compare = ccEqual;
    TField* Field = nullptr;
    // Never NULL: a comparison with NULL is a test for NULL.
    std::vector<Variant> Values;
    // Texts: compared ignoring case (equality as the locale's collation tells, patterns on the
    // upper-cased texts).
    bool CaseInsensitive = false;
    // Equality of texts: only the first PartialLength characters compare. A pattern: its first
    // PartialLength characters, then any run.
    int PartialLength = 0;
    std::vector<TFilterCondition> Operands;
};
