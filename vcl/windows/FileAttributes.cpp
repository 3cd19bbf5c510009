/*
 * Turns a host file entry's modes into the platform's attribute bits. GetFileAttributes lstats the
 * name, stats a link's target too, and hands both to FileAttributesOf, which joins the kind,
 * permission and name bits.
 */
#include "vcl/windows/FileAttributes.h"

#include <cerrno>
#include <sys/stat.h>

#include "vcl/sysutils/NativeNames.h"
#include "vcl/sysutils/OSError.h"

namespace mox::windows {

DWORD FileAttributesOf(const String& Name, const struct stat& Entry, const struct stat* Target) {
    DWORD attributes = 0;
    const bool link = S_ISLNK(Entry.st_mode);
    if (link) attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    // A link's kind and read-only bits come from its target, so a link that leads nowhere shows
    // only the reparse-point bit and perhaps the hidden bit.
    const struct stat* kind = link ? Target : &Entry;
    if (kind) {
        const mode_t mode = kind->st_mode;
        if (S_ISDIR(mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
        else if (S_ISREG(mode)) attributes |= FILE_ATTRIBUTE_ARCHIVE;
        else attributes |= FILE_ATTRIBUTE_SYSTEM;
        if (!(mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    }
    // A trailing slash is skipped: for "/a/.b/" the search starts before the end, finds the slash
    // at index 2, and the base ".b/" counts as hidden.
    const qsizetype slash = Name.lastIndexOf(u'/', Name.endsWith(u'/') ? -2 : -1);
    const String base = Name.mid(slash + 1);
    if (base.startsWith(u'.') && base != QStringLiteral(".") && base != QStringLiteral("..") &&
        base != QStringLiteral("./") && base != QStringLiteral("../"))
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

} // namespace mox::windows

DWORD GetFileAttributes(const String& FileName) {
    const QByteArray native = mox::sysutils::EncodeFileName(FileName);
    struct stat entry, target;
    if (FileName.isEmpty() || ::lstat(native.constData(), &entry) != 0) {
        const int code = FileName.isEmpty() ? ENOENT : errno;
        mox::windows::SetLastError(DWORD(code), QStringLiteral("The file \"%1\" cannot be reached: %2")
                                                    .arg(FileName, SysErrorMessage(code)));
        return INVALID_FILE_ATTRIBUTES;
    }
    // stat follows the link; when it fails, target stays unread and a null pointer is passed on.
    const bool reached = S_ISLNK(entry.st_mode) && ::stat(native.constData(), &target) == 0;
    return mox::windows::FileAttributesOf(FileName, entry, reached ? &target : nullptr);
}
