#pragma once
// The two image lists a list or combo box draws in front of its items (Images and StateImages):
// the references (not owned), their change links and removal notices, the space they take and the
// drawing of one item's images.
#include <array>
#include <functional>
#include <memory>

#include "vcl/ImgList.h"

namespace mox::listcombo {

class ItemImages {
public:
    // Changed runs when an assigned list changes its images.
    ItemImages(TComponent* Owner, std::function<void()> Changed);
    ~ItemImages();
    ItemImages(const ItemImages&) = delete;
    ItemImages& operator=(const ItemImages&) = delete;

    // Which 0 is Images, 1 StateImages.
    TCustomImageList* List(int Which) const { return lists_[std::size_t(Which)]; }
    // Stores the list; false (nothing done) when it is the one already assigned.
    bool Set(int Which, TCustomImageList* Value);
    // Forgets a list that is being freed (it drops its links and notices itself); false when
    // the component is neither list.
    bool Released(const TComponent* Component);

    // Images.Width (0 without) plus StateImages.Width + 1 when StateImages is set.
    int Width() const;
    // The larger height of the assigned lists, 0 without.
    int Height() const;

    // The state image and the image with its overlay from Rect.Left + 1, each centred vertically;
    // an index off its list draws nothing (an overlay off its list: the image without it). Focused
    // blends the image 25 % towards the highlight colour.
    void Draw(TCanvas* Canvas, const TRect& Rect, int ImageIndex, int StateIndex, int OverlayIndex,
              bool Focused) const;

private:
    TComponent* owner_;
    std::array<TCustomImageList*, 2> lists_{};
    std::array<std::unique_ptr<TChangeLink>, 2> links_;
    std::function<void()> changed_;
};

} // namespace mox::listcombo
