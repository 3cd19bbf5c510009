// The spin buttons are a plain control holding two repeat buttons. Their arrows are bitmaps drawn
// to the buttons' size on every layout, so they grow and shrink with the control.
#include "lib/buttons/SpinButtons.h"

#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "lib/buttons/ButtonsConsts.h"
#include "vcl/windows/VirtualKeys.h"

namespace {
// Called before any field changes, so a NaN or infinity throws EInvalidOp and leaves the control
// as it was.
void CheckFinite(double Value) {
    if (!std::isfinite(Value)) throw EInvalidOp(SSpinValueNotFinite);
}
} // namespace

TmoxCustomSpinButtons::TmoxCustomSpinButtons(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() & ~TControlStyle(csAcceptsControls | csSetCaption));
    // The tag holds the kind, so RepeatButtonClick can tell the buttons apart; each button repeats
    // while it is held.
    for (TSpinButtonKind kind : {sbkDown, sbkUp}) {
        auto* button = new TmoxRepeatButton(this);
        button->SetTag(int(kind));
        button->SetRepeated(true);
        button->SetLayout(blGlyphBottom);
        button->OnClick = [this](TObject* Sender) { RepeatButtonClick(Sender); };
        button->SetParent(this);
        (kind == sbkUp ? upButton_ : downButton_) = button;
    }
    // Default size: one scroll bar extent wide and one and a half high, e.g. 16 gives 16 by 24.
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    SetBounds(Left(), Top(), extent, extent + extent / 2);
    SetParentColor(false);
    SetColor(clBtnFace);
    // Runs once both buttons exist; with the default limits 0 and 0 there are none, so both
    // buttons are enabled.
    UpdateEnabled();
}

TmoxCustomSpinButtons::~TmoxCustomSpinButtons() = default;

void TmoxCustomSpinButtons::SetValue(int Index, double Value) {
    CheckFinite(Value);
    // Index 0 is Min, 1 is Max, anything else Position.
    double& field = Index == 0 ? min_ : Index == 1 ? max_ : position_;
    if (field == Value) return;
    const double old = position_;
    field = Value;
    // Raising Min drags Max and Position up with it: Min 0, Max 10, Position 5, SetMin(20) gives
    // Max 20, Position 20 and a Change.
    if (Index == 0) {
        max_ = std::max(min_, max_);
        position_ = std::max(min_, position_);
    } else if (Index == 1) {
        min_ = std::min(min_, max_);
        position_ = std::max(min_, position_);
    }
    // With limits, Position is kept inside them: Min 0, Max 10, SetPosition(15) stores 10. Min and
    // Max both 0 mean no limits, so nothing is clamped.
    if (HasLimits()) position_ = std::clamp(position_, min_, max_);
    UpdateEnabled();
    // OnChange reports Position only, so a new limit that moves Position also raises it.
    if (position_ != old) Change();
}

void TmoxCustomSpinButtons::SetIncrement(double Value) {
    CheckFinite(Value);
    increment_ = Value;
}

void TmoxCustomSpinButtons::SetPageSize(double Value) {
    CheckFinite(Value);
    pageSize_ = Value;
}

void TmoxCustomSpinButtons::SetWrap(bool Value) {
    if (wrap_ == Value) return;
    wrap_ = Value;
    UpdateEnabled();
}

void TmoxCustomSpinButtons::SetOrientation(TSpinOrientation Value) {
    if (orientation_ == Value) return;
    orientation_ = Value;
    LayoutButtons();
}

void TmoxCustomSpinButtons::SetDirection(TSpinDirection Value) {
    if (direction_ == Value) return;
    direction_ = Value;
    LayoutButtons();
}

// Both buttons are always set together, so either one gives the value.
bool TmoxCustomSpinButtons::Flat() const { return downButton_->Flat(); }

void TmoxCustomSpinButtons::SetFlat(bool Value) {
    downButton_->SetFlat(Value);
    upButton_->SetFlat(Value);
}

void TmoxCustomSpinButtons::UpdateEnabled() {
    if (!downButton_ || !upButton_) return;
    // Without limits, or with Wrap, a step is always possible, so only the control's own Enabled
    // decides.
    const bool free = !HasLimits() || wrap_;
    downButton_->SetEnabled(Enabled() && (free || position_ > min_));
    upButton_->SetEnabled(Enabled() && (free || position_ < max_));
}

bool TmoxCustomSpinButtons::DoChanging(double NewValue) {
    bool allow = true;
    if (OnChanging) OnChanging(this, NewValue, allow);
    return allow;
}

void TmoxCustomSpinButtons::Change() {
    if (OnChange) OnChange(this);
}

void TmoxCustomSpinButtons::DoSpinButtonClick(TSpinButtonKind Kind) {
    if (OnSpinButtonClick) OnSpinButtonClick(this, Kind);
}

void TmoxCustomSpinButtons::ButtonClick(TSpinButtonKind Kind, bool UsePage) {
    // A disabled button means no step in that direction (a limit without Wrap, or the control
    // disabled). The keys come through here too, so they stop at a limit as well.
    if (!Button(Kind)->Enabled()) return;
    DoSpinButtonClick(Kind);
    Step(Kind, UsePage ? pageSize_ : increment_);
}

// With Min 0, Max 10, Position 9 and Delta 5, up gives 14, so 10 is kept, or with Wrap 0. Wrap
// jumps to the other limit and does not carry the remainder.
void TmoxCustomSpinButtons::Step(TSpinButtonKind Kind, double Delta) {
    double value = 0;
    if (Kind == sbkUp) {
        value = position_ + Delta;
        if (HasLimits() && value > max_) value = wrap_ ? min_ : max_;
    } else {
        value = position_ - Delta;
        if (HasLimits() && value < min_) value = wrap_ ? max_ : min_;
    }
    // A step past the largest finite number is no number to show.
    if (!std::isfinite(value)) return;
    // SetPosition clamps again and raises OnChange only when the value really moved.
    if (DoChanging(value)) SetPosition(value);
}

void TmoxCustomSpinButtons::RepeatButtonClick(TObject* Sender) {
    auto* button = dynamic_cast<TmoxRepeatButton*>(Sender);
    if (!button) return;
    // A click takes the focus only when the control is a tab stop.
    if (TabStop() && CanFocus()) SetFocus();
    // Ctrl as it is at this very click, also for the repeated ones.
    const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    ButtonClick(button->Tag() == int(sbkUp) ? sbkUp : sbkDown, ctrl);
}

// The arrow keys come to this control instead of moving the dialog's focus.
void TmoxCustomSpinButtons::WMGetDlgCode(TMessage& Message) {
    TCustomControl::WMGetDlgCode(Message);
    Message.Result |= DLGC_WANTARROWS;
}

void TmoxCustomSpinButtons::KeyDown(Word& Key, TShiftState Shift) {
    // The inherited handler runs first; a Key it sets to 0 falls to the default case and steps
    // nothing.
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_PRIOR: ButtonClick(sbkUp, true); break;
    case VK_NEXT: ButtonClick(sbkDown, true); break;
    case VK_UP: ButtonClick(sbkUp, false); break;
    case VK_DOWN: ButtonClick(sbkDown, false); break;
    default: break;
    }
}

void TmoxCustomSpinButtons::CMEnabledChanged(TMessage& Message) {
    TCustomControl::CMEnabledChanged(Message);
    // The buttons follow the control's Enabled, each combined with its own limit check.
    UpdateEnabled();
}

void TmoxCustomSpinButtons::CMColorChanged(TMessage& Message) {
    TCustomControl::CMColorChanged(Message);
    // The arrow images are filled with Color, so a new color needs new images.
    DrawGlyphs();
}

void TmoxCustomSpinButtons::CreateWnd() {
    TCustomControl::CreateWnd();
    LayoutButtons();
}

void TmoxCustomSpinButtons::Resize() {
    TCustomControl::Resize();
    LayoutButtons();
}

void TmoxCustomSpinButtons::LayoutButtons() {
    if (!downButton_ || !upButton_) return;
    const TRect client = ClientRect();
    // An empty or inverted client area counts as 0 by 0.
    const int cw = std::max(0, int(client.Right - client.Left));
    const int ch = std::max(0, int(client.Bottom - client.Top));
    // Horizontal: down on the left, up on the right, each half the width. With cw 30, down is at 1
    // and up at 14, both 15 wide. Vertical: up on top, down below, each half the height.
    if (orientation_ == orHorizontal) {
        downButton_->SetBounds(1, 0, cw / 2, ch);
        upButton_->SetBounds(cw - cw / 2 - 1, 0, cw / 2, ch);
    } else {
        upButton_->SetBounds(1, 0, cw, ch / 2);
        downButton_->SetBounds(1, ch - ch / 2, cw, ch / 2);
    }
    DrawGlyphs();
}

void TmoxCustomSpinButtons::DrawGlyphs() {
    if (!downButton_ || !upButton_) return;
    // The inner square is the smaller side less 4 pixels, never below 0. The smaller square of the
    // two buttons is used, so both arrows are the same size.
    const auto inner = [](const TControl* Button) { return std::max(0, std::min(Button->Width(), Button->Height()) - 4); };
    const int s = std::min(inner(downButton_), inner(upButton_));
    // With s 12, b is 4 and h is 6. Down is (1,4),(9,4),(5,8), pointing down; up is
    // (1,8),(9,8),(5,4). In the other direction down is (8,2),(8,10),(4,6), pointing left, and up
    // points right.
    const int b = s / 3;
    const int h = s / 2;
    for (TSpinButtonKind kind : {sbkDown, sbkUp}) {
        // Buttons too small for an arrow get an empty glyph.
        if (s == 0) {
            Button(kind)->Glyph()->SetImage(QImage());
            continue;
        }
        QImage image(s, s, QImage::Format_RGB32);
        image.fill(ColorToQColor(Color()));
        QPolygon triangle;
        if (direction_ == drUpDown) {
            if (kind == sbkDown)
                triangle << QPoint(h - b - 1, b) << QPoint(h + b - 1, b) << QPoint(h - 1, 2 * b);
            else
                triangle << QPoint(h - b - 1, 2 * b) << QPoint(h + b - 1, 2 * b) << QPoint(h - 1, b);
        } else {
            if (kind == sbkDown)
                triangle << QPoint(2 * b, h - b) << QPoint(2 * b, h + b) << QPoint(b, h);
            else
                triangle << QPoint(b, h - b) << QPoint(b, h + b) << QPoint(2 * b, h);
        }
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        painter.drawPolygon(triangle);
        painter.end();
        Button(kind)->Glyph()->SetImage(image);
    }
}
