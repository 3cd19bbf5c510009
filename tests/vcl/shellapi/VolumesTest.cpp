// The mounted volumes as drives: kinds from what Linux tells, the volume of a path, and the mounts of
// this machine.
#include <QDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "vcl/ShellAPI.h"

using namespace mox::shellapi;

// The rows pin down which input decides the kind. The two vfat rows pass removable as false yet
// expect DRIVE_REMOVABLE, with roots under /media and /run/media. The two ext4 rows differ only in
// that flag. An overlay mounted at "/" counts as fixed.
TEST(Volumes, TheKindOfAVolumeFollowsItsFileSystemAndDevice) {
    struct Case {
        const char* fs;
        const char* device;
        const char* root;
        bool removable;
        unsigned kind;
    };
    for (const Case& c : {Case{"ext4", "/dev/sda1", "/", false, DRIVE_FIXED},
                          Case{"ext4", "/dev/sdb1", "/mnt/usb", true, DRIVE_REMOVABLE},
                          Case{"vfat", "/dev/sdc1", "/media/user/STICK", false, DRIVE_REMOVABLE},
                          Case{"vfat", "/dev/sdc1", "/run/media/user/STICK", false, DRIVE_REMOVABLE},
                          Case{"nfs4", "server:/export", "/net/home", false, DRIVE_REMOTE},
                          Case{"cifs", "//server/share", "/mnt/share", false, DRIVE_REMOTE},
                          Case{"fuse.sshfs", "user@host:", "/mnt/ssh", false, DRIVE_REMOTE},
                          Case{"iso9660", "/dev/sr0", "/media/cdrom", true, DRIVE_CDROM},
                          Case{"udf", "/dev/sr1", "/mnt/dvd", false, DRIVE_CDROM},
                          Case{"tmpfs", "tmpfs", "/tmp", false, DRIVE_RAMDISK},
                          Case{"overlay", "overlay", "/", false, DRIVE_FIXED}}) {
        // The file system and root are streamed so a failing row names itself.
        EXPECT_EQ(DriveTypeOf(c.fs, c.device, c.root, c.removable), c.kind) << c.fs << " " << c.root;
    }
}

TEST(Volumes, TheVolumeOfAPathIsTheLongestMountPrefixOfWholeNames) {
    const QStringList roots = {"/", "/mnt/data", "/mnt/data/inner", "/home"};
    struct Case {
        const char* path;
        const char* root;
    };
    // A mount root matches only at a whole path component. "/mnt/data2/x" falls back to "/" even
    // though "/mnt/data" is a string prefix of it, and "/homework" is not under "/home". For
    // "/mnt/data/inner/deep/file", both "/mnt/data" and "/mnt/data/inner" match, and the longer
    // one wins.
    for (const Case& c : {Case{"/etc/passwd", "/"}, Case{"/mnt/data", "/mnt/data"}, Case{"/mnt/data/x", "/mnt/data"},
                          Case{"/mnt/data2/x", "/"}, Case{"/mnt/data/inner/deep/file", "/mnt/data/inner"},
                          Case{"/home", "/home"}, Case{"/homework", "/"}}) {
        EXPECT_EQ(VolumeRootOf(c.path, roots), QString::fromLatin1(c.root)) << c.path;
    }
    // When no root covers the path, the result is an empty string rather than "/".
    EXPECT_EQ(VolumeRootOf("/x", {"/mnt"}), QString());
}

TEST(Volumes, TheMachinesVolumesIncludeTheRootAndHoldEveryPath) {
    const QStringList drives = GetLogicalDriveStrings();
    EXPECT_TRUE(drives.contains(QStringLiteral("/")));
    // Each mounted volume must agree with the per-root queries: GetDriveType must give the same
    // kind, and GetVolumeInformation the same file system.
    for (const TVolumeInfo& v : MountedVolumes()) {
        EXPECT_TRUE(v.Root.startsWith(u'/'));
        EXPECT_NE(v.DriveType, DRIVE_UNKNOWN);
        EXPECT_EQ(GetDriveType(v.Root), v.DriveType);
        String label, fs;
        EXPECT_TRUE(GetVolumeInformation(v.Root, &label, &fs));
        EXPECT_EQ(fs, v.FileSystem);
    }
    String root;
    ASSERT_TRUE(GetVolumePathName(QDir::tempPath() + "/some/file", root));
    EXPECT_TRUE(drives.contains(root));
    // Adding "/" to both sides keeps a root such as "/tm" from passing as the root of "/tmp". "/"
    // itself is left alone because it already ends in a slash.
    EXPECT_TRUE((QDir::tempPath() + "/").startsWith(root == "/" ? root : root + "/") || QDir::tempPath() == root);
    // A path that is no mount root gives DRIVE_NO_ROOT_DIR. The failed information query leaves
    // error text that names the path.
    EXPECT_EQ(GetDriveType("/no/such/root"), DRIVE_NO_ROOT_DIR);
    EXPECT_FALSE(GetVolumeInformation("/no/such/root", nullptr, nullptr));
    EXPECT_TRUE(mox::windows::LastErrorText().contains("/no/such/root"));
}
