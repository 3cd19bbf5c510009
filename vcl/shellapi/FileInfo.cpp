// File information reads the entry's modes (lstat, and stat through a link) and nothing else: the
// type comes from the name's extension, the icon from the type. Only SFGAO_HASSUBFOLDER, when asked
// for, reads the folder itself (its names, not its files). Icons are pictures made on the
// user-interface thread and kept in the system image lists, so an icon key is drawn once.
#include "vcl/shellapi/FileInfo.h"

#include <QMimeDatabase>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

#include "vcl/classes/Thread.h"
#include "vcl/imglist/ImageList.h"
#include "vcl/shellapi/ShellIcons_p.h"
#include "vcl/shellapi/SystemImageLists.h"
#include "vcl/sysutils/NativeNames.h"
#include "vcl/sysutils/OSError.h"

namespace {

using mox::sysutils::EncodeFileName;

// Dangling is a link whose target cannot be reached; Special is anything reached that is neither a
// folder nor a regular file.
enum class Kind { File, Folder, Special, Dangling };

struct Entry {
    String name;
    Kind kind = Kind::File;
    bool link = false;
    mode_t mode = 0; // of the target of a link
    DWORD attributes = 0;
};

// "/" stays as it is, and one trailing slash is dropped: "/a/b/" gives "b". A name without a slash
// is returned whole, since lastIndexOf gives -1.
String BaseName(const String& path) {
    if (path == QStringLiteral("/")) return path;
    const String trimmed = path.endsWith(u'/') ? path.chopped(1) : path;
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

bool ReadEntry(const String& path, Entry& e) {
    const QByteArray native = EncodeFileName(path);
    struct stat entry, target;
    // lstat finds a link even when its target is missing; only an entry that cannot be reached at
    // all fails, with the last error naming the path.
    if (::lstat(native.constData(), &entry) != 0) {
        const int code = errno;
        mox::windows::SetLastError(DWORD(code), QStringLiteral("The file \"%1\" cannot be reached: %2")
                                                    .arg(path, SysErrorMessage(code)));
        return false;
    }
    e.link = S_ISLNK(entry.st_mode);
    // A link is followed with stat; when that fails the entry is Dangling and its mode stays 0.
    const bool reached = !e.link || ::stat(native.constData(), &target) == 0;
    const struct stat& st = e.link ? target : entry;
    if (!reached) e.kind = Kind::Dangling;
    else if (S_ISDIR(st.st_mode)) e.kind = Kind::Folder;
    else if (S_ISREG(st.st_mode)) e.kind = Kind::File;
    else e.kind = Kind::Special;
    if (reached) e.mode = st.st_mode;
    e.attributes = mox::windows::FileAttributesOf(path, entry, reached ? &target : nullptr);
    return true;
}

QMimeType TypeOf(const Entry& e) {
    static const QMimeDatabase db;
    switch (e.kind) {
    case Kind::Folder: return db.mimeTypeForName(QStringLiteral("inode/directory"));
    case Kind::Dangling: return db.mimeTypeForName(QStringLiteral("inode/symlink"));
    case Kind::Special:
        // Special entries are told apart by the target's mode; anything other than a pipe, socket
        // or block device is reported as a character device.
        if (S_ISFIFO(e.mode)) return db.mimeTypeForName(QStringLiteral("inode/fifo"));
        if (S_ISSOCK(e.mode)) return db.mimeTypeForName(QStringLiteral("inode/socket"));
        if (S_ISBLK(e.mode)) return db.mimeTypeForName(QStringLiteral("inode/blockdevice"));
        return db.mimeTypeForName(QStringLiteral("inode/chardevice"));
    case Kind::File: break;
    }
    // By the name alone: matching the contents would read the file.
    return db.mimeTypeForFile(e.name, QMimeDatabase::MatchExtension);
}

// Whether the folder holds a folder (or a link to one); stops at the first.
bool HasSubfolder(const String& path) {
    const QByteArray native = EncodeFileName(path);
    DIR* dir = ::opendir(native.constData());
    // A folder that cannot be opened counts as having no subfolder.
    if (!dir) return false;
    bool found = false;
    while (!found) {
        const dirent* d = ::readdir(dir);
        if (!d) break;
        const char* n = d->d_name;
        // Skips "." and "..", which every folder holds.
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        if (d->d_type == DT_DIR) {
            found = true;
        } else if (d->d_type == DT_LNK || d->d_type == DT_UNKNOWN) {
            struct stat st;
            found = ::stat((native + '/' + n).constData(), &st) == 0 && S_ISDIR(st.st_mode);
        }
    }
    ::closedir(dir);
    return found;
}

DWORD ShellAttributes(const String& path, const Entry& e, DWORD wanted) {
    // Every entry has SFGAO_FILESYSTEM; the result is masked by wanted, so only the flags asked
    // for come back.
    DWORD a = SFGAO_FILESYSTEM;
    if (e.link) a |= SFGAO_LINK;
    if (e.attributes & FILE_ATTRIBUTE_READONLY) a |= SFGAO_READONLY;
    if (e.attributes & FILE_ATTRIBUTE_HIDDEN) a |= SFGAO_HIDDEN;
    if (e.kind == Kind::Folder) a |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
    if (e.kind == Kind::File) a |= SFGAO_STREAM;
    // The folder is read only when the entry is a folder, or a link to one, and SFGAO_HASSUBFOLDER
    // is wanted.
    if (e.kind == Kind::Folder && (wanted & SFGAO_HASSUBFOLDER) && HasSubfolder(path)) a |= SFGAO_HASSUBFOLDER;
    return a & wanted;
}

} // namespace

DWORD_PTR SHGetFileInfo(const String& Path, DWORD FileAttributes, SHFILEINFO* Info, unsigned Flags) {
    if (!Info || Path.isEmpty()) {
        mox::windows::SetLastError(EINVAL, QStringLiteral("File information needs a file name and a record to fill."));
        return 0;
    }
    Entry e;
    e.name = BaseName(Path);
    // Nothing is read from disk; link stays false, so no link flag or arrow is given on this path.
    if (Flags & SHGFI_USEFILEATTRIBUTES) {
        e.kind = (FileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::File;
        e.mode = e.kind == Kind::Folder ? S_IFDIR : S_IFREG;
        e.attributes = FileAttributes;
    } else if (!ReadEntry(Path, e)) {
        return 0;
    }

    if (Flags & SHGFI_DISPLAYNAME) Info->szDisplayName = e.name;
    const bool needType = Flags & (SHGFI_TYPENAME | SHGFI_ICON | SHGFI_SYSICONINDEX);
    const QMimeType type = needType ? TypeOf(e) : QMimeType();
    if (Flags & SHGFI_TYPENAME) Info->szTypeName = type.comment();
    if (Flags & SHGFI_ATTRIBUTES) {
        // Without SHGFI_ATTR_SPECIFIED every flag is wanted, so asking for a folder's attributes
        // also reads the folder for SFGAO_HASSUBFOLDER.
        const DWORD wanted = (Flags & SHGFI_ATTR_SPECIFIED) ? Info->dwAttributes : ~DWORD(0);
        Info->dwAttributes = ShellAttributes(Path, e, wanted);
    }
    if (!(Flags & (SHGFI_ICON | SHGFI_SYSICONINDEX))) return 1;

    const bool small = Flags & SHGFI_SMALLICON;
    // Folders are keyed by open or closed state, everything else by MIME type, so files of one
    // type share one icon and one index.
    const mox::shellapi::IconKey key = e.kind == Kind::Folder ? mox::shellapi::FolderIconKey(Flags & SHGFI_OPENICON)
                                                              : mox::shellapi::FileIconKey(type);
    DWORD_PTR result = 1;
    auto icons = [&] {
        if (Flags & SHGFI_SYSICONINDEX) {
            Info->iIcon = mox::shellapi::SystemIconIndex(key);
            // The link overlay's number plus one goes into the upper eight bits, leaving the lower
            // 24 bits to the icon index.
            if ((Flags & SHGFI_OVERLAYINDEX) && e.link) Info->iIcon |= (mox::shellapi::SystemOverlayLink + 1) << 24;
            result = reinterpret_cast<DWORD_PTR>(mox::shellapi::SystemList(small));
        }
        if (Flags & SHGFI_ICON) {
            const int size = small ? 16 : 32;
            QImage picture = mox::shellapi::IconPicture(key, size);
            if ((Flags & SHGFI_LINKOVERLAY) && e.link)
                picture = mox::shellapi::WithOverlay(picture, mox::shellapi::LinkArrowPicture(size));
            Info->hIcon = picture;
        }
    };
    // The lambda captures locals by reference; Synchronize waits until it has run on the
    // user-interface thread, so those locals are still alive when it uses them.
    if (IsMainThread()) icons();
    else TThread::Synchronize(nullptr, icons);
    return result;
}
