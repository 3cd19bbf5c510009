// The handle table and the waits. A wait first asks every object whether it is signalled, then
// polls their descriptors and asks again; an object without a descriptor (a process on a kernel
// without pidfd) is asked every few milliseconds. On the user-interface thread the poll is cut into
// short slices between which the worker threads' hand-overs run.
#include "vcl/windows/Handles.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "vcl/classes/Synchronize.h"
#include "vcl/windows/KernelObject_p.h"

namespace mox::windows {
namespace {

struct HandleTable {
    QMutex lock;
    std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> objects;
    HANDLE next = 1;
};

// Never destroyed: a worker may still close a handle while the program's statics go.
HandleTable& Table() {
    static HandleTable* table = new HandleTable;
    return *table;
}

} // namespace

HANDLE OpenHandle(std::shared_ptr<KernelObject> Object) {
    HandleTable& t = Table();
    QMutexLocker locker(&t.lock);
    const HANDLE handle = t.next++;
    t.objects.emplace(handle, std::move(Object));
    return handle;
}

std::shared_ptr<KernelObject> ObjectOf(HANDLE Handle) {
    HandleTable& t = Table();
    QMutexLocker locker(&t.lock);
    auto it = t.objects.find(Handle);
    if (it == t.objects.end()) {
        locker.unlock();
        SetInvalidHandle(Handle);
        return nullptr;
    }
    return it->second;
}

void SetInvalidHandle(HANDLE Handle) {
    SetLastError(ERROR_INVALID_HANDLE,
                 QStringLiteral("The handle %1 names no open object.").arg(qulonglong(Handle)));
}

namespace {

// A manual or auto-reset event over an eventfd whose counter is 1 exactly while it is signalled.
class Event : public KernelObject {
public:
    Event(int fd, bool manualReset) : fd_(fd), manualReset_(manualReset) {}
    ~Event() override { ::close(fd_); }
    int PollDescriptor() const override { return fd_; }
    bool TryAcquire() override {
        QMutexLocker locker(&lock_);
        if (!signaled_) return false;
        if (!manualReset_) Clear();
        return true;
    }
    void Set() {
        QMutexLocker locker(&lock_);
        if (signaled_) return;
        const eventfd_t one = 1;
        (void)::eventfd_write(fd_, one);
        signaled_ = true;
    }
    void Reset() {
        QMutexLocker locker(&lock_);
        if (signaled_) Clear();
    }

private:
    void Clear() {
        eventfd_t value;
        (void)::eventfd_read(fd_, &value);
        signaled_ = false;
    }
    QMutex lock_;
    const int fd_;
    const bool manualReset_;
    bool signaled_ = false;
};

} // namespace
} // namespace mox::windows

using namespace mox::windows;

DWORD WaitForSingleObject(HANDLE Handle, DWORD Milliseconds) {
    return WaitForMultipleObjects(1, &Handle, false, Milliseconds);
}

DWORD WaitForMultipleObjects(DWORD Count, const HANDLE* Handles, BOOL WaitAll, DWORD Milliseconds) {
    if (Count == 0 || Count > MAXIMUM_WAIT_OBJECTS || !Handles) {
        mox::windows::SetLastError(EINVAL, QStringLiteral("A wait takes 1 to %1 handles.").arg(MAXIMUM_WAIT_OBJECTS));
        return WAIT_FAILED;
    }
    if (WaitAll) {
        mox::windows::SetLastError(EINVAL, QStringLiteral("Waiting for all of several handles at once is not offered."));
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<KernelObject>> objects;
    objects.reserve(Count);
    for (DWORD i = 0; i < Count; ++i) {
        auto object = ObjectOf(Handles[i]);
        if (!object) return WAIT_FAILED;
        objects.push_back(std::move(object));
    }
    const QDeadlineTimer deadline = Milliseconds == INFINITE ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                             : QDeadlineTimer(qint64(Milliseconds));
    const bool mainThread = IsMainThread();
    std::vector<pollfd> fds;
    bool undescribed = false;
    for (const auto& object : objects) {
        const int fd = object->PollDescriptor();
        if (fd < 0) undescribed = true;
        else fds.push_back({fd, POLLIN, 0});
    }
    for (;;) {
        for (DWORD i = 0; i < Count; ++i)
            if (objects[i]->TryAcquire()) return WAIT_OBJECT_0 + i;
        if (deadline.hasExpired()) return WAIT_TIMEOUT;
        qint64 slice = deadline.isForever() ? -1 : deadline.remainingTime();
        // Objects without a descriptor are asked again soon; the user-interface thread serves
        // hand-overs between slices.
        if (undescribed || mainThread) slice = slice < 0 ? 10 : std::min<qint64>(slice, 10);
        for (const auto& object : objects)
            if (const qint64 due = object->DueIn(); due >= 0) slice = slice < 0 ? due : std::min(slice, due);
        const int rc = ::poll(fds.data(), nfds_t(fds.size()), int(slice));
        if (rc < 0 && errno != EINTR) {
            ::SetLastError(DWORD(errno));
            return WAIT_FAILED;
        }
        if (mainThread) CheckSynchronize();
    }
}

BOOL CloseHandle(HANDLE Handle) {
    std::shared_ptr<KernelObject> object;
    {
        HandleTable& t = Table();
        QMutexLocker locker(&t.lock);
        auto it = t.objects.find(Handle);
        if (it != t.objects.end()) {
            object = std::move(it->second);
            t.objects.erase(it);
        }
    }
    if (!object) {
        SetInvalidHandle(Handle);
        return false;
    }
    // The object goes when the last wait that holds it ends.
    return true;
}

HANDLE CreateEvent(BOOL ManualReset, BOOL InitialState) {
    const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd < 0) {
        ::SetLastError(DWORD(errno));
        return 0;
    }
    auto event = std::make_shared<Event>(fd, ManualReset);
    if (InitialState) event->Set();
    return OpenHandle(std::move(event));
}

BOOL SetEvent(HANDLE Event) {
    auto event = ObjectOf<mox::windows::Event>(Event);
    if (!event) return false;
    event->Set();
    return true;
}

BOOL ResetEvent(HANDLE Event) {
    auto event = ObjectOf<mox::windows::Event>(Event);
    if (!event) return false;
    event->Reset();
    return true;
}
