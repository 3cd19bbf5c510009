// The shell namespace over a real temporary folder: the virtual folders above the file system,
// listing with filters and names that keep every byte, display names, and failures that name what
// failed.
#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../shellapi/ShellTestSupport.h"
#include "TestSupport.h"
#include "vcl/ShellAPI.h"
#include "vcl/ShlObj.h"

using mox::sysutils::DecodeFileName;
using mox::sysutils::EncodeFileName;
using mox::test::RawScratch;
using mox::test::WriteRaw;

namespace {

// The items of a folder, released; their parsing names.
QStringList List(IShellFolder& folder, DWORD flags) {
    // The enumerator is shared and needs no release. The item lists it hands out are owned by the
    // caller.
    std::shared_ptr<IEnumIDList> list;
    OleCheck(folder.EnumObjects(0, flags, &list));
    QStringList names;
    // EnumObjects can succeed with no enumerator, as the vanished-folder test shows with S_FALSE,
    // so an empty list is returned instead of dereferencing null.
    if (!list) return names;
    PItemIDList item = nullptr;
    unsigned fetched = 0;
    while (list->Next(1, &item, &fetched) == S_OK) {
        STRRET name;
        folder.GetDisplayNameOf(item, SHGDN_FORPARSING, &name);
        names.append(StrRetToString(name, item));
        // Each fetched item is freed once its parsing name is read. The sort afterwards makes
        // comparisons independent of directory order.
        ILFree(item);
    }
    names.sort();
    return names;
}

// The desktop parses the full path into an item, then binds that item to a folder. The item is
// freed before OleCheck, so a failed bind that throws EOleSysError does not leak it.
std::shared_ptr<IShellFolder> Bind(const QString& path) {
    std::shared_ptr<IShellFolder> desktop, folder;
    OleCheck(SHGetDesktopFolder(&desktop));
    PItemIDList item = nullptr;
    OleCheck(desktop->ParseDisplayName(0, nullptr, path, nullptr, &item, nullptr));
    const HRESULT rc = desktop->BindToObject(item, nullptr, &folder);
    ILFree(item);
    OleCheck(rc);
    return folder;
}

} // namespace

TEST(ShellFolder, TheDesktopHoldsTheComputerWhichHoldsTheVolumesAndTheHomeFolder) {
    std::shared_ptr<IShellFolder> desktop;
    ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
    EXPECT_EQ(List(*desktop, SHCONTF_FOLDERS), (QStringList{QDir::homePath(), "computer:///"}));
    PItemIDList drives = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(0, CSIDL_DRIVES, &drives), S_OK);
    STRRET name;
    desktop->GetDisplayNameOf(drives, SHGDN_NORMAL, &name);
    EXPECT_EQ(StrRetToString(name, drives), QStringLiteral("Computer"));
    std::shared_ptr<IShellFolder> computer;
    ASSERT_EQ(desktop->BindToObject(drives, nullptr, &computer), S_OK);
    const QStringList items = List(*computer, SHCONTF_FOLDERS);
    EXPECT_TRUE(items.contains("/"));
    EXPECT_TRUE(items.contains(QDir::homePath()));
    String path;
    // The computer folder is virtual, so it has no file-system path.
    EXPECT_FALSE(SHGetPathFromIDList(drives, path));
    ILFree(drives);
    // The out pointer starts as a non-null junk value, which shows that an unknown folder id
    // resets it to null along with E_INVALIDARG.
    PItemIDList unknown = reinterpret_cast<PItemIDList>(1);
    EXPECT_EQ(SHGetSpecialFolderLocation(0, 0x7777, &unknown), E_INVALIDARG);
    EXPECT_EQ(unknown, nullptr);
}

TEST(ShellFolder, AFolderListsItsEntriesAsTheFilterSaysWithEveryByteOfTheirNames) {
    RawScratch dir;
    // The names carry quotes, shell metacharacters, a newline, a leading dash and bytes that are
    // not UTF-8. Each must be listed and must lead back to its file.
    const QList<QByteArray> files = {"a b.txt", "q\"uote", "semi;colon", "star*", "back\\slash", "new\nline",
                                     "-lead", "bad\xff\xfe"};
    for (const QByteArray& f : files)
        ASSERT_TRUE(WriteRaw(dir.NativeFile(f)));
    ASSERT_TRUE(WriteRaw(dir.NativeFile(".hidden")));
    ASSERT_EQ(::mkdir(dir.NativeFile("sub").constData(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.NativeFile(".hiddendir").constData(), 0755), 0);
    ASSERT_EQ(::symlink("sub", dir.NativeFile("linkdir").constData()), 0);
    const auto folder = Bind(dir.Path());

    QStringList expectedFiles;
    for (const QByteArray& f : files)
        expectedFiles << dir.File(f);
    expectedFiles.sort();
    EXPECT_EQ(List(*folder, SHCONTF_NONFOLDERS), expectedFiles);
    // The symlink to "sub" lists as a folder. Dot-prefixed names appear only with
    // SHCONTF_INCLUDEHIDDEN.
    EXPECT_EQ(List(*folder, SHCONTF_FOLDERS), (QStringList{dir.File("linkdir"), dir.File("sub")}));
    EXPECT_EQ(List(*folder, SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN),
              (QStringList{dir.File(".hiddendir"), dir.File("linkdir"), dir.File("sub")}));
    // That is the eight files plus .hidden, sub, .hiddendir and linkdir, which makes 12.
    EXPECT_EQ(List(*folder, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN).size(), files.size() + 4);
    // Every listed name reaches its file again.
    for (const QString& name : List(*folder, SHCONTF_NONFOLDERS))
        EXPECT_EQ(::access(EncodeFileName(name).constData(), F_OK), 0) << name.toStdString();
}

TEST(ShellFolder, NamesInTheirFolderAndForParsing) {
    RawScratch dir;
    ASSERT_TRUE(WriteRaw(dir.NativeFile("bad\xff.txt")));
    const auto folder = Bind(dir.Path());
    PItemIDList item = nullptr;
    // On input, the attributes are a mask of what to ask. On output, only those that hold are
    // kept, so a plain file answers SFGAO_STREAM without SFGAO_FOLDER.
    DWORD attributes = SFGAO_FOLDER | SFGAO_STREAM;
    ASSERT_EQ(folder->ParseDisplayName(0, nullptr, DecodeFileName("bad\xff.txt"), nullptr, &item, &attributes), S_OK);
    EXPECT_EQ(attributes, SFGAO_STREAM);
    STRRET name;
    // SHGDN_INFOLDER gives the bare name, while SHGDN_FORPARSING and SHGetPathFromIDList give the
    // full path. All of them keep the non-UTF-8 byte.
    folder->GetDisplayNameOf(item, SHGDN_INFOLDER, &name);
    EXPECT_EQ(StrRetToString(name, item), DecodeFileName("bad\xff.txt"));
    folder->GetDisplayNameOf(item, SHGDN_FORPARSING, &name);
    EXPECT_EQ(StrRetToString(name, item), dir.File("bad\xff.txt"));
    String path;
    EXPECT_TRUE(SHGetPathFromIDList(item, path));
    EXPECT_EQ(path, dir.File("bad\xff.txt"));
    // The other two forms of a returned name.
    STRRET offset;
    // The offset counts characters into the item's full path. For a scratch path of 21 characters,
    // 22 skips the path and its slash and leaves the file name.
    offset.uType = STRRET_OFFSET;
    offset.uOffset = unsigned(dir.Path().size() + 1);
    EXPECT_EQ(StrRetToString(offset, item), DecodeFileName("bad\xff.txt"));
    STRRET narrow;
    narrow.uType = STRRET_CSTR;
    // A STRRET_CSTR carries its text in the struct, so the item plays no part.
    narrow.cStr = "plain";
    EXPECT_EQ(StrRetToString(narrow, item), QStringLiteral("plain"));
    ILFree(item);
}

TEST(ShellFolder, AVanishedFolderListsNothingAndFailuresNameWhatFailed) {
    RawScratch dir;
    ASSERT_EQ(::mkdir(dir.NativeFile("gone").constData(), 0755), 0);
    ASSERT_TRUE(WriteRaw(dir.NativeFile("file")));
    // The folder is bound while it exists and then removed. Enumerating it afterwards gives
    // S_FALSE and no list instead of an error.
    const auto gone = Bind(dir.File("gone"));
    ASSERT_EQ(::rmdir(dir.NativeFile("gone").constData()), 0);
    std::shared_ptr<IEnumIDList> list;
    EXPECT_EQ(gone->EnumObjects(0, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &list), S_FALSE);
    EXPECT_EQ(list, nullptr);

    const auto folder = Bind(dir.Path());
    PItemIDList item = nullptr;
    // A relative name is resolved in the bound folder. On failure the item stays null, and the
    // error text carries the full path that was tried.
    const HRESULT missing = folder->ParseDisplayName(0, nullptr, "missing", nullptr, &item, nullptr);
    EXPECT_TRUE(FAILED(missing));
    EXPECT_EQ(item, nullptr);
    try {
        OleCheck(missing);
        ADD_FAILURE() << "no error";
    } catch (const EOleSysError& e) {
        EXPECT_TRUE(e.Message().contains(dir.File("missing"))) << e.Message().toStdString();
        // The exception keeps the HRESULT it was raised from.
        EXPECT_EQ(e.ErrorCode(), missing);
    }
    ASSERT_EQ(folder->ParseDisplayName(0, nullptr, "file", nullptr, &item, nullptr), S_OK);
    std::shared_ptr<IShellFolder> notAFolder;
    // Binding a plain file as a folder fails, and the error text names that file.
    EXPECT_TRUE(FAILED(folder->BindToObject(item, nullptr, &notAFolder)));
    EXPECT_TRUE(mox::windows::LastErrorText().contains(dir.File("file")));
    ILFree(item);
    EXPECT_THROW(OleCheck(E_FAIL), EOleSysError);
}

TEST(ShellFolder, AnUnreadableFolderFailsNamingIt) {
    // The superuser bypasses permission checks, so the mode-0 folder would be readable and the
    // failure could not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every folder";
    RawScratch dir;
    ASSERT_EQ(::mkdir(dir.NativeFile("locked").constData(), 0), 0);
    // Binding the mode-0 folder succeeds; only enumerating it is expected to fail.
    const auto folder = Bind(dir.File("locked"));
    std::shared_ptr<IEnumIDList> list;
    EXPECT_TRUE(FAILED(folder->EnumObjects(0, SHCONTF_NONFOLDERS, &list)));
    // The mode is set back to 0755 after this check, so the scratch removal can walk into the
    // folder.
    EXPECT_TRUE(mox::windows::LastErrorText().contains(dir.File("locked")));
    ::chmod(dir.NativeFile("locked").constData(), 0755);
}
