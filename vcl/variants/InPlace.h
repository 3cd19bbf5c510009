#pragma once
// Reading a variant's value where the variant holds it, without a copy or a conversion: for engines
// that compare or compute many values in a loop.
#include "vcl/variants/Variant.h"

// The text of a string value (varString, varUString, varOleStr); null for every other type.
const String* VarStringData(const Variant& V);
// The stored integer: the value of an integer type or Boolean (true is nonzero), the raw count of
// ten-thousandths of a Currency. Meaningless for other types.
Int64 VarIntegerData(const Variant& V);
// The stored real number of a Single, Double or Date. Meaningless for other types.
double VarRealData(const Variant& V);
