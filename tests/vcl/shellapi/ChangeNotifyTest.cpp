// Change notification on real temporary folders: what counts as a change, one report per batch,
// subtrees, links, the end of a deleted folder, the failures, and a worker that waits for changes
// and a stop event together.
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "vcl/ShellAPI.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

using mox::sysutils::DecodeFileName;
using mox::test::RawScratch;
using mox::test::WriteRaw;

namespace {

// The filter used when a test picks none: file names, folder names, size and last write.
constexpr DWORD defaultFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

// A watch that closes itself.
class Watch {
public:
    // The watch opens on construction. On failure the handle is INVALID_HANDLE_VALUE, Valid is
    // false, and the destructor closes nothing.
    Watch(const QString& folder, bool subtree, DWORD filter = defaultFilter)
        : handle_(FindFirstChangeNotification(folder, subtree, filter)) {}
    ~Watch() {
        if (Valid()) FindCloseChangeNotification(handle_);
    }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return handle_; }
    // Whether a change is reported within the time; re-arms after a report.
    bool Changed(DWORD ms = 2000) {
        // A timeout or failed wait is no report. The watch is not re-armed then, so a signal that
        // arrives later is still pending.
        if (WaitForSingleObject(handle_, ms) != WAIT_OBJECT_0) return false;
        // Re-arming readies the watch for the next batch. Its result is kept because a false
        // result marks the watch's end, for example after the watched folder is deleted or the
        // watch limit is passed.
        next_ = FindNextChangeNotification(handle_);
        return true;
    }
    // False once a re-arm has failed; it starts true, before any report.
    bool LastNext() const { return next_; }

private:
    HANDLE handle_;
    bool next_ = true;
};

// Nothing more than the changes already waited for: a short quiet wait finds nothing.
constexpr DWORD quiet = 150;

} // namespace

// File-name and folder-name filters give the same events here. Which one applies is decided later,
// as TheFilterDecidesWhichChangesCount shows. Last write adds close-after-write to modify, and a
// zero filter gives a zero mask.
TEST(ChangeNotify, TheFilterFlagsMapOntoInotifyEvents) {
    using mox::shellapi::InotifyMaskOf;
    const std::uint32_t names = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    EXPECT_EQ(InotifyMaskOf(FILE_NOTIFY_CHANGE_FILE_NAME), names);
    EXPECT_EQ(InotifyMaskOf(FILE_NOTIFY_CHANGE_DIR_NAME), names);
    EXPECT_EQ(InotifyMaskOf(FILE_NOTIFY_CHANGE_ATTRIBUTES), std::uint32_t(IN_ATTRIB));
    EXPECT_EQ(InotifyMaskOf(FILE_NOTIFY_CHANGE_SIZE), std::uint32_t(IN_MODIFY));
    EXPECT_EQ(InotifyMaskOf(FILE_NOTIFY_CHANGE_LAST_WRITE), std::uint32_t(IN_MODIFY | IN_CLOSE_WRITE));
    EXPECT_EQ(InotifyMaskOf(FILE_NOTIFY_CHANGE_LAST_ACCESS), std::uint32_t(IN_ACCESS));
    EXPECT_EQ(InotifyMaskOf(FILE_NOTIFY_CHANGE_CREATION), std::uint32_t(IN_CREATE | IN_MOVED_TO));
    EXPECT_EQ(InotifyMaskOf(FILE_NOTIFY_CHANGE_SECURITY), std::uint32_t(IN_ATTRIB));
    EXPECT_EQ(InotifyMaskOf(0), 0u);
}

TEST(ChangeNotify, ACreatedFileIsReportedOnceAndTheWatchWaitsForTheNext) {
    RawScratch dir;
    Watch watch(dir.Path(), false);
    ASSERT_TRUE(watch.Valid()) << mox::windows::LastErrorText().toStdString();
    // Before any change, a short wait finds nothing.
    EXPECT_FALSE(watch.Changed(quiet));
    ASSERT_TRUE(WriteRaw(dir.NativeFile("a")));
    EXPECT_TRUE(watch.Changed());
    // After the report the watch was re-armed, and nothing new has happened, so the quiet wait
    // times out.
    EXPECT_FALSE(watch.Changed(quiet));
    ASSERT_EQ(::unlink(dir.NativeFile("a").constData()), 0);
    EXPECT_TRUE(watch.Changed());
}

// 2000 files written before the first wait give one report and then silence, so the signal does
// not count events.
TEST(ChangeNotify, ABurstOfFilesMadeBeforeTheWaitIsOneReport) {
    RawScratch dir;
    Watch watch(dir.Path(), false);
    ASSERT_TRUE(watch.Valid());
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(WriteRaw(dir.NativeFile("f" + QByteArray::number(i)), "x"));
    EXPECT_TRUE(watch.Changed());
    EXPECT_FALSE(watch.Changed(quiet));
}

// Waits on the handle directly, without re-arming. A change made between the report and the re-arm
// must not be lost.
TEST(ChangeNotify, AChangeWhileAReportIsHandledSatisfiesTheNextWaitAtOnce) {
    RawScratch dir;
    Watch watch(dir.Path(), false);
    ASSERT_TRUE(WriteRaw(dir.NativeFile("a")));
    ASSERT_EQ(WaitForSingleObject(watch.Handle(), 2000), WAIT_OBJECT_0);
    // Still signalled until re-armed.
    EXPECT_EQ(WaitForSingleObject(watch.Handle(), 0), WAIT_OBJECT_0);
    ASSERT_TRUE(WriteRaw(dir.NativeFile("b")));
    ASSERT_TRUE(FindNextChangeNotification(watch.Handle()));
    // The file b made before re-arming satisfies this wait at once.
    EXPECT_EQ(WaitForSingleObject(watch.Handle(), 2000), WAIT_OBJECT_0);
}

// A writer thread makes 20 files 1 ms apart while this thread counts reports. The timer stops the
// loop after 10 s whatever happens.
TEST(ChangeNotify, ChangesThatComeCloseTogetherAreOneReport) {
    RawScratch dir;
    Watch watch(dir.Path(), false);
    std::atomic<bool> writing{true};
    // Files made while the wait runs, a millisecond apart: the batch settles only after the last.
    std::thread writer([&] {
        for (int i = 0; i < 20; ++i) {
            WriteRaw(dir.NativeFile("f" + QByteArray::number(i)));
            QThread::msleep(1);
        }
        writing = false;
    });
    QElapsedTimer t;
    t.start();
    int reports = 0;
    for (;;) {
        // writing is read before the wait. The loop ends only after a quiet wait that began after
        // the writer finished found nothing, so every file has been reported.
        const bool stillWriting = writing;
        if (watch.Changed(quiet)) {
            ++reports;
            continue;
        }
        if (!stillWriting || t.elapsed() > 10000) break;
    }
    writer.join();
    // A loaded machine may pause the writer past the settling time; never one report per file.
    EXPECT_GE(reports, 1);
    // Up to five reports allows for pauses in the writer; 20 would be one report per file.
    EXPECT_LE(reports, 5);
}

// Each case gets a fresh folder that already holds a file named old. It waits 2000 ms when a
// report is expected and only quiet when none is, which keeps negative cases short.
TEST(ChangeNotify, TheFilterDecidesWhichChangesCount) {
    struct Case {
        const char* what;
        DWORD filter;
        std::function<void(RawScratch&)> change;
        bool reported;
    };
    const auto makeFile = [](RawScratch& d) { WriteRaw(d.NativeFile("new"), "x"); };
    const auto makeFolder = [](RawScratch& d) { ::mkdir(d.NativeFile("newdir").constData(), 0755); };
    const auto writeExisting = [](RawScratch& d) {
        QFile f(QString::fromLocal8Bit(d.NativeFile("old")));
        f.open(QIODevice::Append);
        f.write("more");
    };
    // chmod changes only the mode. That counts for the attribute and security filters but not for
    // last write.
    const auto chmodExisting = [](RawScratch& d) { ::chmod(d.NativeFile("old").constData(), 0600); };
    const Case cases[] = {
        {"file made, file names", FILE_NOTIFY_CHANGE_FILE_NAME, makeFile, true},
        {"folder made, file names", FILE_NOTIFY_CHANGE_FILE_NAME, makeFolder, false},
        {"folder made, folder names", FILE_NOTIFY_CHANGE_DIR_NAME, makeFolder, true},
        {"file made, folder names", FILE_NOTIFY_CHANGE_DIR_NAME, makeFile, false},
        {"file made, creation", FILE_NOTIFY_CHANGE_CREATION, makeFile, true},
        {"written, last write", FILE_NOTIFY_CHANGE_LAST_WRITE, writeExisting, true},
        {"written, size", FILE_NOTIFY_CHANGE_SIZE, writeExisting, true},
        {"written, file names", FILE_NOTIFY_CHANGE_FILE_NAME, writeExisting, false},
        {"mode changed, attributes", FILE_NOTIFY_CHANGE_ATTRIBUTES, chmodExisting, true},
        {"mode changed, security", FILE_NOTIFY_CHANGE_SECURITY, chmodExisting, true},
        {"mode changed, last write", FILE_NOTIFY_CHANGE_LAST_WRITE, chmodExisting, false},
    };
    for (const Case& c : cases) {
        RawScratch dir;
        ASSERT_TRUE(WriteRaw(dir.NativeFile("old"), "x"));
        Watch watch(dir.Path(), false, c.filter);
        ASSERT_TRUE(watch.Valid()) << c.what;
        c.change(dir);
        EXPECT_EQ(watch.Changed(c.reported ? 2000 : quiet), c.reported) << c.what;
    }
}

// A subtree watch covers folders that existed before it and folders made after it, down to a file
// three levels deep.
TEST(ChangeNotify, ASubtreeWatchSeesNewFoldersAndWhatTheyGotBeforeTheirWatch) {
    RawScratch dir;
    ASSERT_EQ(::mkdir(dir.NativeFile("old").constData(), 0755), 0);
    Watch watch(dir.Path(), true, FILE_NOTIFY_CHANGE_FILE_NAME);
    ASSERT_TRUE(watch.Valid());
    // A file in a folder that was there before the watch.
    ASSERT_TRUE(WriteRaw(dir.NativeFile("old/a")));
    EXPECT_TRUE(watch.Changed());
    // New folders made in a row, with a file at the bottom: the folders are no change for this filter,
    // the file is, whether it came before or after the watch of its folder.
    ASSERT_EQ(::mkdir(dir.NativeFile("n1").constData(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.NativeFile("n1/n2").constData(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.NativeFile("n1/n2/n3").constData(), 0755), 0);
    ASSERT_TRUE(WriteRaw(dir.NativeFile("n1/n2/n3/early")));
    // The file made before n3 had its own watch is still reported.
    EXPECT_TRUE(watch.Changed());
    // Drains any remaining reports from the burst of folders, so the next report can only come
    // from the late file.
    while (watch.Changed(quiet)) {
    }
    ASSERT_TRUE(WriteRaw(dir.NativeFile("n1/n2/n3/late")));
    EXPECT_TRUE(watch.Changed());
}

TEST(ChangeNotify, WithoutTheSubtreeChangesInSubfoldersDoNotCount) {
    RawScratch dir;
    ASSERT_EQ(::mkdir(dir.NativeFile("sub").constData(), 0755), 0);
    Watch watch(dir.Path(), false, FILE_NOTIFY_CHANGE_FILE_NAME);
    // The file is in a subfolder and the watch has no subtree, so the quiet wait must find
    // nothing.
    ASSERT_TRUE(WriteRaw(dir.NativeFile("sub/a")));
    EXPECT_FALSE(watch.Changed(quiet));
}

// A symbolic link in the tree points to a folder outside it. A file made outside must not be
// reported.
TEST(ChangeNotify, ASubtreeWatchDoesNotFollowLinksOutOfTheTree) {
    RawScratch dir, outside;
    ASSERT_EQ(::symlink(outside.Native().constData(), dir.NativeFile("link").constData()), 0);
    Watch watch(dir.Path(), true, FILE_NOTIFY_CHANGE_FILE_NAME);
    ASSERT_TRUE(watch.Valid());
    ASSERT_TRUE(WriteRaw(outside.NativeFile("a")));
    EXPECT_FALSE(watch.Changed(quiet));
}

TEST(ChangeNotify, AFolderMovedOutOfTheTreeIsNoLongerWatched) {
    RawScratch dir, outside;
    ASSERT_EQ(::mkdir(dir.NativeFile("sub").constData(), 0755), 0);
    Watch watch(dir.Path(), true, FILE_NOTIFY_CHANGE_FILE_NAME);
    ASSERT_EQ(::rename(dir.NativeFile("sub").constData(), outside.NativeFile("sub").constData()), 0);
    EXPECT_FALSE(watch.Changed(quiet)); // a folder's name is no file name
    // The moved folder's old watch must not report files made in its new place.
    ASSERT_TRUE(WriteRaw(outside.NativeFile("sub/a")));
    EXPECT_FALSE(watch.Changed(quiet));
}

TEST(ChangeNotify, TheDeletionOfTheWatchedFolderIsReportedOnceAndEndsTheWatch) {
    RawScratch dir;
    // The watched folder's name holds a raw byte, so DecodeFileName gives the name used for the
    // watch and expected in the error text.
    const QByteArray folder = dir.NativeFile("watched \xff");
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    ASSERT_EQ(::mkdir((folder + "/sub").constData(), 0755), 0);
    Watch watch(DecodeFileName(folder), true, FILE_NOTIFY_CHANGE_FILE_NAME);
    ASSERT_TRUE(watch.Valid());
    ASSERT_EQ(::rmdir((folder + "/sub").constData()), 0);
    ASSERT_EQ(::rmdir(folder.constData()), 0);
    EXPECT_TRUE(watch.Changed());
    // The removal of the subfolder and the end may come as two reports; the end is the last.
    if (watch.LastNext()) {
        EXPECT_TRUE(watch.Changed());
    }
    // Once the folder is gone re-arming fails, leaving ENOENT and an error text that names the
    // folder.
    EXPECT_FALSE(watch.LastNext());
    EXPECT_EQ(GetLastError(), DWORD(ENOENT));
    EXPECT_TRUE(mox::windows::LastErrorText().contains(DecodeFileName(folder)));
    // An ended watch never reports again.
    EXPECT_FALSE(watch.Changed(quiet));
}

TEST(ChangeNotify, AFolderThatCannotBeWatchedFailsNamingIt) {
    RawScratch dir;
    ASSERT_TRUE(WriteRaw(dir.NativeFile("file")));
    struct Case {
        QString folder;
        DWORD filter;
        DWORD code;
        QString named;
    };
    // A missing path gives ENOENT, a plain file ENOTDIR, and an empty path ENOENT. A zero filter,
    // or 0x80, gives EINVAL with the filter in decimal in the text, 0 and 128.
    for (const Case& c : {Case{dir.File("missing"), defaultFilter, ENOENT, dir.File("missing")},
                          Case{dir.File("file"), defaultFilter, ENOTDIR, dir.File("file")},
                          Case{dir.Path(), 0, EINVAL, QStringLiteral("0")},
                          Case{dir.Path(), 0x80, EINVAL, QStringLiteral("128")},
                          Case{{}, defaultFilter, ENOENT, {}}}) {
        EXPECT_EQ(FindFirstChangeNotification(c.folder, true, c.filter), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.code) << c.folder.toStdString();
        EXPECT_TRUE(mox::windows::LastErrorText().contains(c.named)) << mox::windows::LastErrorText().toStdString();
    }
    // Both calls return false for a handle that no watch returned.
    EXPECT_FALSE(FindNextChangeNotification(12345678));
    EXPECT_FALSE(FindCloseChangeNotification(12345678));
}

TEST(ChangeNotify, AnUnreadableFolderFailsNamingIt) {
    // The superuser passes permission bits, so a folder with mode 0 would not refuse the watch.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every folder";
    RawScratch dir;
    const QByteArray folder = dir.NativeFile("locked");
    // Mode 0: nobody else can read the folder.
    ASSERT_EQ(::mkdir(folder.constData(), 0), 0);
    EXPECT_EQ(FindFirstChangeNotification(DecodeFileName(folder), false, defaultFilter), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(EACCES));
    EXPECT_TRUE(mox::windows::LastErrorText().contains(DecodeFileName(folder)));
    ::chmod(folder.constData(), 0755);
}

namespace {

// Writes the whole text in one write. True only if the file opened and every byte was written.
bool WriteProcFile(const char* file, const QByteArray& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// Runs Check in a child process of its own user namespace whose limit of folder watches is Limit,
// so that reaching it touches nothing outside. The child's findings, or "skip: why".
QString WithWatchLimit(int Limit, const std::function<QString()>& Check) {
    // The pipe carries the child's result string back to the parent.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return QStringLiteral("no pipe");
    // The ids are read before fork and unshare, because the maps written in the child map root of
    // the new namespace to these outside ids.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        QByteArray result;
        // The order matters. setgroups must be denied before gid_map can be written in a new user
        // namespace. If any step fails, the result is a skip message and not a failure.
        if (::unshare(CLONE_NEWUSER) != 0 ||
            !WriteProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
            !WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1") ||
            !WriteProcFile("/proc/sys/user/max_inotify_watches", QByteArray::number(Limit)))
            result = "skip: this system gives no user namespace whose watch limit can be set";
        else
            result = Check().toUtf8();
        // _exit ends the child without running the parent's exit handlers or the test framework's
        // cleanup.
        const ssize_t ignored = ::write(pipeEnds[1], result.constData(), size_t(result.size()));
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray result;
    char buffer[512];
    // Reads until end of file. That comes when the child exits, which is why the parent closed its
    // own write end first.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A crash gives no result. A normal exit returns whatever was written, and empty means the
    // check found no problem.
    if (!WIFEXITED(status)) return QStringLiteral("the child ended abnormally");
    return QString::fromUtf8(result);
}

// What is wrong with the last error after reaching the watch limit at Folder; empty when right.
QString LimitErrorProblems(const QString& Folder) {
    // Each mismatch is appended. An empty result means ENOSPC and a text that names the limit and
    // the folder.
    QString problems;
    if (GetLastError() != DWORD(ENOSPC)) problems += QStringLiteral("code %1; ").arg(GetLastError());
    const QString text = mox::windows::LastErrorText();
    if (!text.contains(QStringLiteral("limit of folder watches")) || !text.contains(Folder))
        problems += QStringLiteral("text \"%1\"; ").arg(text);
    return problems;
}

} // namespace

TEST(ChangeNotify, TheSystemsLimitOfWatchesIsAClearErrorNamingTheFolder) {
    RawScratch dir;
    for (const char* sub : {"a", "b", "c", "d"})
        ASSERT_EQ(::mkdir(dir.NativeFile(sub).constData(), 0755), 0);
    // A subtree of five folders under a limit of three: the watch is refused at once.
    QString found = WithWatchLimit(3, [&] {
        // The root and its four subfolders need five watches, above the limit of three.
        if (FindFirstChangeNotification(dir.Path(), true, defaultFilter) != INVALID_HANDLE_VALUE)
            return QStringLiteral("the watch was made");
        return LimitErrorProblems(dir.Path());
    });
    // The skip message comes from WithWatchLimit when the system lacks the namespace feature.
    if (found.startsWith(QLatin1String("skip:"))) GTEST_SKIP() << found.toStdString();
    EXPECT_EQ(found, QString());

    // A watch within the limit ends, with the error, when a new folder would pass it.
    RawScratch small;
    ASSERT_EQ(::mkdir(small.NativeFile("a").constData(), 0755), 0);
    // The root and a need two watches, within the limit. Making b and c needs two more, so the
    // watch passes the limit.
    found = WithWatchLimit(3, [&] {
        Watch watch(small.Path(), true);
        if (!watch.Valid()) return QStringLiteral("the watch was refused: ") + mox::windows::LastErrorText();
        for (const char* sub : {"b", "c"})
            ::mkdir(small.NativeFile(sub).constData(), 0755);
        // Follows at most five reports, stopping when re-arming fails, which marks the watch's
        // end.
        for (int reports = 0; reports < 5 && watch.LastNext(); ++reports)
            if (!watch.Changed()) return QStringLiteral("no report");
        if (watch.LastNext()) return QStringLiteral("the watch did not end");
        return LimitErrorProblems(small.Path());
    });
    EXPECT_EQ(found, QString());
}

TEST(ChangeNotify, AnOverflowOfTheSystemsQueueIsReportedAsAChange) {
    QFile limitFile(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
    ASSERT_TRUE(limitFile.open(QIODevice::ReadOnly));
    // Skips odd or very large limits, so writing limit+1 files stays bounded.
    const int limit = limitFile.readAll().trimmed().toInt();
    if (limit <= 0 || limit > 50000) GTEST_SKIP() << "queue limit " << limit;
    RawScratch dir;
    Watch watch(dir.Path(), false, FILE_NOTIFY_CHANGE_FILE_NAME);
    // One event per new name (events differ, so the system cannot merge them), none read until the wait.
    for (int i = 0; i <= limit; ++i)
        ASSERT_TRUE(WriteRaw(dir.NativeFile("f" + QByteArray::number(i))));
    // Overflowing the system's queue still counts as one change, and no extra report follows.
    EXPECT_TRUE(watch.Changed());
    EXPECT_FALSE(watch.Changed(quiet));
    // The watch keeps working after the overflow.
    ASSERT_TRUE(WriteRaw(dir.NativeFile("after")));
    EXPECT_TRUE(watch.Changed());
}

TEST(ChangeNotify, AWorkerWaitsForChangesAndItsStopEventTogether) {
    RawScratch dir;
    Watch watch(dir.Path(), true);
    // Manual reset and not signalled at start, as EventsWaitAsManualOrAutoResetEvents shows for
    // these arguments.
    const HANDLE stop = CreateEvent(true, false);
    ASSERT_NE(stop, 0u);
    std::atomic<int> reports{0};
    std::atomic<bool> stopped{false};
    std::thread worker([&] {
        const HANDLE handles[] = {watch.Handle(), stop};
        for (;;) {
            // Index 0, the watch, counts a report. The stop event, index 1, or a failed wait ends
            // the loop.
            const DWORD rc = WaitForMultipleObjects(2, handles, false, INFINITE);
            if (rc != WAIT_OBJECT_0) break;
            ++reports;
            // Re-arms after each report; a failed re-arm means the watch ended.
            if (!FindNextChangeNotification(watch.Handle())) break;
        }
        stopped = true;
    });
    ASSERT_TRUE(WriteRaw(dir.NativeFile("a")));
    QElapsedTimer t;
    t.start();
    // Polls for up to 5 s until the worker has counted the new file.
    while (reports == 0 && t.elapsed() < 5000)
        QThread::msleep(5);
    EXPECT_GE(reports.load(), 1);
    QElapsedTimer stopping;
    stopping.start();
    // The stop event must wake the worker from its INFINITE wait within 3 s.
    SetEvent(stop);
    worker.join();
    EXPECT_TRUE(stopped);
    EXPECT_LT(stopping.elapsed(), 3000);
    CloseHandle(stop);
}

// A manual event stays signalled through waits until it is reset. An auto-reset event is used up
// by one wait.
TEST(ChangeNotify, EventsWaitAsManualOrAutoResetEvents) {
    const HANDLE manual = CreateEvent(true, true);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    ResetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 20), WAIT_TIMEOUT);
    const HANDLE autoReset = CreateEvent(false, false);
    SetEvent(autoReset);
    // A second Set on an already signalled auto event adds nothing: one wait takes it and the next
    // times out.
    SetEvent(autoReset);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT);
    const HANDLE both[] = {manual, autoReset};
    SetEvent(autoReset);
    // manual was reset, so only autoReset at index 1 is signalled. Waiting for all, or on zero
    // handles, gives WAIT_FAILED here.
    EXPECT_EQ(WaitForMultipleObjects(2, both, false, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, both, true, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(0, both, false, 0), WAIT_FAILED);
    CloseHandle(manual);
    CloseHandle(autoReset);
}
