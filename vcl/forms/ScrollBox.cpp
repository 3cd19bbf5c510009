/*
 * A scroll box is a QScrollArea whose inner content widget holds the children. Each
 * TControlScrollBar stores its range, position, increment, margin and visibility and hands them to
 * the area's Qt bar once the window exists. UpdateScrollBars is the hub: the bar setters,
 * alignment, resizing and window creation all call it. It recomputes the ranges from the children
 * when AutoScroll is on, sizes the content widget so that Qt's bars get the right maxima, and puts
 * the positions back. Positions set before the window exists wait in position_ until CreateWnd
 * applies them.
 */
#include "vcl/forms/ScrollBox.h"

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "vcl/classes/ClassRegistry.h"

namespace {
// The comma expression makes the registration run while the file's statics are initialized.
const bool registered = (RegisterClasses<TScrollBox>(), true);
}

// ---- a scroll bar ----------------------------------------------------------------------------------

TControlScrollBar::TControlScrollBar(TScrollBox* Control, TScrollBarKind Kind)
    : control_(Control), kind_(Kind) {}

void TControlScrollBar::Assign(TPersistent* Source) {
    // Any other source type goes to the base Assign below.
    if (auto* bar = qobject_cast<TControlScrollBar*>(Source)) {
        increment_ = bar->increment_;
        margin_ = bar->margin_;
        tracking_ = bar->tracking_;
        visible_ = bar->visible_;
        // While the box follows its children the range is left for UpdateScrollBars to recompute;
        // writing the field directly instead of calling SetRange leaves AutoScroll unchanged.
        if (!control_->AutoScroll()) range_ = bar->range_;
        control_->UpdateScrollBars();
        // The position comes after the update so the bar's new maximum can clamp it.
        SetPosition(bar->Position());
        return;
    }
    TPersistent::Assign(Source);
}

QScrollBar* TControlScrollBar::Bar() const {
    QScrollArea* area = control_->ScrollArea();
    // With no window yet there is no Qt bar, and callers fall back to the stored fields.
    if (!area) return nullptr;
    return kind_ == sbHorizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
}

void TControlScrollBar::SetRange(int Value) {
    Value = std::max(0, Value);
    // A range of the program's own: the children no longer decide it.
    control_->autoScroll_ = false;
    range_ = Value;
    control_->UpdateScrollBars();
}

int TControlScrollBar::Position() const {
    QScrollBar* bar = Bar();
    return bar ? bar->value() : position_;
}

void TControlScrollBar::SetPosition(int Value) {
    position_ = std::max(0, Value);
    if (QScrollBar* bar = Bar()) {
        bar->setValue(position_);
        // Reading the value back keeps Qt's clamp: asking for 500 with a maximum of 300 stores
        // 300.
        position_ = bar->value();
    }
}

void TControlScrollBar::SetIncrement(int Value) {
    increment_ = std::max(1, Value);
    if (QScrollBar* bar = Bar()) bar->setSingleStep(increment_);
}

void TControlScrollBar::SetMargin(int Value) {
    margin_ = std::max(0, Value);
    control_->UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool Value) {
    visible_ = Value;
    control_->UpdateScrollBars();
}

bool TControlScrollBar::IsScrollBarVisible() const {
    QScrollBar* bar = Bar();
    // Visibility is judged relative to the area, so a form not yet shown still counts; a maximum
    // above 0 means the content is larger than the viewport.
    return bar && bar->isVisibleTo(control_->ScrollArea()) && bar->maximum() > 0;
}

// ---- the scroll box --------------------------------------------------------------------------------

TScrollBox::TScrollBox(TComponent* AOwner)
    : TWinControl(AOwner), horz_(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      vert_(std::make_unique<TControlScrollBar>(this, sbVertical)) {
    SetControlStyle(csCaptureMouse | csClickEvents | csAcceptsControls | csDoubleClicks);
    SetColor(clBtnFace);
    SetParentColor(true);
    SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox() {
    // The handle goes while horz_ and vert_ still exist, because members are destroyed only after
    // this body.
    DestroyHandle();
}

QScrollArea* TScrollBox::ScrollArea() const {
    return qobject_cast<QScrollArea*>(ControlWidget());
}

QWidget* TScrollBox::ClientWidget() {
    // Children are placed in the content widget, not on the area itself.
    QScrollArea* area = qobject_cast<QScrollArea*>(Handle());
    return area ? area->widget() : nullptr;
}

QWidget* TScrollBox::CreateWindowHandle(const TCreateParams& Params) {
    auto* area = new QScrollArea(Params.WndParent);
    area->setFocusPolicy(Qt::NoFocus);
    // The content is not resizable because UpdateScrollBars sets its size from the ranges; a
    // resizable widget would be stretched to the viewport.
    area->setWidgetResizable(false);
    area->setFrameStyle(borderStyle_ == bsNone ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    area->setWidget(content);
    area->horizontalScrollBar()->setSingleStep(horz_->increment_);
    area->verticalScrollBar()->setSingleStep(vert_->increment_);
    return area;
}

void TScrollBox::CreateWnd() {
    TWinControl::CreateWnd();
    // The new window takes the ranges and the positions set before it existed.
    const int hpos = horz_->position_, vpos = vert_->position_;
    UpdateScrollBars();
    horz_->SetPosition(hpos);
    vert_->SetPosition(vpos);
}

void TScrollBox::SetAutoScroll(bool Value) {
    if (autoScroll_ == Value) return;
    autoScroll_ = Value;
    UpdateScrollBars();
}

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
    if (borderStyle_ == Value) return;
    borderStyle_ = Value;
    if (QScrollArea* area = ScrollArea())
        area->setFrameStyle(Value == bsNone ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
    Realign();
}

void TScrollBox::AdjustClientRect(TRect& Rect) {
    // A bordered box loses a 2-pixel frame on each side: 185x41 gives a client of 181x37.
    const int frame = borderStyle_ == bsNone ? 0 : 2;
    Rect = ::Rect(0, 0, std::max(0, Width() - 2 * frame), std::max(0, Height() - 2 * frame));
}

void TScrollBox::AlignControls(TControl* AControl, TRect& Rect) {
    TWinControl::AlignControls(AControl, Rect);
    // Once alignment has moved the children, the ranges are brought up to date.
    UpdateScrollBars();
}

void TScrollBox::WMSize(TMessage& Message) {
    TWinControl::WMSize(Message);
    UpdateScrollBars();
}

void TScrollBox::UpdateScrollBars() {
    // Resizing the content and setting positions can lead back here through resize or alignment;
    // the flag stops that recursion.
    if (updating_) return;
    updating_ = true;
    if (autoScroll_) {
        int right = 0, bottom = 0;
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            // Hidden controls and aligned ones are skipped, since aligned controls follow the
            // client area instead of extending it.
            if (!c->Visible() || c->Align() != alNone) continue;
            right = std::max(right, c->Left() + c->Width());
            bottom = std::max(bottom, c->Top() + c->Height());
        }
        // Example: a child at Left 100 and 200 wide with a margin of 10 gives a range of 310; no
        // counted children give 0 and no margin.
        horz_->range_ = right > 0 ? right + horz_->margin_ : 0;
        vert_->range_ = bottom > 0 ? bottom + vert_->margin_ : 0;
    }
    if (QScrollArea* area = ScrollArea()) {
        // The positions are taken before the content is resized, since the resize can clamp the
        // bars.
        const int hpos = horz_->Position(), vpos = vert_->Position();
        TRect client;
        AdjustClientRect(client);
        int w = client.Width(), h = client.Height();
        const int extent = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        // A bar that shows takes room from the other direction.
        const bool needV = vert_->visible_ && vert_->range_ > h;
        if (needV) w -= extent;
        const bool needH = horz_->visible_ && horz_->range_ > w;
        if (needH) h -= extent;
        if (!needV && vert_->visible_ && vert_->range_ > h) w -= extent;
        area->setHorizontalScrollBarPolicy(horz_->visible_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(vert_->visible_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // The content is never smaller than the room left, so it fills the viewport when the
        // ranges are smaller; Qt's bar maximum is the content size less the viewport.
        area->widget()->resize(std::max(horz_->range_, std::max(0, w)),
                               std::max(vert_->range_, std::max(0, h)));
        // The saved positions go back in, clamped to the new maxima.
        horz_->SetPosition(hpos);
        vert_->SetPosition(vpos);
    }
    updating_ = false;
}

void TScrollBox::ScrollInView(TControl* AControl) {
    QScrollArea* area = ScrollArea();
    if (!area || !AControl || !AControl->ControlWidget() || !ContainsControl(AControl)) return;
    // With zero margins the control is scrolled just to the edge of the view.
    area->ensureWidgetVisible(AControl->ControlWidget(), 0, 0);
    // The stored positions are synced so that Position stays right while the window is gone.
    horz_->position_ = area->horizontalScrollBar()->value();
    vert_->position_ = area->verticalScrollBar()->value();
}
