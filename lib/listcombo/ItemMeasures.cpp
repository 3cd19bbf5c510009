#include "lib/listcombo/ItemMeasures_p.h"

#include <algorithm>

namespace mox::listcombo {

void ItemMeasures::Rebuild(int Count, const Measure& Of) {
    sizes_.clear();
    sizes_.reserve(Count);
    for (int i = 0; i < Count; ++i)
        sizes_.append(Of(i));
    valid_ = true;
}

int ItemMeasures::MaxWidth() const {
    int width = 0;
    for (const Size& size : sizes_)
        width = std::max(width, size.Width);
    return width;
}

int ItemMeasures::MaxHeight() const {
    int height = 0;
    for (const Size& size : sizes_)
        height = std::max(height, size.Height);
    return height;
}

} // namespace mox::listcombo
