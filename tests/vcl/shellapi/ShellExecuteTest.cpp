// Launching: programs become processes with literal arguments, a start folder, null standard input and
// output, exit codes and waits; documents, folders and addresses go to the desktop's opener, which the
// tests replace by a recorder.
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "vcl/ShellAPI.h"
#include "vcl/classes/Synchronize.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"

using mox::shellapi::JoinParameters;
using mox::shellapi::TRecordingUrlOpener;
using mox::sysutils::DecodeFileName;
using mox::sysutils::EncodeFileName;
using mox::test::ExistsRaw;
using mox::test::HelperPath;
using mox::test::RawScratch;
using mox::test::ReadRecord;

namespace {

// Starts the helper with the arguments and returns its process handle (0 when the launch failed).
HANDLE Launch(const QStringList& arguments, const QString& folder = {}, const QString& program = HelperPath(),
              const QString& verb = {}) {
    // SEE_MASK_NOCLOSEPROCESS leaves the process handle in hProcess. JoinParameters quotes each
    // argument so it arrives as given.
    SHELLEXECUTEINFO info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = verb;
    info.lpFile = program;
    info.lpParameters = JoinParameters(arguments);
    info.lpDirectory = folder;
    return ShellExecuteEx(&info) ? info.hProcess : 0;
}

// Reads the exit code, failing the test if the call itself fails.
DWORD ExitCodeOf(HANDLE process) {
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(process, &code));
    return code;
}

// A zombie keeps its /proc entry, so a missing entry means the process has ended and been reaped.
bool Gone(DWORD pid) {
    return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

} // namespace

// In record mode the helper writes its arguments and working folder to the record file. Every odd
// argument must come back byte for byte. Neither x nor y may exist, since a shell running the text
// would have created them.
TEST(ShellExecute, ParametersReachTheProgramAsLiteralArgumentsAndNoShellRunsThem) {
    RawScratch dir;
    const QByteArray record = dir.NativeFile("record");
    // Each of these is one argument: the characters a shell would act on are plain text here.
    const QList<QByteArray> nasty = {"a; touch x",       "with blanks",     "quote \" inside", "'single'",
                                     "*",                "$HOME",           "back\\slash\\",   "two\\\\\"q",
                                     "line\nbreak",      "-rf",             "--",              "",
                                     "tab\there",        "bad\xff\xfe utf", "|", "`touch y`"};
    // The record command and its path come first, then the nasty arguments as decoded text.
    QStringList arguments{"record", DecodeFileName(record)};
    for (const QByteArray& a : nasty)
        arguments << DecodeFileName(a);
    const HANDLE process = Launch(arguments, dir.Path());
    ASSERT_NE(process, 0u) << mox::windows::LastErrorText().toStdString();
    ASSERT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(ExitCodeOf(process), 0u);
    CloseHandle(process);

    const auto r = ReadRecord(record);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.arguments, nasty);
    EXPECT_EQ(r.folder, dir.Native());
    EXPECT_FALSE(ExistsRaw(dir.NativeFile("x")));
    EXPECT_FALSE(ExistsRaw(dir.NativeFile("y")));
}

TEST(ShellExecute, AnUnquotedParameterTextIsSplitAtBlanksOnly) {
    RawScratch dir;
    const QByteArray record = dir.NativeFile("record");
    SHELLEXECUTEINFO info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = HelperPath();
    // A hand-written text follows the same splitting: blanks split, quotes group, a backslash
    // before a letter stays, and the semicolon is just part of a word.
    info.lpParameters = "record " + QString::fromLocal8Bit(record) + " a; touch x \"b c\" d\\e";
    info.lpDirectory = dir.Path();
    ASSERT_TRUE(ShellExecuteEx(&info));
    ASSERT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);
    const auto r = ReadRecord(record);
    EXPECT_EQ(r.arguments, (QList<QByteArray>{"a;", "touch", "x", "b c", "d\\e"}));
    EXPECT_FALSE(ExistsRaw(dir.NativeFile("x")));
}

TEST(ShellExecute, AProgramWhoseNameHoldsAnyBytesIsStartedFromItsStartFolder) {
    RawScratch dir;
    // The start folder holds blanks, shell characters, a backslash and a raw byte.
    const QByteArray folder = dir.NativeFile("start ;*\\ \xff");
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    // The program is a link to the helper whose name has a leading dash, quotes, a newline and a
    // raw byte. It is named relative to the start folder.
    const QByteArray program = folder + "/-prog \"x\"\n\xfe";
    ASSERT_EQ(::symlink(QFile::encodeName(HelperPath()).constData(), program.constData()), 0);
    const QByteArray record = dir.NativeFile("record");
    // A relative program name is taken in the start folder.
    const HANDLE process =
        Launch({"record", DecodeFileName(record), "z"}, DecodeFileName(folder), DecodeFileName("-prog \"x\"\n\xfe"));
    ASSERT_NE(process, 0u) << mox::windows::LastErrorText().toStdString();
    ASSERT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0);
    CloseHandle(process);
    const auto r = ReadRecord(record);
    // The helper ran in the start folder itself, compared as raw bytes.
    EXPECT_EQ(r.folder, folder);
    EXPECT_EQ(r.arguments, QList<QByteArray>{"z"});
}

TEST(ShellExecute, TheProgramsStandardInputAndOutputAreTheNullDeviceAndItInheritsNoWatchOrEvent) {
    RawScratch dir;
    const QByteArray record = dir.NativeFile("record");
    // The watch and the event are open during the launch.
    const HANDLE watch = FindFirstChangeNotification(dir.Path(), true, FILE_NOTIFY_CHANGE_FILE_NAME);
    const HANDLE event = CreateEvent(true, false);
    ASSERT_NE(watch, INVALID_HANDLE_VALUE);
    ASSERT_NE(event, 0u);
    const HANDLE process = Launch({"record", DecodeFileName(record)});
    ASSERT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0);
    CloseHandle(process);
    const auto r = ReadRecord(record);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.standardInput, "/dev/null");
    EXPECT_EQ(r.standardOutput, "/dev/null");
    // The helper lists its other open descriptors, and none of the inotify, eventfd or pidfd kinds
    // may have been passed down.
    EXPECT_FALSE(r.otherDescriptors.contains("inotify")) << r.otherDescriptors.toStdString();
    EXPECT_FALSE(r.otherDescriptors.contains("eventfd")) << r.otherDescriptors.toStdString();
    EXPECT_FALSE(r.otherDescriptors.contains("pidfd")) << r.otherDescriptors.toStdString();
    CloseHandle(watch);
    CloseHandle(event);
}

TEST(ShellExecute, AWaitGivesTheExitCodeAndASignalGives128PlusItsNumber) {
    struct Case {
        QStringList arguments;
        DWORD code;
    };
    // Exit codes pass straight through. A death by a signal gives 128 plus its number, so SIGKILL,
    // 9, gives 137.
    for (const Case& c : {Case{{"exit", "3"}, 3}, Case{{"exit", "0"}, 0}, Case{{"exit", "255"}, 255},
                          Case{{"signal", QString::number(SIGTERM)}, 128 + SIGTERM},
                          Case{{"signal", QString::number(SIGKILL)}, 128 + SIGKILL}}) {
        const HANDLE process = Launch(c.arguments);
        ASSERT_NE(process, 0u);
        EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(ExitCodeOf(process), c.code) << c.arguments.join(' ').toStdString();
        CloseHandle(process);
    }
}

TEST(ShellExecute, AProgramPastItsTimeoutRunsOnAndIsReapedWhenItEnds) {
    RawScratch dir;
    const QByteArray done = dir.NativeFile("done");
    const HANDLE process = Launch({"sleep", "600", DecodeFileName(done)});
    ASSERT_NE(process, 0u);
    QElapsedTimer timer;
    timer.start();
    // The 100 ms wait must time out after at least about 90 ms, and the exit code reads
    // STILL_ACTIVE while the helper sleeps.
    EXPECT_EQ(WaitForSingleObject(process, 100), WAIT_TIMEOUT);
    EXPECT_GE(timer.elapsed(), 90);
    EXPECT_LT(timer.elapsed(), 3000); // a loaded machine may be late, never early
    EXPECT_EQ(ExitCodeOf(process), STILL_ACTIVE);
    const DWORD pid = GetProcessId(process);
    ASSERT_NE(pid, 0u);
    // Closing the handle neither ends the program nor leaves it behind as a zombie.
    EXPECT_TRUE(CloseHandle(process));
    // Right after the close, the process is still there.
    EXPECT_FALSE(Gone(pid));
    QElapsedTimer wait;
    wait.start();
    // Polls for up to ten seconds. The done file shows the helper reached its end instead of being
    // stopped.
    while (!Gone(pid) && wait.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_TRUE(Gone(pid));
    EXPECT_TRUE(ExistsRaw(done));
}

TEST(ShellExecute, AProcessHandleCanBeWaitedForOnAnotherThread) {
    const HANDLE process = Launch({"sleep", "50"});
    ASSERT_NE(process, 0u);
    DWORD result = WAIT_FAILED, code = 99;
    // The handle is waited on from a thread other than the launching one.
    std::thread waiter([&] {
        result = WaitForSingleObject(process, 10000);
        GetExitCodeProcess(process, &code);
    });
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(CloseHandle(process));
    // A second close of the same handle fails with ERROR_INVALID_HANDLE, and a wait on it gives
    // WAIT_FAILED.
    EXPECT_FALSE(CloseHandle(process));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_FAILED);
}

TEST(ShellExecute, OpenInAnyCaseAndAnEmptyVerbRunTheProgramAndOtherVerbsFailNamingTheVerb) {
    // Verbs are compared ignoring case and outer blanks, so empty, open, OPEN and " Open " all run
    // the helper, which exits with 7.
    for (const QString& verb : {QString(), QStringLiteral("open"), QStringLiteral("OPEN"), QStringLiteral(" Open ")}) {
        const HANDLE process = Launch({"exit", "7"}, {}, HelperPath(), verb);
        ASSERT_NE(process, 0u) << verb.toStdString();
        WaitForSingleObject(process, 10000);
        EXPECT_EQ(ExitCodeOf(process), 7u);
        CloseHandle(process);
    }
    // Any other verb fails with EOPNOTSUPP, and the error text names that verb.
    for (const QString& verb : {QStringLiteral("print"), QStringLiteral("runas"), QStringLiteral("edit")}) {
        EXPECT_EQ(Launch({"exit", "7"}, {}, HelperPath(), verb), 0u);
        EXPECT_EQ(GetLastError(), DWORD(EOPNOTSUPP));
        EXPECT_TRUE(mox::windows::LastErrorText().contains(verb)) << mox::windows::LastErrorText().toStdString();
    }
}

TEST(ShellExecute, DocumentsFoldersAndAddressesGoToTheDesktopOpener) {
    RawScratch dir;
    ASSERT_TRUE(mox::test::WriteRaw(dir.NativeFile("notes \xff.txt"), "text"));
    ASSERT_EQ(::mkdir(dir.NativeFile("sub").constData(), 0755), 0);
    TRecordingUrlOpener opener;
    struct Case {
        QString verb, file, folder;
        QByteArray url; // as encoded
    };
    const QByteArray base = "file://" + dir.Native();
    // Anything that is not a program goes to the URL opener as a file URL or as the given address,
    // with the raw byte and the blank percent-encoded. A relative name is taken in lpDirectory.
    for (const Case& c : {Case{"open", dir.File("notes \xff.txt"), {}, base + "/notes%20%FF.txt"},
                          Case{{}, DecodeFileName("notes \xff.txt"), dir.Path(), base + "/notes%20%FF.txt"},
                          Case{"open", dir.File("sub"), {}, base + "/sub"},
                          Case{"explore", dir.File("sub"), {}, base + "/sub"},
                          Case{"open", "https://example.org/a b?q=1;x", {}, "https://example.org/a%20b?q=1;x"},
                          Case{"open", "mailto:someone@example.org", {}, "mailto:someone@example.org"}}) {
        SHELLEXECUTEINFO info;
        info.fMask = SEE_MASK_NOCLOSEPROCESS;
        info.lpVerb = c.verb;
        info.lpFile = c.file;
        info.lpDirectory = c.folder;
        info.lpParameters = "ignored";
        ASSERT_TRUE(ShellExecuteEx(&info)) << c.file.toStdString() << ": " << mox::windows::LastErrorText().toStdString();
        // No process is started, so hProcess stays 0 and lpParameters goes unused.
        EXPECT_EQ(info.hProcess, 0u);
        ASSERT_FALSE(opener.Urls().isEmpty());
        EXPECT_EQ(opener.Urls().last().toEncoded(), c.url);
    }
    // The first URL still maps back to a non-empty local path.
    EXPECT_EQ(opener.Urls().first().toLocalFile().toUtf8().size() > 0, true);
}

TEST(ShellExecute, FailuresNameWhatFailed) {
    RawScratch dir;
    ASSERT_TRUE(mox::test::WriteRaw(dir.NativeFile("plain.txt")));
    TRecordingUrlOpener opener(false);
    struct Case {
        QString verb, file, folder;
        DWORD code;
        QString named;
    };
    const QString missing = dir.File("missing file");
    // Missing files or folders give ENOENT. A file given as start folder, or explored, gives
    // ENOTDIR. With this recorder built from false, opening plain.txt gives EOPNOTSUPP. Each error
    // text names what failed.
    for (const Case& c : {Case{{}, missing, {}, ENOENT, missing},
                          Case{{}, HelperPath(), dir.File("no folder"), ENOENT, dir.File("no folder")},
                          Case{{}, HelperPath(), dir.File("plain.txt"), ENOTDIR, dir.File("plain.txt")},
                          Case{"explore", dir.File("plain.txt"), {}, ENOTDIR, dir.File("plain.txt")},
                          Case{{}, dir.File("plain.txt"), {}, EOPNOTSUPP, dir.File("plain.txt")},
                          Case{{}, {}, {}, ENOENT, {}}}) {
        SHELLEXECUTEINFO info;
        info.lpVerb = c.verb;
        info.lpFile = c.file;
        info.lpDirectory = c.folder;
        EXPECT_FALSE(ShellExecuteEx(&info)) << c.file.toStdString();
        EXPECT_EQ(GetLastError(), c.code) << c.file.toStdString();
        EXPECT_TRUE(mox::windows::LastErrorText().contains(c.named)) << mox::windows::LastErrorText().toStdString();
        // RaiseLastOSError carries that same text in the exception message.
        try {
            RaiseLastOSError();
        } catch (const EOSError& e) {
            EXPECT_TRUE(e.Message().contains(c.named)) << e.Message().toStdString();
        }
    }
    // A null request fails too.
    EXPECT_FALSE(ShellExecuteEx(nullptr));
}

TEST(ShellExecute, AFileThatCannotBeRunFailsWithTheSystemsReason) {
    RawScratch dir;
    // Executable, but neither a program nor a script: the system refuses to run it.
    const QByteArray file = dir.NativeFile("not a program");
    ASSERT_TRUE(mox::test::WriteRaw(file, QByteArray("\x01\x02\x03\x04", 4)));
    ASSERT_EQ(::chmod(file.constData(), 0755), 0);
    SHELLEXECUTEINFO info;
    info.lpFile = DecodeFileName(file);
    // The system's ENOEXEC becomes the last error, and the text names the file.
    EXPECT_FALSE(ShellExecuteEx(&info));
    EXPECT_EQ(GetLastError(), DWORD(ENOEXEC));
    EXPECT_TRUE(mox::windows::LastErrorText().contains(info.lpFile));
}

TEST(ShellExecute, ABareProgramNameIsLookedUpOnThePath) {
    RawScratch dir;
    const QByteArray link = dir.NativeFile("mox-helper-on-path");
    ASSERT_EQ(::symlink(QFile::encodeName(HelperPath()).constData(), link.constData()), 0);
    const QByteArray oldPath = qgetenv("PATH");
    // A name with no slash is searched along PATH, skipping the directory that does not exist.
    qputenv("PATH", "/nonexistent:" + dir.Native() + ":" + oldPath);
    const HANDLE process = Launch({"exit", "5"}, {}, "mox-helper-on-path");
    // PATH is restored right after the launch, before any assertion can end the test early.
    qputenv("PATH", oldPath);
    ASSERT_NE(process, 0u) << mox::windows::LastErrorText().toStdString();
    WaitForSingleObject(process, 10000);
    EXPECT_EQ(ExitCodeOf(process), 5u);
    CloseHandle(process);
}

TEST(ShellExecute, WithoutTheMaskTheHandleIsClosedAndTheProgramStillRuns) {
    RawScratch dir;
    const QByteArray record = dir.NativeFile("record");
    SHELLEXECUTEINFO info;
    info.lpFile = HelperPath();
    info.lpParameters = JoinParameters({"record", DecodeFileName(record)});
    // Without SEE_MASK_NOCLOSEPROCESS hProcess stays 0, yet the helper still runs. The test polls
    // until its record appears.
    ASSERT_TRUE(ShellExecuteEx(&info));
    EXPECT_EQ(info.hProcess, 0u);
    QElapsedTimer wait;
    wait.start();
    while (!ReadRecord(record).valid && wait.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_TRUE(ReadRecord(record).valid);
}

TEST(ShellExecute, ADocumentLaunchedFromAWorkerThreadIsOpenedOnTheUserInterfaceThread) {
    RawScratch dir;
    ASSERT_TRUE(mox::test::WriteRaw(dir.NativeFile("doc.txt")));
    std::atomic<bool> onMain{false};
    // SetUrlOpener returns the opener it replaces, so it can be put back after the test.
    auto previous = mox::shellapi::SetUrlOpener([&](const QUrl&) {
        onMain = IsMainThread();
        return true;
    });
    std::atomic<bool> finished{false}, ok{false};
    std::thread worker([&] {
        SHELLEXECUTEINFO info;
        info.lpFile = dir.File("doc.txt");
        ok = ShellExecuteEx(&info);
        finished = true;
    });
    QElapsedTimer wait;
    wait.start();
    // The worker's call must hand the URL to the opener on the main thread, which serves it here
    // through CheckSynchronize.
    while (!finished && wait.elapsed() < 10000)
        CheckSynchronize(10);
    worker.join();
    mox::shellapi::SetUrlOpener(previous);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(onMain);
}
