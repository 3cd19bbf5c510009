/*
 * Keeps the caption's alignment and layout as fields and word wrap on the base button, and turns
 * them with the glyph into native style bits in CreateParams through BuildButtonStyle. It then
 * hands those bits and the glyph image to the ButtonStyler attached to the Qt widget. Each setter
 * stops on an unchanged value, otherwise stores it and calls RecreateStyle, which does nothing
 * until the window handle exists. CreateWnd attaches the styler and restyles once, so values set
 * before the window existed still reach it.
 */
#include "lib/buttons/Button.h"

#include <QAbstractButton>

#include "lib/buttons/ButtonStyler_p.h"

TmoxButton::TmoxButton(TComponent* AOwner) : TButton(AOwner), glyph_(std::make_unique<TBitmap>()) {
    // Any change to the bitmap, through SetGlyph's Assign or through the pointer Glyph returns,
    // restyles the button.
    glyph_->OnChange = [this](TObject*) { RecreateStyle(); };
}

// The bitmap is destroyed after this body runs, so its callback is cleared first and cannot reach
// a button that is being torn down.
TmoxButton::~TmoxButton() { glyph_->OnChange = nullptr; }

void TmoxButton::SetTextAlignment(TAlignment Value) {
    if (textAlignment_ == Value) return;
    textAlignment_ = Value;
    RecreateStyle();
}

void TmoxButton::SetLayout(TTextLayout Value) {
    if (layout_ == Value) return;
    layout_ = Value;
    RecreateStyle();
}

void TmoxButton::SetWordWrap(bool Value) {
    if (WordWrap() == Value) return;
    TButton::SetWordWrap(Value);
    RecreateStyle();
}

void TmoxButton::CreateParams(TCreateParams& Params) {
    TButton::CreateParams(Params);
    // The styler reads this kind through BS_TYPEMASK and treats both push kinds as not checkable;
    // bmDefault follows because a push button has no push-like mode.
    Params.Style |= Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    BuildButtonStyle(Params.Style, textAlignment_, layout_, bmDefault, WordWrap(), glyph_.get());
}

void TmoxButton::CreateWnd() {
    TButton::CreateWnd();
    if (auto* button = qobject_cast<QAbstractButton*>(ControlWidget())) mox::buttons::ButtonStyler::Attach(button);
    RecreateStyle();
}

void TmoxButton::RecreateStyle() {
    if (!HandleAllocated()) return;
    TCreateParams params;
    CreateParams(params);
    if (auto* styler = mox::buttons::ButtonStyler::Of(ControlWidget())) styler->Restyle(params.Style, glyph_->Image());
}
