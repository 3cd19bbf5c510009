// A launch decides first what the file is: an address (a scheme of two or more letters and a colon,
// when no file of that name exists), a folder, a program (a file that this user may execute) or a
// document (anything else that exists). Only programs become processes of ours; the rest goes to
// the desktop.
#include "vcl/shellapi/ShellExecute.h"

#include <QRegularExpression>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "vcl/shellapi/CommandLine.h"
#include "vcl/shellapi/UrlOpener.h"
#include "vcl/sysutils/NativeNames.h"
#include "vcl/sysutils/OSError.h"
#include "vcl/windows/Process_p.h"

namespace {

using mox::sysutils::DecodeFileName;
using mox::sysutils::EncodeFileName;

// Sets the last error to the code and text and returns false, so callers can return its result as
// the launch's result.
bool Fail(int code, const String& text) {
    mox::windows::SetLastError(DWORD(code), text);
    return false;
}

String Quoted(const String& name) {
    return u'"' + name + u'"';
}

bool IsAddress(const String& file) {
    // The scheme needs at least two characters, so "http:x" is an address and a drive-like "c:x"
    // is not.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(file).hasMatch();
}

String CurrentFolder() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) ? DecodeFileName(buffer) : String();
}

String InFolder(const String& folder, const String& name) {
    // An absolute name ignores the start folder.
    if (name.startsWith(u'/')) return name;
    const String base = folder.isEmpty() ? CurrentFolder() : folder;
    return base.endsWith(u'/') ? base + name : base + u'/' + name;
}

// The executable file that a bare name names on PATH, or empty.
String FindOnPath(const String& name) {
    const char* path = ::getenv("PATH");
    if (!path) return {};
    for (const QByteArray& dir : QByteArray(path).split(':')) {
        // An empty PATH entry stands for the current folder; folders are tried in PATH order and
        // the first executable regular file wins.
        const QByteArray candidate = (dir.isEmpty() ? QByteArray(".") : dir) + '/' + EncodeFileName(name);
        struct stat st;
        if (::stat(candidate.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.constData(), X_OK) == 0)
            return DecodeFileName(candidate);
    }
    return {};
}

bool OpenThroughDesktop(const QUrl& url, const String& what) {
    if (mox::shellapi::OpenUrl(url)) return true;
    return Fail(EOPNOTSUPP, QStringLiteral("The desktop has no program to open %1.").arg(Quoted(what)));
}

bool RunProgram(SHELLEXECUTEINFO& info, const String& program, const String& folder) {
    QList<QByteArray> arguments;
    for (const String& a : mox::shellapi::SplitParameters(info.lpParameters))
        arguments.append(EncodeFileName(a));
    // The arguments come from SplitParameters and go to the process as a list, so no shell sees
    // them.
    const HANDLE process = mox::windows::StartProcess(EncodeFileName(program), arguments, EncodeFileName(folder));
    if (!process) {
        const int code = int(GetLastError());
        return Fail(code, QStringLiteral("The program %1 could not be started: %2")
                              .arg(Quoted(program), SysErrorMessage(code)));
    }
    // The caller owns the process handle only with SEE_MASK_NOCLOSEPROCESS; otherwise it is closed
    // here.
    if (info.fMask & SEE_MASK_NOCLOSEPROCESS) info.hProcess = process;
    else CloseHandle(process);
    return true;
}

} // namespace

BOOL ShellExecuteEx(SHELLEXECUTEINFO* Info) {
    if (!Info) return Fail(EINVAL, QStringLiteral("No launch record was given."));
    SHELLEXECUTEINFO& info = *Info;
    // Cleared first, so every failure leaves hProcess at 0.
    info.hProcess = 0;
    // Verbs are compared trimmed and lower-cased; an empty verb means open.
    const String verb = info.lpVerb.trimmed().toLower();
    const bool explore = verb == QStringLiteral("explore");
    if (!verb.isEmpty() && verb != QStringLiteral("open") && !explore)
        return Fail(EOPNOTSUPP, QStringLiteral("The verb %1 is not supported here: only \"open\" and \"explore\" are.")
                                    .arg(Quoted(info.lpVerb)));
    if (info.lpFile.isEmpty()) return Fail(ENOENT, QStringLiteral("No file to launch was given."));

    const String& folder = info.lpDirectory;
    // The start folder is checked before anything else, so a bad folder fails even a launch of an
    // address.
    if (!folder.isEmpty()) {
        struct stat st;
        if (::stat(EncodeFileName(folder).constData(), &st) != 0) {
            const int code = errno;
            return Fail(code, QStringLiteral("The start folder %1 cannot be used: %2").arg(Quoted(folder), SysErrorMessage(code)));
        }
        if (!S_ISDIR(st.st_mode)) return Fail(ENOTDIR, QStringLiteral("The start folder %1 is not a folder.").arg(Quoted(folder)));
    }

    String path = InFolder(folder, info.lpFile);
    struct stat st;
    bool found = ::stat(EncodeFileName(path).constData(), &st) == 0;
    // An existing file comes first: a file named like "mailto:x" in the start folder is opened as
    // a file, not as an address.
    if (!found && IsAddress(info.lpFile)) {
        const QUrl url(info.lpFile, QUrl::TolerantMode);
        if (!url.isValid()) return Fail(EINVAL, QStringLiteral("The address %1 is not valid.").arg(Quoted(info.lpFile)));
        if (explore) return Fail(ENOTDIR, QStringLiteral("%1 is not a folder: only folders can be explored.").arg(Quoted(info.lpFile)));
        return OpenThroughDesktop(url, info.lpFile);
    }
    // PATH is searched only for a bare name without a slash, and only when that name was not found
    // in the start folder; "./tool" or "bin/tool" are never searched for.
    if (!found && !info.lpFile.contains(u'/')) {
        path = FindOnPath(info.lpFile);
        found = !path.isEmpty() && ::stat(EncodeFileName(path).constData(), &st) == 0;
    }
    if (!found) return Fail(ENOENT, QStringLiteral("The file %1 was not found.").arg(Quoted(info.lpFile)));

    // Folders go to the desktop for both verbs.
    if (S_ISDIR(st.st_mode)) return OpenThroughDesktop(mox::shellapi::FileUrl(path), path);
    if (explore) return Fail(ENOTDIR, QStringLiteral("%1 is not a folder: only folders can be explored.").arg(Quoted(path)));
    // Only a regular file this user may execute becomes a process; other files, including pipes
    // and devices, go to the desktop.
    if (S_ISREG(st.st_mode) && ::access(EncodeFileName(path).constData(), X_OK) == 0) return RunProgram(info, path, folder);
    return OpenThroughDesktop(mox::shellapi::FileUrl(path), path);
}
