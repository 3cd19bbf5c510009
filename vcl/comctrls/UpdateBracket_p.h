#pragma once
// The update bracketing that the list view's items and the tree view's nodes share: updates nest
// on a count, and the view stops repainting at the first BeginUpdate and repaints at the last
// EndUpdate.
#include <QWidget>

namespace mox::comctrls {

// View may be null (no view, or no widget yet): then only the count moves.
inline void BeginViewUpdate(int& Count, QWidget* View) {
    if (Count++ == 0 && View) View->setUpdatesEnabled(false);
}

// An EndUpdate without a BeginUpdate is ignored rather than leaving the count below zero.
inline void EndViewUpdate(int& Count, QWidget* View) {
    if (Count == 0) return;
    if (--Count == 0 && View) View->setUpdatesEnabled(true);
}

} // namespace mox::comctrls
