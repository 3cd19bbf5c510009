// The tree view keeps the truth (nodes, selection, expansion) and the QTreeWidget only shows it.
// What the user does in the widget is put back unless the view's checks allow it (CanChange,
// CanExpand, CanCollapse); the view's own changes reach the widget under syncing_ (Synced), so
// that the widget's signals come back only for what the user does. A handler's exception never
// leaves a Qt signal: it goes to the application's exception display.
#include "vcl/comctrls/TreeView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/ExceptionDisplay.h"
#include "vcl/comctrls/SyncedStep_p.h"
#include "vcl/comctrls/TreeWidget_p.h"
#include "vcl/comctrls/ViewportMouse_p.h"
#include "vcl/controls/KeyMapping.h"

using mox::comctrls::Synced;

namespace {
// The comma expression runs RegisterClasses<TTreeView>() once, during static initialisation of
// this file; the bool exists only to hold that call.
const bool registered = (RegisterClasses<TTreeView>(), true);

// The item data role under which CreateItem stores each item's TTreeNode pointer as a quintptr.
// NodeOf reads it back from the same role.
constexpr int NodeRole = Qt::UserRole + 1;

} // namespace

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TWinControl(AOwner), items_(std::make_unique<TTreeNodes>(this)), canvas_(std::make_unique<TCanvas>()),
      changeTimer_(std::make_unique<QTimer>()) {
    SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    // Single-shot, so each start in ScheduleChange restarts the wait instead of queueing another
    // run. The timeout passes selected_ as it is when the timer fires, not as it was when the
    // timer was started.
    changeTimer_->setSingleShot(true);
    // The timeout arrives from the Qt event loop, so an exception from OnChange is caught here and
    // sent to the exception display.
    QObject::connect(changeTimer_.get(), &QTimer::timeout, this, [this] {
        try {
            Change(selected_);
        } catch (...) {
            ApplicationHandleException(this);
        }
    });
    // A change in either image list rebuilds every item's icon through RefreshImages.
    imageLink_.OnChange = [this](TObject*) { RefreshImages(); };
    stateImageLink_.OnChange = [this](TObject*) { RefreshImages(); };
}

TCustomTreeView::~TCustomTreeView() {
    // Set first, so that DeleteNode, reached while items_ is torn down, skips OnDeletion and the
    // reselect step.
    destroying_ = true;
    // Stopping the timer keeps a pending Change from running on a view that is being destroyed.
    changeTimer_->stop();
    if (images_) images_->UnRegisterChanges(&imageLink_);
    if (stateImages_) stateImages_->UnRegisterChanges(&stateImageLink_);
    // Runs while items_ still exists, so DestroyWnd can clear every node's item_ before the nodes
    // are freed.
    DestroyHandle();
    // The nodes go without OnDeletion: the tree itself is going.
    selected_ = nullptr;
    items_.reset();
}

// Null while no widget exists. Most methods then skip the widget work and change only the node
// state, which CreateWnd later shows.
QTreeWidget* TCustomTreeView::TreeWidget() const {
    return qobject_cast<QTreeWidget*>(ControlWidget());
}

TTreeNode* TCustomTreeView::CreateNode() {
    return new TTreeNode(items_.get());
}

// ---- the widget ------------------------------------------------------------------------------------

QWidget* TCustomTreeView::CreateWindowHandle(const TCreateParams& Params) {
    // Double-click expansion is off in the widget because mouseDoubleClickEvent toggles through
    // SetNodeExpanded, so CanExpand still applies. The edit triggers use the same expression as
    // SetReadOnly.
    auto* tree = new mox::comctrls::TreeWidget(this, Params.WndParent);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setExpandsOnDoubleClick(false);
    tree->setItemDelegate(new mox::comctrls::TreeItemDelegate(this, tree));
    tree->setFocusPolicy(Qt::StrongFocus);
    tree->setRootIsDecorated(showRoot_);
    tree->setIndentation(indent_);
    tree->setEditTriggers(readOnly_ ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Selection changes made by ShowSelection happen under syncing_ and are ignored here; only
        // the user's changes reach UserSelectionChanged.
        if (syncing_) return;
        try {
            UserSelectionChanged();
        } catch (...) {
            ApplicationHandleException(this);
        }
    });
    // Expansions that reach the widget by another road than the tree view's still pass its checks.
    QObject::connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* Item) {
        if (syncing_) return;
        TTreeNode* node = NodeOf(Item);
        try {
            // A refused expansion (false) puts the widget item back to the node's expanded_ state.
            // A null node skips the call, and ApplyExpanded also ignores null.
            if (node && !SetNodeExpanded(node, true)) ApplyExpanded(node);
        } catch (...) {
            // The item is restored before the exception is shown, so the widget never keeps a
            // state the node does not have.
            ApplyExpanded(node);
            ApplicationHandleException(this);
        }
    });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* Item) {
        if (syncing_) return;
        TTreeNode* node = NodeOf(Item);
        try {
            if (node && !SetNodeExpanded(node, false)) ApplyExpanded(node);
        } catch (...) {
            ApplyExpanded(node);
            ApplicationHandleException(this);
        }
    });
    return tree;
}

void TCustomTreeView::CreateWnd() {
    TWinControl::CreateWnd();
    // All items are created inside one Synced step, so their insertion signals are ignored.
    // Expansion is applied only once every item exists; ApplyExpanded recurses, so passing the
    // roots covers the whole tree.
    Synced(syncing_, [&] {
        std::function<void(TTreeNode*)> build = [&](TTreeNode* node) {
            CreateItem(node);
            for (TTreeNode* child : node->children_)
                build(child);
        };
        for (TTreeNode* root : items_->roots_)
            build(root);
        for (TTreeNode* root : items_->roots_)
            ApplyExpanded(root);
    });
    // The selection is shown only now, when selected_ can have an item.
    ShowSelection();
}

void TCustomTreeView::DestroyWnd() {
    // The widget is detached from the view before it goes, and then every node's item_ is cleared
    // so that no node points into freed items.
    if (auto* tree = qobject_cast<mox::comctrls::TreeWidget*>(TreeWidget())) tree->Detach();
    if (items_)
        for (TTreeNode* root : items_->roots_)
            ForgetItems(root);
    TWinControl::DestroyWnd();
}

// Recursive. It only clears pointers; the widget owns and frees the items.
void TCustomTreeView::ForgetItems(TTreeNode* Node) {
    Node->item_ = nullptr;
    for (TTreeNode* child : Node->children_)
        ForgetItems(child);
}

TTreeNode* TCustomTreeView::NodeOf(const QTreeWidgetItem* Item) const {
    // Reads back the pointer stored by CreateItem. A null item, or one without that data (0),
    // gives null.
    return Item ? reinterpret_cast<TTreeNode*>(Item->data(0, NodeRole).value<quintptr>()) : nullptr;
}

// Returns without work when there is no widget, when the node already has an item, or when its
// parent has none yet. The index comes from the node's place in its sibling list, so the node must
// already be in that list, and the widget order then matches the nodes.
void TCustomTreeView::CreateItem(TTreeNode* Node) {
    QTreeWidget* tree = TreeWidget();
    if (!tree || Node->item_) return;
    if (Node->parent_ && !Node->parent_->item_) return;
    auto* item = new QTreeWidgetItem();
    item->setData(0, NodeRole, QVariant::fromValue(quintptr(Node)));
    // item_ is set before insertion, so NodeOf and UpdateItem can find the node from the new item
    // at once.
    Node->item_ = item;
    const int index = Node->Index();
    Synced(syncing_, [&] {
        if (Node->parent_)
            Node->parent_->item_->insertChild(index, item);
        else
            tree->insertTopLevelItem(index, item);
    });
    UpdateItem(Node);
}

namespace {
// The image with overlay number Overlay (from 0) drawn over it, as the image list draws overlays.
QImage ImageWithOverlay(TCustomImageList* Images, int Index, int Overlay) {
    // A negative overlay gives the plain image. Otherwise DrawOverlay paints the image and the
    // overlay onto a transparent bitmap of the list's size.
    if (Overlay < 0) return Images->Image(Index);
    QImage blank(Images->Width(), Images->Height(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    TBitmap target;
    target.SetImage(blank);
    Images->DrawOverlay(target.Canvas(), 0, 0, Index, Overlay);
    return target.Image();
}

// The node's picture: the state image, then the image with its overlay, side by side.
QPixmap NodePixmap(TCustomImageList* Images, TCustomImageList* StateImages, int Index, int StateIndex,
                   int Overlay) {
    // The state image sits to the left of the node's image. For example, a 16x16 state image and a
    // 16x16 image give a 32x16 pixmap with the image at x=16. When both are missing the pixmap is
    // null.
    const QImage image = Images && Index >= 0 ? ImageWithOverlay(Images, Index, Overlay) : QImage();
    const QImage state = StateImages && StateIndex >= 0 ? StateImages->Image(StateIndex) : QImage();
    if (state.isNull()) return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    QImage both(state.width() + image.width(), std::max(state.height(), image.height()),
                QImage::Format_ARGB32);
    both.fill(Qt::transparent);
    QPainter p(&both);
    p.drawImage(0, 0, state);
    if (!image.isNull()) p.drawImage(state.width(), 0, image);
    p.end();
    return QPixmap::fromImage(both);
}
} // namespace

// Also rewrites text, flags and the expand mark, so this is the general refresh for one node.
// ItemIsEditable follows readOnly_. ShowIndicator follows hasChildren_, so the mark shows before
// any child exists.
void TCustomTreeView::UpdateItem(TTreeNode* Node) {
    QTreeWidgetItem* item = Node->item_;
    if (!item) return;
    Synced(syncing_, [&] {
        item->setText(0, Node->text_);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!readOnly_) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        item->setChildIndicatorPolicy(Node->hasChildren_ ? QTreeWidgetItem::ShowIndicator
                                                         : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        QIcon icon;
        const QPixmap normal =
            NodePixmap(images_, stateImages_, Node->imageIndex_, Node->stateIndex_, Node->overlayIndex_);
        // selectedIndex_ gives the pixmap for the QIcon::Selected mode, so the widget switches
        // images itself when the item is selected.
        const QPixmap selected =
            NodePixmap(images_, stateImages_, Node->selectedIndex_, Node->stateIndex_, Node->overlayIndex_);
        if (!normal.isNull()) icon.addPixmap(normal, QIcon::Normal);
        if (!selected.isNull()) icon.addPixmap(selected, QIcon::Selected);
        item->setIcon(0, icon);
        if (QTreeWidget* tree = TreeWidget(); tree && (images_ || stateImages_)) {
            // The icon size covers both lists: the widths add and the height is the larger one.
            // For example, images 16x16 and state images 12x20 give 28x20. With neither list the
            // size is left unchanged.
            const int w = (images_ ? images_->Width() : 0) + (stateImages_ ? stateImages_->Width() : 0);
            const int h =
                std::max(images_ ? images_->Height() : 0, stateImages_ ? stateImages_->Height() : 0);
            tree->setIconSize(QSize(w, h));
        }
    });
}

// Walks every node by absolute index and refreshes the whole item (text and flags too), not just
// its icon.
void TCustomTreeView::RefreshImages() {
    if (!TreeWidget() || !items_) return;
    for (int i = 0, n = items_->Count(); i < n; ++i)
        UpdateItem(items_->Item(i));
}

void TCustomTreeView::ApplyExpanded(TTreeNode* Node) {
    if (!Node || !Node->item_) return;
    // Recurses to all children, so each descendant's item keeps its own expanded_ state in the
    // widget even under a collapsed parent.
    Synced(syncing_, [&] { Node->item_->setExpanded(Node->expanded_); });
    for (TTreeNode* child : Node->children_)
        ApplyExpanded(child);
}

// ---- expanding and collapsing ----------------------------------------------------------------------

bool TCustomTreeView::SetNodeExpanded(TTreeNode* Node, bool Expand) {
    // Requesting the current state still reapplies it, since the widget may have changed alone,
    // and counts as success.
    if (Node->expanded_ == Expand) {
        ApplyExpanded(Node);
        return true;
    }
    if (Expand) {
        // A node with neither an expand mark nor children cannot expand.
        if (!Node->hasChildren_ && Node->children_.isEmpty()) return false;
        if (!CanExpand(Node)) {
            ApplyExpanded(Node);
            return false;
        }
        // A node that turns out to have no children loses its expand mark, as the platform's does.
        if (Node->children_.isEmpty()) {
            Node->SetHasChildren(false);
            ApplyExpanded(Node);
            return false;
        }
        // expanded_ is set and shown before OnExpanded, so the handler sees the node open.
        Node->expanded_ = true;
        ApplyExpanded(Node);
        this->Expand(Node);
        return true;
    }
    if (!CanCollapse(Node)) {
        ApplyExpanded(Node);
        return false;
    }
    Node->expanded_ = false;
    ApplyExpanded(Node);
    Collapse(Node);
    // The selection does not stay hidden in a closed branch.
    if (selected_ && selected_->HasAsParent(Node)) SelectNode(Node);
    return true;
}

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
    // With no handler assigned, every expansion is allowed; the same holds for CanCollapse,
    // CanChange and CanEdit.
    bool allow = true;
    if (OnExpanding) OnExpanding(this, Node, allow);
    return allow;
}

void TCustomTreeView::Expand(TTreeNode* Node) {
    if (OnExpanded) OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
    bool allow = true;
    if (OnCollapsing) OnCollapsing(this, Node, allow);
    return allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node) {
    if (OnCollapsed) OnCollapsed(this, Node);
}

void TCustomTreeView::FullExpand() {
    // A copy is walked, so handlers that add or delete top-level nodes during expansion do not
    // change the list under the loop.
    const QList<TTreeNode*> roots = items_->roots_;
    for (TTreeNode* root : roots)
        root->Expand(true);
}

void TCustomTreeView::FullCollapse() {
    const QList<TTreeNode*> roots = items_->roots_;
    for (TTreeNode* root : roots)
        root->Collapse(true);
}

// ---- selection -------------------------------------------------------------------------------------

void TCustomTreeView::SetSelected(TTreeNode* Node) {
    SelectNode(Node);
}

bool TCustomTreeView::SelectNode(TTreeNode* Node) {
    // Reselecting the current node raises no events.
    if (Node == selected_) return true;
    // Clearing the selection (null) is never asked of OnChanging.
    if (Node && !CanChange(Node)) {
        // A refusal puts the widget's selection back to selected_.
        ShowSelection();
        return false;
    }
    selected_ = Node;
    ShowSelection();
    ScheduleChange();
    return true;
}

void TCustomTreeView::ShowSelection() {
    QTreeWidget* tree = TreeWidget();
    if (!tree) return;
    Synced(syncing_, [&] {
        // A selected node without an item (e.g. its parent has none) leaves the widget with no
        // selection.
        if (selected_ && selected_->item_) {
            tree->setCurrentItem(selected_->item_);
            selected_->item_->setSelected(true);
        } else {
            tree->clearSelection();
        }
    });
}

void TCustomTreeView::UserSelectionChanged() {
    QTreeWidget* tree = TreeWidget();
    const QList<QTreeWidgetItem*> items = tree->selectedItems();
    // Only the first selected item counts; the widget is set to single selection.
    TTreeNode* node = items.isEmpty() ? nullptr : NodeOf(items.first());
    // An empty selection, or the same node, cannot change selected_, so the widget is just put
    // back; clicking into empty space does not clear the selection.
    if (!node || node == selected_) {
        ShowSelection();
        return;
    }
    bool allowed = false;
    try {
        allowed = CanChange(node);
    } catch (...) {
        ShowSelection();
        // The widget is restored before rethrowing, so the signal lambda only has to report the
        // exception.
        throw;
    }
    if (!allowed) {
        ShowSelection();
        return;
    }
    // No ShowSelection is needed here: the widget already shows the node the user chose.
    selected_ = node;
    ScheduleChange();
}

void TCustomTreeView::ScheduleChange() {
    // With a delay of 200, two changes 100 ms apart raise one OnChange 200 ms after the second.
    if (changeDelay_ > 0) {
        changeTimer_->start(changeDelay_);
        return;
    }
    Change(selected_);
}

bool TCustomTreeView::CanChange(TTreeNode* Node) {
    bool allow = true;
    if (OnChanging) OnChanging(this, Node, allow);
    return allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
    if (OnChange) OnChange(this, Node);
}

TTreeNode* TCustomTreeView::TopItem() const {
    QTreeWidget* tree = TreeWidget();
    // Asks for the item at viewport point (1,1). Without a widget, the first top-level node stands
    // in.
    return tree ? NodeOf(tree->itemAt(QPoint(1, 1))) : items_->GetFirstNode();
}

void TCustomTreeView::SetTopItem(TTreeNode* Node) {
    QTreeWidget* tree = TreeWidget();
    if (tree && Node && Node->item_) tree->scrollToItem(Node->item_, QAbstractItemView::PositionAtTop);
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) const {
    QTreeWidget* tree = TreeWidget();
    // X and Y are taken as viewport coordinates.
    return tree ? NodeOf(tree->itemAt(QPoint(X, Y))) : nullptr;
}

// ---- deleting --------------------------------------------------------------------------------------

void TCustomTreeView::DeleteNode(TTreeNode* Node, bool Notify) {
    // Children go first, last to first, so OnDeletion reaches every descendant before the node
    // itself.
    while (!Node->children_.isEmpty())
        DeleteNode(Node->children_.last(), Notify);
    if (Notify && !destroying_) Delete(Node);
    const bool wasSelected = selected_ == Node;
    // The selection is cleared without CanChange or OnChange, because the node is going.
    if (wasSelected) selected_ = nullptr;
    TTreeNode* parent = Node->parent_;
    items_->Siblings(parent).removeAll(Node);
    if (Node->item_) {
        QTreeWidgetItem* item = Node->item_;
        Node->item_ = nullptr;
        // Deleting the item removes it from the widget; any selection signals that causes arrive
        // under syncing_ and are ignored.
        Synced(syncing_, [&] { delete item; });
    }
    delete Node;
    // A parent left childless loses its expand mark and its expansion.
    if (parent && parent->children_.isEmpty()) {
        parent->hasChildren_ = false;
        parent->expanded_ = false;
        UpdateItem(parent);
    }
    // The platform selects another node in place of a deleted selected one.
    if (wasSelected && !destroying_ && items_->updateCount_ == 0 && TreeWidget()) {
        // The widget's current item after the deletion becomes the new selection through
        // SelectNode, so CanChange may still refuse it. Inside BeginUpdate/EndUpdate nothing is
        // reselected.
        if (TTreeNode* next = NodeOf(TreeWidget()->currentItem())) SelectNode(next);
    }
}

void TCustomTreeView::Delete(TTreeNode* Node) {
    if (OnDeletion) OnDeletion(this, Node);
}

// ---- editing ---------------------------------------------------------------------------------------

void TCustomTreeView::SetReadOnly(bool Value) {
    if (readOnly_ == Value) return;
    // Stored even without a widget; CreateWindowHandle reads readOnly_.
    readOnly_ = Value;
    if (QTreeWidget* tree = TreeWidget())
        tree->setEditTriggers(Value ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // RefreshImages also resets each item's ItemIsEditable flag to match.
    RefreshImages();
}

bool TCustomTreeView::IsEditing() const {
    auto* tree = qobject_cast<mox::comctrls::TreeWidget*>(TreeWidget());
    return tree && tree->Editing();
}

bool TCustomTreeView::CanEdit(TTreeNode* Node) {
    bool allow = true;
    if (OnEditing) OnEditing(this, Node, allow);
    return allow;
}

void TCustomTreeView::Edit(TTreeNode* Node, String& S) {
    if (OnEdited) OnEdited(this, Node, S);
}

void TCustomTreeView::EditCommitted(TTreeNode* Node, String Text) {
    // The text is a copy that OnEdited may change through Edit; the node takes whatever text is
    // left after the handler.
    Edit(Node, Text);
    Node->SetText(Text);
}

// ---- look ------------------------------------------------------------------------------------------

void TCustomTreeView::SetIndent(int Value) {
    // Negative values clamp to 0.
    indent_ = std::max(0, Value);
    if (QTreeWidget* tree = TreeWidget()) tree->setIndentation(indent_);
}

void TCustomTreeView::SetShowRoot(bool Value) {
    showRoot_ = Value;
    if (QTreeWidget* tree = TreeWidget()) tree->setRootIsDecorated(Value);
}

void TCustomTreeView::SetImages(TCustomImageList* Value) {
    if (images_ == Value) return;
    // The old list stops notifying before the new one is linked. FreeNotification makes
    // Notification clear images_ when the list is freed.
    if (images_) images_->UnRegisterChanges(&imageLink_);
    images_ = Value;
    if (images_) {
        images_->RegisterChanges(&imageLink_);
        images_->FreeNotification(this);
    }
    RefreshImages();
}

void TCustomTreeView::SetStateImages(TCustomImageList* Value) {
    if (stateImages_ == Value) return;
    if (stateImages_) stateImages_->UnRegisterChanges(&stateImageLink_);
    stateImages_ = Value;
    if (stateImages_) {
        stateImages_->RegisterChanges(&stateImageLink_);
        stateImages_->FreeNotification(this);
    }
    RefreshImages();
}

void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // The two checks are separate because one list may serve as both Images and StateImages.
    if (AComponent == images_) {
        images_ = nullptr;
        RefreshImages();
    }
    if (AComponent == stateImages_) {
        stateImages_ = nullptr;
        RefreshImages();
    }
}

bool TCustomTreeView::IsCustomDrawn() const {
    // The delegate uses plain default painting unless this is true.
    return bool(OnCustomDrawItem);
}

bool TCustomTreeView::CustomDrawItem(TTreeNode* Node, TCustomDrawState State, TCustomDrawStage Stage,
                                     bool& PaintImages) {
    (void)PaintImages;
    bool defaultDraw = true;
    // Only the pre-paint stage raises the event; other stages keep the default drawing.
    if (Stage == cdPrePaint && OnCustomDrawItem) OnCustomDrawItem(this, Node, State, defaultDraw);
    return defaultDraw;
}

// ---- sorting ---------------------------------------------------------------------------------------

int TCustomTreeView::CompareNodes(TTreeNode* Node1, TTreeNode* Node2, int Data) {
    if (OnCompare) {
        // Starts at 0, so a handler that sets nothing makes the nodes equal, and the stable sort
        // keeps their order.
        int compare = 0;
        OnCompare(this, Node1, Node2, Data, compare);
        return compare;
    }
    // Without OnCompare, "apple" sorts before "Banana" because case is ignored.
    return QString::compare(Node1->Text(), Node2->Text(), Qt::CaseInsensitive);
}

bool TCustomTreeView::AlphaSort(bool Recurse) {
    SortNodes(nullptr, Recurse);
    return true;
}

void TCustomTreeView::SortNodes(TTreeNode* Parent, bool Recurse) {
    // The node lists are sorted first, and the widget items then follow that order.
    QList<TTreeNode*>& siblings = items_->Siblings(Parent);
    std::stable_sort(siblings.begin(), siblings.end(),
                     [this](TTreeNode* a, TTreeNode* b) { return CompareNodes(a, b, 0) < 0; });
    ReorderItems(Parent);
    if (!Recurse) return;
    // A copy is walked for the recursion into each node's children.
    const QList<TTreeNode*> nodes = siblings;
    for (TTreeNode* node : nodes)
        SortNodes(node, true);
}

void TCustomTreeView::ReorderItems(TTreeNode* Parent) {
    QTreeWidget* tree = TreeWidget();
    if (!tree || (Parent && !Parent->item_)) return;
    const QList<TTreeNode*>& siblings = items_->Siblings(Parent);
    Synced(syncing_, [&] {
        // Each item is taken out and reinserted at index i, in list order. After item i is placed,
        // positions 0..i match the sorted nodes.
        for (int i = 0; i < siblings.size(); ++i) {
            QTreeWidgetItem* item = siblings[i]->item_;
            if (!item) continue;
            if (Parent) {
                Parent->item_->removeChild(item);
                Parent->item_->insertChild(i, item);
            } else {
                tree->takeTopLevelItem(tree->indexOfTopLevelItem(item));
                tree->insertTopLevelItem(i, item);
            }
        }
    });
    // Taken items forget their expansion and selection in the widget.
    for (TTreeNode* node : siblings)
        ApplyExpanded(node);
    ShowSelection();
}

// Passes the viewport, or null without a widget, plus callbacks for press, click and release to
// the shared routing helper.
void TCustomTreeView::ViewportMouse(QMouseEvent* Event) {
    mox::comctrls::RouteViewportMouse(
        Event, TreeWidget() ? TreeWidget()->viewport() : nullptr, this,
        [this](TMouseButton Button, TShiftState Shift, int X, int Y) { MouseDown(Button, Shift, X, Y); },
        [this] { Click(); },
        [this](TMouseButton Button, TShiftState Shift, int X, int Y) { MouseUp(Button, Shift, X, Y); });
}

// ---- the widget and its delegate -------------------------------------------------------------------

namespace mox::comctrls {

TreeWidget::TreeWidget(TCustomTreeView* View, QWidget* Parent) : QTreeWidget(Parent), view_(View) {}

// Every call from a Qt event handler into the view goes through here, so a handler's exception
// stops at the exception display.
template <class F> void TreeWidget::Guarded(F&& Step) {
    try {
        Step();
    } catch (...) {
        ApplicationHandleException(view_);
    }
}

QTreeWidgetItem* TreeWidget::ButtonAt(const QPoint& Pos) const {
    QTreeWidgetItem* item = itemAt(Pos);
    if (!item) return nullptr;
    const QRect r = visualItemRect(item);
    // A top-level item has no mark when the root is not decorated.
    if (!rootIsDecorated() && !item->parent()) return nullptr;
    // The mark lies in the indentation strip just left of the item's rectangle. With indentation
    // 19 and the rectangle's left edge at 38, x from 19 to 37 hits.
    return Pos.x() < r.left() && Pos.x() >= r.left() - indentation() ? item : nullptr;
}

void TreeWidget::Toggle(QTreeWidgetItem* Item) {
    if (!view_) return;
    TTreeNode* node = view_->NodeOf(Item);
    if (!node) return;
    // The flip goes through SetNodeExpanded, so CanExpand and CanCollapse apply. On a node without
    // children the expansion simply fails.
    Guarded([&] { view_->SetNodeExpanded(node, !node->Expanded()); });
}

void TreeWidget::mousePressEvent(QMouseEvent* Event) {
    if (view_ && Event->button() == Qt::LeftButton)
        if (QTreeWidgetItem* item = ButtonAt(Event->position().toPoint())) {
            // The expand mark opens or closes the branch and leaves the selection alone.
            Toggle(item);
            Event->accept();
            if (view_) Guarded([&] { view_->ViewportMouse(Event); });
            return;
        }
    // Away from the mark, the base class handles selection and editing first, then the view's
    // mouse handlers see the press.
    QTreeWidget::mousePressEvent(Event);
    if (view_) Guarded([&] { view_->ViewportMouse(Event); });
}

void TreeWidget::mouseReleaseEvent(QMouseEvent* Event) {
    QTreeWidget::mouseReleaseEvent(Event);
    if (view_) Guarded([&] { view_->ViewportMouse(Event); });
}

void TreeWidget::mouseDoubleClickEvent(QMouseEvent* Event) {
    QTreeWidget::mouseDoubleClickEvent(Event);
    if (!view_ || Event->button() != Qt::LeftButton) return;
    QTreeWidgetItem* item = itemAt(Event->position().toPoint());
    // The QPointer notices if OnDblClick destroys the view, so Toggle is not called through a dead
    // view.
    QPointer<TCustomTreeView> view(view_);
    Guarded([&] { view_->DblClick(); });
    // A double click on the mark is not toggled again: each press of the double click has already
    // toggled it.
    if (view && item && !ButtonAt(Event->position().toPoint())) Toggle(item);
}

void TreeWidget::keyPressEvent(QKeyEvent* Event) {
    TTreeNode* node = view_ ? view_->NodeOf(currentItem()) : nullptr;
    // While a label editor is open, keys go to the base class and on to the editor.
    if (node && state() != EditingState) {
        switch (Event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Plus:
            // Right and Plus open a closed node that shows a mark. Otherwise Plus is swallowed,
            // while Right goes on to the base class's own move.
            if (!node->Expanded() && node->HasChildren()) {
                Guarded([&] { view_->SetNodeExpanded(node, true); });
                return;
            }
            if (Event->key() == Qt::Key_Plus) return;
            break;
        case Qt::Key_Left:
        case Qt::Key_Minus:
            // Left and Minus close an open node. Otherwise Minus is swallowed, while Left goes on
            // to the base class.
            if (node->Expanded()) {
                Guarded([&] { view_->SetNodeExpanded(node, false); });
                return;
            }
            if (Event->key() == Qt::Key_Minus) return;
            break;
        case Qt::Key_Asterisk:
            // Asterisk opens the whole branch below the current node.
            Guarded([&] { node->Expand(true); });
            return;
        default:
            break;
        }
    }
    QTreeWidget::keyPressEvent(Event);
}

bool TreeWidget::edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) {
    // Calls with NoEditTriggers, or while an editor is already open, go straight to the base class
    // without asking OnEditing.
    if (view_ && Index.isValid() && Trigger != QAbstractItemView::NoEditTriggers && state() != EditingState) {
        if (view_->ReadOnly()) return false;
        TTreeNode* node = view_->NodeOf(itemFromIndex(Index));
        bool allowed = false;
        // An exception from OnEditing leaves allowed false, so no editor opens.
        Guarded([&] { allowed = node && view_->CanEdit(node); });
        if (!allowed) return false;
    }
    return QTreeWidget::edit(Index, Trigger, Event);
}

void TreeWidget::EndEdit(bool Cancel) {
    if (state() != EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    // commitData reaches TreeItemDelegate::setModelData, which hands the text to EditCommitted.
    // With Cancel the editor closes and the label keeps its text.
    if (!Cancel) commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

TreeItemDelegate::TreeItemDelegate(TCustomTreeView* View, QObject* Parent)
    : QStyledItemDelegate(Parent), view_(View) {}

void TreeItemDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                             const QModelIndex& Index) const {
    auto* tree = qobject_cast<QTreeWidget*>(parent());
    // With no tree or no node for the index, the delegate paints in the standard way.
    TTreeNode* node = tree ? view_->NodeOf(tree->itemFromIndex(Index)) : nullptr;
    if (!node || !view_->IsCustomDrawn()) {
        QStyledItemDelegate::paint(Painter, Option, Index);
        return;
    }
    TCustomDrawState state;
    if (Option.state & QStyle::State_Selected) state |= cdsSelected;
    if (Option.state & QStyle::State_HasFocus) state |= cdsFocused;
    if (Option.state & QStyle::State_MouseOver) state |= cdsHot;
    if (!(Option.state & QStyle::State_Enabled)) state |= cdsDisabled;
    TCanvas* canvas = view_->Canvas();
    const bool selected = state & cdsSelected;
    canvas->Font()->Assign(view_->Font());
    canvas->Font()->SetColor(selected ? clHighlightText : view_->Font()->Color());
    // The canvas starts with the view's font and the selection-dependent colours. brush records
    // that colour so a change by the handler can be detected.
    canvas->Brush()->SetColor(selected ? clHighlight : view_->Color());
    const TColor brush = canvas->Brush()->Color();
    bool defaultDraw = true, paintImages = true;
    // save/restore keeps the handler's changes to the painter out of the default drawing. On an
    // exception the canvas is detached and the painter restored before the exception is shown.
    Painter->save();
    canvas->AttachPainter(Painter);
    try {
        defaultDraw = view_->CustomDrawItem(node, state, cdPrePaint, paintImages);
    } catch (...) {
        canvas->DetachPainter();
        Painter->restore();
        ApplicationHandleException(view_);
        return;
    }
    canvas->DetachPainter();
    Painter->restore();
    if (!defaultDraw) return;
    // The default drawing in the font and colours the handler left on the canvas.
    QStyleOptionViewItem option(Option);
    option.font = canvas->Font()->Handle();
    const QColor text = ColorToQColor(canvas->Font()->Color());
    // The handler's font colour is used for both plain and highlighted text.
    option.palette.setColor(QPalette::Text, text);
    option.palette.setColor(QPalette::HighlightedText, text);
    // The background or highlight is overridden only when the handler changed the brush colour.
    if (canvas->Brush()->Color() != brush) {
        if (selected)
            option.palette.setColor(QPalette::Highlight, ColorToQColor(canvas->Brush()->Color()));
        else
            option.backgroundBrush = QBrush(ColorToQColor(canvas->Brush()->Color()));
    }
    QStyledItemDelegate::paint(Painter, option, Index);
}

void TreeItemDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model,
                                    const QModelIndex& Index) const {
    (void)Model;
    auto* tree = qobject_cast<QTreeWidget*>(parent());
    TTreeNode* node = tree ? view_->NodeOf(tree->itemFromIndex(Index)) : nullptr;
    // Reads the editor's user property (the text of a line edit, for example). Model is not
    // written: the label reaches the widget only through the node's SetText.
    const QByteArray property = Editor->metaObject()->userProperty().name();
    const String text = Editor->property(property.constData()).toString();
    if (!node) return;
    try {
        view_->EditCommitted(node, text);
    } catch (...) {
        ApplicationHandleException(view_);
    }
}

} // namespace mox::comctrls
