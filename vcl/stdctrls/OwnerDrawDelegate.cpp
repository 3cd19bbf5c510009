/*
 * Paints and sizes each row through the callbacks given at construction, passing only the row
 * number to them.
 */
#include "vcl/stdctrls/OwnerDrawDelegate_p.h"

namespace mox::stdctrls {

OwnerDrawDelegate::OwnerDrawDelegate(PaintRow Paint, RowHeight Height, RowWidth Width, QObject* Parent)
    : QStyledItemDelegate(Parent), paint_(std::move(Paint)), height_(std::move(Height)),
      width_(std::move(Width)) {}

void OwnerDrawDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                              const QModelIndex& Index) const {
    paint_(Painter, Option, Index.row());
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
    (void)Option;
    // Every row gets the same width, width_(); Option is not used.
    return QSize(width_(), height_(Index.row()));
}

} // namespace mox::stdctrls
