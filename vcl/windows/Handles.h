#pragma once
// Kernel objects of the platform and the waits on them: events, processes (ShellAPI's launching) and
// change notifications (ShellAPI's folder watches) are handles that one wait can watch together, as a
// worker waits on a folder's changes and its stop signal at once. Each kind rests on a Linux file
// descriptor that poll can watch: an eventfd, a pidfd, an inotify descriptor.
//
// A handle is a number that names an object in a table, never a pointer: closing a handle while
// another thread waits on it lets that wait end normally, and a closed or made-up handle only fails
// (ERROR_INVALID_HANDLE through GetLastError), never crashes.
#include <cstdint>

#include "vcl/classes/SyncObjects.h"
#include "vcl/windows/LastError.h"

using HANDLE = std::uintptr_t;
using BOOL = bool;

inline constexpr HANDLE INVALID_HANDLE_VALUE = ~HANDLE(0);

// Results of the waits.
inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
inline constexpr DWORD WAIT_ABANDONED = 0x00000080;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// The last error of a handle that names no open object (the host's EBADF).
inline constexpr DWORD ERROR_INVALID_HANDLE = 9;

// Waits until the object is signalled or Milliseconds pass (INFINITE: no limit, 0: only looks).
// WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED with the last error set. On the user-interface
// thread the wait runs the worker threads' hand-overs meanwhile, so a worker that hands over while
// the user-interface thread waits for it cannot dead-lock.
DWORD WaitForSingleObject(HANDLE Handle, DWORD Milliseconds);
// Waits for the first of Count objects (1 to MAXIMUM_WAIT_OBJECTS) to be signalled and returns
// WAIT_OBJECT_0 + its index (the lowest index when several are). Waiting for all of them at once
// (WaitAll true) is not offered here: WAIT_FAILED with EINVAL.
DWORD WaitForMultipleObjects(DWORD Count, const HANDLE* Handles, BOOL WaitAll, DWORD Milliseconds);
// Closes the handle. Closing a process does not end the process; an exited one is reaped now, a
// running one later, when it ends.
BOOL CloseHandle(HANDLE Handle);

// An event as a handle (an eventfd): a manual-reset event stays signalled until ResetEvent, an
// auto-reset event lets one wait through and resets itself. 0 when the system refuses one.
HANDLE CreateEvent(BOOL ManualReset, BOOL InitialState);
BOOL SetEvent(HANDLE Event);
BOOL ResetEvent(HANDLE Event);
