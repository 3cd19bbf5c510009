/*
 * Builds EOSError exceptions from error codes. RaiseLastOSError uses either the thread's last
 * error with its text, or a given errno code with the text strerror_r gives for it. Code 0 gives
 * the unknown-error message without a code.
 */
#include "vcl/sysutils/OSError.h"

#include <cstring>

#include "vcl/sysutils/Consts.h"
#include "vcl/windows/LastError.h"

namespace {
[[noreturn]] void RaiseOSError(int code, const String& text) {
    if (code == 0) throw EOSError(QString::fromLatin1(SysConsts::SUnkOSError));
    throw EOSError(QString::fromLatin1(SysConsts::SOSError).arg(code).arg(text));
}
} // namespace

String SysErrorMessage(int ErrorCode) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be the buffer.
    const char* text = strerror_r(ErrorCode, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}

int GetLastOSError() {
    return int(GetLastError());
}

void RaiseLastOSError() {
    RaiseOSError(int(GetLastError()), mox::windows::LastErrorText());
}

void RaiseLastOSError(int LastError) {
    RaiseOSError(LastError, SysErrorMessage(LastError));
}
