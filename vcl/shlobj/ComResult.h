#pragma once
// Results of the shell namespace's calls, as COM reports them: HRESULT values, and OleCheck, which
// turns a failure into EOleSysError with the text the failing call left (GetLastError's text when
// the result carries that error's code).
#include <cstdint>

#include "vcl/windows/LastError.h"

using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = HRESULT(0x80004005);
inline constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057);

inline constexpr bool SUCCEEDED(HRESULT Result) {
    return Result >= 0;
}
inline constexpr bool FAILED(HRESULT Result) {
    return Result < 0;
}
// The result that carries a system error code (the host's errno values here).
inline constexpr HRESULT HRESULT_FROM_WIN32(DWORD Code) {
    return Code == 0 ? S_OK : HRESULT(0x80070000u | (Code & 0xFFFFu));
}

class EOleError : public Exception {
public:
    using Exception::Exception;
    String ClassName() const override { return QStringLiteral("EOleError"); }
};

class EOleSysError : public EOleError {
public:
    EOleSysError(const String& Message, HRESULT ErrorCode, int HelpContext = 0)
        : EOleError(Message, HelpContext), errorCode_(ErrorCode) {}
    String ClassName() const override { return QStringLiteral("EOleSysError"); }
    HRESULT ErrorCode() const { return errorCode_; }

private:
    HRESULT errorCode_;
};

// Raises EOleSysError for a failed result; a success passes.
void OleCheck(HRESULT Result);
