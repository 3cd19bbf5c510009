/*
 * Resolves a database alias name to a driver name and a parameter list, and keeps the INI alias
 * file in the user's configuration folder. FindAlias reads the file's section first and falls back
 * to the built-in demo alias only when no section matches. The demo alias's PATH comes from
 * SampleDatabasePath, which copies the bundled sample database into the user's data folder when it
 * is absent. GetAliasNames puts the demo alias first and skips any file section of the same name.
 * AddAlias and DeleteAlias load the whole file into a TMemIniFile, change one section and write
 * the file back with UpdateFile.
 */
#include "vcl/dbtables/Aliases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

#include "vcl/Classes.h"
#include "vcl/IniFiles.h"
#include "vcl/db/Consts.h"
#include "vcl/db/Errors.h"

using namespace DBConsts;
using namespace mox::dbtables;

namespace {
String DemoAliasName() {
    return QString::fromLatin1(DemoAlias);
}

// The alias file's section of that name, found without regard to case as INI sections are.
bool ReadAliasSection(const String& Name, String& Driver, TStrings* Params) {
    const String file = AliasFileName();
    // A missing file means no alias; reading never creates the file.
    if (!QFileInfo::exists(file)) return false;
    TMemIniFile ini(file);
    if (!ini.SectionExists(Name)) return false;
    TStringList values;
    ini.ReadSectionValues(Name, &values);
    // SQLite is the driver unless the section has a DRIVER key, whose value then replaces it.
    Driver = QString::fromLatin1(SQLiteDriverName);
    // Params is cleared only once the section is known to exist, so a name that is not found
    // leaves the caller's list as it was.
    if (Params) Params->Clear();
    // Keys are upper-cased, so "path=x" in the file becomes "PATH=x", the form that
    // TDatabase::DoConnect looks up; the DRIVER key never reaches Params.
    for (int i = 0; i < values.Count(); ++i) {
        const String key = values.Names(i);
        const String value = values.Values(key);
        if (key.compare(QLatin1String(DriverKey), Qt::CaseInsensitive) == 0)
            Driver = value;
        else if (Params)
            Params->Add(key.toUpper() + QLatin1Char('=') + value);
    }
    return true;
}
} // namespace

String AliasFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/MoxLibrary/Aliases.ini");
}

bool FindAlias(const String& Name, String& Driver, TStrings* Params) {
    // A blank or whitespace-only name matches nothing, not even a file section.
    if (Name.trimmed().isEmpty()) return false;
    // The alias file may point the demo alias elsewhere.
    if (ReadAliasSection(Name, Driver, Params)) return true;
    // Only the demo name, in any letter case, reaches the built-in fallback.
    if (Name.compare(DemoAliasName(), Qt::CaseInsensitive) != 0) return false;
    Driver = QString::fromLatin1(SQLiteDriverName);
    if (Params) {
        Params->Clear();
        // SampleDatabasePath may copy the sample first and raises a database error when it cannot,
        // so looking up the demo alias can throw rather than return false.
        Params->Add(QStringLiteral("PATH=") + SampleDatabasePath());
    }
    return true;
}

void GetAliasNames(TStrings* List) {
    List->Clear();
    // The demo alias is listed even when there is no alias file.
    List->Add(DemoAliasName());
    const String file = AliasFileName();
    if (!QFileInfo::exists(file)) return;
    TMemIniFile ini(file);
    TStringList sections;
    ini.ReadSections(&sections);
    // A file section named like the demo alias, in any case, is left out because the demo name is
    // already first.
    for (int i = 0; i < sections.Count(); ++i)
        if (sections.Strings(i).compare(DemoAliasName(), Qt::CaseInsensitive) != 0) List->Add(sections.Strings(i));
}

void AddAlias(const String& Name, const String& Driver, TStrings* Params) {
    const String file = AliasFileName();
    // Makes the configuration folder, so that UpdateFile has somewhere to write the file.
    QDir().mkpath(QFileInfo(file).absolutePath());
    TMemIniFile ini(file);
    // Erasing first replaces the alias whole: keys of an earlier alias of this name that Params
    // lacks do not survive.
    ini.EraseSection(Name);
    ini.WriteString(Name, QString::fromLatin1(DriverKey), Driver);
    if (Params)
        for (int i = 0; i < Params->Count(); ++i) {
            const String key = Params->Names(i);
            // Entries with an empty name are skipped; keys are stored as given, and
            // ReadAliasSection upper-cases them when it reads them back.
            if (!key.isEmpty()) ini.WriteString(Name, key, Params->Values(key));
        }
    ini.UpdateFile();
}

void DeleteAlias(const String& Name) {
    const String file = AliasFileName();
    // Without a file there is nothing to delete, and no file is created.
    if (!QFileInfo::exists(file)) return;
    TMemIniFile ini(file);
    ini.EraseSection(Name);
    ini.UpdateFile();
}

String SampleDatabaseLocation() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/MoxLibrary/dbdemos.sqlite");
}

String SampleDatabasePath() {
    const String path = SampleDatabaseLocation();
    const String folder = QFileInfo(path).absolutePath();
    // An existing copy is returned as it is and is never replaced from the resource.
    if (QFileInfo::exists(path)) return path;
    const String resource = QString::fromLatin1(SampleResource);
    // DatabaseError raises, so each later step runs only when the checks before it passed.
    if (!QFileInfo::exists(resource))
        DatabaseError(Fmt(SSampleDatabase, {path, QStringLiteral("the program holds no sample database")}));
    if (!QDir().mkpath(folder))
        DatabaseError(Fmt(SSampleDatabase, {path, QStringLiteral("the folder cannot be made")}));
    // Copied under a temporary name first, so that an interrupted copy is never taken for the database.
    const String partial = path + QStringLiteral(".part");
    // QFile::copy fails when its target exists, so a leftover from an earlier interrupted copy is
    // removed first.
    QFile::remove(partial);
    QFile source(resource);
    if (!source.copy(partial)) DatabaseError(Fmt(SSampleDatabase, {path, source.errorString()}));
    // Makes the copy writable by its owner.
    QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // QFile::rename fails when the target already exists, for example when another process made
    // the copy in between; the partial file is then dropped, and only an absent database is an
    // error.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        if (!QFileInfo::exists(path)) DatabaseError(Fmt(SSampleDatabase, {path, QStringLiteral("rename failed")}));
    }
    return path;
}
