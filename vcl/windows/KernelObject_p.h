#pragma once
// The objects behind handles and their table. An object offers a descriptor that poll watches
// (readable when the object may have become signalled) and a test that takes the signal: an
// auto-reset event resets itself there, a process is reaped there, a change notification reads the
// batch of changes that woke the wait.
#include <memory>

#include "vcl/windows/Handles.h"

namespace mox::windows {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // The descriptor to watch; -1 when the object has none and must be asked again after a short while.
    virtual int PollDescriptor() const = 0;
    // True when the object is signalled; takes the signal where the kind says so. Never blocks.
    virtual bool TryAcquire() = 0;
    // Milliseconds until the object may become signalled without its descriptor stirring (a change
    // notification waiting for its batch to settle); -1 when only the descriptor can tell.
    virtual qint64 DueIn() const { return -1; }
};

// Puts the object into the table and returns its new handle (never reused).
HANDLE OpenHandle(std::shared_ptr<KernelObject> Object);
// The object of a handle, or null (and the last error ERROR_INVALID_HANDLE) when it names none.
std::shared_ptr<KernelObject> ObjectOf(HANDLE Handle);
void SetInvalidHandle(HANDLE Handle);
// The object of a handle when it is of kind T, else null with the last error set.
template <class T> std::shared_ptr<T> ObjectOf(HANDLE Handle) {
    auto object = std::dynamic_pointer_cast<T>(ObjectOf(Handle));
    if (!object) SetInvalidHandle(Handle);
    return object;
}

} // namespace mox::windows
