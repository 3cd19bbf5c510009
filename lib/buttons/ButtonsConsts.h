#pragma once
// The messages of the library's buttons, spin buttons and spin edit.
#include "vcl/System.h"

inline const String SSpinValueNotFinite = QStringLiteral("The value must be a finite number");
inline const String SSpinValueOutOfRange =
    QStringLiteral("%1 is out of range for a whole-number display (at most 9223372036854775807 either way)");
