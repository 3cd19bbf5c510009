/*
 * Defines the new-style switch, which starts on.
 */
#include "vcl/controls/NewStyleControls.h"

bool NewStyleControls = true;
