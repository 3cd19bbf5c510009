#pragma once
// The date and time controls: the month calendar with its month list, the date-time edit with its
// drop-down calendar, and the clock.
#include "lib/datectrls/CalendarParts.h"
#include "lib/datectrls/DateCtrlsTypes.h"
#include "lib/datectrls/MonthCalendar.h"
#include "lib/datectrls/MonthPopup.h"
#include "lib/datectrls/DateTimeEdit.h"
#include "lib/datectrls/Clock.h"
