/*
 * Presents a registry key as an INI file. TRegIniFile opens the key given as the file name when it
 * is constructed. Each section maps to a subkey path under that key, with the empty section
 * meaning the key itself, and each ident maps to a value. Numbers and booleans are stored as text
 * through the IniValueText helpers. TRegistryIniFile is a TCustomIniFile that passes each call to
 * a TRegIniFile it owns.
 */
#include "vcl/registry/RegIniFile.h"

#include "vcl/classes/Strings.h"
#include "vcl/inifiles/IniValueText.h"
#include "vcl/registry/RegistryConsts_p.h"
#include "vcl/registry/RegistryStore_p.h"

TRegIniFile::TRegIniFile(const String& FileName) : fileName_(FileName) {
    // CanCreate is true, so a key that does not exist yet still becomes the current key.
    OpenKey(FileName, true);
}

QStringList TRegIniFile::SectionPath(const String& Section) const {
    // Backslashes name nested subkeys and empty parts are skipped: under key "Software\\App",
    // section "Opts\\\\Win" gives Software, App, Opts, Win.
    return Section.isEmpty() ? CurrentParts() : CurrentParts() + Section.split('\\', Qt::SkipEmptyParts);
}

bool TRegIniFile::SectionExists(const String& Section) {
    // A subkey with no values reads as absent.
    return !SectionKeys(Section).isEmpty();
}

bool TRegIniFile::ValueExists(const String& Section, const String& Ident) {
    String value;
    // With no open key the value reads as absent rather than raising.
    return KeyOpen() && Store().ReadValue(SectionPath(Section), Ident, value);
}

QStringList TRegIniFile::SectionNames() {
    return KeyNames();
}

QStringList TRegIniFile::SectionKeys(const String& Section) {
    return KeyOpen() ? Store().ValueNames(SectionPath(Section)) : QStringList();
}

void TRegIniFile::ReadSection(const String& Section, TStrings* Strings) {
    Strings->SetQStringList(SectionKeys(Section));
}

void TRegIniFile::ReadSections(TStrings* Strings) {
    Strings->SetQStringList(SectionNames());
}

void TRegIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
    QStringList lines;
    for (const String& name : SectionKeys(Section))
        lines << name + '=' + ReadString(Section, name, String());
    Strings->SetQStringList(lines);
}

String TRegIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
    String value;
    return KeyOpen() && Store().ReadValue(SectionPath(Section), Ident, value) ? value : Default;
}

void TRegIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
    const QStringList path = SectionPath(Section);
    // The hive and path are checked first, so an unreachable one gives its own message rather than
    // the write failure.
    CheckAvailable(path);
    if (!KeyOpen() || !Store().WriteValue(path, Ident, Value))
        throw ERegistryException(SRegSetDataFailed.arg(Ident));
}

int TRegIniFile::ReadInteger(const String& Section, const String& Ident, int Default) {
    int value = 0;
    // Text that TryIniTextToInt rejects, such as "abc", gives Default.
    return TryIniTextToInt(ReadString(Section, Ident, String()), value) ? value : Default;
}

void TRegIniFile::WriteInteger(const String& Section, const String& Ident, int Value) {
    WriteString(Section, Ident, IniIntToText(Value));
}

bool TRegIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
    // Default goes in as 1 or 0, and any nonzero number reads true, so "2" is true.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
    WriteInteger(Section, Ident, Value ? 1 : 0);
}

void TRegIniFile::EraseSection(const String& Section) {
    // The empty section is the key itself, which the file name names: it is not erased.
    if (KeyOpen() && !Section.isEmpty()) Store().DeleteKey(SectionPath(Section));
}

void TRegIniFile::DeleteKey(const String& Section, const String& Ident) {
    // Removes one value, not a subkey.
    if (KeyOpen()) Store().DeleteValue(SectionPath(Section), Ident);
}

// Each method below forwards to the owned TRegIniFile, so its rules for sections, defaults and
// errors hold here.
TRegistryIniFile::TRegistryIniFile(const String& FileName)
    : TCustomIniFile(FileName), regIniFile_(std::make_unique<TRegIniFile>(FileName)) {}

TRegistryIniFile::~TRegistryIniFile() = default;

bool TRegistryIniFile::SectionExists(const String& Section) {
    return regIniFile_->SectionExists(Section);
}

bool TRegistryIniFile::ValueExists(const String& Section, const String& Ident) {
    return regIniFile_->ValueExists(Section, Ident);
}

String TRegistryIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
    return regIniFile_->ReadString(Section, Ident, Default);
}

void TRegistryIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
    regIniFile_->WriteString(Section, Ident, Value);
}

void TRegistryIniFile::ReadSection(const String& Section, TStrings* Strings) {
    regIniFile_->ReadSection(Section, Strings);
}

void TRegistryIniFile::ReadSections(TStrings* Strings) {
    regIniFile_->ReadSections(Strings);
}

void TRegistryIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
    regIniFile_->ReadSectionValues(Section, Strings);
}

void TRegistryIniFile::EraseSection(const String& Section) {
    regIniFile_->EraseSection(Section);
}

void TRegistryIniFile::DeleteKey(const String& Section, const String& Ident) {
    regIniFile_->DeleteKey(Section, Ident);
}
