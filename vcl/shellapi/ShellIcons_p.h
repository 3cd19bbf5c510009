#pragma once
// The icons of entries: which icon an entry has (worked out from its kind and name on any thread)
// and its picture (made on the user-interface thread from the desktop's icon theme, else from the
// style's standard file and folder icons through QFileIconProvider).
#include <QImage>
#include <QMimeType>

#include "vcl/System.h"

class TCustomImageList;

namespace mox::shellapi {

// Which icon: the theme's name for it and a more general name to fall back on.
struct IconKey {
    String name;
    String generic;
    bool folder = false;
    bool open = false;
    String Text() const { return name + u'|' + generic + (open ? QStringLiteral("|open") : String()); }
};

IconKey FolderIconKey(bool open);
IconKey FileIconKey(const QMimeType& type);

// The icon's picture at Size by Size pixels (user-interface thread only).
QImage IconPicture(const IconKey& Key, int Size);
// The overlays, drawn over an icon of Size pixels.
QImage LinkArrowPicture(int Size);
QImage ShareEmblemPicture(int Size);
// Picture with Overlay drawn over it.
QImage WithOverlay(const QImage& Picture, const QImage& Overlay);

// The index of the icon in both system lists, added to them when it is not there yet
// (user-interface thread only).
int SystemIconIndex(const IconKey& Key);
// The small or the large system list, made when needed (user-interface thread only).
TCustomImageList* SystemList(bool Small);

} // namespace mox::shellapi
