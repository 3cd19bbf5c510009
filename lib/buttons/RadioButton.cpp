// The radio button keeps its checked state itself: its Qt button is not auto-exclusive and never
// moves to a next state on its own; a click (mouse or Space) only reports BN_CLICKED, which checks.
#include "lib/buttons/RadioButton.h"

#include <QPointer>
#include <QKeySequence>
#include <QRadioButton>
#include <functional>

#include "lib/buttons/ButtonStyler_p.h"

namespace {
class RadioWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    // Set in CreateWindowHandle; while it is empty, a click changes nothing.
    std::function<void()> Clicked;

protected:
    void nextCheckState() override {
        if (Clicked) Clicked();
    }
    // The whole face answers the mouse: the caption may stand anywhere the style bits put it.
    bool hitButton(const QPoint& Pos) const override { return rect().contains(Pos); }
};
} // namespace

TmoxCustomRadioButton::TmoxCustomRadioButton(TComponent* AOwner)
    : TButtonControl(AOwner), glyph_(std::make_unique<TBitmap>()) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    // Default size of 113 by 17.
    SetBounds(0, 0, 113, 17);
    glyph_->OnChange = [this](TObject*) { RecreateStyle(); };
}

TmoxCustomRadioButton::~TmoxCustomRadioButton() { glyph_->OnChange = nullptr; }

void TmoxCustomRadioButton::SetChecked(bool Value) {
    if (checked_ == Value) return;
    checked_ = Value;
    // Only the checked radio button is a tab stop, so Tab lands on the selected button of the
    // group.
    SetTabStop(Value);
    if (auto* button = qobject_cast<QRadioButton*>(ControlWidget())) button->setChecked(Value);
    if (!Value) return;
    // Unchecks the other TmoxCustomRadioButton controls with the same parent. Each of those calls
    // passes false and returns before reaching this loop, so the recursion goes one level deep.
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* sibling = qobject_cast<TmoxCustomRadioButton*>(parent->Controls(i)); sibling && sibling != this)
                sibling->SetChecked(false);
    }
    // The change notice and Click happen only when the button becomes checked, and Click only
    // while clicks are not disabled.
    Perform(CM_CHANGED, 0, LPARAM(this));
    if (!ClicksDisabled()) Click();
}

void TmoxCustomRadioButton::SetAlignment(TLeftRight Value) {
    if (alignment_ == Value) return;
    alignment_ = Value;
    ApplyWidgetState();
}

void TmoxCustomRadioButton::SetTextAlignment(TAlignment Value) {
    if (textAlignment_ == Value) return;
    textAlignment_ = Value;
    RecreateStyle();
}

void TmoxCustomRadioButton::SetLayout(TTextLayout Value) {
    if (layout_ == Value) return;
    layout_ = Value;
    RecreateStyle();
}

void TmoxCustomRadioButton::SetButtonMode(TButtonMode Value) {
    if (buttonMode_ == Value) return;
    buttonMode_ = Value;
    RecreateStyle();
}

void TmoxCustomRadioButton::SetWordWrap(bool Value) {
    if (WordWrap() == Value) return;
    TButtonControl::SetWordWrap(Value);
    RecreateStyle();
}

TAlignment TmoxCustomRadioButton::GetControlsAlignment() const {
    // Left to right, the answer is always taRightJustify. Right to left, it is mirrored:
    // taRightJustify becomes taLeftJustify, and any other value becomes taRightJustify.
    if (!UseRightToLeftAlignment()) return taRightJustify;
    return alignment_ == taRightJustify ? taLeftJustify : taRightJustify;
}

void TmoxCustomRadioButton::CreateParams(TCreateParams& Params) {
    TButtonControl::CreateParams(Params);
    Params.Style |= BS_RADIOBUTTON;
    // The caption goes left for taLeftJustify in left to right, or for taRightJustify in right to
    // left.
    if ((alignment_ == taLeftJustify) != UseRightToLeftAlignment()) Params.Style |= BS_LEFTTEXT;
    BuildButtonStyle(Params.Style, textAlignment_, layout_, buttonMode_, WordWrap(), glyph_.get());
}

QWidget* TmoxCustomRadioButton::CreateWindowHandle(const TCreateParams& Params) {
    auto* button = new RadioWidget(Params.WndParent);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoFillBackground(true);
    // Not auto-exclusive, because SetChecked unchecks the siblings itself.
    button->setAutoExclusive(false);
    button->setText(Caption());
    // The accelerator is the form's dialog character, which focuses; Qt's mnemonic would click.
    button->setShortcut(QKeySequence());
    // The widget starts from the stored checked_, since the window may be created again.
    button->setChecked(checked_);
    // The QPointer turns null once the control is destroyed, so a later click on a widget that
    // outlives it calls nothing.
    QPointer<TmoxCustomRadioButton> self(this);
    button->Clicked = [self] {
        if (self) self->Notify(BN_CLICKED);
    };
    return button;
}

void TmoxCustomRadioButton::CreateWnd() {
    TButtonControl::CreateWnd();
    if (auto* button = qobject_cast<QAbstractButton*>(ControlWidget())) mox::buttons::ButtonStyler::Attach(button);
    RecreateStyle();
}

void TmoxCustomRadioButton::ApplyWidgetState() {
    TButtonControl::ApplyWidgetState();
    if (auto* button = qobject_cast<QRadioButton*>(ControlWidget())) {
        const bool captionLeft = (alignment_ == taLeftJustify) != UseRightToLeftAlignment();
        // Mirrors the Qt widget's own layout to match the side that BS_LEFTTEXT gives the caption.
        button->setLayoutDirection(captionLeft ? Qt::RightToLeft : Qt::LeftToRight);
        button->setChecked(checked_);
    }
    RecreateStyle();
}

void TmoxCustomRadioButton::CNCommand(TMessage& Message) {
    // A click only ever checks, never unchecks; other notifications go to the base class.
    if (HiWordOf(Message.WParam) == BN_CLICKED)
        SetChecked(true);
    else
        TButtonControl::CNCommand(Message);
}

void TmoxCustomRadioButton::CMDialogChar(TMessage& Message) {
    // The character is upper-cased before it is matched against the caption's accelerator. A match
    // only focuses the button and sets Result to 1 to mark the message handled; anything else goes
    // to the base class.
    if (IsAccel(Word(QChar(char16_t(Message.WParam)).toUpper().unicode()), Caption()) && CanFocus()) {
        SetFocus();
        Message.Result = 1;
        return;
    }
    TButtonControl::CMDialogChar(Message);
}

void TmoxCustomRadioButton::CMCtl3DChanged(TMessage& Message) {
    TButtonControl::CMCtl3DChanged(Message);
    // The style bits are rebuilt after the 3D setting changes.
    RecreateStyle();
}

void TmoxCustomRadioButton::RecreateStyle() {
    if (!HandleAllocated()) return;
    TCreateParams params;
    CreateParams(params);
    if (auto* styler = mox::buttons::ButtonStyler::Of(ControlWidget())) styler->Restyle(params.Style, glyph_->Image());
}
