#pragma once
// Change notification on folders (FindFirstChangeNotification): a handle that becomes signalled when
// something changes in a folder (and, when asked, in every folder below it), to be waited for with
// WaitForSingleObject or, together with a stop event, WaitForMultipleObjects. It rests on inotify:
// one watch per folder; a folder that appears below a watched one is watched and scanned at once;
// symbolic links are never followed into other folders.
//
// A wait that finds changes reads every change the system has queued, and goes on reading until no
// change came for 10 ms (or the batch has lasted a second); then it leaves the handle signalled: one
// report per batch, however many files changed. FindNextChangeNotification makes the handle wait for
// the next batch; changes that come meanwhile are kept and satisfy the next wait. When the system's queue overflows, changes are lost but the overflow is
// reported as a change. When the watched folder itself is deleted (or moved away, or its volume
// unmounted) that is reported once, and FindNextChangeNotification then fails: the watch has ended.
#include <cstdint>

#include "vcl/windows/Handles.h"

// The changes that count, and the inotify events they stand for:
// file name: a file created, deleted or renamed (IN_CREATE, IN_DELETE, IN_MOVED_FROM, IN_MOVED_TO);
// directory name: the same for a folder; attributes: IN_ATTRIB; size: IN_MODIFY; last write:
// IN_MODIFY and IN_CLOSE_WRITE; last access: IN_ACCESS; creation: an entry created or moved in
// (IN_CREATE, IN_MOVED_TO); security: IN_ATTRIB (permissions and owner are attributes here).
inline constexpr DWORD FILE_NOTIFY_CHANGE_FILE_NAME = 0x001;
inline constexpr DWORD FILE_NOTIFY_CHANGE_DIR_NAME = 0x002;
inline constexpr DWORD FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x004;
inline constexpr DWORD FILE_NOTIFY_CHANGE_SIZE = 0x008;
inline constexpr DWORD FILE_NOTIFY_CHANGE_LAST_WRITE = 0x010;
inline constexpr DWORD FILE_NOTIFY_CHANGE_LAST_ACCESS = 0x020;
inline constexpr DWORD FILE_NOTIFY_CHANGE_CREATION = 0x040;
inline constexpr DWORD FILE_NOTIFY_CHANGE_SECURITY = 0x100;

// Watches PathName (and its subfolders with WatchSubtree) for the changes NotifyFilter names.
// INVALID_HANDLE_VALUE with the last error set and a text that names the folder when: the folder
// does not exist (ENOENT), is no folder (ENOTDIR), cannot be read (EACCES), the filter names no
// change (EINVAL), or the system's limit of watches (fs.inotify.max_user_watches) or of watching
// objects (fs.inotify.max_user_instances) is reached (ENOSPC, EMFILE). Subfolders that cannot be
// read are left out of the watch.
HANDLE FindFirstChangeNotification(const String& PathName, BOOL WatchSubtree, DWORD NotifyFilter);
// Makes the handle wait for the next change. False with the last error set when the watch has ended:
// the folder was deleted or moved away (ENOENT), or a new subfolder could not be watched because the
// system's limit of watches is reached (ENOSPC).
BOOL FindNextChangeNotification(HANDLE ChangeHandle);
// Ends the watch (CloseHandle does the same).
BOOL FindCloseChangeNotification(HANDLE ChangeHandle);

namespace mox::shellapi {
// The inotify events that a filter asks the system for (without the ones every watch needs for
// itself: its folder's deletion and, for a subtree, new and moved folders); 0 for a filter that
// names no change.
std::uint32_t InotifyMaskOf(DWORD NotifyFilter);
} // namespace mox::shellapi
