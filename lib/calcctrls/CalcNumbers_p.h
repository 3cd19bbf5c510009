#pragma once
// The numbers of the calculator and the calculator edit as text: what a double holds (15 significant
// digits) written with a "0.##" picture, and text read back only when it is a finite number.
#include "vcl/System.h"

namespace mox::calcctrls {
// Value with the picture "0." followed by Decimals "#" (no point when Decimals is 0): at most 15
// significant digits, so that 0.1 + 0.2 shows 0.3; values with more than 18 integer digits in
// exponent form. Value must be finite.
String FormatPlain(double Value, int Decimals);
// Text (blanks trimmed, the locale's decimal separator, "5." allowed) as a finite double; false for
// anything else: empty text, garbage, "nan", "inf", non-ASCII digits, numbers beyond a double.
bool TryTextToNumber(const String& Text, double& Value);
// The significant digits of a number being typed (leading zeros do not count).
int SignificantDigits(const String& Text);
} // namespace mox::calcctrls
