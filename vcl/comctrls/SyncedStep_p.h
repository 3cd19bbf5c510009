#pragma once
// The widget changes a common control makes itself raise the widget's signals too; the control
// holds its reaction to them back while such a step runs.
namespace mox::comctrls {

// Runs Step with Flag set, and puts Flag back as it was afterwards, also when Step throws.
template <class F> void Synced(bool& Flag, F&& Step) {
    struct Restore {
        bool& flag;
        bool was;
        ~Restore() { flag = was; }
    } restore{Flag, Flag};
    Flag = true;
    Step();
}

} // namespace mox::comctrls
