#pragma once
// The QListWidget behind a list box: its viewport's mouse goes to the control as messages, and
// typing does not search it (the list box's descendants search themselves).
#include <QListWidget>

#include "vcl/stdctrls/ItemRows_p.h"
#include "vcl/stdctrls/ViewportRouting_p.h"

namespace mox::stdctrls {

class ListWidget : public RoutedScrollArea<QListWidget>, public ItemRows {
public:
    using RoutedScrollArea<QListWidget>::RoutedScrollArea;
    void keyboardSearch(const QString& Search) override { (void)Search; }
    // Lays the rows out again after their heights changed.
    void Relayout() { scheduleDelayedItemsLayout(); }
    QModelIndex IndexOfRow(int Row) const { return model()->index(Row, 0); }
    void InsertRow(int Index, const QString& S) override { insertItem(Index, S); }
    void RemoveRow(int Index) override { delete takeItem(Index); }
    void ClearRows() override { clear(); }
};

} // namespace mox::stdctrls
