/*
 * Works like the push button: fields and the base's word wrap become style bits in CreateParams,
 * and RecreateStyle hands them with the glyph image to the attached ButtonStyler once the handle
 * exists. The check box adds ButtonMode and chooses BS_3STATE when AllowGrayed, BS_CHECKBOX
 * otherwise, plus BS_LEFTTEXT for the caption side. Setters stop on an unchanged value.
 * ApplyWidgetState restyles as well, since AllowGrayed, Alignment and the reading direction feed
 * the bits without passing through these setters.
 */
#include "lib/buttons/CheckBox.h"

#include <QAbstractButton>

#include "lib/buttons/ButtonStyler_p.h"

TmoxCustomCheckBox::TmoxCustomCheckBox(TComponent* AOwner)
    : TCustomCheckBox(AOwner), glyph_(std::make_unique<TBitmap>()) {
    glyph_->OnChange = [this](TObject*) { RecreateStyle(); };
}

TmoxCustomCheckBox::~TmoxCustomCheckBox() { glyph_->OnChange = nullptr; }

void TmoxCustomCheckBox::SetTextAlignment(TAlignment Value) {
    if (textAlignment_ == Value) return;
    textAlignment_ = Value;
    RecreateStyle();
}

void TmoxCustomCheckBox::SetLayout(TTextLayout Value) {
    if (layout_ == Value) return;
    layout_ = Value;
    RecreateStyle();
}

void TmoxCustomCheckBox::SetButtonMode(TButtonMode Value) {
    if (buttonMode_ == Value) return;
    buttonMode_ = Value;
    RecreateStyle();
}

void TmoxCustomCheckBox::SetWordWrap(bool Value) {
    if (WordWrap() == Value) return;
    TCustomCheckBox::SetWordWrap(Value);
    RecreateStyle();
}

void TmoxCustomCheckBox::CreateParams(TCreateParams& Params) {
    TCustomCheckBox::CreateParams(Params);
    Params.Style |= AllowGrayed() ? BS_3STATE : BS_CHECKBOX;
    // For example, taRightJustify with right-to-left alignment gives false != true, so the caption
    // goes left.
    if ((Alignment() == taLeftJustify) != UseRightToLeftAlignment()) Params.Style |= BS_LEFTTEXT;
    BuildButtonStyle(Params.Style, textAlignment_, layout_, buttonMode_, WordWrap(), glyph_.get());
}

void TmoxCustomCheckBox::CreateWnd() {
    TCustomCheckBox::CreateWnd();
    if (auto* button = qobject_cast<QAbstractButton*>(ControlWidget())) mox::buttons::ButtonStyler::Attach(button);
    RecreateStyle();
}

void TmoxCustomCheckBox::ApplyWidgetState() {
    TCustomCheckBox::ApplyWidgetState();
    // The text side and the three-state kind are style bits too.
    RecreateStyle();
}

void TmoxCustomCheckBox::RecreateStyle() {
    if (!HandleAllocated()) return;
    TCreateParams params;
    CreateParams(params);
    if (auto* styler = mox::buttons::ButtonStyler::Of(ControlWidget())) styler->Restyle(params.Style, glyph_->Image());
}
