// The lists are plain image lists of the framework, owned here and shared by every control that
// shows files. Icons are added once per icon key, to both lists at the same index, so that a
// control can switch between the small and the large list without asking again.
#include "vcl/shellapi/SystemImageLists.h"

#include <QCoreApplication>
#include <QHash>

#include "vcl/classes/Thread.h"
#include "vcl/shellapi/ShellIcons_p.h"

namespace mox::shellapi {
namespace {

// One record for both lists: indexes maps an icon key's text to its index in both lists, uses
// counts the references taken by AcquireSystemImageLists, and postRoutine remembers that the
// exit-time free was registered.
struct SystemLists {
    TCustomImageList* small = nullptr;
    TCustomImageList* large = nullptr;
    QHash<String, int> indexes;
    int uses = 0;
    bool postRoutine = false;
};

// Used on the user-interface thread only.
SystemLists& Lists() {
    static SystemLists lists;
    return lists;
}

// Clears indexes along with the lists, so that lists made again start from the fixed icons instead
// of handing out indexes into freed lists.
void FreeLists() {
    SystemLists& l = Lists();
    delete l.small;
    delete l.large;
    l.small = l.large = nullptr;
    l.indexes.clear();
}

// Adds the small picture, then the large one, and records the small list's index; it matches the
// large list's because every add here and in MakeLists goes to both lists in turn.
int AddIcon(SystemLists& l, const IconKey& key) {
    auto add = [](TCustomImageList* list, const QImage& picture) {
        TIcon icon;
        icon.SetImage(picture);
        return list->AddIcon(&icon);
    };
    const int index = add(l.small, IconPicture(key, 16));
    add(l.large, IconPicture(key, 32));
    l.indexes.insert(key.Text(), index);
    return index;
}

// The adds below fix the layout: 0 unknown file, 1 folder, 2 open folder, then the share emblem at
// 3 and the link arrow at 4, registered as overlays 0 and 1 and never entered in indexes. The post
// routine is registered once only, though the lists may be freed and made again.
void MakeLists() {
    SystemLists& l = Lists();
    if (l.small) return;
    l.small = new TCustomImageList(16, 16);
    l.large = new TCustomImageList(32, 32);
    l.small->SetShareImages(true);
    l.large->SetShareImages(true);
    AddIcon(l, IconKey{QStringLiteral("unknown"), QStringLiteral("text-x-generic"), false, false});
    AddIcon(l, FolderIconKey(false));
    AddIcon(l, FolderIconKey(true));
    const auto addOverlay = [&](QImage (*picture)(int), int overlay) {
        TIcon small, large;
        small.SetImage(picture(16));
        large.SetImage(picture(32));
        const int index = l.small->AddIcon(&small);
        l.large->AddIcon(&large);
        l.small->Overlay(index, overlay);
        l.large->Overlay(index, overlay);
    };
    addOverlay(ShareEmblemPicture, SystemOverlayShare);
    addOverlay(LinkArrowPicture, SystemOverlayLink);
    if (!l.postRoutine) {
        l.postRoutine = true;
        qAddPostRoutine(FreeLists);
    }
}

// Runs f here on the user-interface thread, else waits for it there through Synchronize; f must
// return a default-constructible value, which is why the callers below return counts they do not
// use.
template <class F> auto OnMainThread(F f) {
    if (IsMainThread()) return f();
    decltype(f()) result{};
    TThread::Synchronize(nullptr, [&] { result = f(); });
    return result;
}

} // namespace

void AcquireSystemImageLists() {
    OnMainThread([] {
        MakeLists();
        return ++Lists().uses;
    });
}

void ReleaseSystemImageLists() {
    OnMainThread([] {
        SystemLists& l = Lists();
        if (l.uses > 0 && --l.uses == 0) FreeLists();
        return l.uses;
    });
}

int SystemImageListUseCount() {
    return OnMainThread([] { return Lists().uses; });
}

int SystemIconIndex(const IconKey& Key) {
    MakeLists();
    SystemLists& l = Lists();
    const auto it = l.indexes.constFind(Key.Text());
    return it != l.indexes.constEnd() ? *it : AddIcon(l, Key);
}

TCustomImageList* SystemList(bool Small) {
    MakeLists();
    return Small ? Lists().small : Lists().large;
}

} // namespace mox::shellapi

bool Shell_GetImageLists(HIMAGELIST* Large, HIMAGELIST* Small) {
    return mox::shellapi::OnMainThread([&] {
        mox::shellapi::MakeLists();
        if (Large) *Large = mox::shellapi::Lists().large;
        if (Small) *Small = mox::shellapi::Lists().small;
        return true;
    });
}
