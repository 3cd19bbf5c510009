/*
 * Converts a file name's native bytes to text and back so that any byte sequence survives the
 * round trip. DecodeFileName walks the bytes and asks ValidSequence whether a UTF-8 sequence
 * starts at each position. If one does, it appends the code point, as a surrogate pair above
 * U+FFFF. If not, it turns the single byte into U+DC00 + byte. EncodeFileName reverses this:
 * characters U+DC80..U+DCFF become their byte again, and every other character is written as
 * UTF-8. HasRawBytes tells whether a name holds any such byte characters.
 */
#include "vcl/sysutils/NativeNames.h"

namespace mox::sysutils {
namespace {

// Only bytes 0x80..0xFF ever take this path, because every byte below 0x80 is a valid one-byte
// sequence, so raw characters lie in U+DC80..U+DCFF.
constexpr char16_t rawBase = 0xDC00; // a raw byte b (0x80..0xFF) is U+DC00 + b

// The length of the valid UTF-8 sequence at p (1 to 4), or 0 when the bytes there are not one.
int ValidSequence(const unsigned char* p, qsizetype left, char32_t& code) {
    // The lead byte fixes the length and the payload bits; each continuation byte adds six more.
    // Example: E2 82 AC gives 0x2, then (0x2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
    // 0x20AC, which is at least 0x800, so the length is 3.
    const unsigned char b = p[0];
    int length;
    char32_t min;
    if (b < 0x80) {
        code = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        length = 2, min = 0x80, code = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, min = 0x800, code = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, code = b & 0x07;
    } else {
        // A continuation byte (10xxxxxx) or 0xF8..0xFF cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the name gives 0, so its bytes are later kept raw one by
    // one.
    if (left < length) return 0;
    for (int i = 1; i < length; ++i) {
        // The whole sequence is rejected at the first byte that is not a continuation byte.
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not valid UTF-8.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

} // namespace

String DecodeFileName(const QByteArray& Native) {
    String name;
    // A byte gives at most one UTF-16 unit, and four-byte sequences give only two, so the byte
    // count bounds the text length.
    name.reserve(Native.size());
    const auto* p = reinterpret_cast<const unsigned char*>(Native.constData());
    const qsizetype n = Native.size();
    for (qsizetype i = 0; i < n;) {
        char32_t code;
        const int length = ValidSequence(p + i, n - i, code);
        if (length == 0) {
            // Only the lead byte is consumed, so the bytes after a broken sequence are examined
            // afresh and may still start a valid one.
            name.append(QChar(char16_t(rawBase + p[i])));
            ++i;
            continue;
        }
        // Code points above U+FFFF, such as U+1F600, become a high and low surrogate pair.
        if (code >= 0x10000) {
            name.append(QChar(QChar::highSurrogate(code)));
            name.append(QChar(QChar::lowSurrogate(code)));
        } else {
            name.append(QChar(char16_t(code)));
        }
        i += length;
    }
    return name;
}

QByteArray EncodeFileName(const String& Name) {
    QByteArray native;
    native.reserve(Name.size());
    const qsizetype n = Name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = Name[i].unicode();
        char32_t code = u;
        // This is checked before the surrogate cases because these characters are themselves low
        // surrogates. Example: U+DCE9 gives the single byte 0xE9.
        if (u >= rawBase + 0x80 && u <= rawBase + 0xFF) {
            native.append(char(u - rawBase));
            continue;
        }
        // A high surrogate pairs only with a low surrogate right after it, and both units are
        // consumed together.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(Name[i + 1].unicode())) {
            code = QChar::surrogateToUcs4(u, Name[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(u)) {
            code = 0xFFFD; // a lone surrogate that no decoding made: no byte stands for it
        }
        // Plain UTF-8 by range: U+00E9 gives C3 A9, U+20AC gives E2 82 AC, and U+FFFD gives EF BF
        // BD.
        if (code < 0x80) {
            native.append(char(code));
        } else if (code < 0x800) {
            native.append(char(0xC0 | (code >> 6)));
            native.append(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            native.append(char(0xE0 | (code >> 12)));
            native.append(char(0x80 | ((code >> 6) & 0x3F)));
            native.append(char(0x80 | (code & 0x3F)));
        } else {
            native.append(char(0xF0 | (code >> 18)));
            native.append(char(0x80 | ((code >> 12) & 0x3F)));
            native.append(char(0x80 | ((code >> 6) & 0x3F)));
            native.append(char(0x80 | (code & 0x3F)));
        }
    }
    return native;
}

// Tests the same U+DC80..U+DCFF range that EncodeFileName turns back into single bytes.
bool HasRawBytes(const String& Name) {
    for (QChar c : Name)
        if (c.unicode() >= rawBase + 0x80 && c.unicode() <= rawBase + 0xFF) return true;
    return false;
}

} // namespace mox::sysutils
