#pragma once
// The system's error texts and the exception for a failed system call.
#include "vcl/System.h"

// The system's text for an error code (the host's errno values).
String SysErrorMessage(int ErrorCode);
// The code of the calling thread's last error (GetLastError).
int GetLastOSError();
// Raises EOSError for the calling thread's last error (GetLastError): "System Error.  Code: %d."
// and the error's text on the next line; "A call to an OS function failed" when there is none.
[[noreturn]] void RaiseLastOSError();
// The same for a given code, with the system's text for it.
[[noreturn]] void RaiseLastOSError(int LastError);
