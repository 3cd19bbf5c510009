// The class buttons of the pages: each speed button tagged 13 shows its component's picture and
// names the component in its hint; other buttons keep what they were given.
#include <gtest/gtest.h>

#include "demo/PageButtons.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/forms/CustomForm.h"

namespace {

TSpeedButton* AddButton(TComponent* owner, TWinControl* parent, const QString& name, int tag) {
    auto* button = new TSpeedButton(owner);
    button->SetName(name);
    button->SetTag(tag);
    button->SetParent(parent);
    button->SetHint("designed");
    return button;
}

TEST(PageButtons, TaggedButtonsTakeTheirClassPictureAndHint) {
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    TSpeedButton* edit = AddButton(&form, &form, "cmTmoxEdit", 13);
    TSpeedButton* variant = AddButton(&form, &form, "c1TmoxClock", 13);
    TSpeedButton* missing = AddButton(&form, &form, "cmTmoxNoSuchThing", 13);
    TSpeedButton* untagged = AddButton(&form, &form, "cmTmoxLabel", 0);
    untagged->Glyph()->SetWidth(5);
    untagged->Glyph()->SetHeight(5);
    // A button owned by another component is found through its owner.
    TSpeedButton* nested = AddButton(panel, panel, "cmTmoxCalculator", 13);

    DecoratePageButtons(&form);

    for (TSpeedButton* b : {edit, variant, nested}) {
        EXPECT_FALSE(b->Glyph()->Empty()) << b->Name().toStdString();
        EXPECT_EQ(b->Hint(), b->Name().mid(2));
        EXPECT_TRUE(b->ShowHint());
    }
    EXPECT_TRUE(missing->Glyph()->Empty());
    EXPECT_EQ(missing->Hint(), "TmoxNoSuchThing");
    EXPECT_EQ(untagged->Hint(), "designed");
    EXPECT_FALSE(untagged->ShowHint());
    EXPECT_EQ(untagged->Glyph()->Width(), 5);
}

} // namespace
