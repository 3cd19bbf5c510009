#pragma once
// The calling thread's last error, as the platform's system calls leave it: a failing call returns
// its failure value (false, 0, INVALID_HANDLE_VALUE, WAIT_FAILED) and says why through GetLastError.
// Codes are the host's errno values (ENOENT, EACCES, ...); a call may add a text that names what it
// failed on ("The folder "/x" does not exist."), which RaiseLastOSError then shows instead of the
// system's generic text for the code.
#include "vcl/System.h"

using DWORD = LongWord;

inline constexpr DWORD ERROR_SUCCESS = 0;

// The code of the thread's last failure; 0 after a call that succeeded and cleared it.
DWORD GetLastError();
// Sets the code and forgets any text.
void SetLastError(DWORD Code);

namespace mox::windows {
// Sets the code with a text that names what failed; the text is what SysErrorMessage would say for
// the code when Text is empty.
void SetLastError(DWORD Code, const String& Text);
// The text of the last failure: the one set with it, or the system's text for its code.
String LastErrorText();
} // namespace mox::windows
