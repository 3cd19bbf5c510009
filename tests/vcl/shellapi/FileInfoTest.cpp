// File information on a real temporary folder: attributes from the modes, names, MIME types by name,
// icons without reading contents (a pipe would hang the test), links and the system image lists.
#include <QElapsedTimer>
#include <QMimeDatabase>
#include <QPointer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "vcl/ShellAPI.h"
#include "vcl/classes/Synchronize.h"
#include "vcl/SysUtils.h"

using mox::sysutils::DecodeFileName;
using mox::test::RawScratch;
using mox::test::WriteRaw;

namespace {

// Builds a temporary folder with one of each kind the tests check: a plain and a read-only file, a
// dot file, a pipe with no writer, an empty folder and one with a subfolder, a link to a file, a
// link to nothing, and a file whose name holds a raw byte.
struct Folder {
    RawScratch dir;
    Folder() {
        WriteRaw(dir.NativeFile("notes.txt"), "text");
        // The file is written first and only then given mode 0444, which has no write bit; the
        // tests read that back as read-only.
        WriteRaw(dir.NativeFile("locked.txt"), "text");
        ::chmod(dir.NativeFile("locked.txt").constData(), 0444);
        // A leading dot alone is what marks this file hidden.
        WriteRaw(dir.NativeFile(".hidden"), "x");
        ::mkfifo(dir.NativeFile("pipe").constData(), 0644);
        ::mkdir(dir.NativeFile("empty").constData(), 0755);
        ::mkdir(dir.NativeFile("parent").constData(), 0755);
        ::mkdir(dir.NativeFile("parent/child").constData(), 0755);
        ::symlink("notes.txt", dir.NativeFile("link.txt").constData());
        ::symlink("nowhere", dir.NativeFile("dangling").constData());
        // The name is passed as bytes so the raw byte reaches the disk exactly as given.
        WriteRaw(dir.NativeFile("bad \xff name.txt"), "x");
    }
};

// Asks the shared MIME database for a type's description, so expected type names match the
// machine's database and language rather than fixed strings.
QString Comment(const char* mime) {
    return QMimeDatabase().mimeTypeForName(QString::fromLatin1(mime)).comment();
}

} // namespace

// Ordinary files get archive, and a mode without write adds read-only. A leading dot adds hidden,
// and a pipe counts as system. A link adds reparse point to its target's attributes, while a
// dangling link is reparse point alone.
TEST(FileInfo, AttributesComeFromTheModesAndTheName) {
    Folder f;
    struct Case {
        QByteArray name;
        DWORD attributes;
    };
    for (const Case& c : {Case{"notes.txt", FILE_ATTRIBUTE_ARCHIVE},
                          Case{"locked.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
                          Case{".hidden", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN},
                          Case{"pipe", FILE_ATTRIBUTE_SYSTEM},
                          Case{"empty", FILE_ATTRIBUTE_DIRECTORY},
                          Case{"link.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT},
                          Case{"dangling", FILE_ATTRIBUTE_REPARSE_POINT},
                          Case{"bad \xff name.txt", FILE_ATTRIBUTE_ARCHIVE}}) {
        EXPECT_EQ(GetFileAttributes(f.dir.File(c.name)), c.attributes) << c.name.toStdString();
    }
    // /dev/null is a device, so it counts as system as well.
    EXPECT_EQ(GetFileAttributes("/dev/null"), FILE_ATTRIBUTE_SYSTEM);
    // A missing file gives INVALID_FILE_ATTRIBUTES and leaves an error text that names the path.
    EXPECT_EQ(GetFileAttributes(f.dir.File("missing")), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(mox::windows::LastErrorText().contains(f.dir.File("missing")));
}

// The type comes from the name or the kind of file. A dot file with no known extension falls back
// to octet-stream. A link takes its target's type, and a dangling one gets the symlink type.
// HASSUBFOLDER is expected only for parent, which holds child.
TEST(FileInfo, NamesTypesAndShellAttributes) {
    Folder f;
    struct Case {
        QByteArray name;
        QString type;
        DWORD attributes;
    };
    const DWORD fs = SFGAO_FILESYSTEM;
    for (const Case& c :
         {Case{"notes.txt", Comment("text/plain"), fs | SFGAO_STREAM},
          Case{"locked.txt", Comment("text/plain"), fs | SFGAO_STREAM | SFGAO_READONLY},
          Case{".hidden", Comment("application/octet-stream"), fs | SFGAO_STREAM | SFGAO_HIDDEN},
          Case{"pipe", Comment("inode/fifo"), fs},
          Case{"empty", Comment("inode/directory"), fs | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR},
          Case{"parent", Comment("inode/directory"), fs | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER},
          Case{"link.txt", Comment("text/plain"), fs | SFGAO_STREAM | SFGAO_LINK},
          Case{"dangling", Comment("inode/symlink"), fs | SFGAO_LINK},
          Case{"bad \xff name.txt", Comment("text/plain"), fs | SFGAO_STREAM}}) {
        SHFILEINFO info;
        ASSERT_NE(SHGetFileInfo(f.dir.File(c.name), 0, &info, SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ATTRIBUTES), 0u)
            << c.name.toStdString();
        // The display name is the decoded file name, raw byte included.
        EXPECT_EQ(info.szDisplayName, DecodeFileName(c.name));
        EXPECT_EQ(info.szTypeName, c.type) << c.name.toStdString();
        EXPECT_EQ(info.dwAttributes, c.attributes) << c.name.toStdString();
    }
}

TEST(FileInfo, OnlyTheAttributesAskedForAreWorkedOut) {
    Folder f;
    SHFILEINFO info;
    // With SHGFI_ATTR_SPECIFIED the flags passed in dwAttributes choose which ones are worked out.
    // Parent is a folder but no link, so of FOLDER|LINK only FOLDER remains.
    info.dwAttributes = SFGAO_FOLDER | SFGAO_LINK;
    ASSERT_NE(SHGetFileInfo(f.dir.File("parent"), 0, &info, SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED), 0u);
    EXPECT_EQ(info.dwAttributes, SFGAO_FOLDER);
}

TEST(FileInfo, FileAttributesGivenInsteadOfTheFileSystemNeedNoFile) {
    RawScratch dir;
    SHFILEINFO info;
    // SHGFI_USEFILEATTRIBUTES takes the kind from the given attribute instead of the disk. So
    // none.txt, which does not exist, still gets the text type and its own name.
    ASSERT_NE(SHGetFileInfo(dir.File("none.txt"), FILE_ATTRIBUTE_NORMAL, &info,
                            SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME | SHGFI_DISPLAYNAME),
              0u);
    EXPECT_EQ(info.szTypeName, Comment("text/plain"));
    EXPECT_EQ(info.szDisplayName, QStringLiteral("none.txt"));
    // The same missing name with FILE_ATTRIBUTE_DIRECTORY gets the folder type instead.
    ASSERT_NE(SHGetFileInfo(dir.File("none"), FILE_ATTRIBUTE_DIRECTORY, &info, SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME), 0u);
    EXPECT_EQ(info.szTypeName, Comment("inode/directory"));
}

TEST(FileInfo, AMissingFileFailsNamingIt) {
    RawScratch dir;
    SHFILEINFO info;
    // The failure sets ENOENT as the last error along with a text naming the path.
    EXPECT_EQ(SHGetFileInfo(dir.File("gone"), 0, &info, SHGFI_TYPENAME), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ENOENT));
    EXPECT_TRUE(mox::windows::LastErrorText().contains(dir.File("gone")));
    // An empty path fails, and so does a missing result structure.
    EXPECT_EQ(SHGetFileInfo(QString(), 0, &info, SHGFI_TYPENAME), 0u);
    EXPECT_EQ(SHGetFileInfo(dir.Path(), 0, nullptr, SHGFI_TYPENAME), 0u);
}

TEST(FileInfo, IconsOfEveryKindAreMadeWithoutReadingTheFiles) {
    Folder f;
    // A pipe without a writer: reading it would wait forever.
    QElapsedTimer t;
    t.start();
    // Every kind, in both sizes, must give a square icon of 16 or 32 pixels. The five-second bound
    // catches a call that blocks on the pipe.
    for (const QByteArray& name : {QByteArray("pipe"), QByteArray("notes.txt"), QByteArray("empty"), QByteArray("dangling")}) {
        for (unsigned size : {SHGFI_SMALLICON, SHGFI_LARGEICON}) {
            SHFILEINFO info;
            ASSERT_NE(SHGetFileInfo(f.dir.File(name), 0, &info, SHGFI_ICON | size), 0u) << name.toStdString();
            const int pixels = size == SHGFI_SMALLICON ? 16 : 32;
            EXPECT_EQ(info.hIcon.size(), QSize(pixels, pixels)) << name.toStdString();
        }
    }
    EXPECT_LT(t.elapsed(), 5000);
}

TEST(FileInfo, ALinkGetsTheLinkOverlayWhenAskedFor) {
    Folder f;
    SHFILEINFO plain, link, linkWithout;
    SHGetFileInfo(f.dir.File("notes.txt"), 0, &plain, SHGFI_ICON | SHGFI_LINKOVERLAY);
    SHGetFileInfo(f.dir.File("link.txt"), 0, &link, SHGFI_ICON | SHGFI_LINKOVERLAY);
    SHGetFileInfo(f.dir.File("link.txt"), 0, &linkWithout, SHGFI_ICON);
    // Without SHGFI_LINKOVERLAY a link's icon equals its target's; with it the icon differs.
    EXPECT_EQ(plain.hIcon, linkWithout.hIcon);
    EXPECT_NE(plain.hIcon, link.hIcon);
    // The arrow sits in the lower left corner; the upper right one is the file's own icon.
    EXPECT_EQ(plain.hIcon.pixel(28, 2), link.hIcon.pixel(28, 2));
}

TEST(FileInfo, TheSystemImageListsHoldEachIconOnceAtTheSameIndexInBothSizes) {
    Folder f;
    // Once the lists are acquired, SHGFI_SYSICONINDEX returns the list itself as the result: the
    // large one by default, the small one with SHGFI_SMALLICON.
    mox::shellapi::AcquireSystemImageLists();
    HIMAGELIST large = nullptr, small = nullptr;
    ASSERT_TRUE(Shell_GetImageLists(&large, &small));
    SHFILEINFO a, b, c, folder, open, smallInfo;
    const DWORD_PTR list = SHGetFileInfo(f.dir.File("notes.txt"), 0, &a, SHGFI_SYSICONINDEX);
    EXPECT_EQ(list, reinterpret_cast<DWORD_PTR>(large));
    EXPECT_EQ(SHGetFileInfo(f.dir.File("notes.txt"), 0, &smallInfo, SHGFI_SYSICONINDEX | SHGFI_SMALLICON),
              reinterpret_cast<DWORD_PTR>(small));
    // Both sizes hold the same picture at one shared index.
    EXPECT_EQ(a.iIcon, smallInfo.iIcon);
    const int count = small->Count();
    // A second file of the same type reuses that index, so the count does not grow.
    SHGetFileInfo(f.dir.File("locked.txt"), 0, &b, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    EXPECT_EQ(b.iIcon, a.iIcon);
    EXPECT_EQ(small->Count(), count);
    SHGetFileInfo(f.dir.File("empty"), 0, &folder, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    SHGetFileInfo(f.dir.File("empty"), 0, &open, SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON);
    // The test expects the closed folder at index 1 and the open folder at index 2.
    EXPECT_EQ(folder.iIcon, 1);
    EXPECT_EQ(open.iIcon, 2);
    SHGetFileInfo(f.dir.File("link.txt"), 0, &c, SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OVERLAYINDEX);
    // With SHGFI_OVERLAYINDEX, iIcon keeps the icon index in its low 24 bits and the overlay
    // number plus one in the top byte. The link's own index equals its target's.
    EXPECT_EQ(c.iIcon & 0xFFFFFF, a.iIcon);
    EXPECT_EQ(c.iIcon >> 24, mox::shellapi::SystemOverlayLink + 1);
    EXPECT_EQ(small->Count(), large->Count());
    EXPECT_EQ(small->Width(), 16);
    EXPECT_EQ(large->Width(), 32);
    // This balances the acquire above so the use count returns to where it was.
    mox::shellapi::ReleaseSystemImageLists();
}

TEST(FileInfo, ThreeAcquiresAndThreeReleasesFreeTheListsOnceAtTheLast) {
    using namespace mox::shellapi;
    // The lists are counted. Each acquire adds one, and only the release that brings the count to
    // zero deletes them, which the QPointers then see as null.
    for (int i = 0; i < 3; ++i)
        AcquireSystemImageLists();
    HIMAGELIST large = nullptr, small = nullptr;
    Shell_GetImageLists(&large, &small);
    QPointer<TCustomImageList> watchLarge(large), watchSmall(small);
    EXPECT_EQ(SystemImageListUseCount(), 3);
    ReleaseSystemImageLists();
    ReleaseSystemImageLists();
    EXPECT_FALSE(watchLarge.isNull());
    EXPECT_FALSE(watchSmall.isNull());
    ReleaseSystemImageLists();
    EXPECT_TRUE(watchLarge.isNull());
    EXPECT_TRUE(watchSmall.isNull());
    EXPECT_EQ(SystemImageListUseCount(), 0);
    ReleaseSystemImageLists(); // one too many changes nothing
    EXPECT_EQ(SystemImageListUseCount(), 0);
}

TEST(FileInfo, InformationWithoutIconsWorksOnAWorkerThreadAndIconsComeFromTheUserInterfaceThread) {
    Folder f;
    std::atomic<bool> done{false};
    SHFILEINFO info;
    DWORD_PTR result = 0;
    // The worker asks for a type name and an icon at once.
    std::thread worker([&] {
        result = SHGetFileInfo(f.dir.File("notes.txt"), 0, &info, SHGFI_TYPENAME | SHGFI_ICON | SHGFI_SMALLICON);
        done = true;
    });
    QElapsedTimer t;
    t.start();
    // The main thread serves the worker's icon request through CheckSynchronize while it waits.
    // The ten-second bound stops a hang from freezing the run.
    while (!done && t.elapsed() < 10000)
        CheckSynchronize(10);
    worker.join();
    EXPECT_NE(result, 0u);
    EXPECT_EQ(info.szTypeName, Comment("text/plain"));
    EXPECT_EQ(info.hIcon.size(), QSize(16, 16));
}
