/*
 * Stores one measured size per item in item order, and counts how many items have each width and
 * height in ordered maps, so the largest is the last key. Insert and Delete keep those counts in
 * step. While the table is not valid, every change is ignored; Rebuild makes it valid and measures
 * every item.
 */
#include "lib/listcombo/ItemMeasures_p.h"

namespace mox::listcombo {

void ItemMeasures::Rebuild(int Count, const Measure& Of) {
    Clear();
    sizes_.reserve(Count);
    // Must come before the loop, because Insert does nothing while the table is invalid.
    valid_ = true;
    for (int i = 0; i < Count; ++i)
        Insert(i, Of(i));
}

void ItemMeasures::Insert(int Index, Size Value) {
    // Index equal to the current size appends.
    if (!valid_ || Index < 0 || Index > sizes_.size()) return;
    sizes_.insert(Index, Value);
    Count(widths_, Value.Width, 1);
    Count(heights_, Value.Height, 1);
}

void ItemMeasures::Delete(int Index) {
    if (!valid_ || Index < 0 || Index >= sizes_.size()) return;
    const Size gone = sizes_.takeAt(Index);
    Count(widths_, gone.Width, -1);
    Count(heights_, gone.Height, -1);
}

void ItemMeasures::Clear() {
    sizes_.clear();
    widths_.clear();
    heights_.clear();
}

void ItemMeasures::Count(std::map<int, int>& Counts, int Value, int Step) {
    // operator[] starts a missing value at 0. A count that reaches 0 is erased, so rbegin always
    // names a size some item still has. For example, {80:2} becomes {80:1} after one delete, and
    // is empty after the next.
    const int count = (Counts[Value] += Step);
    if (count <= 0) Counts.erase(Value);
}

} // namespace mox::listcombo
