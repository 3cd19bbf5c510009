/*
 * Supports reaches an object's IInterface side by dynamic_cast and asks it for an interface
 * through QueryInterface. GUIDToString and StringToGUID convert GUIDs to and from braced hex text.
 */
#include "vcl/sysutils/Supports.h"

#include "vcl/sysutils/Consts.h"

bool Supports(const TObject* Instance, const TGUID& IID, void** Intf) {
    auto* offering = dynamic_cast<IInterface*>(const_cast<TObject*>(Instance));
    void* found = nullptr;
    // Success needs S_OK and a non-null pointer as well, so a QueryInterface that reports success
    // without giving one counts as failure.
    const bool ok = offering && offering->QueryInterface(IID, &found) == S_OK && found;
    if (Intf) *Intf = ok ? found : nullptr;
    return ok;
}

String GUIDToString(const TGUID& GUID) {
    String text = QStringLiteral("{%1-%2-%3-").arg(GUID.D1, 8, 16, QLatin1Char('0')).arg(GUID.D2, 4, 16, QLatin1Char('0')).arg(GUID.D3, 4, 16, QLatin1Char('0'));
    for (int i = 0; i < 8; ++i) {
        // A hyphen splits D4 after its first two bytes, as in 8066-0001026A982B.
        if (i == 2) text += QLatin1Char('-');
        text += QStringLiteral("%1").arg(int(GUID.D4[i]), 2, 16, QLatin1Char('0'));
    }
    return (text + QLatin1Char('}')).toUpper();
}

TGUID StringToGUID(const String& Text) {
    TGUID result;
    const QByteArray latin = Text.toLatin1();
    // Text of any length other than 38, the length of the braced form, is refused before parsing.
    if (Text.size() != 38 || latin.size() != 38 || !mox::system::ParseGUID(latin.constData(), result))
        SysConsts::RaiseConvertError(SysConsts::SInvalidGUID, Text);
    return result;
}
