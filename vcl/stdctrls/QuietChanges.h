#pragma once
// The widget changes a list or combo box makes itself: the widget's signals they raise are not the
// user's and are not reported. Changes nest; one that throws still ends.
#include "vcl/sysutils/ScopeExit.h"

namespace mox::stdctrls {

class QuietChanges {
public:
    bool Active() const { return depth_ > 0; }
    template <class F> void Run(F&& Job) {
        ++depth_;
        const mox::sysutils::ScopeExit end([this] { --depth_; });
        Job();
    }

private:
    int depth_ = 0;
};

} // namespace mox::stdctrls
