// The pictures of the framework format the extended value of a double with 18 digits, which shows
// the binary error of every decimal fraction (0.1 + 0.2 = 0.300000000000000044). The calculator
// shows what a double holds: the value is first written with 15 significant digits and read back
// as an extended value, which the picture then writes without the error.
#include "lib/calcctrls/CalcNumbers_p.h"

#include <cmath>

#include "vcl/SysUtils.h"

namespace mox::calcctrls {

String FormatPlain(double Value, int Decimals) {
    if (Value == 0) return QStringLiteral("0");
    // 19 and more integer digits: the exponent form of the general format.
    if (std::fabs(Value) >= 1e18) return FloatToStrF(Value, ffGeneral, 15, 0);
    Extended rounded = Value;
    if (!TryStrToFloat(FloatToStrF(Value, ffGeneral, 15, 0), rounded)) rounded = Value;
    String picture = QStringLiteral("0");
    if (Decimals > 0) picture += u'.' + String(Decimals, u'#');
    return FormatFloat(picture, rounded);
}

bool TryTextToNumber(const String& Text, double& Value) {
    double v = 0;
    if (!TryStrToFloat(Text.trimmed(), v) || !std::isfinite(v)) return false;
    Value = v;
    return true;
}

int SignificantDigits(const String& Text) {
    int count = 0;
    bool leading = true;
    for (QChar c : Text) {
        if (c == u'E' || c == u'e') break;
        if (c < u'0' || c > u'9') continue;
        if (leading && c == u'0') continue;
        leading = false;
        ++count;
    }
    return count;
}

} // namespace mox::calcctrls
