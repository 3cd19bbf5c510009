/*
 * Decorates the class buttons of a form: DecorateOwned walks the ownership tree depth first and
 * hands each speed button tagged PageButtonTag to DecorateButton.
 */
#include "demo/PageButtons.h"

#include "vcl/Buttons.h"
#include "vcl/graphics/Resources.h"

namespace {

void DecorateButton(TSpeedButton* Button) {
    const String className = Button->Name().mid(2);
    // The resource lookup runs first, so LoadFromResourceName is only called for a bitmap that
    // exists.
    if (!FindResource("bitmaps", className).isEmpty()) Button->Glyph()->LoadFromResourceName(className);
    Button->SetHint(className);
    Button->SetShowHint(true);
}

void DecorateOwned(TComponent* Owner) {
    for (int i = 0; i < Owner->ComponentCount(); ++i) {
        TComponent* component = Owner->Components(i);
        if (auto* button = dynamic_cast<TSpeedButton*>(component); button && button->Tag() == PageButtonTag)
            DecorateButton(button);
        DecorateOwned(component);
    }
}

} // namespace

void DecoratePageButtons(TComponent* Root) {
    DecorateOwned(Root);
}
