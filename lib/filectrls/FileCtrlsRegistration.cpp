// The file and shell components, registered so that form resources can name them.
#include "lib/moxFileCtrls.h"
#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = [] {
    RegisterClasses<TmoxTrayIcon>();
    return true;
}();
} // namespace
