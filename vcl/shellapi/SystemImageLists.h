#pragma once
// The system image lists: one list of small (16 by 16) and one of large (32 by 32) icons, shared by
// every control that shows files, with the same index for an icon in both. They start with the
// icons every folder view needs (index 0 an unknown file, 1 a folder, 2 an open folder) and the two
// overlays (overlay 0 the share emblem, overlay 1 the link arrow) and are filled on demand:
// SHGetFileInfo with SHGFI_SYSICONINDEX adds an icon the first time some entry needs it.
#include "vcl/imglist/ImageList.h"

namespace mox::shellapi {

// Controls that show the lists hold a reference for as long as they show them: the lists and their
// indexes live until the last reference is given back, which frees them. Lists made on demand while
// no one holds a reference stay until the program ends or a reference taken later is given back.
void AcquireSystemImageLists();
void ReleaseSystemImageLists();
int SystemImageListUseCount();

// The overlay numbers of the lists.
inline constexpr int SystemOverlayShare = 0;
inline constexpr int SystemOverlayLink = 1;

} // namespace mox::shellapi

// The two lists, made when needed (on the user-interface thread; from another thread the call
// waits for it there). The lists belong to the shell: never free them.
bool Shell_GetImageLists(HIMAGELIST* Large, HIMAGELIST* Small);
