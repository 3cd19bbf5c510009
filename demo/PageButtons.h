#pragma once
// The class buttons of the demonstration pages: each speed button tagged 13 shows the picture of
// the component class it stands for, and names that class in its hint.
#include "vcl/classes/Component.h"

inline constexpr int PageButtonTag = 13;

// Walks the components Root owns, each followed by the components it owns, and decorates every
// speed button whose Tag is 13: its name without the first two characters ("cmTmoxEdit" gives
// "TmoxEdit") names the bitmap resource that becomes its glyph and the text of its hint. A missing
// bitmap leaves the glyph empty.
void DecoratePageButtons(TComponent* Root);
