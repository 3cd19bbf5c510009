// The list and combo boxes, registered so that form resources can name them.
#include "lib/moxListCombo.h"
#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = [] {
    RegisterClasses<TmoxListBox, TmoxComboBox, TmoxColorComboBox, TmoxFontComboBox, TmoxColorNames>();
    return true;
}();
} // namespace
