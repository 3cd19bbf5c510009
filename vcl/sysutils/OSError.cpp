#include "vcl/sysutils/OSError.h"

#include <cerrno>
#include <cstring>

String SysErrorMessage(int ErrorCode) {
    return QString::fromLocal8Bit(std::strerror(ErrorCode));
}

int GetLastOSError() {
    return errno;
}

void RaiseLastOSError(int LastError) {
    if (LastError == 0) throw EOSError(QStringLiteral("A call to an OS function failed"));
    throw EOSError(QStringLiteral("System Error.  Code: %1.\n%2").arg(LastError).arg(SysErrorMessage(LastError)));
}

void RaiseLastOSError() {
    RaiseLastOSError(GetLastOSError());
}
