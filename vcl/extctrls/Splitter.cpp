/*
 * Registers TSplitter and implements the drag that resizes its neighbour. MouseDown finds the
 * neighbour and the largest size it may get; each MouseMove goes through UpdateSize, which checks
 * the size in DoCanResize and then either resizes at once (rsUpdate) or moves a preview line.
 * MouseUp applies the last size, while a cancel ends the drag without it. control_ is both the
 * neighbour and the sign that a drag runs.
 */
#include "vcl/extctrls/Splitter.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/Cursors.h"
#include "vcl/sysutils/ScopeExit.h"

namespace {
const bool registered = (RegisterClasses<TSplitter>(), true);
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(csCaptureMouse | csReplicatable);
    SetColor(clBtnFace);
    SetParentColor(true);
    SetAlign(alLeft);
    SetBounds(0, 0, 3, 100);
}

TSplitter::~TSplitter() {
    HideLine();
}

void TSplitter::SetAlign(TAlign Value) {
    TControl::SetAlign(Value);
    SetCursor(Value == alTop || Value == alBottom ? crVSplit : crHSplit);
}

void TSplitter::SetBeveled(bool Value) {
    if (beveled_ == Value) return;
    beveled_ = Value;
    Invalidate();
}

void TSplitter::SetMinSize(int Value) {
    minSize_ = std::max(1, Value);
}

TControl* TSplitter::FindControl() const {
    TWinControl* parent = Parent();
    if (!parent) return nullptr;
    // The probe point lies one pixel outside the splitter on its aligned side: for alLeft at Left
    // 100 it is x 99, and for alRight at Left 100 with Width 3 it is x 103.
    TPoint p{Left(), Top()};
    switch (Align()) {
    case alLeft:
        --p.X;
        break;
    case alRight:
        p.X += Width();
        break;
    case alTop:
        --p.Y;
        break;
    case alBottom:
        p.Y += Height();
        break;
    default:
        return nullptr;
    }
    const bool leading = Align() == alLeft || Align() == alTop;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        // Disabled controls are skipped as well as hidden ones.
        if (c == this || !c->Visible() || !c->Enabled()) continue;
        TRect r = c->BoundsRect();
        // A neighbour collapsed to nothing is still found on the splitter's side.
        if (r.Width() == 0) (leading ? r.Left : r.Right) += leading ? -1 : 1;
        if (r.Height() == 0) (leading ? r.Top : r.Bottom) += leading ? -1 : 1;
        if (PtInRect(r, p)) return c;
    }
    return nullptr;
}

void TSplitter::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    if (beveled_) {
        if (Vertical())
            InflateRect(r, -1, 2);
        else
            InflateRect(r, 2, -1);
        // The highlight frame is drawn one pixel down and right, then the shadow frame over it at
        // the original place.
        OffsetRect(r, 1, 1);
        canvas->Brush()->SetColor(clBtnHighlight);
        canvas->FrameRect(r);
        OffsetRect(r, -1, -1);
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(r);
    }
    if (OnPaint) OnPaint(this);
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Parent()) return;
    control_ = FindControl();
    // downPos_ is stored even without a neighbour; the null control_ then keeps MouseMove and
    // MouseUp idle.
    downPos_ = {X, Y};
    if (!control_) return;
    TWinControl* parent = Parent();
    const bool vertical = Vertical();
    // The neighbour may take all the space that the other edge-aligned controls leave, less MinSize.
    maxSize_ = (vertical ? parent->ClientWidth() : parent->ClientHeight()) - minSize_;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Visible()) continue;
        if (vertical && (c->Align() == alLeft || c->Align() == alRight)) maxSize_ -= c->Width();
        if (!vertical && (c->Align() == alTop || c->Align() == alBottom)) maxSize_ -= c->Height();
    }
    oldSize_ = vertical ? control_->Width() : control_->Height();
    maxSize_ += oldSize_;
    newSize_ = oldSize_;
    if (resizeStyle_ == rsLine || resizeStyle_ == rsPattern) ShowLine();
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if ((Shift & ssLeft) && control_) UpdateSize(X, Y);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (control_ && Button == mbLeft) {
        // The size is applied before StopSizing, which clears the control_ it needs.
        UpdateControlSize();
        StopSizing();
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSplitter::CMCancelMode(TMessage& Message) {
    // Another control took over: the drag ends where it was, without the last step.
    if (control_) StopSizing();
    TGraphicControl::CMCancelMode(Message);
}

void TSplitter::UpdateSize(int X, int Y) {
    if (!control_) return;
    // The mouse's distance from where it went down, measured from the splitter's place now: with
    // rsUpdate the splitter moves along, and the neighbour's size is the one it has now.
    const int delta = Vertical() ? X - downPos_.X : Y - downPos_.Y;
    const int current = Vertical() ? control_->Width() : control_->Height();
    // Example: for alRight a neighbour of width 200 and the mouse 10 pixels to the right give 190.
    int size = (Align() == alLeft || Align() == alTop) ? current + delta : current - delta;
    // A refused size leaves newSize_ and the line as they were.
    if (!DoCanResize(size)) return;
    newSize_ = size;
    if (resizeStyle_ == rsUpdate)
        UpdateControlSize();
    else if (resizeStyle_ == rsLine || resizeStyle_ == rsPattern)
        ShowLine();
}

bool TSplitter::DoCanResize(int& NewSize) {
    const bool belowMin = NewSize < minSize_;
    // Example: with MinSize 30 and MaxSize 367, 400 becomes 367 and 12 becomes 30. The inner max
    // keeps the range valid when MaxSize is below MinSize in a small parent.
    NewSize = std::clamp(NewSize, minSize_, std::max(minSize_, maxSize_));
    if (!CanResize(NewSize)) return false;
    // belowMin comes from the size before clamping, so with AutoSnap a drag below MinSize snaps to
    // 0, unless OnCanResize raised the size above MinSize.
    if (belowMin && autoSnap_ && NewSize <= minSize_) NewSize = 0;
    NewSize = std::max(0, NewSize);
    return true;
}

bool TSplitter::CanResize(int& NewSize) {
    bool accept = true;
    if (OnCanResize) OnCanResize(this, NewSize, accept);
    return accept;
}

void TSplitter::UpdateControlSize() {
    if (!control_ || newSize_ == oldSize_) return;
    TWinControl* parent = Parent();
    switch (Align()) {
    case alLeft:
        control_->SetWidth(newSize_);
        break;
    case alTop:
        control_->SetHeight(newSize_);
        break;
    case alRight:
    case alBottom: {
        // The neighbour's far edge stays; its near edge follows the splitter.
        parent->DisableAlign();
        {
            // Alignment stays off while the bounds change; the guard turns it back on when the
            // block ends, also when an exception leaves it.
            const mox::sysutils::ScopeExit enableAlign([&] { parent->EnableAlign(); });
            // Example: a right neighbour at Left 300 with Width 200 and a new size of 150 gets
            // Left 350, so its right edge stays at 500.
            if (Align() == alRight)
                control_->SetBounds(control_->Left() + control_->Width() - newSize_, control_->Top(),
                                    newSize_, control_->Height());
            else
                control_->SetBounds(control_->Left(), control_->Top() + control_->Height() - newSize_,
                                    control_->Width(), newSize_);
        }
        break;
    }
    default:
        break;
    }
    oldSize_ = newSize_;
    Update();
    Moved();
}

void TSplitter::StopSizing() {
    HideLine();
    control_ = nullptr;
}

void TSplitter::Moved() {
    if (OnMoved) OnMoved(this);
}

void TSplitter::ShowLine() {
    TWinControl* parent = Parent();
    if (!control_ || !parent || !parent->HandleAllocated()) return;
    if (!line_) {
        // The widget is made once per drag and moved at each later step; it lets mouse events
        // through to what lies under it.
        line_ = new QWidget(parent->ClientWidget());
        line_->setAttribute(Qt::WA_TransparentForMouseEvents);
        line_->setAutoFillBackground(true);
        QPalette palette = line_->palette();
        palette.setBrush(
            QPalette::Window,
            QBrush(Qt::darkGray, resizeStyle_ == rsPattern ? Qt::Dense4Pattern : Qt::SolidPattern));
        line_->setPalette(palette);
    }
    // Where the splitter will be once the neighbour has the new size.
    const int shift = newSize_ - (Vertical() ? control_->Width() : control_->Height());
    TRect r = BoundsRect();
    switch (Align()) {
    case alLeft:
        OffsetRect(r, shift, 0);
        break;
    case alRight:
        OffsetRect(r, -shift, 0);
        break;
    case alTop:
        OffsetRect(r, 0, shift);
        break;
    case alBottom:
        OffsetRect(r, 0, -shift);
        break;
    default:
        break;
    }
    line_->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    line_->show();
    line_->raise();
}

void TSplitter::HideLine() {
    if (!line_) return;
    // line_ is cleared before the widget goes, so later calls see no line; deleteLater leaves the
    // deletion to the event loop.
    QWidget* line = line_.data();
    line_ = nullptr;
    line->hide();
    line->deleteLater();
}
