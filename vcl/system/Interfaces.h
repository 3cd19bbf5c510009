#pragma once
// Interfaces as the platform has them: a TGUID names an interface, and an object offers the
// interfaces it implements through IInterface::QueryInterface, so that code of one library can ask
// an object of another for an interface it only knows by its GUID (SysUtils' Supports). An
// interface is an abstract C++ class deriving from IInterface with a static IID; an object's class
// derives from the interfaces it offers and answers QueryInterface, usually with QueryInterfaces.
// Interfaces here are not reference-counted: the object's owner keeps it, as a component's does.
#include <array>
#include <cstdint>

#include "vcl/System.h"

using HRESULT = LongInt;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);

struct TGUID {
    LongWord D1 = 0;
    Word D2 = 0;
    Word D3 = 0;
    std::array<Byte, 8> D4{};

    // The GUID of the text "{AA571021-CF01-11D4-8066-0001026A982B}" (braces and hex digits in any
    // case); in a constant expression a bad text does not compile.
    static constexpr TGUID FromText(const char* Text);
    friend constexpr bool operator==(const TGUID&, const TGUID&) = default;
};

namespace mox::system {
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Reads the GUID's 32 digits at their places in "{8-4-4-4-12}"; false for any other text.
constexpr bool ParseGUID(const char* Text, TGUID& Result) {
    constexpr int Groups[] = {8, 4, 4, 4, 12};
    int at = 0;
    if (Text[at++] != '{') return false;
    std::array<Byte, 16> bytes{};
    int nibble = 0;
    for (int g = 0; g < 5; ++g) {
        if (g > 0 && Text[at++] != '-') return false;
        for (int i = 0; i < Groups[g]; ++i) {
            const int d = HexDigit(Text[at++]);
            if (d < 0) return false;
            bytes[nibble / 2] = Byte(bytes[nibble / 2] | (nibble % 2 ? d : d << 4));
            ++nibble;
        }
    }
    if (Text[at++] != '}' || Text[at] != '\0') return false;
    Result.D1 = LongWord(bytes[0]) << 24 | LongWord(bytes[1]) << 16 | LongWord(bytes[2]) << 8 | bytes[3];
    Result.D2 = Word(bytes[4] << 8 | bytes[5]);
    Result.D3 = Word(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i) Result.D4[i] = bytes[8 + i];
    return true;
}
} // namespace mox::system

constexpr TGUID TGUID::FromText(const char* Text) {
    TGUID result;
    if (!mox::system::ParseGUID(Text, result)) throw "not a GUID"; // no constant: a compile error
    return result;
}

// The base of every interface.
class IInterface {
public:
    static constexpr TGUID IID = TGUID::FromText("{00000000-0000-0000-C000-000000000046}");
    virtual ~IInterface() = default;
    // Sets *Obj to the object's interface named IID and answers S_OK, or sets it to null and
    // answers E_NOINTERFACE.
    virtual HRESULT QueryInterface(const TGUID& IID, void** Obj) = 0;
};

namespace mox::system {
// QueryInterface for an object of class Self that offers the interfaces I...:
//     HRESULT QueryInterface(const TGUID& IID, void** Obj) override {
//         return mox::system::QueryInterfaces<IMyData, IInterface>(this, IID, Obj);
//     }
template <class... I, class Self> HRESULT QueryInterfaces(Self* Instance, const TGUID& IID, void** Obj) {
    if (!Obj) return E_NOINTERFACE;
    *Obj = nullptr;
    const bool found = ((IID == I::IID ? (*Obj = static_cast<I*>(Instance), true) : false) || ...);
    return found ? S_OK : E_NOINTERFACE;
}
} // namespace mox::system
