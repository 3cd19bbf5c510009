/*
 * The message texts of image-list errors: a bad index, a failed replacement, a bad size and stored
 * image data that cannot be read.
 */
#pragma once
// The messages of image lists.
#include <QString>

namespace ImgListConsts {
inline constexpr const char* SImageIndexError = "Invalid ImageList index";
inline constexpr const char* SReplaceImage = "Unable to Replace Image";
inline constexpr const char* SInvalidImageSize = "Invalid image size";
inline constexpr const char* SInvalidImageListData = "The image list's bitmap data is not valid";
} // namespace ImgListConsts
