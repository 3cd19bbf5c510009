#pragma once
// Process handles: what ShellExecuteEx hands back for a started program. Waiting for the handle
// (WaitForSingleObject) waits for the program to end; GetExitCodeProcess then gives its exit code.
#include "vcl/windows/Handles.h"

// The exit code of a process that is still running.
inline constexpr DWORD STILL_ACTIVE = 259;

// The exit code of the process (its exit status; 128 + the signal's number when a signal ended it),
// or STILL_ACTIVE while it runs. False for a handle that is no process.
BOOL GetExitCodeProcess(HANDLE Process, DWORD* ExitCode);
// The process's identifier; 0 for a handle that is no process.
DWORD GetProcessId(HANDLE Process);
// Ends the process with SIGKILL (the exit code becomes 128 + 9). False for a handle that is no
// process; a process that has already ended is no failure.
BOOL TerminateProcess(HANDLE Process, unsigned ExitCode);
