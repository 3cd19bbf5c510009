/*
 * A combo box over ComboWidget, a QComboBox. items_, itemIndex_ and text_ hold the contents while
 * no widget exists: FillWidget copies them in after CreateWnd, and DestroyWnd copies them back, so
 * RecreateWnd keeps them. Qt signals become CN_COMMAND with CBN_ codes, which CNCommand turns into
 * events. Program changes run inside quiet_.Run, and the signal handlers check quiet_.Active, so
 * those changes raise no events. The delegate paints rows and the edit area through CN_DRAWITEM
 * onto canvas_.
 */
#include "vcl/stdctrls/ComboBox.h"

#include <QCompleter>
#include <QLineEdit>
#include <QListView>

#include "vcl/classes/ClassesConsts.h"
#include "vcl/stdctrls/ComboWidget_p.h"
#include "vcl/stdctrls/ItemMessageHandling_p.h"
#include "vcl/stdctrls/ItemPainting_p.h"
#include "vcl/stdctrls/OwnerDrawDelegate_p.h"
#include "vcl/stdctrls/QtButtons_p.h"

using mox::stdctrls::Guarded;

namespace {
// The item strings report changes with these messages, and Dispatch hands the same set to
// DispatchItemMessage.
constexpr TItemMessages ItemMessages{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT};
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), items_(MakeItemStrings(this, ItemMessages)), canvas_(std::make_unique<TCanvas>()) {
    SetControlStyle(csSetCaption | csDoubleClicks);
    SetTabStop(true);
    SetBounds(0, 0, 145, 21);
}

TCustomComboBox::~TCustomComboBox() {
    DestroyHandle();
}

mox::stdctrls::ComboWidget* TCustomComboBox::ComboWidget() const {
    return static_cast<mox::stdctrls::ComboWidget*>(ControlWidget());
}

mox::stdctrls::ItemList TCustomComboBox::ItemList() {
    // Bundles the state the item-message handler reads and updates, including whether a form is
    // still loading.
    return {*items_, itemIndex_, sorted_, bool(ComponentState() & csLoading), ComboWidget(), quiet_};
}

// ---- the window ------------------------------------------------------------------------------------

void TCustomComboBox::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    // The owner-draw style goes through the creation parameters, so changing Style needs
    // RecreateWnd, which SetStyle does.
    if (style_ == csOwnerDrawFixed)
        Params.Style |= CBS_OWNERDRAWFIXED;
    else if (style_ == csOwnerDrawVariable)
        Params.Style |= CBS_OWNERDRAWVARIABLE;
}

QWidget* TCustomComboBox::CreateWindowHandle(const TCreateParams& Params) {
    // Read from Params, so owner-draw bits a subclass adds in CreateParams also count. rowHeight_
    // starts as itemHeight_ for owner-drawn styles and 0 otherwise.
    ownerDrawStyle_ = Params.Style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
    rowHeight_ = ownerDrawStyle_ ? itemHeight_ : 0;
    auto* combo = new mox::stdctrls::ComboWidget(this, Params.WndParent);
    combo->setFocusPolicy(Qt::StrongFocus);
    combo->setEditable(HasEdit());
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(dropDownCount_);
    combo->ListView()->setUniformItemSizes(!VariableHeight());
    // Sends row painting and row heights back to PaintRow and RowHeight.
    combo->setItemDelegate(new mox::stdctrls::OwnerDrawDelegate(
        [this](QPainter* p, const QStyleOptionViewItem& o, int row) { PaintRow(p, o, row); },
        [this](int row) { return RowHeight(row); }, [] { return 0; }, combo));
    if (OwnerDrawn()) combo->PaintEditArea = [this](QPainter* p, const QRect& r) { PaintEditArea(p, r); };
    combo->DroppingDown = [this] { Perform(CN_COMMAND, MakeWParam(0, CBN_DROPDOWN)); };
    // Sends SELENDOK or SELENDCANCEL, then CLOSEUP. CNCommand ignores the SELEND codes.
    combo->ClosedUp = [this](bool accepted) {
        Perform(CN_COMMAND, MakeWParam(0, accepted ? CBN_SELENDOK : CBN_SELENDCANCEL));
        Perform(CN_COMMAND, MakeWParam(0, CBN_CLOSEUP));
    };
    QObject::connect(combo, &QComboBox::activated, combo, [this] {
        // activated fires on a user choice; quiet_ blocks it while the program changes the widget.
        if (!quiet_.Active()) Guarded(this, [&] { Perform(CN_COMMAND, MakeWParam(0, CBN_SELCHANGE)); });
    });
    if (QLineEdit* edit = combo->lineEdit()) {
        // maxLength_ 0 means no limit was set, so 32767 is used.
        edit->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
        QObject::connect(edit, &QLineEdit::textEdited, combo, [this] {
            if (!quiet_.Active()) Guarded(this, [&] { Perform(CN_COMMAND, MakeWParam(0, CBN_EDITCHANGE)); });
        });
    }
    return combo;
}

void TCustomComboBox::CreateWnd() {
    TWinControl::CreateWnd();
    FillWidget();
}

void TCustomComboBox::FillWidget() {
    mox::stdctrls::ComboWidget* combo = ComboWidget();
    if (!combo) return;
    // Inside quiet_, so clearing and refilling raise no events. The edit text is put back only
    // when no item is chosen.
    quiet_.Run([&] {
        const String text = text_;
        combo->clear();
        combo->addItems(items_->Lines());
        // A stored index beyond the items becomes -1.
        combo->setCurrentIndex(itemIndex_ < items_->Count() ? itemIndex_ : -1);
        if (HasEdit() && itemIndex_ < 0) combo->setEditText(text);
        // Reinstalls the completer on the new widget.
        SetAutoComplete(autoComplete_);
        if (droppedWidth_ > 0) combo->view()->setMinimumWidth(droppedWidth_);
    });
}

void TCustomComboBox::DestroyWnd() {
    if (ComboWidget()) {
        // Saves the widget's index and text before it is destroyed, for FillWidget to restore.
        itemIndex_ = ItemIndex();
        text_ = GetText();
    }
    TWinControl::DestroyWnd();
}

// ---- properties ------------------------------------------------------------------------------------

int TCustomComboBox::ItemIndex() const {
    // The widget's index counts whenever the widget exists; otherwise the stored one is checked
    // against the item count.
    if (mox::stdctrls::ComboWidget* combo = ComboWidget()) return combo->currentIndex();
    return itemIndex_ < items_->Count() ? itemIndex_ : -1;
}

void TCustomComboBox::SetItemIndex(int Value) {
    // Read from a form resource before the items: applied once loading ends.
    if (ComponentState() & csLoading) {
        itemIndex_ = Value;
        return;
    }
    ApplyItemIndex(Value);
}

void TCustomComboBox::ApplyItemIndex(int Value) {
    // Example: 5 with 3 items becomes -1. Choosing an item copies its text to text_, and clearing
    // the choice in an editable box empties the edit.
    if (Value < -1 || Value >= items_->Count()) Value = -1;
    itemIndex_ = Value;
    if (Value >= 0) text_ = items_->Get(Value);
    mox::stdctrls::ComboWidget* combo = ComboWidget();
    if (!combo) return;
    quiet_.Run([&] {
        combo->setCurrentIndex(Value);
        if (Value < 0 && HasEdit()) combo->setEditText(String());
        // While the list is open, its highlighted row follows too.
        if (combo->view()->isVisible() && Value >= 0)
            combo->view()->setCurrentIndex(combo->model()->index(Value, 0));
    });
}

void TCustomComboBox::Loaded() {
    TWinControl::Loaded();
    // Applies the index read during loading, now that the items exist.
    ApplyItemIndex(itemIndex_);
}

String TCustomComboBox::GetText() const {
    mox::stdctrls::ComboWidget* combo = ComboWidget();
    if (!combo) return text_;
    return combo->currentText();
}

void TCustomComboBox::SetText(const String& Value) {
    // Without an edit box, the text selects the matching item. Unknown text clears the choice only
    // if something was chosen; otherwise nothing changes.
    if (!HasEdit()) {
        const int index = items_->IndexOf(Value);
        if (index >= 0 || ItemIndex() >= 0) SetItemIndex(index);
        return;
    }
    String text = Value;
    // The text is cut to maxLength_. An exact match in the lines gives the index, else -1, and
    // CM_TEXTCHANGED follows.
    if (maxLength_ > 0 && text.size() > maxLength_) text.truncate(maxLength_);
    const int index = items_->Lines().indexOf(text);
    itemIndex_ = index;
    text_ = text;
    if (mox::stdctrls::ComboWidget* combo = ComboWidget())
        quiet_.Run([&] {
            combo->setCurrentIndex(index);
            combo->setEditText(text);
        });
    Perform(CM_TEXTCHANGED);
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (style_ == Value) return;
    style_ = Value;
    RecreateWnd();
}

void TCustomComboBox::SetSorted(bool Value) {
    if (sorted_ == Value) return;
    sorted_ = Value;
    // Turning sorting off keeps the current order. Turning it on sorts the items and chooses the
    // previous item again by its text.
    if (!Value) return;
    const String chosen = ItemIndex() >= 0 ? items_->Get(ItemIndex()) : String();
    items_->StoreSort();
    itemIndex_ = chosen.isNull() ? -1 : items_->IndexOf(chosen);
    FillWidget();
}

void TCustomComboBox::SetDropDownCount(int Value) {
    // Values below 1 become 1.
    if (Value < 1) Value = 1;
    dropDownCount_ = Value;
    if (ComboWidget()) ComboWidget()->setMaxVisibleItems(Value);
}

bool TCustomComboBox::DroppedDown() const {
    // Asked through CB_GETDROPPEDSTATE, which Dispatch answers from the popup's visibility.
    return const_cast<TCustomComboBox*>(this)->Perform(CB_GETDROPPEDSTATE) != 0;
}

void TCustomComboBox::SetDroppedDown(bool Value) {
    Perform(CB_SHOWDROPDOWN, Value ? 1 : 0);
}

int TCustomComboBox::ItemHeight() const {
    // With a widget and no owner draw, gives the measured height of row 0; otherwise the stored
    // height.
    if (ComboWidget() && !OwnerDrawn()) return const_cast<TCustomComboBox*>(this)->RowHeight(0);
    return itemHeight_;
}

void TCustomComboBox::SetItemHeight(int Value) {
    // Zero, negative and unchanged values are ignored.
    if (Value <= 0 || itemHeight_ == Value) return;
    itemHeight_ = Value;
    if (ComboWidget() && OwnerDrawn()) Perform(CB_SETITEMHEIGHT, 0, Value);
}

void TCustomComboBox::SetMaxLength(int Value) {
    maxLength_ = std::max(0, Value);
    if (ComboWidget() && ComboWidget()->lineEdit())
        ComboWidget()->lineEdit()->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TCustomComboBox::SetAutoComplete(bool Value) {
    autoComplete_ = Value;
    mox::stdctrls::ComboWidget* combo = ComboWidget();
    // Does nothing when the box is not editable. Each call sets a new case-insensitive inline
    // completer over the widget's model.
    if (!combo || !combo->isEditable()) return;
    if (!Value) {
        combo->setCompleter(nullptr);
        return;
    }
    auto* completer = new QCompleter(combo->model(), combo);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    combo->setCompleter(completer);
}

int TCustomComboBox::SelStart() const {
    QLineEdit* edit = ComboWidget() ? ComboWidget()->lineEdit() : nullptr;
    if (!edit) return 0;
    // Gives the selection start when text is selected, else the cursor position.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void TCustomComboBox::SetSelStart(int Value) {
    if (QLineEdit* edit = ComboWidget() ? ComboWidget()->lineEdit() : nullptr)
        edit->setCursorPosition(std::max(0, Value));
}

int TCustomComboBox::SelLength() const {
    QLineEdit* edit = ComboWidget() ? ComboWidget()->lineEdit() : nullptr;
    return edit && edit->hasSelectedText() ? edit->selectionLength() : 0;
}

void TCustomComboBox::SetSelLength(int Value) {
    if (QLineEdit* edit = ComboWidget() ? ComboWidget()->lineEdit() : nullptr)
        edit->setSelection(SelStart(), std::max(0, Value));
}

String TCustomComboBox::SelText() const {
    QLineEdit* edit = ComboWidget() ? ComboWidget()->lineEdit() : nullptr;
    return edit ? edit->selectedText() : String();
}

void TCustomComboBox::SelectAll() {
    if (QLineEdit* edit = ComboWidget() ? ComboWidget()->lineEdit() : nullptr) edit->selectAll();
}

void TCustomComboBox::Clear() {
    items_->Clear();
    SetText(String());
}

// ---- painting --------------------------------------------------------------------------------------

void TCustomComboBox::PaintRow(QPainter* Painter, const QStyleOptionViewItem& Option, int Row) {
    TDrawItemStruct item;
    item.itemID = Row;
    item.itemState = mox::stdctrls::OwnerDrawStateOf(Option);
    // The list shows the item under the mouse as chosen.
    if (Option.state & QStyle::State_MouseOver) item.itemState |= odSelected;
    item.itemState &= ~TOwnerDrawState(odFocused);
    item.hDC = Painter;
    item.rcItem = ToRect(Option.rect);
    Guarded(this, [&] { Perform(CN_DRAWITEM, 0, LPARAM(&item)); });
}

void TCustomComboBox::PaintEditArea(QPainter* Painter, const QRect& Rect) {
    TDrawItemStruct item;
    item.itemID = ItemIndex();
    item.itemState = odComboBoxEdit;
    // The edit area draws as selected and focused only while the control has focus and the list is
    // closed.
    if (Focused() && !DroppedDown()) item.itemState |= odSelected | odFocused;
    if (!Enabled()) item.itemState |= odDisabled;
    item.hDC = Painter;
    item.rcItem = ToRect(Rect);
    Guarded(this, [&] { Perform(CN_DRAWITEM, 0, LPARAM(&item)); });
}

void TCustomComboBox::CNDrawItem(TMessage& Message) {
    const TDrawItemStruct& item = *reinterpret_cast<const TDrawItemStruct*>(Message.LParam);
    const TRect rect = item.rcItem;
    const TOwnerDrawState state = item.itemState;
    const int row = item.itemID;
    // Rows out of range, such as -1 for an edit area with nothing chosen, are filled with the
    // background. Owner-drawn rows go to DrawItem, and the rest draw as plain text. Result 1 marks
    // the item as drawn.
    mox::stdctrls::PaintItemOnCanvas(this, canvas_.get(), item.hDC, rect, state, Color(), [&] {
        if (row < 0 || row >= items_->Count())
            canvas_->FillRect(rect);
        else if (OwnerDrawn())
            DrawItem(row, rect, state);
        else
            mox::stdctrls::DrawPlainItem(canvas_.get(), rect, items_->Get(row), 0, UseRightToLeftAlignment());
    });
    Message.Result = 1;
}

void TCustomComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    // A handler replaces the default drawing entirely.
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    if (Index >= 0 && Index < items_->Count())
        mox::stdctrls::DrawPlainItem(canvas_.get(), Rect, items_->Get(Index), 0, UseRightToLeftAlignment());
    else
        canvas_->FillRect(Rect);
}

int TCustomComboBox::RowHeight(int Row) {
    // Passes VariableHeight, both stored heights and a MeasureItem callback for this row to
    // ItemRowHeight.
    return mox::stdctrls::ItemRowHeight(this, VariableHeight(), itemHeight_, rowHeight_, 2,
                                        [&](int& Height) { MeasureItem(Row, Height); });
}

void TCustomComboBox::MeasureItem(int Index, int& Height) {
    if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

// ---- events ----------------------------------------------------------------------------------------

void TCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
    // Without OnSelect, a selection raises OnChange instead.
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::CNCommand(TMessage& Message) {
    switch (HiWordOf(Message.WParam)) {
    case CBN_SELCHANGE: {
        // Takes the index and text from the widget, then raises Click and Select in that order.
        const int index = ItemIndex();
        itemIndex_ = index;
        if (index >= 0) text_ = items_->Get(index);
        Click();
        Select();
        break;
    }
    case CBN_EDITCHANGE:
        // Keeps text_ in step with what the user typed.
        text_ = GetText();
        Change();
        break;
    case CBN_DROPDOWN:
        DropDown();
        break;
    case CBN_CLOSEUP:
        CloseUp();
        break;
    default:
        break;
    }
}

// ---- messages --------------------------------------------------------------------------------------

void TCustomComboBox::WMGetDlgCode(TMessage& Message) {
    // Asks for arrow keys and characters so the dialog does not take them for navigation.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TCustomComboBox::Dispatch(TMessage& Message) {
    mox::stdctrls::ComboWidget* combo = ComboWidget();
    // Item messages are handled first; a true result means the message is done.
    if (mox::stdctrls::DispatchItemMessage(Message, ItemMessages, CB_FINDSTRING, ItemList())) return;
    switch (Message.Msg) {
    case CB_SHOWDROPDOWN:
        // The widget must exist before its popup can be shown or hidden.
        HandleNeeded();
        if (Message.WParam)
            ComboWidget()->showPopup();
        else
            ComboWidget()->hidePopup();
        break;
    case CB_GETDROPPEDSTATE:
        Message.Result = combo && combo->view()->isVisible() ? 1 : 0;
        break;
    case CB_SETITEMHEIGHT:
        // Heights of 0 or less are ignored; otherwise the rows are laid out again.
        if (Message.LParam > 0) {
            rowHeight_ = int(Message.LParam);
            if (combo) combo->ListView()->Relayout();
        }
        break;
    case CB_GETITEMHEIGHT:
        Message.Result = RowHeight(int(Message.WParam));
        break;
    case CB_SETDROPPEDWIDTH:
        droppedWidth_ = int(Message.WParam);
        if (combo) combo->view()->setMinimumWidth(droppedWidth_);
        break;
    case CB_GETDROPPEDWIDTH:
        // Never reports less than the control's own width.
        Message.Result = std::max(droppedWidth_, Width());
        break;
    case WM_SETFONT:
        // Row heights may change with the font, so the rows are laid out again before the default
        // handling.
        if (combo) combo->ListView()->Relayout();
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
