// Processes are started with posix_spawn and watched through a pidfd. Not QProcess: its arguments go
// through the locale's codec, which loses file names that are not valid UTF-8; it can be waited for
// only on the thread that owns it; and destroying it kills its program, whereas a launched program
// that outlives its wait must go on running. A process whose last handle is closed while it still
// runs is handed to a reaper thread that collects its exit status when it ends, so that no ended
// program stays behind as a zombie.
#include "vcl/windows/Process.h"

#include <QMutex>
#include <QMutexLocker>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "vcl/windows/KernelObject_p.h"
#include "vcl/windows/Process_p.h"

extern char** environ;

#ifndef SYS_pidfd_open
#define SYS_pidfd_open 434
#endif

namespace mox::windows {
namespace {

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 128;
}

// Collects the exit status of processes whose handles were all closed while they ran.
class Reaper {
public:
    static Reaper& Instance() {
        // Never destroyed: its thread runs as long as the program.
        static Reaper* reaper = new Reaper;
        return *reaper;
    }
    void Adopt(pid_t pid, int pidfd) {
        {
            QMutexLocker locker(&lock_);
            orphans_.push_back({pid, pidfd});
        }
        (void)::eventfd_write(wake_, 1);
    }

private:
    struct Orphan {
        pid_t pid;
        int pidfd;
    };
    Reaper() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) { std::thread([this] { Run(); }).detach(); }
    void Run() {
        for (;;) {
            std::vector<pollfd> fds{{wake_, POLLIN, 0}};
            bool undescribed = false;
            {
                QMutexLocker locker(&lock_);
                for (const Orphan& o : orphans_) {
                    if (o.pidfd >= 0) fds.push_back({o.pidfd, POLLIN, 0});
                    else undescribed = true;
                }
            }
            ::poll(fds.data(), nfds_t(fds.size()), undescribed ? 100 : -1);
            eventfd_t value;
            (void)::eventfd_read(wake_, &value);
            QMutexLocker locker(&lock_);
            for (auto it = orphans_.begin(); it != orphans_.end();) {
                int status;
                if (::waitpid(it->pid, &status, WNOHANG) != 0) {
                    if (it->pidfd >= 0) ::close(it->pidfd);
                    it = orphans_.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    QMutex lock_;
    std::vector<Orphan> orphans_;
    const int wake_;
};

class Process : public KernelObject {
public:
    Process(pid_t pid, int pidfd) : pid_(pid), pidfd_(pidfd) {}
    ~Process() override {
        if (TryAcquire()) {
            if (pidfd_ >= 0) ::close(pidfd_);
        } else {
            Reaper::Instance().Adopt(pid_, pidfd_);
        }
    }
    int PollDescriptor() const override { return pidfd_; }
    bool TryAcquire() override {
        QMutexLocker locker(&lock_);
        if (exited_) return true;
        int status;
        const pid_t rc = ::waitpid(pid_, &status, WNOHANG);
        if (rc == pid_) {
            exitCode_ = ExitCodeOf(status);
            exited_ = true;
        } else if (rc < 0 && errno == ECHILD) {
            // Reaped behind our back (a SIGCHLD handler of the program's own): its code is lost.
            exitCode_ = 128;
            exited_ = true;
        }
        return exited_;
    }
    DWORD ExitCode() {
        if (!TryAcquire()) return STILL_ACTIVE;
        return DWORD(exitCode_);
    }
    pid_t Pid() const { return pid_; }
    void Kill() {
        if (!TryAcquire()) ::kill(pid_, SIGKILL);
    }

private:
    QMutex lock_;
    const pid_t pid_;
    const int pidfd_;
    bool exited_ = false;
    int exitCode_ = 0;
};

// Frees the spawn settings however StartProcess leaves.
struct SpawnSettings {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

} // namespace

HANDLE StartProcess(const QByteArray& Path, const QList<QByteArray>& Arguments, const QByteArray& Folder) {
    SpawnSettings s;
    posix_spawn_file_actions_addopen(&s.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&s.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (!Folder.isEmpty()) posix_spawn_file_actions_addchdir_np(&s.actions, Folder.constData());
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&s.attributes, &none);
    posix_spawnattr_setsigdefault(&s.attributes, &defaults);
    posix_spawnattr_setpgroup(&s.attributes, 0);
    posix_spawnattr_setflags(&s.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(Path.constData()));
    for (const QByteArray& a : Arguments)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, Path.constData(), &s.actions, &s.attributes, argv.data(), environ);
    if (rc != 0) {
        ::SetLastError(DWORD(rc));
        return 0;
    }
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    return OpenHandle(std::make_shared<Process>(pid, pidfd));
}

} // namespace mox::windows

using mox::windows::ObjectOf;

BOOL GetExitCodeProcess(HANDLE Process, DWORD* ExitCode) {
    auto process = ObjectOf<mox::windows::Process>(Process);
    if (!process || !ExitCode) return false;
    *ExitCode = process->ExitCode();
    return true;
}

DWORD GetProcessId(HANDLE Process) {
    auto process = ObjectOf<mox::windows::Process>(Process);
    return process ? DWORD(process->Pid()) : 0;
}

BOOL TerminateProcess(HANDLE Process, unsigned ExitCode) {
    Q_UNUSED(ExitCode); // a signal ends it: its code is 128 + 9, as for any program killed so
    auto process = ObjectOf<mox::windows::Process>(Process);
    if (!process) return false;
    process->Kill();
    return true;
}
