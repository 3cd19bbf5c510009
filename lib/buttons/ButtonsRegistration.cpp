// The buttons, registered so that form resources can name them.
#include "lib/moxButtons.h"
#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = [] {
    RegisterClasses<TmoxButton, TmoxCheckBox, TmoxRadioButton, TmoxRepeatButton, TmoxSpinButtons>();
    return true;
}();
} // namespace
