// The nodes of a tree view: each node keeps its text, data, images and children, and tells the
// tree view (when it has one) of every change.
#include <QTreeWidget>
#include <algorithm>

#include "vcl/classes/ClassesConsts.h"
#include "vcl/classes/Errors.h"
#include "vcl/comctrls/TreeView.h"
#include "vcl/comctrls/TreeWidget_p.h"
#include "vcl/comctrls/UpdateBracket_p.h"
#include "vcl/sysutils/ScopeExit.h"

namespace {
// Puts the bad index into the list-index message of the EListError.
EListError IndexError(int Index) {
    return EListError(QString::fromLatin1(ClassesConsts::SListIndexError).arg(Index));
}

// Appends each node before its children, depth first. For roots A (children B and C) and D, the
// result is A, B, C, D. Each child is wrapped in a one-element list so that the same recursion
// handles it.
void CollectPreorder(const QList<TTreeNode*>& Nodes, QList<TTreeNode*>& Out) {
    for (TTreeNode* n : Nodes) {
        Out.append(n);
        for (int i = 0; i < n->Count(); ++i) {
            QList<TTreeNode*> one{n->Item(i)};
            CollectPreorder(one, Out);
        }
    }
}
} // namespace

// ---- a node ----------------------------------------------------------------------------------------

TTreeNode::TTreeNode(TTreeNodes* AOwner) : owner_(AOwner) {}

TTreeNode::~TTreeNode() {
    // A node owns its children, so deleting it deletes the whole subtree.
    qDeleteAll(children_);
}

void TTreeNode::Assign(TPersistent* Source) {
    if (auto* node = qobject_cast<TTreeNode*>(Source)) {
        // Text and image indexes go through the setters, so a node in a view refreshes its item.
        // Data has no setter and is copied directly. Children are not copied; TTreeNodes::Assign
        // copies them.
        SetText(node->text_);
        data_ = node->data_;
        SetImageIndex(node->imageIndex_);
        SetSelectedIndex(node->selectedIndex_);
        SetOverlayIndex(node->overlayIndex_);
        SetStateIndex(node->stateIndex_);
        SetHasChildren(node->hasChildren_);
        return;
    }
    TPersistent::Assign(Source);
}

TCustomTreeView* TTreeNode::TreeView() const {
    // A node reaches its tree view through the owning collection; without one it has no view.
    return owner_ ? owner_->Owner() : nullptr;
}

void TTreeNode::SetText(const String& Value) {
    if (text_ == Value) return;
    text_ = Value;
    // Each setter here ignores an unchanged value and otherwise asks the view to refresh this
    // node's item.
    if (TreeView()) TreeView()->UpdateItem(this);
}

void TTreeNode::SetImageIndex(int Value) {
    if (imageIndex_ == Value) return;
    imageIndex_ = Value;
    if (TreeView()) TreeView()->UpdateItem(this);
}

void TTreeNode::SetSelectedIndex(int Value) {
    if (selectedIndex_ == Value) return;
    selectedIndex_ = Value;
    if (TreeView()) TreeView()->UpdateItem(this);
}

void TTreeNode::SetOverlayIndex(int Value) {
    if (overlayIndex_ == Value) return;
    overlayIndex_ = Value;
    if (TreeView()) TreeView()->UpdateItem(this);
}

void TTreeNode::SetStateIndex(int Value) {
    if (stateIndex_ == Value) return;
    stateIndex_ = Value;
    if (TreeView()) TreeView()->UpdateItem(this);
}

void TTreeNode::SetHasChildren(bool Value) {
    if (hasChildren_ == Value) return;
    hasChildren_ = Value;
    if (TreeView()) TreeView()->UpdateItem(this);
}

void TTreeNode::SetExpanded(bool Value) {
    if (Value)
        Expand(false);
    else
        Collapse(false);
}

void TTreeNode::Expand(bool Recurse) {
    if (TreeView()) TreeView()->SetNodeExpanded(this, true);
    if (!Recurse) return;
    // Iterates over a copy because the view calls may change children_. A parent is expanded
    // before its children, while Collapse handles the children first.
    const QList<TTreeNode*> children = children_;
    for (TTreeNode* child : children)
        child->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
    if (Recurse) {
        const QList<TTreeNode*> children = children_;
        for (TTreeNode* child : children)
            child->Collapse(true);
    }
    if (TreeView()) TreeView()->SetNodeExpanded(this, false);
}

bool TTreeNode::Selected() const {
    return TreeView() && TreeView()->Selected() == this;
}

// Passing false deselects only when this node is the selected one; another node's selection is
// left alone.
void TTreeNode::SetSelected(bool Value) {
    TCustomTreeView* view = TreeView();
    if (!view) return;
    if (Value)
        view->SetSelected(this);
    else if (view->Selected() == this)
        view->SetSelected(nullptr);
}

bool TTreeNode::Focused() const {
    QTreeWidget* tree = TreeView() ? TreeView()->TreeWidget() : nullptr;
    return tree && item_ && tree->currentItem() == item_;
}

void TTreeNode::SetFocused(bool Value) {
    QTreeWidget* tree = TreeView() ? TreeView()->TreeWidget() : nullptr;
    // Only gives focus: false does nothing.
    if (!tree || !item_ || !Value) return;
    // syncing_ makes the view ignore the current-item signal that its own change raises. NoUpdate
    // moves the current item without touching the selection.
    TreeView()->syncing_ = true;
    tree->selectionModel()->setCurrentIndex(tree->indexFromItem(item_), QItemSelectionModel::NoUpdate);
    TreeView()->syncing_ = false;
}

void TTreeNode::MakeVisible() {
    // Expands every collapsed ancestor, then scrolls the item into view.
    for (TTreeNode* p = parent_; p; p = p->parent_)
        if (!p->expanded_) p->Expand(false);
    QTreeWidget* tree = TreeView() ? TreeView()->TreeWidget() : nullptr;
    if (tree && item_) tree->scrollToItem(item_);
}

bool TTreeNode::IsVisible() const {
    // Visible here means that every ancestor is expanded, not that the item lies inside the
    // scrolled area.
    for (TTreeNode* p = parent_; p; p = p->parent_)
        if (!p->expanded_) return false;
    return true;
}

int TTreeNode::Level() const {
    int level = 0;
    // Roots are at level 0; each ancestor adds one.
    for (TTreeNode* p = parent_; p; p = p->parent_)
        ++level;
    return level;
}

TTreeNode* TTreeNode::Item(int Index) const {
    if (Index < 0 || Index >= children_.size()) throw IndexError(Index);
    return children_[Index];
}

int TTreeNode::Index() const {
    return owner_ ? int(owner_->Siblings(parent_).indexOf(this)) : -1;
}

int TTreeNode::AbsoluteIndex() const {
    if (!owner_) return -1;
    QList<TTreeNode*> all;
    // Rebuilds the preorder list of the whole tree on each call. In the A(B, C), D tree, D has
    // absolute index 3.
    CollectPreorder(owner_->roots_, all);
    return int(all.indexOf(this));
}

TTreeNode* TTreeNode::getNextSibling() const {
    if (!owner_) return nullptr;
    const QList<TTreeNode*>& siblings = owner_->Siblings(parent_);
    const int i = int(siblings.indexOf(this));
    return i >= 0 && i + 1 < siblings.size() ? siblings[i + 1] : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const {
    if (!owner_) return nullptr;
    const QList<TTreeNode*>& siblings = owner_->Siblings(parent_);
    const int i = int(siblings.indexOf(this));
    return i > 0 ? siblings[i - 1] : nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
    // Goes in preorder: the first child, else the next sibling of this node or of its nearest
    // ancestor that has one. In the A(B, C), D tree, C is followed by D.
    if (!children_.isEmpty()) return children_.first();
    for (const TTreeNode* n = this; n; n = n->parent_)
        if (TTreeNode* next = n->getNextSibling()) return next;
    return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const {
    // Goes backwards in preorder: the previous sibling's deepest last descendant, else the parent.
    // In the A(B, C), D tree, D is preceded by C and B by A.
    TTreeNode* prev = getPrevSibling();
    if (!prev) return parent_;
    while (!prev->children_.isEmpty())
        prev = prev->children_.last();
    return prev;
}

bool TTreeNode::HasAsParent(const TTreeNode* Value) const {
    if (!Value) return false;
    // Checks every ancestor, not only the direct parent; the node itself does not count.
    for (TTreeNode* p = parent_; p; p = p->parent_)
        if (p == Value) return true;
    return false;
}

TRect TTreeNode::DisplayRect(bool TextOnly) const {
    QTreeWidget* tree = TreeView() ? TreeView()->TreeWidget() : nullptr;
    if (!tree || !item_) return Rect(0, 0, 0, 0);
    QRect r = tree->visualItemRect(item_);
    // Without TextOnly the rectangle starts at the left edge of the widget. The right edge is left
    // plus width.
    if (!TextOnly) r.setLeft(0);
    return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

void TTreeNode::Delete() {
    if (owner_) owner_->Delete(this);
}

void TTreeNode::DeleteChildren() {
    TCustomTreeView* view = TreeView();
    // Removes children from last to first. With a view, each child goes through DeleteNode so that
    // its item goes too.
    while (!children_.isEmpty()) {
        if (view)
            view->DeleteNode(children_.last(), true);
        else
            delete children_.takeLast();
    }
}

bool TTreeNode::EditText() {
    QTreeWidget* tree = TreeView() ? TreeView()->TreeWidget() : nullptr;
    if (!tree || !item_) return false;
    tree->setCurrentItem(item_);
    tree->editItem(item_);
    // Reports whether the view actually entered edit mode.
    return TreeView()->IsEditing();
}

void TTreeNode::EndEdit(bool Cancel) {
    if (auto* tree =
            qobject_cast<mox::comctrls::TreeWidget*>(TreeView() ? TreeView()->TreeWidget() : nullptr))
        tree->EndEdit(Cancel);
}

bool TTreeNode::AlphaSort(bool Recurse) {
    // Without a view nothing is sorted and false is returned.
    if (!TreeView()) return false;
    TreeView()->SortNodes(this, Recurse);
    return true;
}

// ---- the nodes -------------------------------------------------------------------------------------

TTreeNodes::TTreeNodes(TCustomTreeView* AOwner) : owner_(AOwner) {}

TTreeNodes::~TTreeNodes() {
    qDeleteAll(roots_);
}

int TTreeNodes::Count() const {
    QList<TTreeNode*> all;
    // Counts the nodes at every level, rebuilding the list each time.
    CollectPreorder(roots_, all);
    return int(all.size());
}

TTreeNode* TTreeNodes::Item(int Index) const {
    QList<TTreeNode*> all;
    CollectPreorder(roots_, all);
    // The index runs over all nodes in preorder, not only over the roots.
    if (Index < 0 || Index >= all.size()) throw IndexError(Index);
    return all[Index];
}

TTreeNode* TTreeNodes::InternalAdd(TTreeNode* Parent, int Index, const String& S, void* Ptr) {
    // The view's CreateNode makes the node. Its fields are then set directly, without the setters,
    // so the view learns of the node through CreateItem alone.
    TTreeNode* node = owner_ ? owner_->CreateNode() : new TTreeNode(this);
    node->owner_ = this;
    node->parent_ = Parent;
    node->text_ = S;
    node->data_ = Ptr;
    QList<TTreeNode*>& siblings = Siblings(Parent);
    // An out-of-range index is clamped: 7 among 3 siblings appends at 3, and -1 inserts at 0.
    Index = std::clamp(Index, 0, int(siblings.size()));
    siblings.insert(Index, node);
    // The parent now has a child, so it is marked as such and its item is refreshed.
    if (Parent) Parent->hasChildren_ = true;
    if (owner_) {
        owner_->CreateItem(node);
        if (Parent) owner_->UpdateItem(Parent);
    }
    return node;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const String& S, void* Ptr) {
    // Appends after the last sibling of Sibling; a null Sibling adds a root.
    TTreeNode* parent = Sibling ? Sibling->parent_ : nullptr;
    return InternalAdd(parent, int(Siblings(parent).size()), S, Ptr);
}

TTreeNode* TTreeNodes::AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr) {
    return InternalAdd(Sibling ? Sibling->parent_ : nullptr, 0, S, Ptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const String& S, void* Ptr) {
    return InternalAdd(Parent, int(Siblings(Parent).size()), S, Ptr);
}

TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr) {
    return InternalAdd(Parent, 0, S, Ptr);
}

TTreeNode* TTreeNodes::InsertObject(TTreeNode* Sibling, const String& S, void* Ptr) {
    if (!Sibling) return InternalAdd(nullptr, int(roots_.size()), S, Ptr);
    // The new node takes Sibling's index, so it goes just before Sibling.
    return InternalAdd(Sibling->parent_, Sibling->Index(), S, Ptr);
}

void TTreeNodes::Delete(TTreeNode* Node) {
    // A node of another collection is ignored.
    if (!Node || Node->owner_ != this) return;
    if (owner_) owner_->DeleteNode(Node, true);
}

void TTreeNodes::Clear() {
    BeginUpdate();
    // EndUpdate runs even when a deletion throws.
    const mox::sysutils::ScopeExit endUpdate([&] { EndUpdate(); });
    while (!roots_.isEmpty()) {
        if (owner_)
            owner_->DeleteNode(roots_.last(), true);
        else
            delete roots_.takeLast();
    }
}

void TTreeNodes::BeginUpdate() {
    // updateCount_ counts nested brackets; the tree widget is passed only when there is a view.
    mox::comctrls::BeginViewUpdate(updateCount_, owner_ ? owner_->TreeWidget() : nullptr);
}

void TTreeNodes::EndUpdate() {
    mox::comctrls::EndViewUpdate(updateCount_, owner_ ? owner_->TreeWidget() : nullptr);
}

void TTreeNodes::Assign(TPersistent* Source) {
    auto* source = qobject_cast<TTreeNodes*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    BeginUpdate();
    // This bracket nests around Clear's own bracket, so the widget is released only after the copy
    // ends.
    const mox::sysutils::ScopeExit endUpdate([&] { EndUpdate(); });
    Clear();
    std::function<void(TTreeNode*, TTreeNode*)> copy = [&](TTreeNode* from, TTreeNode* parent) {
        // AddChildObject with a null parent appends a root. The node's Assign then copies the
        // images and HasChildren, and the loop below copies the children in preorder.
        TTreeNode* node = AddChildObject(parent, from->Text(), from->Data());
        node->Assign(from);
        for (int i = 0; i < from->Count(); ++i)
            copy(from->Item(i), node);
    };
    for (TTreeNode* root : source->roots_)
        copy(root, nullptr);
}
