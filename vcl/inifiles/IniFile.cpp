/*
 * Reads and writes an INI file on disk without keeping a copy in memory. Each query loads a fresh
 * TIniDocument from the file. Each change loads the file, applies one edit to the document and
 * saves it back. A read treats a failed load as an empty file, so queries fall back to their
 * defaults; Modify instead raises EIniFileException when loading or saving fails.
 */
#include "vcl/inifiles/IniFile.h"

#include "vcl/classes/Strings.h"
#include "vcl/inifiles/IniDocument.h"
#include "vcl/inifiles/IniFilesConsts_p.h"

TIniFile::TIniFile(const String& FileName) : TCustomIniFile(FileName) {}

TIniDocument TIniFile::Read() const {
    TIniDocument document;
    String error;
    // A failed load drops the reason in error and answers every query as if nothing were stored.
    if (!document.LoadFromFile(FileName(), error)) document.Clear();
    return document;
}

template <class Change> void TIniFile::Modify(Change&& change) {
    TIniDocument document;
    String error;
    // A file that exists but cannot be read is never replaced by one that lacks its contents.
    if (!document.LoadFromFile(FileName(), error))
        throw EIniFileException(SIniFileWriteError.arg(FileName()) + ": " + error);
    // The edit returns whether it changed the document; false skips the save, so the file is left
    // exactly as it was.
    if (!change(document)) return;
    if (!document.SaveToFile(FileName(), error))
        throw EIniFileException(SIniFileWriteError.arg(FileName()) + ": " + error);
}

bool TIniFile::SectionExists(const String& Section) {
    // A section with no keys gives an empty list and so reads as absent.
    return !Read().Keys(Section).isEmpty();
}

bool TIniFile::ValueExists(const String& Section, const String& Ident) {
    String value;
    return Read().Read(Section, Ident, value);
}

String TIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
    String value;
    // Read tells a stored empty value from a missing key, so only a missing key yields Default.
    return Read().Read(Section, Ident, value) ? value : Default;
}

void TIniFile::ReadSection(const String& Section, TStrings* Strings) {
    Strings->SetQStringList(Read().Keys(Section));
}

void TIniFile::ReadSections(TStrings* Strings) {
    Strings->SetQStringList(Read().SectionNames());
}

void TIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
    Strings->SetQStringList(Read().Lines(Section));
}

void TIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
    Modify([&](TIniDocument& document) {
        // Writing always reports a change, so the file is saved again even when the value was
        // already the same.
        document.Write(Section, Ident, Value);
        return true;
    });
}

void TIniFile::EraseSection(const String& Section) {
    Modify([&](TIniDocument& document) { return document.EraseSection(Section); });
}

void TIniFile::DeleteKey(const String& Section, const String& Ident) {
    Modify([&](TIniDocument& document) { return document.DeleteKey(Section, Ident); });
}
