/*
 * Builds each edit button as a frame control holding a speed button, both owned by the edit. The
 * button counts as visible only while the frame is parented to the edit, and each change of
 * visibility, or of width on a visible button, makes the edit lay itself out again. Clicks and
 * matching shortcuts reach the edit through ButtonClick with the tag given here. A glyph change is
 * caught first, so the kind turns gkCustom before the speed button's own handler runs.
 */
#include "lib/stdctrls/EditButton.h"

#include <QMetaEnum>

#include "lib/stdctrls/CustomEdit.h"
#include "vcl/forms/Cursors.h"

TmoxEditButton::TmoxEditButton(TmoxCustomEdit* Edit, int Tag)
    : edit_(Edit), container_(new TCustomControl(Edit)), button_(new TSpeedButton(Edit)) {
    // The frame is a DefaultWidth square. The speed button starts at x 1 and is one pixel narrower
    // (16 of 17), which leaves a frame line at its left; the anchors keep it sized with the frame.
    container_->SetBounds(0, 0, DefaultWidth, DefaultWidth);
    container_->SetColor(clBtnFace);
    container_->SetControlStyle(container_->ControlStyle() | csReplicatable);
    // The edit's text cursor is not the buttons'.
    container_->SetCursor(crArrow);
    // The frame has no parent yet, so the button stays hidden until SetVisible(true) parents it to
    // the edit.
    container_->SetVisible(true);
    button_->SetTag(Tag);
    button_->SetBounds(1, 0, DefaultWidth - 1, DefaultWidth);
    button_->SetAnchors(akLeft | akTop | akRight | akBottom);
    button_->SetShowHint(true);
    button_->SetLayout(blGlyphBottom);
    button_->SetTransparent(false);
    button_->SetControlStyle(button_->ControlStyle() | csReplicatable);
    button_->SetParent(container_);
    button_->OnClick = [this](TObject*) { Click(); };
    // The speed button's own glyph handler is kept and called from GlyphChanged, so it still runs
    // after the glyph is marked custom.
    savedGlyphChange_ = button_->Glyph()->OnChange;
    button_->Glyph()->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
}

TmoxEditButton::~TmoxEditButton() {
    // Unhooks the glyph first, so freeing the speed button cannot call GlyphChanged on this button
    // while it is being destroyed.
    if (button_) button_->Glyph()->OnChange = nullptr;
    // Both pointers are null if the edit already freed these controls; deleting null does nothing.
    delete button_.data();
    delete container_.data();
}

void TmoxEditButton::GlyphChanged(TObject* Sender) {
    kind_ = gkCustom;
    if (savedGlyphChange_) savedGlyphChange_(Sender);
}

void TmoxEditButton::SetEnabled(bool Value) {
    if (enabled_ == Value) return;
    enabled_ = Value;
    UpdateEnabled();
}

void TmoxEditButton::UpdateEnabled() {
    if (button_) button_->SetEnabled(enabled_ && edit_->Enabled());
}

void TmoxEditButton::SetFlat(bool Value) {
    if (button_) button_->SetFlat(Value);
}

void TmoxEditButton::SetKind(TEditButtonGlyphKind Value) {
    if (Value == kind_) return;
    if (Value != gkCustom) {
        const char* name = QMetaEnum::fromType<TEditButtonGlyphKind>().valueToKey(Value);
        // A value that is not one of the enum's names leaves the button unchanged.
        if (!name) return;
        // "BTN_" and the kind's name without its "gk".
        const String resource = QStringLiteral("BTN_") + QString::fromLatin1(name).mid(2);
        TBitmap glyph;
        glyph.LoadFromResourceName(resource);
        // SetGlyph fires GlyphChanged, which sets kind_ to gkCustom. The assignment below must
        // come after it, or a built-in kind would never stick.
        button_->SetGlyph(&glyph);
        button_->SetNumGlyphs(2);
    }
    kind_ = Value;
}

bool TmoxEditButton::Visible() const { return container_ && container_->Parent() != nullptr; }

void TmoxEditButton::SetVisible(bool Value) {
    if (!container_ || Visible() == Value) return;
    // A parent shows the frame and no parent hides it; either way the edit moves its buttons and
    // margins.
    container_->SetParent(Value ? edit_ : nullptr);
    edit_->UpdateLayout();
}

int TmoxEditButton::Width() const { return container_ ? container_->Width() : 0; }

void TmoxEditButton::SetWidth(int Value) {
    // A button narrower than its frame line has no room for the speed button.
    Value = std::max(1, Value);
    // SetWidth(0) becomes 1, giving the speed button width 0.
    if (!container_ || !button_ || Value == Width()) return;
    container_->SetWidth(Value);
    button_->SetWidth(Value - 1);
    if (Visible()) edit_->UpdateLayout();
}

bool TmoxEditButton::HandleShortCut(Word Key, TShiftState Shift) {
    // Visible() also says that the button still exists.
    if (!Visible() || !enabled_ || ::ShortCut(Key, Shift) != shortCut_) return false;
    Click();
    return true;
}

void TmoxEditButton::Click() {
    // Once the edit has freed the speed button, a click does nothing.
    if (button_) edit_->ButtonClick(button_->Tag());
}

bool TmoxEditButton::IsKindStored() const { return edit_->IsButtonKindStored(this); }

bool TmoxEditButton::IsVisibleStored() const { return edit_->IsButtonVisibleStored(this); }
