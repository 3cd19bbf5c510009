#pragma once
// The shell namespace: a small tree of folders over the file system. Its root is the desktop, which
// holds the computer and the home folder; the computer (the drives' special folder) holds the
// mounted volumes and the home folder; the network folder holds nothing here. Every other item is a
// file-system path. Folders are reached through IShellFolder objects, shared with std::shared_ptr
// (the platform's interface counting); items are identifier lists, owned by whoever received them
// and released with ILFree. Here an identifier list is absolute: an item got from a folder is
// valid in any folder.
//
// Listing reads the folder's names only (readdir), not its files; names keep every byte (see
// NativeNames.h), so a listed name can always be opened again.
#include <QByteArray>
#include <memory>

#include "vcl/classes/UtilityWindow.h"
#include "vcl/shlobj/ComResult.h"

struct ITEMIDLIST {
    enum TKind { ikDesktop, ikComputer, ikNetwork, ikPath };
    TKind Kind = ikPath;
    // The absolute path of an ikPath item.
    String Path;
};
using PItemIDList = ITEMIDLIST*;

// A copy of the item, to be released with ILFree; null for null.
PItemIDList ILClone(const ITEMIDLIST* Item);
// Releases the item; null is no error.
void ILFree(PItemIDList Item);

// What EnumObjects lists.
inline constexpr DWORD SHCONTF_FOLDERS = 0x0020;
inline constexpr DWORD SHCONTF_NONFOLDERS = 0x0040;
inline constexpr DWORD SHCONTF_INCLUDEHIDDEN = 0x0080;

// How GetDisplayNameOf names an item: its name in its folder (volumes by their label, else their
// root; the virtual folders by their titles), or for parsing and for the address bar its full path.
inline constexpr DWORD SHGDN_NORMAL = 0x0000;
inline constexpr DWORD SHGDN_INFOLDER = 0x0001;
inline constexpr DWORD SHGDN_INCLUDE_NONFILESYS = 0x2000;
inline constexpr DWORD SHGDN_FORADDRESSBAR = 0x4000;
inline constexpr DWORD SHGDN_FORPARSING = 0x8000;

// A name as the namespace returns it: always a string here (STRRET_WSTR); the offset and 8-bit forms
// are the platform's and never come back from this namespace.
inline constexpr unsigned STRRET_WSTR = 0;
inline constexpr unsigned STRRET_OFFSET = 1;
inline constexpr unsigned STRRET_CSTR = 2;
struct STRRET {
    unsigned uType = STRRET_WSTR;
    String pOleStr;
    unsigned uOffset = 0;
    QByteArray cStr;
};
// The text of a name in any of its three forms (the offset counts into the item's path).
String StrRetToString(const STRRET& Name, const ITEMIDLIST* Item);

// Enumerates a folder's items: each Next hands out new items that the caller releases.
class IEnumIDList {
public:
    virtual ~IEnumIDList() = default;
    // Up to Count items into Items; S_OK when Count came, S_FALSE when fewer (Fetched says how many).
    virtual HRESULT Next(unsigned Count, PItemIDList* Items, unsigned* Fetched) = 0;
    virtual HRESULT Skip(unsigned Count) = 0;
    virtual HRESULT Reset() = 0;
};

class IShellFolder {
public:
    virtual ~IShellFolder() = default;
    // The item of Name: a path relative to this folder, or an absolute one. Fails (with a last error
    // that names it) when there is no such entry. Attributes, when given, holds on input the SFGAO_
    // flags wanted and receives them.
    virtual HRESULT ParseDisplayName(HWND Owner, void* BindContext, const String& Name, unsigned* Eaten,
                                     PItemIDList* Item, DWORD* Attributes) = 0;
    // An enumerator of the folder's items as Flags say. For a folder that no longer exists: S_FALSE
    // and no enumerator; for one that cannot be read: a failure whose last error names it.
    virtual HRESULT EnumObjects(HWND Owner, DWORD Flags, std::shared_ptr<IEnumIDList>* List) = 0;
    // The folder of the item; fails (naming it) when the item is no folder or is gone.
    virtual HRESULT BindToObject(const ITEMIDLIST* Item, void* BindContext, std::shared_ptr<IShellFolder>* Folder) = 0;
    virtual HRESULT GetDisplayNameOf(const ITEMIDLIST* Item, DWORD Flags, STRRET* Name) = 0;
    // The SFGAO_ flags (see FileInfo.h) that all of the items have, of those wanted in Attributes.
    virtual HRESULT GetAttributesOf(unsigned Count, const PItemIDList* Items, DWORD* Attributes) = 0;
};

// Special folders.
inline constexpr int CSIDL_DESKTOP = 0x0000;
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int CSIDL_DRIVES = 0x0011;
inline constexpr int CSIDL_NETWORK = 0x0012;

HRESULT SHGetDesktopFolder(std::shared_ptr<IShellFolder>* Folder);
// The special folder's item (to be released with ILFree); E_INVALIDARG for an unknown one.
HRESULT SHGetSpecialFolderLocation(HWND Owner, int Folder, PItemIDList* Item);
// The file-system path of the item; false for the virtual folders.
bool SHGetPathFromIDList(const ITEMIDLIST* Item, String& Path);
