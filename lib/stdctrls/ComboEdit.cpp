// The combo edit. While the popup is down the edit passes its key messages (but Tab, which moves
// the focus, and the Alt keys, whose Alt+Down closes) straight to the popup's window procedure: the
// form has already looked at the key once, as it arrived at the edit, and must not see it again.
#include "lib/stdctrls/ComboEdit.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QWidget>

#include "vcl/Forms.h"
#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/windows/VirtualKeys.h"

namespace {
bool Going(const TComponent* Component) { return Component && (Component->ComponentState() & csDestroying); }
} // namespace

TmoxCustomComboEdit::TmoxCustomComboEdit(TComponent* AOwner) : TmoxCustomEdit(AOwner) {
    ButtonFirst()->SetVisible(true);
    ButtonFirst()->SetKind(gkDropDown);
    dropDownHeight_ = DefaultDropDownHeight;
}

TmoxCustomComboEdit::~TmoxCustomComboEdit() {
    try {
        CloseUp(false);
    } catch (...) {
        ApplicationHandleException(this);
    }
    delete popup_.data();
}

void TmoxCustomComboEdit::BeforeDestruction() {
    // Freed by its form or by the program: it closes while its owner, parent and popup are whole.
    try {
        CloseUp(false);
    } catch (...) {
        ApplicationHandleException(this);
    }
    TmoxCustomEdit::BeforeDestruction();
}

TmoxCustomPopupWindow* TmoxCustomComboEdit::CreatePopup() { return new TmoxCustomPopupWindow(this); }

TmoxCustomPopupWindow* TmoxCustomComboEdit::Popup() {
    if (!popup_) {
        popup_ = CreatePopup();
        popup_->SetVisible(false);
        popup_->SetOptions(dropDownOptions_);
        popup_->SetFont(Font());
        popup_->SetParent(this);
    }
    return popup_;
}

TPopupWindowOptions TmoxCustomComboEdit::DropDownOptions() const {
    return popup_ ? popup_->Options() : dropDownOptions_;
}

void TmoxCustomComboEdit::SetDropDownOptions(TPopupWindowOptions Value) {
    if (popup_) popup_->SetOptions(Value);
    dropDownOptions_ = Value;
}

// ---- dropping down and closing ---------------------------------------------------------------------

void TmoxCustomComboEdit::SetDroppedDown(bool Value) {
    if (Value) DropDown();
    else CloseUp(false);
}

void TmoxCustomComboEdit::DropDown() {
    if (droppedDown_ || closing_) return;
    QPointer<TmoxCustomComboEdit> self(this);
    DoDropDown();
    if (!self || droppedDown_) return;
    ShowPopup();
    droppedDown_ = true;
}

void TmoxCustomComboEdit::CloseUp(bool Accept) {
    if (!droppedDown_ || closing_) return;
    QScopedValueRollback<bool> closing(closing_, true);
    auto hide = qScopeGuard([this] {
        HidePopup();
        droppedDown_ = false;
    });
    // A form that is being destroyed (which marks the components it owns) hears of nothing any
    // more: the popup only hides.
    if (Going(this) || Going(Owner()) || Going(GetParentForm(this))) return;
    DoCloseUp(Accept);
}

void TmoxCustomComboEdit::DoDropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TmoxCustomComboEdit::DoCloseUp(bool& Accept) {
    if (OnCloseUp) OnCloseUp(this, Accept);
}

void TmoxCustomComboEdit::ButtonFirstClick() {
    QPointer<TmoxCustomComboEdit> self(this);
    TmoxCustomEdit::ButtonFirstClick();
    if (self && !ReadOnly()) SetDroppedDown(!droppedDown_);
}

void TmoxCustomComboEdit::ShowPopup() {
    TmoxCustomPopupWindow* popup = Popup();
    popup->HandleNeeded();
    HandleNeeded();
    const int h = dropDownHeight_ > 0 ? dropDownHeight_ : DefaultDropDownHeight;
    int w = dropDownWidth_ > 0 ? dropDownWidth_ : popup->Width();
    if (w <= 0) w = Width();
    // The edit's monitor: the popup stays inside its work area.
    const QPoint corner = ControlWidget()->mapToGlobal(QPoint(0, 0));
    const TPoint p{corner.x(), corner.y()};
    TRect area = Rect(0, 0, 0, 0);
    if (Screen) area = Screen->MonitorFromPoint(p).WorkareaRect();
    if (area.Width() <= 0 || area.Height() <= 0) area = Rect(p.X, p.Y, p.X + w, p.Y + Height() + h);

    int y = p.Y + Height();
    if (y + h > area.Bottom && h <= p.Y - area.Top) y = p.Y - h;
    int x = p.X;
    switch (dropDownAlign_) {
    case daLeft:
        if (p.X + w > area.Right) x = p.X - (w - Width());
        break;
    case daRight:
        x = p.X - (w - Width());
        if (x < area.Left) x = p.X;
        break;
    case daCenter:
        x = p.X - (w - Width()) / 2;
        break;
    }
    if (x < area.Left) x = area.Left;
    else if (x + w > area.Right) x = area.Right - w;

    QPointer<TmoxCustomComboEdit> self(this);
    if (CanFocus() && !Focused()) SetFocus();
    if (!self || !popup_) return;
    popup->SetBounds(x, y, w, h);
    popup->SetVisible(true);
    if (QWidget* window = popup->ControlWidget()) window->raise();
}

void TmoxCustomComboEdit::HidePopup() {
    if (!popup_) return;
    popup_->SetVisible(false);
    // A size chosen with the grip is used again next time.
    if (popup_->Options() & woSizeGrip) {
        dropDownHeight_ = popup_->Height();
        dropDownWidth_ = popup_->Width();
    }
}

// ---- keys and outside events -----------------------------------------------------------------------

void TmoxCustomComboEdit::WndProc(TMessage& Message) {
    const bool key = Message.Msg == WM_KEYDOWN || Message.Msg == WM_KEYUP || Message.Msg == WM_CHAR;
    if (droppedDown_ && popup_ && key && Message.WParam != VK_TAB) {
        QPointer<TmoxCustomComboEdit> self(this);
        popup_->WndProc(Message);
        // What the popup left of a character is not typed into the edit.
        if (self && Message.Msg == WM_CHAR) Message.WParam = 0;
        return;
    }
    TmoxCustomEdit::WndProc(Message);
}

void TmoxCustomComboEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_WANTSPECIALKEY:
        // Enter and Esc stay with the edit (they close the drop-down), not with the form's buttons.
        if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) {
            Message.Result = 1;
            return;
        }
        break;
    case WM_KILLFOCUS:
        CloseUp(false);
        break;
    default:
        break;
    }
    TmoxCustomEdit::Dispatch(Message);
}

void TmoxCustomComboEdit::KeyPress(Char& Key) {
    TmoxCustomEdit::KeyPress(Key);
    if (!droppedDown_) return;
    if (Key.unicode() == 13) {
        Key = Char();
        CloseUp(true);
    } else if (Key.unicode() == 27) {
        Key = Char();
        CloseUp(false);
    }
}

void TmoxCustomComboEdit::CMExit(TMessage& Message) {
    TmoxCustomEdit::CMExit(Message);
    CloseUp(false);
}

void TmoxCustomComboEdit::CMCancelMode(TMessage& Message) {
    QPointer<TmoxCustomComboEdit> self(this);
    TmoxCustomEdit::CMCancelMode(Message);
    if (!self) return;
    // Clicks into the popup, on the drop-down button (which toggles) and on the face keep it open.
    auto* sender = reinterpret_cast<TControl*>(Message.LParam);
    if (sender && popup_ && popup_->ContainsControl(sender)) return;
    if (sender && sender == ButtonFirst()->SpeedButton()) return;
    if (sender && sender == ClientControl()) return;
    CloseUp(false);
}

void TmoxCustomComboEdit::CMFontChanged(TMessage& Message) {
    TmoxCustomEdit::CMFontChanged(Message);
    if (popup_) popup_->SetFont(Font());
}

void TmoxCustomComboEdit::CMCtl3DChanged(TMessage& Message) {
    TmoxCustomEdit::CMCtl3DChanged(Message);
    if (popup_) popup_->SetCtl3D(Ctl3D());
}

void TmoxCustomComboEdit::CMFlatChanged(TMessage& Message) {
    TmoxCustomEdit::CMFlatChanged(Message);
    if (popup_) popup_->Perform(CM_MOXFLATCHANGED);
}
