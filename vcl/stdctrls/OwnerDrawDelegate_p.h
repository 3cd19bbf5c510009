#pragma once
// The item delegate of the list and combo boxes: the control paints every row itself (its
// DrawItem on its Canvas when owner-drawn, the plain text otherwise) and tells each row's height.
#include <QStyledItemDelegate>
#include <functional>

namespace mox::stdctrls {

class OwnerDrawDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using PaintRow = std::function<void(QPainter* Painter, const QStyleOptionViewItem& Option, int Row)>;
    using RowHeight = std::function<int(int Row)>;
    using RowWidth = std::function<int()>;
    OwnerDrawDelegate(PaintRow Paint, RowHeight Height, RowWidth Width, QObject* Parent);

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

private:
    PaintRow paint_;
    RowHeight height_;
    RowWidth width_;
};

} // namespace mox::stdctrls
