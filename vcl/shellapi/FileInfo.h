#pragma once
// File information as the shell gives it (SHGetFileInfo): display name, type name, shell
// attributes, the icon and the item's place in the system image lists. Names and types come from
// the entry's name and modes only: the type is the MIME type that the name's extension gives (the
// desktop's MIME database), never one guessed from the contents, so that no information call reads
// a file (reading a pipe waits forever, reading a file on a hung network volume too).
#include <QImage>
#include <cstdint>

#include "vcl/windows/FileAttributes.h"

// An icon handle is the icon's picture with its alpha channel (as TIcon::Image holds it), which any
// thread may pass on; a null picture is no icon.
using HICON = QImage;
using DWORD_PTR = std::uintptr_t;

// What SHGetFileInfo fills.
inline constexpr unsigned SHGFI_LARGEICON = 0x000000;
inline constexpr unsigned SHGFI_SMALLICON = 0x000001;
inline constexpr unsigned SHGFI_OPENICON = 0x000002;
inline constexpr unsigned SHGFI_SHELLICONSIZE = 0x000004;
inline constexpr unsigned SHGFI_USEFILEATTRIBUTES = 0x000010;
inline constexpr unsigned SHGFI_ADDOVERLAYS = 0x000020;
inline constexpr unsigned SHGFI_OVERLAYINDEX = 0x000040;
inline constexpr unsigned SHGFI_ICON = 0x000100;
inline constexpr unsigned SHGFI_DISPLAYNAME = 0x000200;
inline constexpr unsigned SHGFI_TYPENAME = 0x000400;
inline constexpr unsigned SHGFI_ATTRIBUTES = 0x000800;
inline constexpr unsigned SHGFI_SYSICONINDEX = 0x004000;
inline constexpr unsigned SHGFI_LINKOVERLAY = 0x008000;
inline constexpr unsigned SHGFI_ATTR_SPECIFIED = 0x020000;

// The shell's attributes of an item (SHGFI_ATTRIBUTES). Linux has no shares: SFGAO_SHARE is never set.
inline constexpr DWORD SFGAO_LINK = 0x00010000;
inline constexpr DWORD SFGAO_SHARE = 0x00020000;
inline constexpr DWORD SFGAO_READONLY = 0x00040000;
inline constexpr DWORD SFGAO_HIDDEN = 0x00080000;
inline constexpr DWORD SFGAO_NONENUMERATED = 0x00100000;
inline constexpr DWORD SFGAO_STREAM = 0x00400000;
inline constexpr DWORD SFGAO_FILESYSANCESTOR = 0x10000000;
inline constexpr DWORD SFGAO_FOLDER = 0x20000000;
inline constexpr DWORD SFGAO_FILESYSTEM = 0x40000000;
inline constexpr DWORD SFGAO_HASSUBFOLDER = 0x80000000;

struct SHFILEINFO {
    // SHGFI_ICON: the icon at the small (16) or large (32) size, open for a folder with
    // SHGFI_OPENICON, with the link arrow over it for a symbolic link with SHGFI_LINKOVERLAY.
    HICON hIcon;
    // SHGFI_SYSICONINDEX: the icon's index in the system image list of that size; with
    // SHGFI_OVERLAYINDEX the overlay's number plus 1 in the upper eight bits (2 for a link).
    int iIcon = 0;
    // SHGFI_ATTRIBUTES: the SFGAO_ flags; with SHGFI_ATTR_SPECIFIED, on input the flags wanted (only
    // those are worked out: SFGAO_HASSUBFOLDER reads the folder).
    DWORD dwAttributes = 0;
    // SHGFI_DISPLAYNAME: the entry's name ("/" for the root).
    String szDisplayName;
    // SHGFI_TYPENAME: the MIME type's description ("plain text document", "folder").
    String szTypeName;
};

// Fills Info as Flags ask for the file, folder or link Path. With SHGFI_USEFILEATTRIBUTES the file
// system is not asked at all: the entry is taken to be a folder when FileAttributes has
// FILE_ATTRIBUTE_DIRECTORY and an ordinary file otherwise, and Path need not exist. Returns, with
// SHGFI_SYSICONINDEX, the system image list of the size asked for (a TCustomImageList*, see
// SystemImageLists.h); otherwise nonzero. 0 with the last error set (a text that names Path) when
// the entry does not exist or cannot be reached. Icons are made on the user-interface thread: from
// another thread an icon flag waits for it there; the other flags work on the calling thread.
DWORD_PTR SHGetFileInfo(const String& Path, DWORD FileAttributes, SHFILEINFO* Info, unsigned Flags);
