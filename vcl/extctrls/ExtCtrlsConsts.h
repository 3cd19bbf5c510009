#pragma once
// The messages of the panels, images and splitters.
namespace ExtCtrlsConsts {
inline constexpr const char* SImageCanvasNeedsBitmap = "Can only modify an image if it contains a bitmap";
} // namespace ExtCtrlsConsts
