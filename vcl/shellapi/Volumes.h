#pragma once
// The mounted volumes as the platform's drives: a drive's root is its mount point, its label the
// volume's label, its kind what Linux tells of it (the file system type, the block device and
// whether the device is removable). Mount points inside other volumes count: the volume of a path
// is the one with the longest mount point that is a prefix of it.
#include <QList>
#include <QStringList>

#include "vcl/windows/LastError.h"

inline constexpr unsigned DRIVE_UNKNOWN = 0;
inline constexpr unsigned DRIVE_NO_ROOT_DIR = 1;
inline constexpr unsigned DRIVE_REMOVABLE = 2;
inline constexpr unsigned DRIVE_FIXED = 3;
inline constexpr unsigned DRIVE_REMOTE = 4;
inline constexpr unsigned DRIVE_CDROM = 5;
inline constexpr unsigned DRIVE_RAMDISK = 6;

namespace mox::shellapi {

struct TVolumeInfo {
    String Root;       // the mount point, "/" for the root volume
    String Label;      // the volume's label; empty when it has none
    String FileSystem; // "ext4", "nfs4", "vfat", ...
    String Device;     // "/dev/sda1", "server:/export", ...
    unsigned DriveType = DRIVE_UNKNOWN;
    bool ReadOnly = false;
};

// The mounted volumes (QStorageInfo's, which leaves out the system's pseudo file systems), ordered by
// root. Asks every volume for its size: a hung network volume makes the call wait for it.
QList<TVolumeInfo> MountedVolumes();

// The kind of a volume from what Linux tells: network file systems are DRIVE_REMOTE, optical ones
// (iso9660, udf, a /dev/sr device) DRIVE_CDROM, memory ones (tmpfs, ramfs) DRIVE_RAMDISK, a volume
// on a removable device (or mounted below /media or /run/media) DRIVE_REMOVABLE, others DRIVE_FIXED.
unsigned DriveTypeOf(const String& FileSystem, const String& Device, const String& Root, bool RemovableDevice);

// The root among Roots with the longest mount point that is a prefix of the absolute, clean Path
// (whole names only: /mnt/data is no prefix of /mnt/data2); empty when none is.
String VolumeRootOf(const String& Path, const QStringList& Roots);

} // namespace mox::shellapi

// The roots of the mounted volumes.
QStringList GetLogicalDriveStrings();
// The kind of the volume whose root is RootPathName; DRIVE_NO_ROOT_DIR when it is no volume's root.
unsigned GetDriveType(const String& RootPathName);
// The root of the volume that holds FileName (made absolute and clean, links not followed).
bool GetVolumePathName(const String& FileName, String& VolumePathName);
// The label and file system of the volume whose root is RootPathName; false with the last error set
// (a text that names it) when it is no volume's root.
bool GetVolumeInformation(const String& RootPathName, String* VolumeName, String* FileSystemName);
