#pragma once
// Shared by the shell tests: a scratch folder whose entries may have any bytes in their names (Qt's
// own removal cannot reach names that are not UTF-8), the helper program they launch and what it
// recorded.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include "vcl/sysutils/NativeNames.h"

namespace mox::test {

class RawScratch {
public:
    RawScratch() {
        char name[] = "/tmp/mox-shell-XXXXXX";
        native_ = ::mkdtemp(name);
    }
    ~RawScratch() {
        ::nftw(
            native_.constData(), [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }
    RawScratch(const RawScratch&) = delete;
    RawScratch& operator=(const RawScratch&) = delete;

    QByteArray Native() const { return native_; }
    QString Path() const { return mox::sysutils::DecodeFileName(native_); }
    QString File(const QByteArray& name) const { return mox::sysutils::DecodeFileName(native_ + '/' + name); }
    QByteArray NativeFile(const QByteArray& name) const { return native_ + '/' + name; }

private:
    QByteArray native_;
};

// Creates (or empties) the file with the given bytes; false when it cannot.
inline bool WriteRaw(const QByteArray& nativePath, const QByteArray& content = {}) {
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    return ok;
}

inline bool ExistsRaw(const QByteArray& nativePath) {
    return ::access(nativePath.constData(), F_OK) == 0;
}

inline QString HelperPath() {
    return QString::fromLocal8Bit(MOX_SHELL_TEST_HELPER);
}

// What the helper's "record" command wrote.
struct HelperRecord {
    QByteArray folder;
    QList<QByteArray> arguments;
    QByteArray standardInput;
    QByteArray standardOutput;
    QByteArray otherDescriptors;
    bool valid = false;
};

inline HelperRecord ReadRecord(const QByteArray& nativePath) {
    HelperRecord r;
    QFile f(QString::fromLocal8Bit(nativePath));
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QList<QByteArray> parts = f.readAll().split('\0');
    if (parts.size() < 2) return r;
    r.folder = parts[0];
    const int count = parts[1].toInt();
    if (parts.size() < 2 + count + 3) return r;
    for (int i = 0; i < count; ++i)
        r.arguments.append(parts[2 + i]);
    r.standardInput = parts[2 + count];
    r.standardOutput = parts[3 + count];
    r.otherDescriptors = parts[4 + count];
    r.valid = true;
    return r;
}

} // namespace mox::test
