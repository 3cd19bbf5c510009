// The panels, effect labels and animated controls, registered so that form resources can name them.
#include "lib/moxExtCtrls.h"
#include "lib/moxStdCtrls.h"
#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = [] {
    RegisterClasses<TmoxLabel, TmoxSplitter, TmoxBackground, TmoxSimplePanel, TmoxThreadTimer, TmoxAboutPanel,
                    TmoxAnimator>();
    return true;
}();
} // namespace
