/*
 * Maps registry paths below a hive onto QSettings files in the scope's folder. Locate turns a path
 * into an organisation folder, a .conf file and a group in it, matching each level
 * case-insensitively against what exists on disk. The public methods open that file through
 * Settings, which keeps one QSettings per file path and syncs it when it is reused. Names are
 * encoded before they touch files, groups or keys, and decoded when they are listed. Each write or
 * delete syncs at once, and a failed sync drops the cached object.
 */
#include "vcl/registry/RegistryStore_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const String ConfSuffix = QStringLiteral(".conf");

bool SameName(const String& a, const String& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A name as the files hold it: "%", "/" and "\" would split or mangle it, a name of dots would
// climb the folder tree, and the empty name (a key's default value) needs a form of its own.
// Control characters are escaped too: a NUL in a file name sends Qt's settings file locking into
// endless recursion, and the others make names that no file system shows sensibly.
String Encode(const String& name) {
    // A real "%" is written as "%25", so the lone "%" cannot clash with any encoded name, and
    // Decode maps it back to the empty name.
    if (name.isEmpty()) return QStringLiteral("%");
    // Only names made wholly of dots are rewritten: ".." becomes "%2E%2E", while "a.b" is kept as
    // it is.
    if (name.count(QLatin1Char('.')) == name.size()) return QString(name).replace('.', QLatin1String("%2E"));
    String encoded;
    for (QChar c : name) {
        if (c == '%')
            encoded += QLatin1String("%25");
        else if (c == '/')
            encoded += QLatin1String("%2F");
        else if (c == '\\')
            encoded += QLatin1String("%5C");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            encoded += QStringLiteral("%%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0')).toUpper();
        else
            encoded += c;
    }
    return encoded;
}

bool IsHex(QChar c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Reverses Encode. A '%' that is not followed by two hex digits is kept literally, so text written
// by other programs reads unchanged.
String Decode(const String& encoded) {
    if (encoded == QLatin1String("%")) return String();
    String name;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size() && IsHex(encoded[i + 1]) && IsHex(encoded[i + 2])) {
            // The two hex digits give the character's code: "2F" gives '/'. The index then skips
            // them.
            name += QChar(encoded.mid(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
            continue;
        }
        name += encoded[i];
    }
    return name;
}

QStringList Decoded(const QStringList& names) {
    QStringList result;
    for (const String& n : names)
        result << Decode(n);
    return result;
}

// The entry of the folder with that name in any case; the name as given when there is none.
String FindEntry(const String& dir, const String& name, bool wantDir) {
    // The exact path is checked first, because it is cheap. Otherwise the folder is listed and
    // compared ignoring case: with "Moxlibrary.conf" present, the name "MoxLibrary" and wantDir
    // false give "Moxlibrary". wantDir chooses between folders and .conf files, and files are
    // returned without their suffix.
    const QFileInfo exact(dir + '/' + name + (wantDir ? String() : ConfSuffix));
    if (exact.exists() && (wantDir ? exact.isDir() : exact.isFile())) return name;
    if (wantDir) {
        for (const String& entry : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            if (SameName(entry, name)) return entry;
    } else {
        for (const String& entry :
             QDir(dir).entryList({QStringLiteral("*.conf")}, QDir::Files | QDir::Hidden))
            if (SameName(entry.chopped(ConfSuffix.size()), name)) return entry.chopped(ConfSuffix.size());
    }
    // With no match, the caller builds the path of a new entry in the case it was given.
    return name;
}

// The names stay encoded, exactly as they are on disk.
QStringList ConfFiles(const String& dir) {
    QStringList names;
    for (const String& entry : QDir(dir).entryList({QStringLiteral("*.conf")}, QDir::Files | QDir::Hidden))
        names << entry.chopped(ConfSuffix.size());
    return names;
}

// The name in the list that matches in any case; empty when none does.
String FindName(const QStringList& names, const String& name) {
    // An exact match wins. Otherwise the first case-insensitive match in list order is returned.
    if (names.contains(name)) return name;
    for (const String& n : names)
        if (SameName(n, name)) return n;
    // Encoded names are never empty (the empty name is "%"), so an empty result cannot be confused
    // with a found name.
    return String();
}

void AppendUnique(QStringList& names, const String& name) {
    // Merges names that differ only in case, so a file "Org.conf" and a folder "org" are listed
    // once, in the case seen first.
    if (FindName(names, name).isEmpty()) names << name;
}

// Keeps a group open on the settings object while it lives.
class GroupScope {
public:
    // An empty group means the file's top, so nothing is opened. The destructor pairs each
    // beginGroup, so an early return still leaves the object at the top.
    GroupScope(QSettings* s, const String& group) : s_(s), open_(!group.isEmpty()) {
        if (open_) s_->beginGroup(group);
    }
    ~GroupScope() {
        if (open_) s_->endGroup();
    }

private:
    QSettings* s_;
    bool open_;
};

} // namespace

struct TRegistryStore::Location {
    qsizetype depth = 0;
    bool exists = false;
    String orgDir; // the organisation's folder (depth >= 2)
    String file;   // the file that holds the key's values (depth >= 2)
    String group;  // the key's group in that file, "" for the file's top (depth >= 4)
};

// An unknown hive prints as eight zero-padded hex digits.
String TRegistryStore::HiveName(HKEY Hive) {
    switch (Hive) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    case HKEY_PERFORMANCE_DATA:
        return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case HKEY_CURRENT_CONFIG:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    case HKEY_DYN_DATA:
        return QStringLiteral("HKEY_DYN_DATA");
    default:
        return QStringLiteral("0x%1").arg(Hive, 8, 16, QLatin1Char('0'));
    }
}

bool TRegistryStore::HiveAvailable(HKEY Hive) {
    return Hive == HKEY_CURRENT_USER || Hive == HKEY_LOCAL_MACHINE;
}

bool TRegistryStore::PathAvailable(const QStringList& Path) {
    // An empty path is the hive itself.
    return Path.isEmpty() || SameName(Path.first(), QStringLiteral("Software"));
}

// HKEY_LOCAL_MACHINE maps to the system scope; every other hive passed in maps to the user scope.
TRegistryStore::TRegistryStore(HKEY Hive)
    : scope_(Hive == HKEY_LOCAL_MACHINE ? QSettings::SystemScope : QSettings::UserScope) {
    // The scope's folder is where QSettings puts an organisation's file.
    const QSettings probe(QSettings::NativeFormat, scope_, QStringLiteral("MoxLibrary"));
    // The probe is only used for its file name, whose folder is taken as root_.
    root_ = QFileInfo(probe.fileName()).absolutePath();
}

TRegistryStore::~TRegistryStore() = default;

QSettings* TRegistryStore::Settings(const String& File) {
    // The first use of a path inserts an empty pointer, which is then filled. Later uses sync the
    // existing object instead.
    auto& settings = files_[File];
    if (!settings)
        settings = std::make_unique<QSettings>(File, QSettings::NativeFormat);
    else
        settings->sync(); // takes in what another process wrote since
    return settings.get();
}

void TRegistryStore::ForgetFile(const String& File) {
    // Destroying the QSettings lets the next Settings call start from a fresh object.
    files_.erase(File);
}

// For example, {"Software","MoxLibrary","Demo","Main"} gives depth 4, the file
// root_/MoxLibrary/Demo.conf and the group "Main". It exists only when both that file and that
// group are found.
TRegistryStore::Location TRegistryStore::Locate(const QStringList& Path) {
    Location loc;
    loc.depth = Path.size();
    // Outside Software only depth is set; the file and group stay empty.
    if (!PathAvailable(Path)) return loc;
    if (loc.depth <= 1) {
        loc.exists = true;
        return loc;
    }
    const String org = Encode(Path[1]);
    if (loc.depth == 2) {
        loc.orgDir = root_ + '/' + FindEntry(root_, org, true);
        loc.file = root_ + '/' + FindEntry(root_, org, false) + ConfSuffix;
        // An organisation exists when its own file exists or its folder holds any application
        // file.
        loc.exists = QFileInfo(loc.file).isFile() || !ConfFiles(loc.orgDir).isEmpty();
        return loc;
    }
    loc.orgDir = root_ + '/' + FindEntry(root_, org, true);
    loc.file = loc.orgDir + '/' + FindEntry(loc.orgDir, Encode(Path[2]), false) + ConfSuffix;
    loc.exists = QFileInfo(loc.file).isFile();
    QSettings* settings = loc.exists && loc.depth > 3 ? Settings(loc.file) : nullptr;
    QStringList groups;
    for (qsizetype i = 3; i < loc.depth; ++i) {
        const String wanted = Encode(Path[i]);
        String found;
        if (loc.exists) {
            // Each level is searched among the children of the levels already found. The scope
            // closes before the next level opens.
            GroupScope scope(settings, groups.join('/'));
            found = FindName(settings->childGroups(), wanted);
        }
        if (found.isEmpty()) loc.exists = false;
        // Once a level is missing, that level and the ones after it keep their encoded names as
        // given, so WriteValue creates them in that case.
        groups << (found.isEmpty() ? wanted : found);
    }
    loc.group = groups.join('/');
    return loc;
}

bool TRegistryStore::KeyExists(const QStringList& Path) {
    return Locate(Path).exists;
}

QStringList TRegistryStore::KeyNames(const QStringList& Path) {
    const Location loc = Locate(Path);
    QStringList names;
    if (!loc.exists) return names;
    if (loc.depth == 0) return {QStringLiteral("Software")};
    if (loc.depth == 1) {
        // Organisations are the .conf files in root_ plus the folders that hold at least one .conf
        // file.
        for (const String& file : ConfFiles(root_))
            AppendUnique(names, file);
        for (const String& dir : QDir(root_).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            if (!ConfFiles(root_ + '/' + dir).isEmpty()) AppendUnique(names, dir);
        return Decoded(names);
    }
    // Only application files count as subkeys; the organisation file's own values are not listed
    // here.
    if (loc.depth == 2) return Decoded(ConfFiles(loc.orgDir));
    QSettings* settings = Settings(loc.file);
    GroupScope scope(settings, loc.group);
    return Decoded(settings->childGroups());
}

QStringList TRegistryStore::ValueNames(const QStringList& Path) {
    const Location loc = Locate(Path);
    // At depth 2 the key can exist through its folder alone while Org.conf is absent, hence the
    // file check.
    if (!loc.exists || loc.depth < 2 || !QFileInfo(loc.file).isFile()) return {};
    QSettings* settings = Settings(loc.file);
    GroupScope scope(settings, loc.group);
    return Decoded(settings->childKeys());
}

bool TRegistryStore::ReadValue(const QStringList& Path, const String& Name, String& Value) {
    const Location loc = Locate(Path);
    if (!loc.exists || loc.depth < 2 || !QFileInfo(loc.file).isFile()) return false;
    QSettings* settings = Settings(loc.file);
    GroupScope scope(settings, loc.group);
    const String key = FindName(settings->childKeys(), Encode(Name));
    if (key.isEmpty()) return false;
    const QVariant value = settings->value(key);
    // Text with unquoted commas, written by another program, reads as a list.
    Value = value.typeId() == QMetaType::QStringList ? value.toStringList().join(',') : value.toString();
    return true;
}

bool TRegistryStore::WriteValue(const QStringList& Path, const String& Name, const String& Value) {
    const Location loc = Locate(Path);
    // Locate still sets depth for a path outside Software, but it leaves the file empty there, so
    // availability is checked again. The key need not exist, because missing files and groups are
    // created by the write.
    if (loc.depth < 2 || !PathAvailable(Path)) return false;
    QSettings* settings = Settings(loc.file);
    {
        GroupScope scope(settings, loc.group);
        String key = FindName(settings->childKeys(), Encode(Name));
        // A new value takes the case it was given.
        if (key.isEmpty()) key = Encode(Name);
        settings->setValue(key, Value);
    }
    // The sync writes the change to the file now; status() then reports whether that failed.
    settings->sync();
    if (settings->status() == QSettings::NoError) return true;
    // The status stays set on the object: the next write starts from a fresh one.
    ForgetFile(loc.file);
    return false;
}

bool TRegistryStore::DeleteValue(const QStringList& Path, const String& Name) {
    const Location loc = Locate(Path);
    if (!loc.exists || loc.depth < 2 || !QFileInfo(loc.file).isFile()) return false;
    QSettings* settings = Settings(loc.file);
    {
        GroupScope scope(settings, loc.group);
        const String key = FindName(settings->childKeys(), Encode(Name));
        // Returning here still closes the group, through the scope's destructor.
        if (key.isEmpty()) return false;
        settings->remove(key);
    }
    settings->sync();
    if (settings->status() == QSettings::NoError) return true;
    ForgetFile(loc.file);
    return false;
}

// The content is cleared and synced first, and the cached object is dropped, so a later Settings
// call starts without the removed values.
bool TRegistryStore::RemoveFile(const String& File) {
    if (!QFileInfo(File).isFile()) return false;
    QSettings* settings = Settings(File);
    settings->clear();
    settings->sync();
    ForgetFile(File);
    // The result is whether the file itself could be removed.
    return QFile::remove(File);
}

bool TRegistryStore::DeleteKey(const QStringList& Path) {
    const Location loc = Locate(Path);
    // The hive and Software cannot be deleted.
    if (!loc.exists || loc.depth < 2) return false;
    if (loc.depth == 2) {
        bool removed = RemoveFile(loc.file);
        for (const String& app : ConfFiles(loc.orgDir))
            removed = RemoveFile(loc.orgDir + '/' + app + ConfSuffix) || removed;
        QDir().rmdir(loc.orgDir); // only when nothing else is left in it
        return removed;
    }
    if (loc.depth == 3) return RemoveFile(loc.file);
    QSettings* settings = Settings(loc.file);
    // This runs at the file's top, with no group open, so the key's group goes with all its values
    // and subgroups.
    settings->remove(loc.group);
    settings->sync();
    if (settings->status() == QSettings::NoError) return true;
    ForgetFile(loc.file);
    return false;
}
