/*
 * Keeps a check state and an enabled flag for every list-box item in states_, which WndProc keeps
 * in step with the items by watching the add, insert, delete and reset messages after the base
 * list box has answered them. CreateParams forces owner drawing so that DrawItem can paint a
 * styled check box in a strip CheckWidth pixels wide at the item's leading edge, then hand the
 * rest of the item to the base drawing. Space in KeyPress and a left click inside that strip both
 * go to ToggleClickCheck, which moves to the next state, repaints through SetState and raises
 * OnClickCheck.
 */
#include "vcl/checklst/CheckListBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "vcl/classes/ClassesConsts.h"

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

// This bounds check is shared by the getters and setters; the setters call it only so that it
// raises, then index states_ directly.
const TCheckListBox::ItemState& TCheckListBox::At(int Index) const {
    if (Index < 0 || Index >= states_.size())
        throw EListError(QString::fromLatin1(ClassesConsts::SListIndexError).arg(Index));
    return states_[Index];
}

TCheckBoxState TCheckListBox::State(int Index) const {
    return At(Index).state;
}

void TCheckListBox::SetState(int Index, TCheckBoxState Value) {
    At(Index);
    // Setting the state it already has does not repaint.
    if (states_[Index].state == Value) return;
    states_[Index].state = Value;
    InvalidateItem(Index);
}

bool TCheckListBox::ItemEnabled(int Index) const {
    return At(Index).enabled;
}

void TCheckListBox::SetItemEnabled(int Index, bool Value) {
    At(Index);
    if (states_[Index].enabled == Value) return;
    states_[Index].enabled = Value;
    InvalidateItem(Index);
}

void TCheckListBox::SetAllowGrayed(bool Value) {
    allowGrayed_ = Value;
}

// Repaints the whole control, and does nothing until the control has a widget.
void TCheckListBox::InvalidateItem(int Index) {
    if (ControlWidget()) Invalidate();
    (void)Index;
}

int TCheckListBox::CheckWidth() const {
    const QStyle* style = ControlWidget() ? ControlWidget()->style() : nullptr;
    // Without a style the box is taken as 13 pixels wide, giving a 17-pixel strip; the extra 4
    // pixels leave 2 on each side of the box.
    const int box = style ? style->pixelMetric(QStyle::PM_IndicatorWidth) : 13;
    return box + 4;
}

// The per-item states follow the items: the list box's item messages are answered first, then the
// states are inserted or removed at the index that answer tells.
void TCheckListBox::WndProc(TMessage& Message) {
    const Cardinal msg = Message.Msg;
    // The count is taken before the base handles the message, so that comparing it afterwards
    // shows whether an item really was added or removed.
    const int count = Count();
    TCustomListBox::WndProc(Message);
    switch (msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        // Result is the index where the base put the string, which need not be the end in a sorted
        // list; with 3 items, an answer of 1 inserts a default (unchecked, enabled) state at 1,
        // and the old states 1 and 2 become 2 and 3.
        if (Message.Result >= 0 && Count() == count + 1) states_.insert(int(Message.Result), ItemState{});
        break;
    case LB_DELETESTRING:
        // The removed index is the one the message named in WParam.
        if (Message.Result != LB_ERR && Count() == count - 1) states_.removeAt(int(Message.WParam));
        break;
    case LB_RESETCONTENT:
        states_.clear();
        break;
    default:
        break;
    }
}

void TCheckListBox::CreateParams(TCreateParams& Params) {
    TCustomListBox::CreateParams(Params);
    // The check boxes are drawn by the control in every style.
    if (!(Params.Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) Params.Style |= LBS_OWNERDRAWFIXED;
}

void TCheckListBox::CreateWnd() {
    TCustomListBox::CreateWnd();
    if (Style() == lbStandard) {
        // The height is the larger of the font height and the check strip, plus 2; a 15-pixel font
        // with a 17-pixel strip gives 19.
        const int height = std::max(QFontMetrics(Font()->Handle()).height(), CheckWidth()) + 2;
        Perform(LB_SETITEMHEIGHT, 0, height);
    }
}

void TCheckListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    TRect textRect = Rect;
    const int width = CheckWidth();
    // An index outside states_ draws no box, but its text is still shifted past the strip.
    if (Index >= 0 && Index < states_.size()) {
        const ItemState& item = states_[Index];
        QWidget* widget = ControlWidget();
        Canvas()->WithPainter([&](QPainter& painter) {
            QStyleOptionButton option;
            if (widget) option.initFrom(widget);
            const int box = widget ? widget->style()->pixelMetric(QStyle::PM_IndicatorWidth) : 13;
            const int x = UseRightToLeftAlignment() ? Rect.Right - width + 2 : Rect.Left + 2;
            // Centres the box vertically: a 19-pixel item with a 13-pixel box puts the box 3
            // pixels below the top.
            option.rect = QRect(x, Rect.Top + (Rect.Height() - box) / 2, box, box);
            option.state = QStyle::State_None;
            // The box looks enabled only when both the item and the control are enabled.
            if (item.enabled && Enabled()) option.state |= QStyle::State_Enabled;
            option.state |= item.state == cbChecked  ? QStyle::State_On
                            : item.state == cbGrayed ? QStyle::State_NoChange
                                                     : QStyle::State_Off;
            // Fills the strip with the control's colour, because the base drawing below covers
            // only textRect.
            painter.fillRect(QRect(UseRightToLeftAlignment() ? Rect.Right - width : Rect.Left, Rect.Top,
                                   width, Rect.Height()),
                             ColorToQColor(Color()));
            if (widget)
                widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
        });
        // Setting the font colour before the base draws the text makes a disabled item's text
        // grey.
        if (!item.enabled) Canvas()->Font()->SetColor(clGrayText);
    }
    if (UseRightToLeftAlignment())
        textRect.Right -= width;
    else
        textRect.Left += width;
    TCustomListBox::DrawItem(Index, textRect, State);
}

void TCheckListBox::ToggleClickCheck(int Index) {
    if (Index < 0 || Index >= states_.size() || !states_[Index].enabled) return;
    // Without AllowGrayed the states cycle unchecked, checked, unchecked; with it they cycle
    // unchecked, grayed, checked, unchecked.
    TCheckBoxState next = cbChecked;
    switch (states_[Index].state) {
    case cbUnchecked:
        next = allowGrayed_ ? cbGrayed : cbChecked;
        break;
    case cbChecked:
        next = cbUnchecked;
        break;
    case cbGrayed:
        next = cbChecked;
        break;
    }
    SetState(Index, next);
    ClickCheck();
}

void TCheckListBox::ClickCheck() {
    if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::KeyPress(Char& Key) {
    TCustomListBox::KeyPress(Key);
    // The base handles the key first; a negative ItemIndex (no selection) is ignored by
    // ToggleClickCheck.
    if (Key == QLatin1Char(' ')) ToggleClickCheck(ItemIndex());
}

void TCheckListBox::WMLButtonDown(TMessage& Message) {
    TCustomListBox::WMLButtonDown(Message);
    const TPoint at = LParamToPoint(Message.LParam);
    // A point outside every item gives a negative index, so that click only reaches the base.
    const int index = ItemAtPos(at, true);
    if (index < 0) return;
    const TRect rect = ItemRect(index);
    // With a 17-pixel strip and an item whose Left is 0, a click at x from 0 to 16 toggles the
    // item.
    const bool onCheck =
        UseRightToLeftAlignment() ? at.X >= rect.Right - CheckWidth() : at.X < rect.Left + CheckWidth();
    if (onCheck) ToggleClickCheck(index);
}
