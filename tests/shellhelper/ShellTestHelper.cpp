// The program that the shell tests launch. It does what its first arguments say and records what it
// was given, in plain C so that it starts fast and sees its arguments as the bytes they are:
//   record FILE [args...]  writes its folder, then each further argument, each ended by a NUL byte;
//                          then the targets of its open descriptors 0 and 1, and of every other one
//   exit N                 ends with exit code N
//   sleep MS [FILE]        sleeps, then writes "done" to FILE when given, and ends with 0
//   signal N               ends by the signal N
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

namespace {

std::string LinkOf(const std::string& path) {
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    return n < 0 ? std::string("?") : std::string(target, std::size_t(n));
}

int Record(int argc, char** argv) {
    FILE* out = std::fopen(argv[2], "wb");
    if (!out) return 90;
    char folder[4096];
    const char* cwd = ::getcwd(folder, sizeof folder);
    std::fwrite(cwd ? cwd : "?", 1, cwd ? std::strlen(cwd) : 1, out);
    std::fputc(0, out);
    std::fprintf(out, "%d", argc - 3);
    std::fputc(0, out);
    for (int i = 3; i < argc; ++i) {
        std::fwrite(argv[i], 1, std::strlen(argv[i]), out);
        std::fputc(0, out);
    }
    // The descriptors: 0 and 1 first, then the others that were inherited.
    const int own = ::fileno(out);
    std::string others;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        const int listing = ::dirfd(fds);
        while (const dirent* d = ::readdir(fds)) {
            if (d->d_name[0] == '.') continue;
            const int fd = std::atoi(d->d_name);
            if (fd <= 2 || fd == own || fd == listing) continue;
            others += LinkOf(std::string("/proc/self/fd/") + d->d_name) + '\n';
        }
        ::closedir(fds);
    }
    const std::string in = LinkOf("/proc/self/fd/0"), outTarget = LinkOf("/proc/self/fd/1");
    std::fwrite(in.data(), 1, in.size(), out);
    std::fputc(0, out);
    std::fwrite(outTarget.data(), 1, outTarget.size(), out);
    std::fputc(0, out);
    std::fwrite(others.data(), 1, others.size(), out);
    std::fputc(0, out);
    std::fclose(out);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 91;
    const std::string command = argv[1];
    if (command == "record" && argc >= 3) return Record(argc, argv);
    if (command == "exit" && argc >= 3) return std::atoi(argv[2]);
    if (command == "sleep" && argc >= 3) {
        ::usleep(useconds_t(std::atoi(argv[2])) * 1000);
        if (argc >= 4)
            if (FILE* f = std::fopen(argv[3], "w")) {
                std::fputs("done", f);
                std::fclose(f);
            }
        return 0;
    }
    if (command == "signal" && argc >= 3) {
        ::raise(std::atoi(argv[2]));
        return 92;
    }
    return 93;
}
