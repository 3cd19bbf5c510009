#pragma once
// The measured width and height of every item of a list or combo box while it has a window, kept
// in step with the item messages, so that deleting the widest or tallest item finds the next
// largest without measuring every item again. The whole table is measured anew where the controls
// measure all their items: window creation, font change and image-list change.
#include <QList>
#include <functional>
#include <map>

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
        Clear();
    }
    void Insert(int Index, Size Value);
    void Delete(int Index);
    void Clear();
    // The largest measures; 0 without items.
    int MaxWidth() const { return widths_.empty() ? 0 : widths_.rbegin()->first; }
    int MaxHeight() const { return heights_.empty() ? 0 : heights_.rbegin()->first; }

private:
    static void Count(std::map<int, int>& Counts, int Value, int Step);
    QList<Size> sizes_;
    // How many items have each width and height, so that the largest is known at once.
    std::map<int, int> widths_;
    std::map<int, int> heights_;
    bool valid_ = false;
};

} // namespace mox::listcombo
