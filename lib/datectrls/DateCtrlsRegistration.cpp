// The date and time controls, registered so that form resources can name them.
#include "lib/moxDateCtrls.h"
#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = [] {
    RegisterClasses<TmoxMonthCalendar, TmoxDateTimeEdit, TmoxClock>();
    return true;
}();
} // namespace
