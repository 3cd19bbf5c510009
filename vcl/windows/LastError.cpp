/*
 * Keeps each thread's last error code and optional text in one thread_local record; the code-only
 * setter clears the text, so LastErrorText falls back to SysErrorMessage for that code.
 */
#include "vcl/windows/LastError.h"

#include "vcl/sysutils/OSError.h"

namespace {
struct LastError {
    DWORD code = 0;
    String text;
};
thread_local LastError lastError;
} // namespace

DWORD GetLastError() {
    return lastError.code;
}

void SetLastError(DWORD Code) {
    lastError.code = Code;
    lastError.text.clear();
}

namespace mox::windows {

void SetLastError(DWORD Code, const String& Text) {
    lastError.code = Code;
    lastError.text = Text;
}

String LastErrorText() {
    return lastError.text.isEmpty() ? SysErrorMessage(int(lastError.code)) : lastError.text;
}

} // namespace mox::windows
