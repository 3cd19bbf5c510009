// One folder class serves every kind of folder: the virtual ones list fixed items (the desktop: the
// computer and the home folder; the computer: the volumes and the home folder; the network: none),
// a path folder lists its entries with readdir. An enumerator takes the folder's names at once, so
// that a folder changing while it is walked gives a consistent list.
#include "vcl/shlobj/ShellFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

#include "vcl/shellapi/FileInfo.h"
#include "vcl/shellapi/Volumes.h"
#include "vcl/sysutils/NativeNames.h"
#include "vcl/sysutils/OSError.h"

using mox::sysutils::DecodeFileName;
using mox::sysutils::EncodeFileName;

// Returns at once on success. Otherwise it checks whether the result was built from the current
// last error: the high word must be 0x8007, the HRESULT_FROM_WIN32 form, and the low word must
// equal GetLastError(). Example: Failed(c, text) sets last error c and returns that form of c, so
// the exception carries the text that Failed stored. Any other failure gets a generic text with
// the result as 8 hex digits.
void OleCheck(HRESULT Result) {
    if (SUCCEEDED(Result)) return;
    const bool ours = (DWORD(Result) & 0xFFFF0000u) == 0x80070000u && (DWORD(Result) & 0xFFFFu) == GetLastError();
    const String text = ours ? mox::windows::LastErrorText()
                             : QStringLiteral("The shell call failed (%1).").arg(DWORD(Result), 8, 16, QChar(u'0'));
    throw EOleSysError(text, Result);
}

// Copies kind and path into a new heap item. Items hold absolute paths, so the copy stands on its
// own.
PItemIDList ILClone(const ITEMIDLIST* Item) {
    return Item ? new ITEMIDLIST(*Item) : nullptr;
}

// Deleting null does nothing. Only items made with new belong here: those from ILClone, Next,
// ParseDisplayName and SHGetSpecialFolderLocation.
void ILFree(PItemIDList Item) {
    delete Item;
}

// The offset form slices the item's path from uOffset on; for example, offset 4 of "/usr/lib"
// gives "/lib". A null item gives an empty string. The 8-bit form is decoded with the local
// encoding, and every other type returns pOleStr.
String StrRetToString(const STRRET& Name, const ITEMIDLIST* Item) {
    switch (Name.uType) {
    case STRRET_OFFSET: return Item ? Item->Path.mid(Name.uOffset) : String();
    case STRRET_CSTR: return QString::fromLocal8Bit(Name.cStr);
    default: return Name.pOleStr;
    }
}

namespace {

// Stores code and text as the last error, then wraps the code with HRESULT_FROM_WIN32. OleCheck
// can then match the result to that last error and report the text.
HRESULT Failed(int code, const String& text) {
    mox::windows::SetLastError(DWORD(code), text);
    return HRESULT_FROM_WIN32(DWORD(code));
}

// Builds an ikPath item from the path exactly as given; nothing normalizes it.
ITEMIDLIST PathItem(const String& path) {
    return {ITEMIDLIST::ikPath, path};
}

String HomeFolder() {
    return QDir::homePath();
}

// Avoids a doubled slash: "/" with "etc" gives "/etc", and "/usr" with "lib" gives "/usr/lib".
String JoinPath(const String& folder, const String& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Enumerator over a vector copied when it is made, so later changes to the folder do not show.
// next_ is the cursor into it.
class ItemList : public IEnumIDList {
public:
    explicit ItemList(std::vector<ITEMIDLIST> items) : items_(std::move(items)) {}
    // Each item handed out is a new heap copy that the caller frees with ILFree, and Items needs
    // room for Count pointers. Example with 3 items: Next(2) returns S_OK with 2, and a second
    // Next(2) returns S_FALSE with 1.
    HRESULT Next(unsigned Count, PItemIDList* Items, unsigned* Fetched) override {
        unsigned n = 0;
        while (n < Count && next_ < items_.size())
            Items[n++] = new ITEMIDLIST(items_[next_++]);
        if (Fetched) *Fetched = n;
        return n == Count ? S_OK : S_FALSE;
    }
    // Clamps the cursor to the end. S_FALSE whenever the cursor lands on the end, even if exactly
    // Count items were skipped: with 3 items, Skip(3) returns S_FALSE.
    HRESULT Skip(unsigned Count) override {
        next_ = std::min(items_.size(), next_ + Count);
        return next_ < items_.size() ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        next_ = 0;
        return S_OK;
    }

private:
    std::vector<ITEMIDLIST> items_;
    std::size_t next_ = 0;
};

// One class for every kind of folder; self_ says which folder this object stands for.
class Folder : public IShellFolder {
public:
    explicit Folder(ITEMIDLIST self) : self_(std::move(self)) {}

    HRESULT ParseDisplayName(HWND, void*, const String& Name, unsigned* Eaten, PItemIDList* Item,
                             DWORD* Attributes) override {
        // Item is nulled before any check that can fail, so a failing call never leaves a stale
        // pointer. Relative names are accepted only in path folders.
        if (!Item) return E_INVALIDARG;
        *Item = nullptr;
        if (Name.isEmpty()) return Failed(ENOENT, QStringLiteral("No name to find was given."));
        String path = Name;
        if (!path.startsWith(u'/')) {
            if (self_.Kind != ITEMIDLIST::ikPath)
                return Failed(ENOENT, QStringLiteral("\"%1\" is no full path.").arg(Name));
            path = JoinPath(self_.Path, Name);
        }
        struct stat st;
        // lstat does not follow a final symlink, so a dangling link still parses as an item.
        if (::lstat(EncodeFileName(path).constData(), &st) != 0) {
            // errno is read at once, before the message formatting can change it.
            const int code = errno;
            return Failed(code, QStringLiteral("\"%1\" cannot be found: %2").arg(path, SysErrorMessage(code)));
        }
        // The whole name counts as eaten. When Attributes is given, the result is
        // GetAttributesOf's for the new item.
        if (Eaten) *Eaten = unsigned(Name.size());
        *Item = new ITEMIDLIST(PathItem(path));
        if (Attributes) return GetAttributesOf(1, Item, Attributes);
        return S_OK;
    }

    HRESULT EnumObjects(HWND, DWORD Flags, std::shared_ptr<IEnumIDList>* List) override {
        if (!List) return E_INVALIDARG;
        // Cleared first, so on any early return *List is empty.
        List->reset();
        std::vector<ITEMIDLIST> items;
        // Virtual folders list only when SHCONTF_FOLDERS is set, because everything they hold
        // counts as a folder. The network folder lists nothing.
        const bool folders = Flags & SHCONTF_FOLDERS;
        switch (self_.Kind) {
        case ITEMIDLIST::ikDesktop:
            if (folders) items = {{ITEMIDLIST::ikComputer, {}}, PathItem(HomeFolder())};
            break;
        case ITEMIDLIST::ikComputer:
            if (folders) {
                for (const auto& v : mox::shellapi::MountedVolumes())
                    items.push_back(PathItem(v.Root));
                items.push_back(PathItem(HomeFolder()));
            }
            break;
        case ITEMIDLIST::ikNetwork: break;
        case ITEMIDLIST::ikPath: {
            const HRESULT rc = ListPath(Flags, items);
            // A vanished folder's S_FALSE from ListPath also returns here, leaving *List empty.
            if (rc != S_OK) return rc;
            break;
        }
        }
        *List = std::make_shared<ItemList>(std::move(items));
        return S_OK;
    }

    // Path items are checked with stat, which follows symlinks, so a link to a folder binds.
    // Virtual items bind without any check. The new Folder keeps a copy of the item.
    HRESULT BindToObject(const ITEMIDLIST* Item, void*, std::shared_ptr<IShellFolder>* Result) override {
        if (!Item || !Result) return E_INVALIDARG;
        Result->reset();
        if (Item->Kind == ITEMIDLIST::ikPath) {
            struct stat st;
            if (::stat(EncodeFileName(Item->Path).constData(), &st) != 0) {
                const int code = errno;
                return Failed(code, QStringLiteral("The folder \"%1\" cannot be opened: %2").arg(Item->Path, SysErrorMessage(code)));
            }
            if (!S_ISDIR(st.st_mode)) return Failed(ENOTDIR, QStringLiteral("\"%1\" is not a folder.").arg(Item->Path));
        }
        *Result = std::make_shared<Folder>(*Item);
        return S_OK;
    }

    HRESULT GetDisplayNameOf(const ITEMIDLIST* Item, DWORD Flags, STRRET* Name) override {
        if (!Item || !Name) return E_INVALIDARG;
        *Name = STRRET();
        Name->uType = STRRET_WSTR;
        Name->pOleStr = DisplayName(*Item, Flags);
        return S_OK;
    }

    // Starts from the wanted flags and ANDs in each item's answer, so only flags every item has
    // survive. Count 0 returns the wanted flags unchanged. On a failing item the error returns and
    // *Attributes keeps its input.
    HRESULT GetAttributesOf(unsigned Count, const PItemIDList* Items, DWORD* Attributes) override {
        if (!Attributes || (Count && !Items)) return E_INVALIDARG;
        DWORD common = *Attributes;
        for (unsigned i = 0; i < Count; ++i) {
            const ITEMIDLIST& item = *Items[i];
            if (item.Kind != ITEMIDLIST::ikPath) {
                // Virtual items keep at most the folder, has-subfolder and file-system-ancestor
                // bits.
                common &= SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR;
                continue;
            }
            SHFILEINFO info;
            // Each path item is asked only for the flags still common so far
            // (SHGFI_ATTR_SPECIFIED).
            info.dwAttributes = common;
            if (!SHGetFileInfo(item.Path, 0, &info, SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED))
                return HRESULT_FROM_WIN32(GetLastError());
            common &= info.dwAttributes;
        }
        *Attributes = common;
        return S_OK;
    }

private:
    // Reads names in readdir order, unsorted, appending to items. ENOENT gives S_FALSE and other
    // opendir errors go through Failed.
    HRESULT ListPath(DWORD flags, std::vector<ITEMIDLIST>& items) const {
        const QByteArray native = EncodeFileName(self_.Path);
        DIR* dir = ::opendir(native.constData());
        if (!dir) {
            const int code = errno;
            if (code == ENOENT) return S_FALSE; // a folder that is gone has nothing to list
            return Failed(code, QStringLiteral("The folder \"%1\" cannot be listed: %2").arg(self_.Path, SysErrorMessage(code)));
        }
        while (const dirent* d = ::readdir(dir)) {
            const char* n = d->d_name;
            // Skips "." and "..".
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
            // Other dot names count as hidden and are listed only with SHCONTF_INCLUDEHIDDEN.
            if (n[0] == '.' && !(flags & SHCONTF_INCLUDEHIDDEN)) continue;
            bool isFolder = d->d_type == DT_DIR;
            // For a symlink, d_type describes the link itself, and some file systems report
            // DT_UNKNOWN. stat resolves both cases; a dangling link counts as a non-folder.
            if (d->d_type == DT_LNK || d->d_type == DT_UNKNOWN) {
                struct stat st;
                isFolder = ::stat((native + '/' + n).constData(), &st) == 0 && S_ISDIR(st.st_mode);
            }
            if (isFolder ? !(flags & SHCONTF_FOLDERS) : !(flags & SHCONTF_NONFOLDERS)) continue;
            // The native name is decoded back to a String before it is joined to the folder path.
            items.push_back(PathItem(JoinPath(self_.Path, DecodeFileName(n))));
        }
        ::closedir(dir);
        return S_OK;
    }

    // With the parsing or address-bar flags, gives the desktop's writable location, the computer:
    // or network: names, or a path's full text. Otherwise gives the titles, "Home" for the home
    // folder, a volume's label (its root when unlabelled) or the last path component.
    static String DisplayName(const ITEMIDLIST& item, DWORD flags) {
        const bool parsing = flags & (SHGDN_FORPARSING | SHGDN_FORADDRESSBAR);
        switch (item.Kind) {
        case ITEMIDLIST::ikDesktop:
            return parsing ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : QStringLiteral("Desktop");
        case ITEMIDLIST::ikComputer: return parsing ? QStringLiteral("computer:///") : QStringLiteral("Computer");
        case ITEMIDLIST::ikNetwork: return parsing ? QStringLiteral("network:///") : QStringLiteral("Network");
        case ITEMIDLIST::ikPath: break;
        }
        if (parsing) return item.Path;
        if (item.Path == HomeFolder()) return QStringLiteral("Home");
        for (const auto& v : mox::shellapi::MountedVolumes())
            if (v.Root == item.Path) return v.Label.isEmpty() ? v.Root : v.Label;
        // Drops one trailing slash unless the path is just "/": "/usr/lib/" becomes "/usr/lib" and
        // then "lib", while "/" is returned whole.
        const String trimmed = item.Path.size() > 1 && item.Path.endsWith(u'/') ? item.Path.chopped(1) : item.Path;
        return trimmed == QStringLiteral("/") ? trimmed : trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
    }

    ITEMIDLIST self_;
};

} // namespace

HRESULT SHGetDesktopFolder(std::shared_ptr<IShellFolder>* Result) {
    if (!Result) return E_INVALIDARG;
    *Result = std::make_shared<Folder>(ITEMIDLIST{ITEMIDLIST::ikDesktop, {}});
    return S_OK;
}

// *Item stays null for an unknown id. The last error is set through Failed, but the call returns
// E_INVALIDARG, not Failed's result.
HRESULT SHGetSpecialFolderLocation(HWND, int Special, PItemIDList* Item) {
    if (!Item) return E_INVALIDARG;
    *Item = nullptr;
    switch (Special) {
    case CSIDL_DESKTOP: *Item = new ITEMIDLIST{ITEMIDLIST::ikDesktop, {}}; break;
    case CSIDL_DRIVES: *Item = new ITEMIDLIST{ITEMIDLIST::ikComputer, {}}; break;
    case CSIDL_NETWORK: *Item = new ITEMIDLIST{ITEMIDLIST::ikNetwork, {}}; break;
    case CSIDL_PERSONAL: *Item = new ITEMIDLIST(PathItem(HomeFolder())); break;
    default:
        Failed(EINVAL, QStringLiteral("The special folder %1 is not known here.").arg(Special));
        return E_INVALIDARG;
    }
    return S_OK;
}

bool SHGetPathFromIDList(const ITEMIDLIST* Item, String& Path) {
    // Only ikPath items carry a path; on false, Path is left untouched.
    if (!Item || Item->Kind != ITEMIDLIST::ikPath) {
        mox::windows::SetLastError(EINVAL, QStringLiteral("The item has no file-system path."));
        return false;
    }
    Path = Item->Path;
    return true;
}
