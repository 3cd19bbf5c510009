// The items hold their captions, sub-items and selection themselves and the QTreeWidget shows
// them; the view's own changes reach the widget under syncing_ (Synced), so that the widget's
// signals come back only for what the user does. A user's selection change is found by comparing
// every item's own state with the widget's, so that each item whose selection changed is told
// once, those that lost it first. A handler's exception never leaves a Qt signal: it goes to the
// application's exception display.
#include "vcl/comctrls/ListView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/ClassesConsts.h"
#include "vcl/classes/Errors.h"
#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/comctrls/SyncedStep_p.h"
#include "vcl/comctrls/UpdateBracket_p.h"
#include "vcl/comctrls/ViewportMouse_p.h"
#include "vcl/controls/KeyMapping.h"
#include "vcl/sysutils/ScopeExit.h"

using mox::comctrls::Synced;

namespace {
// The registration runs during static initialisation of this file; the bool exists only to force
// the call.
const bool registered = (RegisterClasses<TListView, TListColumn>(), true);

// Column 0 of each widget item stores its TListItem's address under this role, and ItemOf reads it
// back.
constexpr int ItemRole = Qt::UserRole + 1;


Qt::Alignment ToQt(TAlignment Alignment) {
    // Every alignment is centred vertically. Any value other than right or centre aligns left.
    switch (Alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

namespace mox::comctrls {

// The list's items are edited through the view's checks: OnEditing before, OnEdited after.
class ListWidget : public QTreeWidget {
public:
    ListWidget(TCustomListView* View, QWidget* Parent) : QTreeWidget(Parent), view_(View) {}
    // The view calls Detach from DestroyWnd, so events that reach the widget after that are not
    // passed to the view.
    void Detach() { view_ = nullptr; }
    bool Editing() const { return state() == EditingState; }
    std::function<bool(const QModelIndex&)> CanEdit;

protected:
    void mousePressEvent(QMouseEvent* Event) override {
        // The widget handles the press first (selection, current item), and only then does the
        // view's mouse handling run.
        QTreeWidget::mousePressEvent(Event);
        Forward(Event);
    }
    void mouseReleaseEvent(QMouseEvent* Event) override {
        QTreeWidget::mouseReleaseEvent(Event);
        Forward(Event);
    }
    void mouseDoubleClickEvent(QMouseEvent* Event) override {
        QTreeWidget::mouseDoubleClickEvent(Event);
        // Only a left-button double click raises DblClick.
        if (!view_ || Event->button() != Qt::LeftButton) return;
        try {
            view_->DblClick();
        } catch (...) {
            ApplicationHandleException(view_);
        }
    }
    bool edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) override {
        // A new edit is allowed only on column 0 and only when CanEdit agrees. Calls made while an
        // edit is open, or with NoEditTriggers, go through unchecked.
        if (view_ && Index.isValid() && Trigger != NoEditTriggers && state() != EditingState) {
            if (Index.column() != 0 || (CanEdit && !CanEdit(Index))) return false;
        }
        return QTreeWidget::edit(Index, Trigger, Event);
    }

private:
    void Forward(QMouseEvent* Event) {
        if (!view_) return;
        try {
            view_->ViewportMouse(Event);
        } catch (...) {
            ApplicationHandleException(view_);
        }
    }

    TCustomListView* view_;
};

class ListItemDelegate : public QStyledItemDelegate {
public:
    ListItemDelegate(TCustomListView* View, QObject* Parent) : QStyledItemDelegate(Parent), view_(View) {}
    // The base class's model write is not called. The text reaches the widget through
    // EditCommitted, SetCaption and UpdateItem.
    void setModelData(QWidget* Editor, QAbstractItemModel*, const QModelIndex& Index) const override {
        auto* tree = qobject_cast<QTreeWidget*>(parent());
        // Rows map to top-level items, because the list has no child rows.
        TListItem* item = tree ? view_->ItemOf(tree->topLevelItem(Index.row())) : nullptr;
        const String text = Editor->property(Editor->metaObject()->userProperty().name()).toString();
        if (!item) return;
        try {
            view_->EditCommitted(item, text);
        } catch (...) {
            ApplicationHandleException(view_);
        }
    }

private:
    TCustomListView* view_;
};

} // namespace mox::comctrls

// ---- columns ---------------------------------------------------------------------------------------

TListColumn::TListColumn(TCollection* Collection) : TCollectionItem(Collection) {}

void TListColumn::Assign(TPersistent* Source) {
    if (auto* column = qobject_cast<TListColumn*>(Source)) {
        alignment_ = column->alignment_;
        caption_ = column->caption_;
        // The width is read through Width(), so a shown report column copies the header's current
        // width.
        width_ = column->Width();
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

String TListColumn::GetDisplayName() const {
    return caption_.isEmpty() ? TCollectionItem::GetDisplayName() : caption_;
}

void TListColumn::SetAlignment(TAlignment Value) {
    if (alignment_ == Value) return;
    alignment_ = Value;
    Changed(false);
}

void TListColumn::SetCaption(const String& Value) {
    if (caption_ == Value) return;
    caption_ = Value;
    Changed(false);
}

// In report view with a widget, the live header section size is returned, since the user may have
// dragged it. Otherwise the stored width is returned.
int TListColumn::Width() const {
    auto* columns = qobject_cast<TListColumns*>(Collection());
    QTreeWidget* tree = columns && columns->Owner() ? columns->Owner()->TreeWidget() : nullptr;
    if (tree && Index() < tree->columnCount() && columns->Owner()->ViewStyle() == vsReport)
        return tree->header()->sectionSize(Index());
    return width_;
}

void TListColumn::SetWidth(int Value) {
    // Negative widths clamp to 0.
    width_ = std::max(0, Value);
    Changed(false);
}

TListColumns::TListColumns(TCustomListView* Owner)
    : TOwnedCollection(Owner, TCollectionItemClass::Of<TListColumn>()), view_(Owner) {}

void TListColumns::Update(TCollectionItem* Item) {
    (void)Item;
    // Any change to any column rebuilds all the columns and refreshes every row.
    view_->UpdateColumns();
}

// ---- items -----------------------------------------------------------------------------------------

TListItem::TListItem(TListItems* AOwner) : owner_(AOwner), subItems_(std::make_unique<TStringList>()) {
    // A change to the sub-items refreshes this item's row.
    subItems_->OnChange = [this](TObject*) {
        if (ListView()) ListView()->UpdateItem(this);
    };
}

TListItem::~TListItem() {
    // The handler is cleared so that the string list, destroyed after this body, calls nothing on
    // this item.
    subItems_->OnChange = nullptr;
}

// Caption, data, image and sub-items are copied, but not the selection, and the row is refreshed
// once.
void TListItem::Assign(TPersistent* Source) {
    if (auto* item = qobject_cast<TListItem*>(Source)) {
        caption_ = item->caption_;
        data_ = item->data_;
        imageIndex_ = item->imageIndex_;
        subItems_->Assign(item->subItems_.get());
        if (ListView()) ListView()->UpdateItem(this);
        return;
    }
    TPersistent::Assign(Source);
}

TCustomListView* TListItem::ListView() const {
    return owner_ ? owner_->Owner() : nullptr;
}

int TListItem::Index() const {
    return owner_ ? owner_->IndexOf(this) : -1;
}

void TListItem::SetCaption(const String& Value) {
    if (caption_ == Value) return;
    caption_ = Value;
    if (ListView()) {
        ListView()->UpdateItem(this);
        ListView()->Change(this, ctText);
    }
}

void TListItem::SetImageIndex(int Value) {
    if (imageIndex_ == Value) return;
    imageIndex_ = Value;
    if (ListView()) {
        ListView()->UpdateItem(this);
        ListView()->Change(this, ctImage);
    }
}

void TListItem::SetSelected(bool Value) {
    if (selected_ == Value) return;
    TCustomListView* view = ListView();
    // In single-select mode the other selected items are deselected first, each with its own
    // notices, so listeners see the old item lose the selection before this one gains it.
    if (view && Value && !view->MultiSelect())
        for (TListItem* other : owner_->items_)
            if (other != this && other->selected_) other->SetSelected(false);
    selected_ = Value;
    if (!view) return;
    view->ApplySelection(this);
    view->SelectItem(this, Value);
    view->Change(this, ctState);
}

// Focus is the widget's current item, so an item is never focused while there is no window.
bool TListItem::Focused() const {
    QTreeWidget* tree = ListView() ? ListView()->TreeWidget() : nullptr;
    return tree && item_ && tree->currentItem() == item_;
}

void TListItem::SetFocused(bool Value) {
    QTreeWidget* tree = ListView() ? ListView()->TreeWidget() : nullptr;
    // Only true is acted on. NoUpdate moves the current item without changing the selection, and
    // syncing_ stops the selection signal from being taken as the user's.
    if (!tree || !item_ || !Value) return;
    Synced(ListView()->syncing_, [&] {
        tree->selectionModel()->setCurrentIndex(tree->indexFromItem(item_), QItemSelectionModel::NoUpdate);
    });
}

void TListItem::Delete() {
    if (owner_) owner_->Remove(this);
}

bool TListItem::EditCaption() {
    QTreeWidget* tree = ListView() ? ListView()->TreeWidget() : nullptr;
    if (!tree || !item_) return false;
    // Returns whether editing really began; OnEditing or read-only can refuse it.
    tree->editItem(item_, 0);
    return ListView()->IsEditing();
}

void TListItem::MakeVisible(bool PartialOK) {
    (void)PartialOK;
    QTreeWidget* tree = ListView() ? ListView()->TreeWidget() : nullptr;
    if (tree && item_) tree->scrollToItem(item_);
}

TListItems::TListItems(TCustomListView* AOwner) : owner_(AOwner) {}

TListItems::~TListItems() {
    qDeleteAll(items_);
}

TListItem* TListItems::Item(int Index) const {
    if (Index < 0 || Index >= items_.size())
        throw EListError(QString::fromLatin1(ClassesConsts::SListIndexError).arg(Index));
    return items_[Index];
}

TListItem* TListItems::Add() {
    return Insert(Count());
}

TListItem* TListItems::Insert(int Index) {
    auto* item = new TListItem(this);
    // The index is clamped to 0..Count: -5 inserts first, and 99 with 3 items appends. The item is
    // in the list before CreateItem, so Index() gives its row, and OnInsert comes last.
    items_.insert(std::clamp(Index, 0, Count()), item);
    if (owner_) {
        owner_->CreateItem(item);
        owner_->InsertItem(item);
    }
    return item;
}

void TListItems::Delete(int Index) {
    Remove(Item(Index));
}

void TListItems::Remove(TListItem* Item) {
    // An item not in this list is ignored. The view is told (OnDeletion, removal of the widget
    // row) while the item is still listed and alive; then it is deleted.
    if (!items_.contains(Item)) return;
    if (owner_) owner_->RemoveItem(Item);
    items_.removeAll(Item);
    delete Item;
}

void TListItems::Clear() {
    // Items are removed from the end, and the update bracket closes even if a handler throws.
    BeginUpdate();
    const mox::sysutils::ScopeExit endUpdate([&] { EndUpdate(); });
    while (!items_.isEmpty())
        Remove(items_.last());
}

void TListItems::BeginUpdate() {
    // A counted update bracket on the widget: only the outermost pair takes effect.
    mox::comctrls::BeginViewUpdate(updateCount_, owner_ ? owner_->TreeWidget() : nullptr);
}

void TListItems::EndUpdate() {
    mox::comctrls::EndViewUpdate(updateCount_, owner_ ? owner_->TreeWidget() : nullptr);
}

void TListItems::Assign(TPersistent* Source) {
    auto* source = qobject_cast<TListItems*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    // The target is cleared and each source item is copied into a new item, all inside one update
    // bracket.
    BeginUpdate();
    const mox::sysutils::ScopeExit endUpdate([&] { EndUpdate(); });
    Clear();
    for (TListItem* from : source->items_)
        Add()->Assign(from);
}

// ---- the view --------------------------------------------------------------------------------------

TCustomListView::TCustomListView(TComponent* AOwner)
    : TWinControl(AOwner), columns_(std::make_unique<TListColumns>(this)),
      items_(std::make_unique<TListItems>(this)) {
    SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 250, 150);
    // A change in the image list refreshes every item's icon.
    imageLink_.OnChange = [this](TObject*) {
        for (TListItem* item : items_->items_)
            UpdateItem(item);
    };
}

TCustomListView::~TCustomListView() {
    // destroying_ stops RemoveItem from raising OnDeletion from here on. The widget goes before
    // the items, so no widget item outlives its TListItem.
    destroying_ = true;
    if (smallImages_) smallImages_->UnRegisterChanges(&imageLink_);
    DestroyHandle();
    items_.reset();
}

QTreeWidget* TCustomListView::TreeWidget() const {
    return qobject_cast<QTreeWidget*>(ControlWidget());
}

TListItem* TCustomListView::ItemOf(const QTreeWidgetItem* Item) const {
    // Reads back the address stored by CreateItem; a null widget item gives null.
    return Item ? reinterpret_cast<TListItem*>(Item->data(0, ItemRole).value<quintptr>()) : nullptr;
}

QWidget* TCustomListView::CreateWindowHandle(const TCreateParams& Params) {
    auto* tree = new mox::comctrls::ListWidget(this, Params.WndParent);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    // Columns keep their widths, as the platform's do, and their headers answer clicks.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionsClickable(true);
    tree->setFocusPolicy(Qt::StrongFocus);
    tree->setItemDelegate(new mox::comctrls::ListItemDelegate(this, tree));
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The widget's selection and edit modes come from the fields as they stand when the window is
    // made.
    tree->setSelectionMode(multiSelect_ ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
    tree->setEditTriggers(readOnly_ ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // An exception from OnEditing is shown and counts as a refusal.
    tree->CanEdit = [this, tree](const QModelIndex& Index) {
        TListItem* item = ItemOf(tree->topLevelItem(Index.row()));
        bool allowed = false;
        try {
            allowed = item && !readOnly_ && CanEdit(item);
        } catch (...) {
            ApplicationHandleException(this);
        }
        return allowed;
    };
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Signals raised while syncing_ is set come from the view's own changes and are ignored.
        if (syncing_) return;
        try {
            UserSelectionChanged();
        } catch (...) {
            ApplicationHandleException(this);
        }
    });
    QObject::connect(tree->header(), &QHeaderView::sectionClicked, this, [this](int Section) {
        // A section with no matching column, such as the single default column when none are
        // defined, is ignored.
        if (Section < 0 || Section >= columns_->Count()) return;
        try {
            ColClick(columns_->Items(Section));
        } catch (...) {
            ApplicationHandleException(this);
        }
    });
    return tree;
}

void TCustomListView::CreateWnd() {
    TWinControl::CreateWnd();
    // Columns come first so each row gets the right number of sub-item cells. Selection is applied
    // in a second pass, after every row exists.
    UpdateColumns();
    for (TListItem* item : items_->items_)
        CreateItem(item);
    for (TListItem* item : items_->items_)
        ApplySelection(item);
}

// Arrow keys and characters go to the list instead of to dialog navigation.
void TCustomListView::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomListView::DestroyWnd() {
    if (auto* tree = dynamic_cast<mox::comctrls::ListWidget*>(TreeWidget())) {
        // The widget's widths are the columns' own from now on.
        for (int i = 0; i < columns_->Count() && i < tree->columnCount(); ++i)
            columns_->Items(i)->width_ = columns_->Items(i)->Width();
        tree->Detach();
    }
    if (items_)
        for (TListItem* item : items_->items_)
            item->item_ = nullptr;
    TWinControl::DestroyWnd();
}

void TCustomListView::UpdateColumns() {
    QTreeWidget* tree = TreeWidget();
    if (!tree) return;
    const bool report = viewStyle_ == vsReport;
    // Views other than report show one column, and report shows at least one even with no columns
    // defined. The header shows only in report view with headers on and at least one column. For
    // example, report view with 3 columns gives 3 labels, while icon view gives 1 column and hides
    // the sub-items.
    const int count = report ? std::max(1, columns_->Count()) : 1;
    Synced(syncing_, [&] {
        tree->setColumnCount(count);
        tree->setHeaderHidden(!report || !showColumnHeaders_ || columns_->Count() == 0);
        QStringList labels;
        for (int i = 0; i < count; ++i)
            labels << (i < columns_->Count() ? columns_->Items(i)->Caption() : QString());
        tree->setHeaderLabels(labels);
        for (int i = 0; report && i < columns_->Count(); ++i) {
            tree->header()->resizeSection(i, columns_->Items(i)->width_);
            tree->headerItem()->setTextAlignment(i, ToQt(columns_->Items(i)->Alignment()));
        }
    });
    for (TListItem* item : items_->items_)
        UpdateItem(item);
}

void TCustomListView::CreateItem(TListItem* Item) {
    QTreeWidget* tree = TreeWidget();
    // Nothing happens without a widget, or when the item already has a widget item. The new row
    // goes at the item's own index.
    if (!tree || Item->item_) return;
    auto* widgetItem = new QTreeWidgetItem();
    widgetItem->setData(0, ItemRole, QVariant::fromValue(quintptr(Item)));
    Item->item_ = widgetItem;
    Synced(syncing_, [&] { tree->insertTopLevelItem(Item->Index(), widgetItem); });
    UpdateItem(Item);
}

void TCustomListView::UpdateItem(TListItem* Item) {
    QTreeWidgetItem* widgetItem = Item->item_;
    if (!widgetItem) return;
    Synced(syncing_, [&] {
        widgetItem->setText(0, Item->caption_);
        const int columns = TreeWidget()->columnCount();
        // Column i shows sub-item i-1: with 3 columns and sub-items ["a"], column 1 shows "a" and
        // column 2 shows an empty string.
        for (int i = 1; i < columns; ++i) {
            widgetItem->setText(i, i - 1 < Item->subItems_->Count() ? Item->subItems_->Strings(i - 1)
                                                                    : QString());
            if (i < columns_->Count()) widgetItem->setTextAlignment(i, ToQt(columns_->Items(i)->Alignment()));
        }
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!readOnly_) flags |= Qt::ItemIsEditable;
        widgetItem->setFlags(flags);
        const QImage image =
            smallImages_ && Item->imageIndex_ >= 0 ? smallImages_->Image(Item->imageIndex_) : QImage();
        widgetItem->setIcon(0, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    });
}

void TCustomListView::RemoveItem(TListItem* Item) {
    // OnDeletion fires first, while the row still exists. The widget item is then deleted under
    // syncing_, so the resulting selection change is not taken as the user's.
    if (!destroying_) Delete(Item);
    if (Item->item_) {
        QTreeWidgetItem* widgetItem = Item->item_;
        Item->item_ = nullptr;
        Synced(syncing_, [&] { delete widgetItem; });
    }
}

void TCustomListView::ApplySelection(TListItem* Item) {
    if (!Item->item_) return;
    Synced(syncing_, [&] {
        Item->item_->setSelected(Item->selected_);
        // A selected item also becomes the current item, without any further change to the
        // selection.
        if (Item->selected_) TreeWidget()->setCurrentItem(Item->item_, 0, QItemSelectionModel::NoUpdate);
    });
}

void TCustomListView::UserSelectionChanged() {
    // Every item whose selection changed is told, those that lost it first.
    QList<TListItem*> lost, gained;
    for (TListItem* item : items_->items_) {
        if (!item->item_) continue;
        const bool now = item->item_->isSelected();
        if (now == item->selected_) continue;
        // Each item's state is updated before any handler runs, so a handler that reads Selected
        // or SelCount sees the new selection.
        item->selected_ = now;
        (now ? gained : lost).append(item);
    }
    for (TListItem* item : lost) {
        SelectItem(item, false);
        Change(item, ctState);
    }
    for (TListItem* item : gained) {
        SelectItem(item, true);
        Change(item, ctState);
    }
}

TListItem* TCustomListView::Selected() const {
    // Returns the first selected item in list order, or null.
    for (TListItem* item : items_->items_)
        if (item->selected_) return item;
    return nullptr;
}

void TCustomListView::SetSelected(TListItem* Item) {
    // The others are deselected first and then Item is selected; passing null clears the whole
    // selection.
    for (TListItem* item : items_->items_)
        if (item != Item && item->selected_) item->SetSelected(false);
    if (Item) Item->SetSelected(true);
}

int TCustomListView::SelCount() const {
    return int(std::count_if(items_->items_.begin(), items_->items_.end(),
                             [](TListItem* i) { return i->selected_; }));
}

TListItem* TCustomListView::ItemFocused() const {
    QTreeWidget* tree = TreeWidget();
    return tree ? ItemOf(tree->currentItem()) : nullptr;
}

void TCustomListView::SetItemFocused(TListItem* Item) {
    if (Item) Item->SetFocused(true);
}

TListItem* TCustomListView::GetItemAt(int X, int Y) const {
    QTreeWidget* tree = TreeWidget();
    // X and Y are viewport coordinates, as itemAt takes them.
    return tree ? ItemOf(tree->itemAt(QPoint(X, Y))) : nullptr;
}

bool TCustomListView::IsEditing() const {
    auto* tree = dynamic_cast<mox::comctrls::ListWidget*>(TreeWidget());
    return tree && tree->Editing();
}

void TCustomListView::SetViewStyle(TViewStyle Value) {
    if (viewStyle_ == Value) return;
    viewStyle_ = Value;
    UpdateColumns();
}

void TCustomListView::SetReadOnly(bool Value) {
    if (readOnly_ == Value) return;
    readOnly_ = Value;
    // Both the edit triggers and each row's editable flag follow the new value.
    if (QTreeWidget* tree = TreeWidget())
        tree->setEditTriggers(Value ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    for (TListItem* item : items_->items_)
        UpdateItem(item);
}

void TCustomListView::SetRowSelect(bool Value) {
    rowSelect_ = Value;
    // With row select on, the focus frame spans all the columns.
    if (QTreeWidget* tree = TreeWidget()) tree->setAllColumnsShowFocus(Value);
}

void TCustomListView::SetMultiSelect(bool Value) {
    multiSelect_ = Value;
    if (QTreeWidget* tree = TreeWidget())
        tree->setSelectionMode(Value ? QAbstractItemView::ExtendedSelection
                                     : QAbstractItemView::SingleSelection);
}

void TCustomListView::SetShowColumnHeaders(bool Value) {
    showColumnHeaders_ = Value;
    UpdateColumns();
}

void TCustomListView::SetSmallImages(TCustomImageList* Value) {
    if (smallImages_ == Value) return;
    if (smallImages_) smallImages_->UnRegisterChanges(&imageLink_);
    smallImages_ = Value;
    if (smallImages_) {
        // The list registers for change notices and for free notification, so Notification clears
        // the pointer when the image list is destroyed.
        smallImages_->RegisterChanges(&imageLink_);
        smallImages_->FreeNotification(this);
    }
    for (TListItem* item : items_->items_)
        UpdateItem(item);
}

void TCustomListView::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == smallImages_) {
        smallImages_ = nullptr;
        for (TListItem* item : items_->items_)
            UpdateItem(item);
    }
}

// Text is a copy that OnEdited may change, and the caption takes the result, firing a ctText
// change.
void TCustomListView::EditCommitted(TListItem* Item, String Text) {
    Edit(Item, Text);
    Item->SetCaption(Text);
}

void TCustomListView::ViewportMouse(QMouseEvent* Event) {
    // The shared helper turns the viewport's mouse events into MouseDown, Click and MouseUp on the
    // view.
    mox::comctrls::RouteViewportMouse(
        Event, TreeWidget() ? TreeWidget()->viewport() : nullptr, this,
        [this](TMouseButton Button, TShiftState Shift, int X, int Y) { MouseDown(Button, Shift, X, Y); },
        [this] { Click(); },
        [this](TMouseButton Button, TShiftState Shift, int X, int Y) { MouseUp(Button, Shift, X, Y); });
}

void TCustomListView::Change(TListItem* Item, TItemChange Change) {
    if (OnChange) OnChange(this, Item, Change);
}

void TCustomListView::SelectItem(TListItem* Item, bool Selected) {
    if (OnSelectItem) OnSelectItem(this, Item, Selected);
}

bool TCustomListView::CanEdit(TListItem* Item) {
    // Editing is allowed unless OnEditing sets allow to false.
    bool allow = true;
    if (OnEditing) OnEditing(this, Item, allow);
    return allow;
}

void TCustomListView::Edit(TListItem* Item, String& S) {
    if (OnEdited) OnEdited(this, Item, S);
}

void TCustomListView::Delete(TListItem* Item) {
    if (OnDeletion) OnDeletion(this, Item);
}

void TCustomListView::InsertItem(TListItem* Item) {
    if (OnInsert) OnInsert(this, Item);
}

void TCustomListView::ColClick(TListColumn* Column) {
    if (OnColumnClick) OnColumnClick(this, Column);
}
