#pragma once
// The platform's file attributes, read from the host's file modes: read-only when the owner has no
// write permission, hidden for a name that begins with "." ("." and ".." themselves aside), system
// for a pipe (FIFO), a socket or a device, directory for a folder, archive for an ordinary file,
// reparse point for a symbolic link (whose other bits are those of what it points to, as far as
// that can be reached). Normal alone stands for none of these.
#include "vcl/windows/LastError.h"

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x00000400;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// The attributes of the file, folder or link; INVALID_FILE_ATTRIBUTES with the last error set (a text
// that names the file) when there is no such entry or it cannot be reached. Reads the entry's
// modes only, never its contents.
DWORD GetFileAttributes(const String& FileName);

struct stat;
namespace mox::windows {
// The attributes of an entry named Name from its own modes (Entry, from lstat) and, for a link,
// those of its target (Target, from stat; null for a link that leads nowhere).
DWORD FileAttributesOf(const String& Name, const struct stat& Entry, const struct stat* Target);
} // namespace mox::windows
