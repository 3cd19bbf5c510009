#pragma once
// File names as the host's system calls see them: bytes, usually UTF-8, but any bytes but '/' and
// NUL. A name that is not valid UTF-8 would lose its bad bytes in a plain conversion to text (each
// becomes U+FFFD) and could then never be opened again. Here every byte that is not part of a valid
// UTF-8 sequence becomes one lone low surrogate, U+DC80 + (byte - 0x80), which valid UTF-8 never
// yields, and goes back to the same byte: DecodeFileName and EncodeFileName round-trip every name.
// For valid UTF-8 they give what QFile::decodeName and QFile::encodeName give.
#include <QByteArray>

#include "vcl/System.h"

namespace mox::sysutils {
String DecodeFileName(const QByteArray& Native);
QByteArray EncodeFileName(const String& Name);
// True when the name holds bytes that are not UTF-8 (lone surrogates from DecodeFileName): Qt's own
// file classes cannot reach such a file, only the system calls with EncodeFileName's bytes can.
bool HasRawBytes(const String& Name);
} // namespace mox::sysutils
