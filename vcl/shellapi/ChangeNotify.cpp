// The watch keeps one inotify descriptor and a watch per folder, each mapped to its folder's path.
// The handle's wait (TryAcquire) reads the whole queue at once: it follows the tree (new folders get
// watches and are scanned, folders moved out lose theirs), decides whether any event is one the
// filter counts, and if so leaves the handle signalled until FindNextChangeNotification. Reading at
// the wait, not at the re-arm, is what keeps changes that arrive while a report is being handled:
// they stay in the system's queue for the next wait.
//
// A batch is the changes that come close together: after a change the wait reads on until the queue
// has been quiet for a few milliseconds (or a batch has gone on for a second), so that copying many
// files is a few reports rather than one per read, at the price of those milliseconds of latency.
#include "vcl/shellapi/ChangeNotify.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <cerrno>
#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vcl/sysutils/NativeNames.h"
#include "vcl/sysutils/OSError.h"
#include "vcl/windows/KernelObject_p.h"

namespace mox::shellapi {

namespace {
constexpr DWORD knownFilters = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                               FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                               FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_LAST_ACCESS |
                               FILE_NOTIFY_CHANGE_CREATION | FILE_NOTIFY_CHANGE_SECURITY;
constexpr std::uint32_t nameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// A batch ends when no change came for this long, or when it has lasted the longest.
constexpr qint64 settleMs = 10;
constexpr qint64 longestBatchMs = 1000;
} // namespace

std::uint32_t InotifyMaskOf(DWORD NotifyFilter) {
    std::uint32_t mask = 0;
    if (NotifyFilter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME)) mask |= nameEvents;
    if (NotifyFilter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) mask |= IN_ATTRIB;
    if (NotifyFilter & FILE_NOTIFY_CHANGE_SIZE) mask |= IN_MODIFY;
    if (NotifyFilter & FILE_NOTIFY_CHANGE_LAST_WRITE) mask |= IN_MODIFY | IN_CLOSE_WRITE;
    if (NotifyFilter & FILE_NOTIFY_CHANGE_LAST_ACCESS) mask |= IN_ACCESS;
    if (NotifyFilter & FILE_NOTIFY_CHANGE_CREATION) mask |= IN_CREATE | IN_MOVED_TO;
    return mask;
}

namespace {

using mox::sysutils::DecodeFileName;
using mox::sysutils::EncodeFileName;

String LimitText(const String& folder) {
    QFile f(QStringLiteral("/proc/sys/fs/inotify/max_user_watches"));
    const QByteArray limit = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
    return QStringLiteral("The folder \"%1\" cannot be watched: the system's limit of folder watches "
                          "(fs.inotify.max_user_watches = %2) is reached.")
        .arg(folder, QString::fromLatin1(limit));
}

bool IsDotName(const char* n) {
    return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0));
}

class ChangeNotification : public mox::windows::KernelObject {
public:
    ChangeNotification(int fd, const QByteArray& root, bool subtree, DWORD filter)
        : fd_(fd), root_(root), subtree_(subtree), filter_(filter) {
        eventMask_ = InotifyMaskOf(filter) | IN_DELETE_SELF | IN_MOVE_SELF | IN_EXCL_UNLINK;
        if (subtree) eventMask_ |= IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM;
    }
    ~ChangeNotification() override { ::close(fd_); }

    // Watches the root and, for a subtree, every folder below it. 0 or the errno of the failure.
    int Start() {
        const int wd = ::inotify_add_watch(fd_, root_.constData(), eventMask_ | IN_ONLYDIR);
        if (wd < 0) return errno;
        rootWatch_ = wd;
        folders_.insert(wd, root_);
        if (subtree_) {
            bool any = false;
            if (!WatchBelow(root_, any)) return ENOSPC;
        }
        return 0;
    }

    int PollDescriptor() const override { return fd_; }

    bool TryAcquire() override {
        QMutexLocker locker(&lock_);
        if (signaled_) return true;
        if (ended_) return false;
        ReadQueue();
        if (pending_ && DueLocked() == 0) {
            pending_ = false;
            signaled_ = true;
        }
        return signaled_;
    }

    qint64 DueIn() const override {
        QMutexLocker locker(&lock_);
        return signaled_ || !pending_ ? -1 : DueLocked();
    }

    // False (with the last error) once the watch has ended; the report of the end was the last.
    bool Next() {
        QMutexLocker locker(&lock_);
        signaled_ = false;
        if (ended_) {
            mox::windows::SetLastError(DWORD(endCode_), endText_);
            return false;
        }
        return true;
    }

private:
    // Adds watches to the folders below Folder, depth first, links not followed. Sets Any when the
    // folder holds entries. False when the system's limit of watches is reached.
    bool WatchBelow(const QByteArray& folder, bool& any) {
        DIR* dir = ::opendir(folder.constData());
        if (!dir) return true; // vanished or unreadable: nothing below to watch
        bool ok = true;
        while (const dirent* d = ::readdir(dir)) {
            if (IsDotName(d->d_name)) continue;
            any = true;
            const QByteArray path = folder + '/' + d->d_name;
            bool isDir = d->d_type == DT_DIR;
            if (d->d_type == DT_UNKNOWN) {
                struct stat st;
                isDir = ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
            }
            if (isDir && !WatchFolder(path)) {
                ok = false;
                break;
            }
        }
        ::closedir(dir);
        return ok;
    }

    bool WatchFolder(const QByteArray& path) {
        const int wd = ::inotify_add_watch(fd_, path.constData(), eventMask_ | IN_ONLYDIR | IN_DONT_FOLLOW);
        if (wd < 0) return errno != ENOSPC; // gone or unreadable meanwhile: left out
        folders_.insert(wd, path);
        bool any = false;
        return WatchBelow(path, any);
    }

    // Forgets the watches of Path and the folders below it (moved out of the tree).
    void ForgetBelow(const QByteArray& path) {
        const QByteArray prefix = path + '/';
        for (auto it = folders_.begin(); it != folders_.end();) {
            if (it.key() != rootWatch_ && (it.value() == path || it.value().startsWith(prefix))) {
                ::inotify_rm_watch(fd_, it.key());
                it = folders_.erase(it);
            } else {
                ++it;
            }
        }
    }

    qint64 DueLocked() const {
        const qint64 now = clock_.elapsed();
        return std::max<qint64>(0, std::min(lastChange_ + settleMs - now, batchStart_ + longestBatchMs - now));
    }

    // A change that counts: it starts a batch or extends the one that is settling.
    void Changed() {
        const qint64 now = clock_.elapsed();
        if (!pending_) batchStart_ = now;
        pending_ = true;
        lastChange_ = now;
    }

    bool Counts(std::uint32_t mask) const {
        const bool isDir = mask & IN_ISDIR;
        if ((mask & nameEvents) && (filter_ & (isDir ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME)))
            return true;
        if ((mask & (IN_CREATE | IN_MOVED_TO)) && (filter_ & FILE_NOTIFY_CHANGE_CREATION)) return true;
        if ((mask & IN_ATTRIB) && (filter_ & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY))) return true;
        if ((mask & IN_MODIFY) && (filter_ & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE))) return true;
        if ((mask & IN_CLOSE_WRITE) && (filter_ & FILE_NOTIFY_CHANGE_LAST_WRITE)) return true;
        if ((mask & IN_ACCESS) && (filter_ & FILE_NOTIFY_CHANGE_LAST_ACCESS)) return true;
        return false;
    }

    void End(int code, const String& text) {
        ended_ = true;
        endCode_ = code;
        endText_ = text;
        signaled_ = true;
    }

    void ReadQueue() {
        alignas(inotify_event) char buffer[64 * 1024];
        bool rescan = false;
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break; // EAGAIN: the queue is empty
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                p += sizeof(inotify_event) + e->len;
                Handle(*e, rescan);
                if (ended_) return;
            }
        }
        if (rescan) {
            // Lost events may have hidden new folders: watch whatever is not watched yet.
            bool any = false;
            if (!WatchBelow(root_, any)) End(ENOSPC, LimitText(DecodeFileName(root_)));
        }
    }

    void Handle(const inotify_event& e, bool& rescan) {
        if (e.mask & IN_Q_OVERFLOW) {
            Changed();
            rescan = subtree_;
            return;
        }
        if (e.wd == rootWatch_ && (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED))) {
            End(ENOENT, QStringLiteral("The watched folder \"%1\" was deleted or moved away; its watch has ended.")
                            .arg(DecodeFileName(root_)));
            return;
        }
        if (e.mask & IN_IGNORED) {
            folders_.remove(e.wd);
            return;
        }
        const auto folder = folders_.constFind(e.wd);
        if (folder == folders_.constEnd()) return; // a watch just forgotten
        if (Counts(e.mask)) Changed();
        if (!subtree_ || !(e.mask & IN_ISDIR) || e.len == 0) return;
        const QByteArray path = *folder + '/' + e.name;
        if (e.mask & IN_MOVED_FROM) ForgetBelow(path);
        if (e.mask & (IN_CREATE | IN_MOVED_TO)) {
            const int wd = ::inotify_add_watch(fd_, path.constData(), eventMask_ | IN_ONLYDIR | IN_DONT_FOLLOW);
            if (wd < 0) {
                if (errno == ENOSPC) End(ENOSPC, LimitText(DecodeFileName(path)));
                return;
            }
            folders_.insert(wd, path);
            // What the new folder got before its watch was made is counted as a change of its own.
            bool any = false;
            if (!WatchBelow(path, any)) End(ENOSPC, LimitText(DecodeFileName(path)));
            else if (any && (filter_ & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_CREATION)))
                Changed();
        }
    }

    mutable QMutex lock_;
    const int fd_;
    const QByteArray root_;
    const bool subtree_;
    const DWORD filter_;
    std::uint32_t eventMask_ = 0;
    int rootWatch_ = -1;
    QHash<int, QByteArray> folders_;
    bool signaled_ = false;
    bool pending_ = false;
    QElapsedTimer clock_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qint64 batchStart_ = 0;
    qint64 lastChange_ = 0;
    bool ended_ = false;
    int endCode_ = 0;
    String endText_;
};

HANDLE Failed(int code, const String& text) {
    mox::windows::SetLastError(DWORD(code), text);
    return INVALID_HANDLE_VALUE;
}

} // namespace
} // namespace mox::shellapi

HANDLE FindFirstChangeNotification(const String& PathName, BOOL WatchSubtree, DWORD NotifyFilter) {
    using mox::shellapi::Failed;
    if (NotifyFilter == 0 || (NotifyFilter & ~mox::shellapi::knownFilters))
        return Failed(EINVAL, QStringLiteral("The change filter %1 names no change that can be watched.").arg(NotifyFilter));
    if (PathName.isEmpty()) return Failed(ENOENT, QStringLiteral("No folder to watch was given."));
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == EMFILE)
            return Failed(code, QStringLiteral("The folder \"%1\" cannot be watched: the system's limit of watching "
                                               "objects (fs.inotify.max_user_instances) is reached.")
                                    .arg(PathName));
        return Failed(code, QStringLiteral("The folder \"%1\" cannot be watched: %2").arg(PathName, SysErrorMessage(code)));
    }
    QByteArray root = mox::sysutils::EncodeFileName(PathName);
    while (root.size() > 1 && root.endsWith('/'))
        root.chop(1);
    auto watch = std::make_shared<mox::shellapi::ChangeNotification>(fd, root, WatchSubtree, NotifyFilter);
    switch (const int code = watch->Start()) {
    case 0: break;
    case ENOENT: return Failed(code, QStringLiteral("The folder \"%1\" does not exist.").arg(PathName));
    case ENOTDIR: return Failed(code, QStringLiteral("\"%1\" is not a folder.").arg(PathName));
    case EACCES: return Failed(code, QStringLiteral("The folder \"%1\" cannot be read.").arg(PathName));
    case ENOSPC: return Failed(code, mox::shellapi::LimitText(PathName));
    default: return Failed(code, QStringLiteral("The folder \"%1\" cannot be watched: %2").arg(PathName, SysErrorMessage(code)));
    }
    return mox::windows::OpenHandle(std::move(watch));
}

BOOL FindNextChangeNotification(HANDLE ChangeHandle) {
    auto watch = mox::windows::ObjectOf<mox::shellapi::ChangeNotification>(ChangeHandle);
    return watch && watch->Next();
}

BOOL FindCloseChangeNotification(HANDLE ChangeHandle) {
    if (!mox::windows::ObjectOf<mox::shellapi::ChangeNotification>(ChangeHandle)) return false;
    return CloseHandle(ChangeHandle);
}
