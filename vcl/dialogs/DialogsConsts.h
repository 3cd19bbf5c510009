#pragma once
// The messages and default titles of the common dialogs; %1 stands where the platform has %s.
namespace DialogsConsts {
inline constexpr const char* SOpenTitle = "Open";
inline constexpr const char* SSaveTitle = "Save As";
inline constexpr const char* SColorTitle = "Color";
inline constexpr const char* SFileNotFound =
    "%1\nFile not found.\nPlease verify the correct file name was given.";
inline constexpr const char* SPathNotFound =
    "%1\nPath does not exist.\nPlease verify the correct path was given.";
inline constexpr const char* SOverwrite = "%1 already exists.\nDo you want to replace it?";
inline constexpr const char* SCreateFile = "%1\nThis file does not exist.\nDo you want to create it?";
} // namespace DialogsConsts
