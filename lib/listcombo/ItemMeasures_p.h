#pragma once
// The measured width and height of every item of a list or combo box while it has a window, kept
// in step with the item messages, so that deleting the widest or tallest item finds the next
// largest without measuring every item again. The whole table is measured anew where the controls
// measure all their items: window creation, font change and image-list change.
#include <QList>
#include <functional>

namespace mox::listcombo {

class ItemMeasures {
public:
    struct Size {
        int Width = 0;
        int Height = 0;
    };
    using Measure = std::function<Size(int Index)>;

    bool Valid() const { return valid_; }
    // Measures all Count items.
    void Rebuild(int Count, const Measure& Of);
    // Forgets the table (no window).
    void Invalidate() {
        valid_ = false;
        sizes_.clear();
    }
    void Insert(int Index, Size Value) {
        if (valid_ && Index >= 0 && Index <= sizes_.size()) sizes_.insert(Index, Value);
    }
    void Delete(int Index) {
        if (valid_ && Index >= 0 && Index < sizes_.size()) sizes_.removeAt(Index);
    }
    void Clear() { sizes_.clear(); }
    int MaxWidth() const;
    int MaxHeight() const;

private:
    QList<Size> sizes_;
    bool valid_ = false;
};

} // namespace mox::listcombo
