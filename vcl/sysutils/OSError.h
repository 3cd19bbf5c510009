#pragma once
// The system's error codes as exceptions: what a failed call of the system reports (errno here).
#include "vcl/System.h"

// The system's text for the error code ("No such file or directory").
String SysErrorMessage(int ErrorCode);
// The code of the system's last error (errno).
int GetLastOSError();
// Raises EOSError "System Error.  Code: %d.\n%s" with the code and its text; a code of 0 raises
// "A call to an OS function failed".
[[noreturn]] void RaiseLastOSError(int LastError);
[[noreturn]] void RaiseLastOSError();
