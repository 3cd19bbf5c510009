/*
 * Converts between enumeration or set values and their names, using the QMetaEnum a property
 * carries. Name lookups go through FindValue, which compares keys without regard to case. Boolean
 * properties are handled apart through GetEnumName(bool). Sets are written as comma-separated
 * member names, with optional brackets. StringToSet reads them back by ORing each member's value.
 */
#include "vcl/typinfo/EnumNames.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "vcl/typinfo/Consts_p.h"
#include "vcl/typinfo/Internal_p.h"
#include "vcl/typinfo/PropAccess.h"

using namespace TypInfoConsts;

namespace {

std::optional<int> FindValue(const QMetaEnum& type, const String& name) {
    if (!type.isValid() || name.isEmpty()) return std::nullopt;
    // The first key that matches without regard to case wins.
    for (int i = 0; i < type.keyCount(); ++i)
        if (name.compare(QLatin1String(type.key(i)), Qt::CaseInsensitive) == 0) return type.value(i);
    return std::nullopt;
}

bool IsBoolean(PPropInfo info) {
    return info->Type().id() == QMetaType::Bool;
}

void RequireSet(PPropInfo info) {
    if (info->Kind() != tkSet) mox::typinfo::RaiseInvalidPropType(info);
}

[[noreturn]] void RaiseInvalidValue() {
    throw EPropertyConvertError(QString::fromLatin1(SInvalidPropertyValue));
}

bool IsSeparator(QChar c) {
    return c == ',' || c.isSpace();
}

} // namespace

String GetEnumName(const QMetaEnum& TypeInfo, Int64 Value) {
    // Values outside the int range cannot be QMetaEnum keys and give the empty string, as does a
    // value without a key.
    if (!TypeInfo.isValid() || Value < std::numeric_limits<int>::min() ||
        Value > std::numeric_limits<int>::max())
        return String();
    return QString::fromLatin1(TypeInfo.valueToKey(int(Value)));
}

String GetEnumName(PPropInfo PropInfo, Int64 Value) {
    // A Boolean property maps 0 and 1 to its two names; any other value has no name.
    if (IsBoolean(PropInfo)) return Value == 0 || Value == 1 ? GetEnumName(Value == 1) : String();
    return GetEnumName(PropInfo->Enum(), Value);
}

int GetEnumValue(const QMetaEnum& TypeInfo, const String& Name) {
    return FindValue(TypeInfo, Name).value_or(-1);
}

int GetEnumValue(PPropInfo PropInfo, const String& Name) {
    return mox::typinfo::FindEnumValue(PropInfo, Name).value_or(-1);
}

std::optional<int> mox::typinfo::FindEnumValue(PPropInfo PropInfo, const String& Name) {
    if (IsBoolean(PropInfo)) {
        // The name is compared, without regard to case, with the names GetEnumName gives for false
        // and true.
        for (int value : {0, 1})
            if (Name.compare(GetEnumName(value == 1), Qt::CaseInsensitive) == 0) return value;
        return std::nullopt;
    }
    return FindValue(PropInfo->Enum(), Name);
}

String SetToString(const QMetaEnum& TypeInfo, int Value, bool Brackets) {
    // The members in ascending order of their bit; names for combinations of bits are no members.
    std::vector<std::pair<unsigned, const char*>> members;
    // Only single-bit keys count as members. Zero and keys for combinations are skipped, and a bit
    // named twice keeps its first key. Example: keys A=1, B=2, AB=3, C=4 with Value 7 give
    // "A,B,C".
    for (int i = 0; TypeInfo.isValid() && i < TypeInfo.keyCount(); ++i) {
        const unsigned bit = unsigned(TypeInfo.value(i));
        if (bit != 0 && (bit & (bit - 1)) == 0 && (unsigned(Value) & bit) &&
            std::none_of(members.begin(), members.end(), [bit](const auto& m) { return m.first == bit; }))
            members.emplace_back(bit, TypeInfo.key(i));
    }
    // Sorting by bit fixes the order whatever the declaration order of the keys.
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& member : members)
        names << QString::fromLatin1(member.second);
    const String text = names.join(',');
    return Brackets ? '[' + text + ']' : text;
}

String SetToString(PPropInfo PropInfo, int Value, bool Brackets) {
    RequireSet(PropInfo);
    return SetToString(PropInfo->Enum(), Value, Brackets);
}

int StringToSet(const QMetaEnum& TypeInfo, const String& Value) {
    String text = Value.trimmed();
    const bool open = text.startsWith('['), close = text.endsWith(']');
    // A bracket on one side only raises. After a pair is stripped, any further bracket, as in
    // "[[a]]", raises too.
    if (open != close || (open && text.size() < 2)) RaiseInvalidValue();
    if (open) text = text.mid(1, text.size() - 2);
    if (text.contains('[') || text.contains(']')) RaiseInvalidValue();
    int result = 0;
    // Commas and white space separate names in any number, so " a,, b " gives a|b and an empty
    // text gives 0.
    for (qsizetype i = 0; i < text.size();) {
        if (IsSeparator(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        const String name = text.mid(i, end - i);
        const std::optional<int> member = FindValue(TypeInfo, name);
        // An unknown name raises with that name. A key for a combination is accepted, and all of
        // its bits are ORed in.
        if (!member) throw EPropertyConvertError(QString::fromLatin1(SInvalidPropertyElement).arg(name));
        result |= *member;
        i = end;
    }
    return result;
}

int StringToSet(PPropInfo PropInfo, const String& Value) {
    RequireSet(PropInfo);
    return StringToSet(PropInfo->Enum(), Value);
}
