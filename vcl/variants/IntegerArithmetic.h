#pragma once
// The integer step of variant arithmetic, for engines that keep their own rules for the other
// types (the expression evaluator): one overflow check for every integer sum, difference and product.
#include "vcl/variants/Variant.h"

namespace mox::variants {

enum class IntegerOp {
    Add,
    Subtract,
    Multiply
};

// The exact result of x op y as varInt64, or as a varDouble once it leaves 64 bits.
Variant IntegerArithmetic(IntegerOp op, Int64 x, Int64 y);

} // namespace mox::variants
