/*
 * Reads the mounts through QStorageInfo into records sorted by root, classing each by file system
 * type, device name, mount point and the removable flag in sysfs, and answers the drive calls from
 * a fresh reading on every call. GetLogicalDriveStrings always includes "/", GetVolumePathName
 * picks the longest matching root among those roots, while GetDriveType and GetVolumeInformation
 * accept only an exact root after cleanPath.
 */
#include "vcl/shellapi/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>

namespace mox::shellapi {
namespace {

// True only when the file opens and its first byte is '1'; a missing or unreadable file counts as
// not removable.
bool ReadsOne(const String& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(1) == "1";
}

// Whether the block device (a partition or a whole disk) is on a removable medium: the disk's
// "removable" flag in sysfs, which a partition's folder lacks but its disk's has.
bool RemovableDevice(const String& device) {
    if (!device.startsWith(QStringLiteral("/dev/"))) return false;
    // Following links turns names such as those under /dev/disk/by-uuid into the kernel's device
    // name, for example sdb1; a device not under /dev, such as server:/export, was refused above,
    // and a name still holding a slash is refused here.
    const String name = QFileInfo(device).canonicalFilePath().mid(5);
    if (name.isEmpty() || name.contains(u'/')) return false;
    const String block = QStringLiteral("/sys/class/block/") + name;
    if (QFileInfo::exists(block + QStringLiteral("/removable"))) return ReadsOne(block + QStringLiteral("/removable"));
    // A partition's sysfs folder has no removable file, but its canonical path lies inside its
    // disk's folder (…/sdb/sdb1), so the parent path holds the disk's flag.
    const String disk = QFileInfo(block).canonicalFilePath();
    return !disk.isEmpty() && ReadsOne(QFileInfo(disk).path() + QStringLiteral("/removable"));
}

} // namespace

unsigned DriveTypeOf(const String& FileSystem, const String& Device, const String& Root, bool RemovableDevice) {
    static const QStringList remote = {"nfs", "nfs4", "cifs", "smbfs", "smb3", "ncpfs", "afs", "9p", "ceph",
                                       "glusterfs", "lustre", "gfs2", "ocfs2", "davfs", "fuse.sshfs",
                                       "fuse.davfs2", "fuse.rclone", "fuse.s3fs", "fuse.glusterfs"};
    static const QStringList optical = {"iso9660", "udf"};
    static const QStringList memory = {"tmpfs", "ramfs"};
    const String type = FileSystem.toLower();
    // The order of the tests decides mixed cases: an NFS share or a CD mounted below /media stays
    // remote or optical; vfat on /dev/sdb1 at /media/usb passes every earlier test and becomes
    // DRIVE_REMOVABLE.
    if (remote.contains(type) || Device.startsWith(QStringLiteral("//"))) return DRIVE_REMOTE;
    if (optical.contains(type) || Device.startsWith(QStringLiteral("/dev/sr")) || Device.startsWith(QStringLiteral("/dev/scd")))
        return DRIVE_CDROM;
    if (memory.contains(type)) return DRIVE_RAMDISK;
    if (RemovableDevice || Root.startsWith(QStringLiteral("/media/")) || Root.startsWith(QStringLiteral("/run/media/")))
        return DRIVE_REMOVABLE;
    return DRIVE_FIXED;
}

String VolumeRootOf(const String& Path, const QStringList& Roots) {
    String best;
    for (const String& root : Roots) {
        // Testing the root with a slash appended keeps whole names: for /mnt/data2/x the root
        // /mnt/data tests /mnt/data/ and fails, leaving "/"; on equal lengths the first root found
        // wins.
        const bool prefix = root == QStringLiteral("/") || Path == root ||
                            Path.startsWith(root.endsWith(u'/') ? root : root + u'/');
        if (prefix && root.size() > best.size()) best = root;
    }
    return best;
}

QList<TVolumeInfo> MountedVolumes() {
    QList<TVolumeInfo> volumes;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid()) continue;
        TVolumeInfo v;
        v.Root = s.rootPath();
        v.Label = s.name();
        v.FileSystem = QString::fromUtf8(s.fileSystemType());
        v.Device = QString::fromUtf8(s.device());
        v.ReadOnly = s.isReadOnly();
        v.DriveType = DriveTypeOf(v.FileSystem, v.Device, v.Root, RemovableDevice(v.Device));
        volumes.append(v);
    }
    std::sort(volumes.begin(), volumes.end(), [](const TVolumeInfo& a, const TVolumeInfo& b) { return a.Root < b.Root; });
    return volumes;
}

} // namespace mox::shellapi

namespace {

QStringList Roots(const QList<mox::shellapi::TVolumeInfo>& volumes) {
    QStringList roots;
    for (const auto& v : volumes)
        roots.append(v.Root);
    // Adding "/" when no volume reports it gives every absolute path a root in GetVolumePathName.
    if (!roots.contains(QStringLiteral("/"))) roots.append(QStringLiteral("/"));
    return roots;
}

const mox::shellapi::TVolumeInfo* Find(const QList<mox::shellapi::TVolumeInfo>& volumes, const String& root) {
    // cleanPath drops a trailing slash, so /mnt/data/ finds /mnt/data; the pointer points into the
    // caller's list and is valid only as long as that list lives.
    const String clean = QDir::cleanPath(root);
    for (const auto& v : volumes)
        if (v.Root == clean) return &v;
    return nullptr;
}

} // namespace

QStringList GetLogicalDriveStrings() {
    return Roots(mox::shellapi::MountedVolumes());
}

unsigned GetDriveType(const String& RootPathName) {
    const auto volumes = mox::shellapi::MountedVolumes();
    const auto* v = Find(volumes, RootPathName);
    return v ? v->DriveType : DRIVE_NO_ROOT_DIR;
}

bool GetVolumePathName(const String& FileName, String& VolumePathName) {
    if (FileName.isEmpty()) {
        mox::windows::SetLastError(ENOENT, QStringLiteral("No file name was given."));
        return false;
    }
    const String path = QDir::cleanPath(QDir::isAbsolutePath(FileName) ? FileName : QDir::current().absoluteFilePath(FileName));
    VolumePathName = mox::shellapi::VolumeRootOf(path, Roots(mox::shellapi::MountedVolumes()));
    return true;
}

bool GetVolumeInformation(const String& RootPathName, String* VolumeName, String* FileSystemName) {
    const auto volumes = mox::shellapi::MountedVolumes();
    const auto* v = Find(volumes, RootPathName);
    if (!v) {
        mox::windows::SetLastError(ENOENT, QStringLiteral("\"%1\" is the root of no mounted volume.").arg(RootPathName));
        return false;
    }
    if (VolumeName) *VolumeName = v->Label;
    if (FileSystemName) *FileSystemName = v->FileSystem;
    return true;
}
