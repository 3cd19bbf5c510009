#pragma once
// The library's lists and combos: list and combo boxes with images, indents, per-item looks and
// quick search, and the colour and font combo boxes built on them.
#include "lib/listcombo/ColorComboBox.h"
#include "lib/listcombo/ColorNames.h"
#include "lib/listcombo/ComboBox.h"
#include "lib/listcombo/FontComboBox.h"
#include "lib/listcombo/ListBox.h"
