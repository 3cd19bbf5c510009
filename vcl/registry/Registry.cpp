/*
 * Implements TRegistry over a TRegistryStore for one root hive. OpenKey sets the current key as a
 * list of path parts, and the value calls work on that key. The store is made on first use and
 * dropped when the root key changes. A missing value reads as empty text through ReadString but
 * raises ERegistryException through ReadText and the typed reads. Typed values are kept as text,
 * so GetDataType reports only rdString or rdUnknown.
 */
#include "vcl/registry/Registry.h"

#include "vcl/classes/Strings.h"
#include "vcl/inifiles/IniValueText.h"
#include "vcl/registry/RegistryConsts_p.h"
#include "vcl/registry/RegistryStore_p.h"

namespace {
QStringList SplitKey(const String& key) {
    // Empty parts are skipped, so "\\A\\\\B\\" gives A and B.
    return key.split('\\', Qt::SkipEmptyParts);
}
} // namespace

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(HKEY Value) {
    if (Value == rootKey_) return;
    // The open key belongs to the old hive, so it is closed, and the store is dropped so the next
    // Store() opens the new hive.
    CloseKey();
    rootKey_ = Value;
    store_.reset();
}

TRegistryStore& TRegistry::Store() {
    // Raises on each call while the hive is unavailable, before any store is made.
    if (!TRegistryStore::HiveAvailable(rootKey_))
        throw ERegistryException(SRegHiveUnavailable.arg(TRegistryStore::HiveName(rootKey_)));
    if (!store_) store_ = std::make_unique<TRegistryStore>(rootKey_);
    return *store_;
}

void TRegistry::CheckAvailable(const QStringList& Path) const {
    if (!TRegistryStore::HiveAvailable(rootKey_))
        throw ERegistryException(SRegHiveUnavailable.arg(TRegistryStore::HiveName(rootKey_)));
    // The message names the full path, the hive name followed by each part joined with "\\".
    if (!TRegistryStore::PathAvailable(Path))
        throw ERegistryException(
            SRegKeyUnavailable.arg(TRegistryStore::HiveName(rootKey_) + '\\' + Path.join('\\')));
}

QStringList TRegistry::KeyPath(const String& Key) const {
    // A leading backslash, or no open key, makes the path start at the root; otherwise it extends
    // the current key: under Software\\App, "Opts" gives Software, App, Opts and "\\Opts" gives
    // Opts.
    const bool relative = !Key.startsWith('\\') && keyOpen_;
    return relative ? currentParts_ + SplitKey(Key) : SplitKey(Key);
}

bool TRegistry::OpenKey(const String& Key, bool CanCreate) {
    const QStringList path = KeyPath(Key);
    // An unreachable hive or path raises rather than returning false.
    CheckAvailable(path);
    // With CanCreate the key becomes current without checking it exists, and nothing is written to
    // the store here.
    if (!CanCreate && !Store().KeyExists(path)) return false;
    keyOpen_ = true;
    currentParts_ = path;
    currentPath_ = path.join('\\');
    return true;
}

void TRegistry::CloseKey() {
    keyOpen_ = false;
    currentParts_.clear();
    currentPath_.clear();
}

bool TRegistry::DeleteKey(const String& Key) {
    const QStringList path = KeyPath(Key);
    // An unreachable path gives false, though an unavailable hive still raises from Store().
    if (!TRegistryStore::PathAvailable(path)) return false;
    return Store().DeleteKey(path);
}

bool TRegistry::KeyExists(const String& Key) {
    const QStringList path = KeyPath(Key);
    if (!TRegistryStore::PathAvailable(path)) return false;
    return Store().KeyExists(path);
}

bool TRegistry::HasSubKeys() {
    return !KeyNames().isEmpty();
}

QStringList TRegistry::KeyNames() {
    // With no open key the list is empty.
    return keyOpen_ ? Store().KeyNames(currentParts_) : QStringList();
}

QStringList TRegistry::ValueNames() {
    return keyOpen_ ? Store().ValueNames(currentParts_) : QStringList();
}

void TRegistry::GetKeyNames(TStrings* Strings) {
    Strings->SetQStringList(KeyNames());
}

void TRegistry::GetValueNames(TStrings* Strings) {
    Strings->SetQStringList(ValueNames());
}

bool TRegistry::ValueExists(const String& Name) {
    String value;
    return keyOpen_ && Store().ReadValue(currentParts_, Name, value);
}

bool TRegistry::DeleteValue(const String& Name) {
    return keyOpen_ && Store().DeleteValue(currentParts_, Name);
}

TRegDataType TRegistry::GetDataType(const String& Name) {
    // Values are kept only as text, so each existing value is rdString.
    return ValueExists(Name) ? rdString : rdUnknown;
}

String TRegistry::ReadString(const String& Name) {
    String value;
    // A closed key or missing value gives empty text, the same as a stored empty string;
    // ValueExists or ReadText tell them apart.
    if (keyOpen_) Store().ReadValue(currentParts_, Name, value);
    return value;
}

String TRegistry::ReadText(const String& Name) {
    String value;
    if (!keyOpen_ || !Store().ReadValue(currentParts_, Name, value))
        throw ERegistryException(SRegGetDataFailed.arg(Name));
    return value;
}

namespace {
template <class T, class Parse> T ParseOrRaise(const String& text, const String& name, Parse parse) {
    T value{};
    // A failed parse, such as "abc" read as an integer, raises SInvalidRegType naming the value.
    if (!parse(text, value)) throw ERegistryException(SInvalidRegType.arg(name));
    return value;
}
} // namespace

int TRegistry::ReadInteger(const String& Name) {
    return ParseOrRaise<int>(ReadText(Name), Name, TryIniTextToInt);
}

bool TRegistry::ReadBool(const String& Name) {
    // Any nonzero integer is true; text that is not an integer raises.
    return ReadInteger(Name) != 0;
}

double TRegistry::ReadFloat(const String& Name) {
    return ParseOrRaise<double>(ReadText(Name), Name, TryIniTextToFloat);
}

TDateTime TRegistry::ReadDate(const String& Name) {
    return ParseOrRaise<TDateTime>(ReadText(Name), Name, TryIniTextToDate);
}

TDateTime TRegistry::ReadDateTime(const String& Name) {
    return ParseOrRaise<TDateTime>(ReadText(Name), Name, TryIniTextToDateTime);
}

TDateTime TRegistry::ReadTime(const String& Name) {
    return ParseOrRaise<TDateTime>(ReadText(Name), Name, TryIniTextToTime);
}

void TRegistry::WriteString(const String& Name, const String& Value) {
    // Raises when no key is open or the store refuses the write.
    if (!keyOpen_ || !Store().WriteValue(currentParts_, Name, Value))
        throw ERegistryException(SRegSetDataFailed.arg(Name));
}

void TRegistry::WriteInteger(const String& Name, int Value) {
    // The integer is stored as its text, so ReadString returns the digits too.
    WriteString(Name, IniIntToText(Value));
}

void TRegistry::WriteBool(const String& Name, bool Value) {
    WriteInteger(Name, Value ? 1 : 0);
}

void TRegistry::WriteFloat(const String& Name, double Value) {
    WriteString(Name, IniFloatToText(Value));
}

void TRegistry::WriteDate(const String& Name, TDateTime Value) {
    WriteString(Name, IniDateToText(Value));
}

void TRegistry::WriteDateTime(const String& Name, TDateTime Value) {
    WriteString(Name, IniDateTimeToText(Value));
}

void TRegistry::WriteTime(const String& Name, TDateTime Value) {
    WriteString(Name, IniTimeToText(Value));
}
