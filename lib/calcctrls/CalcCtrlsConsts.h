#pragma once
// The messages of the calculator and the calculator edit.
#include "vcl/System.h"

namespace moxCalcConsts {
// What the calculator shows after a division by zero, a square root of a negative number, 1/x of
// zero or a result too large for a double.
inline const String SCalcError = QStringLiteral("Error");
// Raised with ERangeError by the calculator edit; each %d stands for a number with the edit's decimals.
inline const String SOutOfRange = QStringLiteral("Value must be between %d and %d");
} // namespace moxCalcConsts
using moxCalcConsts::SCalcError;
using moxCalcConsts::SOutOfRange;
