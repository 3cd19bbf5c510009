#pragma once
// The widget changes a common control makes itself raise the widget's signals too; the control
// holds its reaction to them back while such a step runs.
#include <QScopedValueRollback>

namespace mox::comctrls {

// Runs Step with Flag set, and puts Flag back as it was afterwards, also when Step throws.
template <class F> void Synced(bool& Flag, F&& Step) {
    const QScopedValueRollback<bool> restore(Flag, true);
    Step();
}

} // namespace mox::comctrls
