#pragma once
// The library's buttons: push buttons, check boxes and radio buttons with the native styles the
// framework leaves out, the repeat button and the spin buttons.
#include "lib/buttons/Button.h"
#include "lib/buttons/ButtonStyle.h"
#include "lib/buttons/CheckBox.h"
#include "lib/buttons/RadioButton.h"
#include "lib/buttons/RepeatButton.h"
#include "lib/buttons/SpinButtons.h"
