/*
 * Message texts for the graphics exceptions, kept as Latin-1 C strings, and Fmt, which turns a
 * message into a QString and fills its %1 and %2 markers through QString::arg.
 */
#pragma once
// The messages of the graphics unit; %1 and %2 stand where the platform's text has %s.
#include <QString>

namespace GraphicsConsts {
inline constexpr const char* SNoCanvasHandle = "Canvas does not allow drawing";
inline constexpr const char* SInvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* SInvalidIcon = "Icon image is not valid";
inline constexpr const char* SInvalidImage = "Invalid image";
inline constexpr const char* SUnknownExtension = "Unknown picture file extension (.%1)";
inline constexpr const char* SUnknownClipboardFormat = "Unsupported clipboard format";
inline constexpr const char* SResNotFound = "Resource %1 not found";
inline constexpr const char* SFOpenErrorEx = "Cannot open file \"%1\". %2";
inline constexpr const char* SFCreateErrorEx = "Cannot create file \"%1\". %2";
inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SChangeIconSize = "Cannot change the size of an icon";
inline constexpr const char* SInvalidGraphicClass = "Invalid graphic format %1";

// Fmt(SResNotFound, "Logo"), for example, gives "Resource Logo not found".
inline QString Fmt(const char* message, const QString& arg) {
    return QString::fromLatin1(message).arg(arg);
}
// Both arguments are filled in one pass, so a "%2" inside the first argument stays as it is.
inline QString Fmt(const char* message, const QString& arg1, const QString& arg2) {
    return QString::fromLatin1(message).arg(arg1, arg2);
}
} // namespace GraphicsConsts
