/*
 * Keeps a whole INI file in a TIniDocument member. The constructor loads the file and raises
 * EFOpenError if loading fails. Reads and edits then work on the document alone, and nothing
 * reaches disk until UpdateFile saves it, raising EFCreateError on failure. GetStrings and
 * SetStrings move the document's text to and from a TStrings list, and Rename points the object at
 * another file, reloading only when asked.
 */
#include "vcl/inifiles/MemIniFile.h"

#include "vcl/classes/Errors.h"
#include "vcl/classes/Strings.h"
#include "vcl/inifiles/IniFilesConsts_p.h"

TMemIniFile::TMemIniFile(const String& FileName) : TCustomIniFile(FileName) {
    Load();
}

void TMemIniFile::Load() {
    String error;
    // Unlike TIniFile's reads, a failed load raises here rather than leaving an empty document.
    if (!document_.LoadFromFile(FileName(), error)) throw EFOpenError(SFOpenErrorEx.arg(FileName(), error));
}

bool TMemIniFile::SectionExists(const String& Section) {
    return !document_.Keys(Section).isEmpty();
}

bool TMemIniFile::ValueExists(const String& Section, const String& Ident) {
    String value;
    return document_.Read(Section, Ident, value);
}

String TMemIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
    String value;
    return document_.Read(Section, Ident, value) ? value : Default;
}

void TMemIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
    // The change stays in memory until UpdateFile.
    document_.Write(Section, Ident, Value);
}

void TMemIniFile::ReadSection(const String& Section, TStrings* Strings) {
    Strings->SetQStringList(document_.Keys(Section));
}

void TMemIniFile::ReadSections(TStrings* Strings) {
    Strings->SetQStringList(document_.SectionNames());
}

void TMemIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
    Strings->SetQStringList(document_.Lines(Section));
}

void TMemIniFile::GetStrings(TStrings* List) const {
    QStringList lines = document_.ToText().split('\n');
    // When the text ends with a newline, split leaves an empty last element, which is dropped:
    // "[A]\nx=1\n" gives "[A]" and "x=1".
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // AddStrings appends, so lines already in List stay ahead of the document's.
    List->AddStrings(lines);
}

void TMemIniFile::SetStrings(TStrings* List) {
    // The list's lines are joined with newlines and parsed as one INI text.
    document_.Parse(List->ToQStringList().join('\n'));
}

void TMemIniFile::EraseSection(const String& Section) {
    document_.EraseSection(Section);
}

void TMemIniFile::DeleteKey(const String& Section, const String& Ident) {
    document_.DeleteKey(Section, Ident);
}

void TMemIniFile::UpdateFile() {
    String error;
    if (!document_.SaveToFile(FileName(), error)) throw EFCreateError(SFCreateErrorEx.arg(FileName(), error));
}

void TMemIniFile::Clear() {
    document_.Clear();
}

void TMemIniFile::Rename(const String& FileName, bool Reload) {
    // Without Reload the document keeps its contents, and the next UpdateFile writes them under
    // the new name.
    SetFileName(FileName);
    if (Reload) Load();
}
