/*
 * Keeps the Images and StateImages references of a list or combo box in two slots (0 and 1), with
 * the change link and free notice each assigned list gets. Set attaches these, and Released
 * forgets a list that is being freed. Width and Height combine the two lists' sizes for measuring.
 * Draw paints the state image and then the image from the left of a row. The same list may sit in
 * both slots, so a free notice is removed only when neither slot holds that list any more.
 */
#include "lib/listcombo/ItemImages_p.h"

#include "lib/moxVclUtils.h"

namespace mox::listcombo {

namespace {
// Where an image of Height goes in Rect: centred, the division truncating toward zero.
int CentredTop(const TRect& Rect, int Height) {
    return Rect.Top + (Rect.Height() - Height) / 2;
}
} // namespace

ItemImages::ItemImages(TComponent* Owner, std::function<void()> Changed)
    : owner_(Owner), changed_(std::move(Changed)) {}

ItemImages::~ItemImages() {
    // Clearing both slots drops the change links, whose OnChange captures this, before the object
    // is gone.
    Set(0, nullptr);
    Set(1, nullptr);
}

bool ItemImages::Set(int Which, TCustomImageList* Value) {
    const auto slot = std::size_t(Which);
    TCustomImageList*& list = lists_[slot];
    // The caller relies on false: SetImageList then skips measuring every item again.
    if (list == Value) return false;
    if (list) {
        // The link leaves the list as it is freed; the removal notice is not wanted any more.
        links_[slot].reset();
        // With one list L in both slots, clearing slot 0 keeps L's free notice, because slot 1
        // still needs it.
        if (lists_[1 - slot] != list) list->RemoveFreeNotification(owner_);
    }
    list = Value;
    if (list) {
        list->FreeNotification(owner_);
        links_[slot] = std::make_unique<TChangeLink>();
        // A change of the list's images only calls back; the sizes are not read again here.
        links_[slot]->OnChange = [this](TObject*) {
            if (changed_) changed_();
        };
        list->RegisterChanges(links_[slot].get());
    }
    return true;
}

// Nothing is unregistered here, since the list is going away. Both slots are checked, so a list
// held in both is forgotten from both. A null Component matches neither slot.
bool ItemImages::Released(const TComponent* Component) {
    bool released = false;
    for (std::size_t slot = 0; slot < lists_.size(); ++slot) {
        if (!Component || lists_[slot] != Component) continue;
        lists_[slot] = nullptr;
        links_[slot].reset();
        released = true;
    }
    return released;
}

int ItemImages::Width() const {
    int width = lists_[0] ? lists_[0]->Width() : 0;
    // For example, Images 16 wide and StateImages 12 wide give 16 + 12 + 1 = 29; StateImages alone
    // gives 13.
    if (lists_[1]) width += lists_[1]->Width() + 1;
    return width;
}

int ItemImages::Height() const {
    int height = 0;
    for (TCustomImageList* list : lists_)
        if (list) height = std::max(height, list->Height());
    return height;
}

void ItemImages::Draw(TCanvas* Canvas, const TRect& Rect, int ImageIndex, int StateIndex, int OverlayIndex,
                      bool Focused) const {
    int x = Rect.Left + 1;
    if (TCustomImageList* states = lists_[1]) {
        if (StateIndex >= 0 && StateIndex < states->Count())
            states->DrawEx(StateIndex, Canvas, x, CentredTop(Rect, states->Height()), 0, 0, CLR_NONE,
                           CLR_NONE, ILD_NORMAL | ILD_TRANSPARENT);
        // x advances even when StateIndex is off the list, so the image column stays at the same
        // place on every row.
        x += states->Width() + 1;
    }
    TCustomImageList* images = lists_[0];
    if (!images || ImageIndex < 0 || ImageIndex >= images->Count()) return;
    unsigned style = ILD_TRANSPARENT;
    // Overlay indexes 0..14 become overlay masks 1..15; any other index draws the image without an
    // overlay.
    if (OverlayIndex >= 0 && OverlayIndex < 15) style |= IndexToOverlayMask(OverlayIndex + 1);
    COLORREF blend = CLR_NONE;
    if (Focused) {
        style |= ILD_FOCUS;
        blend = ImageListColor(clHighlight);
    }
    images->DrawEx(ImageIndex, Canvas, x, CentredTop(Rect, images->Height()), 0, 0, CLR_NONE, blend, style);
}

} // namespace mox::listcombo
