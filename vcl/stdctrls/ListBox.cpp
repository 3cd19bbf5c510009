/*
 * A list box whose items live in a TItemStrings. The item messages go first to the shared handling
 * in DispatchItemMessage, with ItemList bundling this control's state. CreateWindowHandle makes
 * the ListWidget and CreateWnd fills it from the stored lines. While there is no widget,
 * itemIndex_ holds the choice, and DestroyWnd saves it so a recreated widget gets it back. Changes
 * made by program run inside quiet_, so only the user's selection changes become
 * CN_COMMAND/LBN_SELCHANGE and then Click. Rows are painted through the delegate: PaintRow sends
 * CN_DRAWITEM, and CNDrawItem calls DrawItem or draws the plain text.
 */
#include "vcl/stdctrls/ListBox.h"

#include <QListWidget>
#include <QScrollBar>

#include "vcl/classes/ClassesConsts.h"
#include "vcl/stdctrls/ItemMessageHandling_p.h"
#include "vcl/stdctrls/ItemPainting_p.h"
#include "vcl/stdctrls/ListWidget_p.h"
#include "vcl/stdctrls/OwnerDrawDelegate_p.h"
#include "vcl/stdctrls/QtButtons_p.h"

namespace {
// The order must match the TItemMessages fields: Add, Insert, Delete, Reset.
constexpr TItemMessages ItemMessages{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT};
}

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner), items_(MakeItemStrings(this, ItemMessages)), canvas_(std::make_unique<TCanvas>()) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
}

TCustomListBox::~TCustomListBox() {
    // Runs in the destructor body, while the members that the widget's callbacks use still exist.
    DestroyHandle();
}

mox::stdctrls::ListWidget* TCustomListBox::ListWidget() const {
    return static_cast<mox::stdctrls::ListWidget*>(ControlWidget());
}

mox::stdctrls::ItemList TCustomListBox::ItemList() {
    return {*items_, itemIndex_, sorted_, bool(ComponentState() & csLoading), ListWidget(), quiet_};
}

// ---- the window ------------------------------------------------------------------------------------

void TCustomListBox::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    if (borderStyle_ != bsNone) Params.ExStyle |= WS_EX_CLIENTEDGE;
    if (style_ == lbOwnerDrawFixed || style_ == lbVirtualOwnerDraw)
        Params.Style |= LBS_OWNERDRAWFIXED;
    else if (style_ == lbOwnerDrawVariable)
        Params.Style |= LBS_OWNERDRAWVARIABLE;
}

QWidget* TCustomListBox::CreateWindowHandle(const TCreateParams& Params) {
    // OwnerDrawn and VariableHeight follow these bits, not style_, so bits that a descendant's
    // CreateParams adds also count.
    ownerDrawStyle_ = Params.Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
    // Variable rows are asked their height; fixed rows have the item height, standard rows the font's.
    rowHeight_ = ownerDrawStyle_ ? itemHeight_ : 0;
    auto* list = new mox::stdctrls::ListWidget(Params.WndParent);
    list->SetRoutingControl(this);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setFrameShape(borderStyle_ != bsNone ? QFrame::StyledPanel : QFrame::NoFrame);
    // Uniform sizes are allowed only when rows cannot differ in height.
    list->setUniformItemSizes(!VariableHeight());
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setItemDelegate(new mox::stdctrls::OwnerDrawDelegate(
        [this](QPainter* p, const QStyleOptionViewItem& o, int row) { PaintRow(p, o, row); },
        [this](int row) { return RowHeight(row); }, [this] { return scrollWidth_; }, list));
    // The selection, not the caret, is the choice: Qt moves its caret onto the first row when the
    // list takes the focus, which chooses nothing.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] {
        if (!quiet_.Active())
            mox::stdctrls::Guarded(this, [&] { Perform(CN_COMMAND, MakeWParam(0, LBN_SELCHANGE)); });
    });
    return list;
}

void TCustomListBox::CreateWnd() {
    TWinControl::CreateWnd();
    // The widget starts empty, so it is filled once the base class has created it.
    FillWidget();
}

void TCustomListBox::FillWidget() {
    mox::stdctrls::ListWidget* list = ListWidget();
    if (!list) return;
    // Quiet, so clearing and refilling the widget raises no OnClick.
    quiet_.Run([&] {
        list->clear();
        list->addItems(items_->Lines());
        ApplySelectionMode();
        if (itemIndex_ >= 0 && itemIndex_ < Count()) list->setCurrentRow(itemIndex_);
    });
}

void TCustomListBox::DestroyWnd() {
    // The choice is saved before the widget goes, so FillWidget can restore it after RecreateWnd.
    if (ListWidget()) itemIndex_ = ItemIndex();
    TWinControl::DestroyWnd();
}

void TCustomListBox::ApplySelectionMode() {
    mox::stdctrls::ListWidget* list = ListWidget();
    if (!list) return;
    list->setSelectionMode(!multiSelect_     ? QAbstractItemView::SingleSelection
                           : extendedSelect_ ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::MultiSelection);
}

void TCustomListBox::Relayout() {
    if (ListWidget()) ListWidget()->Relayout();
}

// ---- properties ------------------------------------------------------------------------------------

int TCustomListBox::ItemIndex() const {
    if (mox::stdctrls::ListWidget* list = ListWidget()) {
        // With MultiSelect the choice is the caret row; otherwise it is the first selected row, or
        // -1.
        if (multiSelect_) return list->currentRow();
        const QModelIndexList chosen = list->selectionModel()->selectedRows();
        return chosen.isEmpty() ? -1 : chosen.first().row();
    }
    // The stored index may be past the end after deletions: with itemIndex_ 5 and 3 items the
    // result is -1.
    return itemIndex_ < Count() ? itemIndex_ : -1;
}

void TCustomListBox::SetItemIndex(int Value) {
    // An out-of-range value clears the choice: 7 with 3 items becomes -1.
    if (Value < -1 || Value >= Count()) Value = -1;
    itemIndex_ = Value;
    mox::stdctrls::ListWidget* list = ListWidget();
    if (!list) return;
    quiet_.Run([&] {
        if (Value < 0) {
            list->setCurrentRow(-1);
            // With MultiSelect, -1 removes only the caret and leaves the selection as it is.
            if (!multiSelect_) list->clearSelection();
            return;
        }
        if (multiSelect_)
            list->setCurrentRow(Value, QItemSelectionModel::NoUpdate);
        else
            list->setCurrentRow(Value);
        list->scrollToItem(list->item(Value));
    });
}

void TCustomListBox::SetSorted(bool Value) {
    if (sorted_ == Value) return;
    sorted_ = Value;
    // Turning sorting off leaves the current order as it is.
    if (!Value) return;
    // The chosen string is taken before the sort and then found again as the first line equal to
    // it when case is ignored.
    const String chosen = ItemIndex() >= 0 ? items_->Get(ItemIndex()) : String();
    items_->StoreSort();
    if (ListWidget()) {
        itemIndex_ = chosen.isNull() ? -1 : items_->IndexOf(chosen);
        FillWidget();
    }
}

void TCustomListBox::SetMultiSelect(bool Value) {
    if (multiSelect_ == Value) return;
    multiSelect_ = Value;
    // Quiet, so no selection change from switching modes is reported as the user's.
    quiet_.Run([&] { ApplySelectionMode(); });
}

void TCustomListBox::SetExtendedSelect(bool Value) {
    if (extendedSelect_ == Value) return;
    extendedSelect_ = Value;
    quiet_.Run([&] { ApplySelectionMode(); });
}

bool TCustomListBox::Selected(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(QString::fromLatin1(ClassesConsts::SListIndexError).arg(Index));
    if (ListWidget()) return ListWidget()->item(Index)->isSelected();
    return Index == itemIndex_;
}

void TCustomListBox::SetSelected(int Index, bool Value) {
    if (Index < 0 || Index >= Count())
        throw EListError(QString::fromLatin1(ClassesConsts::SListIndexError).arg(Index));
    // This creates the widget if it can; if there is still none, only itemIndex_ records the
    // choice.
    const_cast<TCustomListBox*>(this)->HandleNeeded();
    mox::stdctrls::ListWidget* list = ListWidget();
    if (!list) {
        if (Value)
            itemIndex_ = Index;
        else if (itemIndex_ == Index)
            itemIndex_ = -1;
        return;
    }
    quiet_.Run([&] {
        // In single selection, selecting a row makes it the choice; otherwise the row's own
        // selected state is set.
        if (!multiSelect_ && Value)
            list->setCurrentRow(Index);
        else
            list->item(Index)->setSelected(Value);
    });
}

int TCustomListBox::SelCount() const {
    // -1 means the count does not apply without MultiSelect.
    if (!multiSelect_) return -1;
    return ListWidget() ? int(ListWidget()->selectedItems().size()) : (itemIndex_ >= 0 ? 1 : 0);
}

void TCustomListBox::ClearSelection() {
    if (ListWidget()) quiet_.Run([&] { ListWidget()->clearSelection(); });
    // In single selection the stored index is cleared as well.
    if (!multiSelect_) SetItemIndex(-1);
}

void TCustomListBox::SelectAll() {
    if (multiSelect_ && ListWidget()) quiet_.Run([&] { ListWidget()->selectAll(); });
}

int TCustomListBox::TopIndex() const {
    // Going through a message lets a descendant see the request in WndProc.
    return int(const_cast<TCustomListBox*>(this)->Perform(LB_GETTOPINDEX));
}

void TCustomListBox::SetTopIndex(int Value) {
    // Negative values are raised to 0.
    Perform(LB_SETTOPINDEX, WPARAM(std::max(0, Value)));
}

int TCustomListBox::ItemHeight() const {
    // The standard style asks the row height through a message; the owner-drawn styles return the
    // stored height.
    if (ListWidget() && !OwnerDrawn())
        return int(const_cast<TCustomListBox*>(this)->Perform(LB_GETITEMHEIGHT));
    return itemHeight_;
}

void TCustomListBox::SetItemHeight(int Value) {
    // Values of zero or less are ignored.
    if (Value <= 0 || itemHeight_ == Value) return;
    itemHeight_ = Value;
    if (ListWidget() && OwnerDrawn()) Perform(LB_SETITEMHEIGHT, 0, Value);
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
    if (style_ == Value) return;
    style_ = Value;
    // The style sets the window's creation parameters, so the widget has to be rebuilt.
    RecreateWnd();
}

int TCustomListBox::HorizontalScrollPos() const {
    return ListWidget() ? ListWidget()->horizontalScrollBar()->value() : 0;
}

void TCustomListBox::SetTabWidth(int Value) {
    if (Value < 0 || tabWidth_ == Value) return;
    tabWidth_ = Value;
    Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
    // Any style other than bsNone is stored as bsSingle.
    if (Value != bsNone) Value = bsSingle;
    if (borderStyle_ == Value) return;
    borderStyle_ = Value;
    if (ListWidget()) ListWidget()->setFrameShape(Value != bsNone ? QFrame::StyledPanel : QFrame::NoFrame);
}

int TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) const {
    mox::stdctrls::ListWidget* list = ListWidget();
    if (!list) return -1;
    const int row = list->indexAt(ToQPoint(Pos)).row();
    if (row >= 0) return row;
    // A point below the last row gives -1 when Existing is true, and otherwise Count(): 3 for 3
    // items.
    return Existing ? -1 : Count();
}

TRect TCustomListBox::ItemRect(int Index) const {
    mox::stdctrls::ListWidget* list = ListWidget();
    if (!list || Index < 0 || Index >= Count()) return TRect();
    return ToRect(list->visualItemRect(list->item(Index)));
}

// ---- painting --------------------------------------------------------------------------------------

void TCustomListBox::PaintRow(QPainter* Painter, const QStyleOptionViewItem& Option, int Row) {
    TDrawItemStruct item;
    item.itemID = Row;
    item.itemState = mox::stdctrls::OwnerDrawStateOf(Option);
    // The disabled state comes from the control, not from the view option.
    if (!Enabled()) item.itemState |= odDisabled;
    item.hDC = Painter;
    item.rcItem = ToRect(Option.rect);
    // Sent as a message so a descendant's WndProc sees each row being drawn.
    mox::stdctrls::Guarded(this, [&] { Perform(CN_DRAWITEM, 0, LPARAM(&item)); });
}

void TCustomListBox::CNDrawItem(TMessage& Message) {
    const TDrawItemStruct& item = *reinterpret_cast<const TDrawItemStruct*>(Message.LParam);
    const TRect rect = item.rcItem;
    const TOwnerDrawState state = item.itemState;
    const int row = item.itemID;
    mox::stdctrls::PaintItemOnCanvas(this, canvas_.get(), item.hDC, rect, state, Color(), [&] {
        if (row < 0 || row >= Count())
            canvas_->FillRect(rect);
        else if (OwnerDrawn())
            DrawItem(row, rect, state);
        else
            mox::stdctrls::DrawPlainItem(canvas_.get(), rect, items_->Get(row), tabWidth_,
                                         UseRightToLeftAlignment());
    });
    // Result 1 marks the item as drawn.
    Message.Result = 1;
}

void TCustomListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    // An index past the end gets only the background.
    if (Index < Count())
        mox::stdctrls::DrawPlainItem(canvas_.get(), Rect, items_->Get(Index), tabWidth_,
                                     UseRightToLeftAlignment());
    else
        canvas_->FillRect(Rect);
}

int TCustomListBox::RowHeight(int Row) {
    return mox::stdctrls::ItemRowHeight(this, VariableHeight(), itemHeight_, rowHeight_, 0,
                                        [&](int& Height) { MeasureItem(Row, Height); });
}

void TCustomListBox::MeasureItem(int Index, int& Height) {
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomListBox::CMColorChanged(TMessage& Message) {
    TWinControl::CMColorChanged(Message);
    if (ListWidget()) ListWidget()->viewport()->update();
}

// ---- messages --------------------------------------------------------------------------------------

void TCustomListBox::WMGetDlgCode(TMessage& Message) {
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TCustomListBox::Dispatch(TMessage& Message) {
    mox::stdctrls::ListWidget* list = ListWidget();
    if (mox::stdctrls::DispatchItemMessage(Message, ItemMessages, LB_FINDSTRING, ItemList())) return;
    switch (Message.Msg) {
    case LB_GETTOPINDEX:
        // The top row is the one under point (1,1), or 0 when no row is there.
        Message.Result = list ? std::max(0, list->indexAt(QPoint(1, 1)).row()) : 0;
        break;
    case LB_SETTOPINDEX:
        // An index past the end is ignored.
        if (list && int(Message.WParam) < Count())
            list->scrollToItem(list->item(int(Message.WParam)), QAbstractItemView::PositionAtTop);
        break;
    case LB_SETITEMHEIGHT:
        // rowHeight_ is what RowHeight uses for fixed rows; values of zero or less are ignored.
        if (Message.LParam > 0) {
            rowHeight_ = int(Message.LParam);
            Relayout();
        }
        break;
    case LB_GETITEMHEIGHT:
        // Measures row WParam, or row 0 when the list is empty.
        Message.Result = Count() > 0 ? RowHeight(int(Message.WParam)) : RowHeight(0);
        break;
    case LB_SETHORIZONTALEXTENT:
        // The delegate reads scrollWidth_ through its callback, so the layout is redone.
        scrollWidth_ = int(Message.WParam);
        Relayout();
        break;
    case LB_GETHORIZONTALEXTENT:
        Message.Result = scrollWidth_;
        break;
    case WM_HSCROLL:
        // Only SB_LEFT in the low word is handled, and it scrolls back to 0.
        if (list && (Message.WParam & 0xFFFF) == SB_LEFT) list->horizontalScrollBar()->setValue(0);
        break;
    case WM_SETFONT:
        Relayout();
        DefaultHandler(Message);
        break;
    case CN_COMMAND:
        CNCommand(Message);
        break;
    case CN_DRAWITEM:
        CNDrawItem(Message);
        break;
    default:
        TWinControl::Dispatch(Message);
        break;
    }
}

void TCustomListBox::CNCommand(TMessage& Message) {
    // Only a selection change counts as a click; changes made by program never arrive here because
    // quiet_ suppresses them.
    if (HiWordOf(Message.WParam) == LBN_SELCHANGE) Click();
}

// A mouse message made from the viewport goes back to the viewport's own handling.
void TCustomListBox::DefaultHandler(TMessage& Message) {
    // The viewport does its own handling, such as selecting with the mouse, only after the message
    // has passed through the control's WndProc.
    if (mox::stdctrls::ListWidget* list = ListWidget(); list && list->IsRouting(Message.Event)) {
        list->DefaultViewportEvent(Message.Event);
        return;
    }
    TWinControl::DefaultHandler(Message);
}
