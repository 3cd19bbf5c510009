#pragma once
// TTreeNode, TTreeNodes, TCustomTreeView and TTreeView: a tree of labelled nodes over a
// QTreeWidget. Every expansion, collapse, selection change and label edit, by the user or in code,
// asks the overridable check first (CanExpand, CanCollapse, CanChange, CanEdit, raising
// OnExpanding, OnCollapsing, OnChanging, OnEditing), which may refuse it; a node that says it has
// children (HasChildren) shows its expand mark before it has any, so that OnExpanding can add them.
#include <QList>
#include <QPointer>
#include <memory>

#include "vcl/classes/Persistent.h"
#include "vcl/comctrls/ComCtrlsTypes.h"
#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/imglist/ChangeLink.h"
#include "vcl/imglist/ImageList.h"
#include "vcl/menus/PopupMenu.h"

class QTreeWidget;
class QTreeWidgetItem;
class QTimer;
class QMouseEvent;
class TTreeNodes;
class TCustomTreeView;

namespace mox::comctrls {
class TreeWidget;
class TreeItemDelegate;
} // namespace mox::comctrls

class TTreeNode : public TPersistent {
    Q_OBJECT
public:
    explicit TTreeNode(TTreeNodes* AOwner);
    ~TTreeNode() override;
    // Text, Data and the image indexes of another node.
    void Assign(TPersistent* Source) override;

    TTreeNodes* Owner() const { return owner_; }
    TCustomTreeView* TreeView() const;
    TTreeNode* Parent() const { return parent_; }

    String Text() const { return text_; }
    void SetText(const String& Value);
    // What the program keeps with the node; the node neither owns nor frees it.
    void* Data() const { return data_; }
    void SetData(void* Value) { data_ = Value; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value);
    // The image shown while the node is selected.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int Value);
    // The image list's overlay drawn over the image; -1 none.
    int OverlayIndex() const { return overlayIndex_; }
    void SetOverlayIndex(int Value);
    // The image of StateImages shown before the node's image; -1 none.
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int Value);

    // Whether the node shows the expand mark: true once it has children, and settable before.
    bool HasChildren() const { return hasChildren_; }
    void SetHasChildren(bool Value);
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool Value);
    // Expanding asks CanExpand (OnExpanding), which may add the children or refuse; a node that has
    // none after it loses its expand mark. Recurse goes on to the children.
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    bool Selected() const;
    // Selecting asks CanChange (OnChanging) first.
    void SetSelected(bool Value);
    // The node that has the keyboard's focus mark.
    bool Focused() const;
    void SetFocused(bool Value);
    // Expands the parents and scrolls the node into view.
    void MakeVisible();
    // Whether every parent is expanded.
    bool IsVisible() const;

    // 0 for a top-level node.
    int Level() const;
    int Count() const { return int(children_.size()); }
    // Raises EListError for a bad index.
    TTreeNode* Item(int Index) const;
    TTreeNode* operator[](int Index) const { return Item(Index); }
    // The position among its siblings.
    int Index() const;
    // The position among all nodes of the tree, counted parent before children.
    int AbsoluteIndex() const;
    TTreeNode* GetFirstChild() const { return children_.isEmpty() ? nullptr : children_.first(); }
    TTreeNode* GetLastChild() const { return children_.isEmpty() ? nullptr : children_.last(); }
    TTreeNode* getNextSibling() const;
    TTreeNode* getPrevSibling() const;
    // The next node counted parent before children, whether visible or not.
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;
    bool HasAsParent(const TTreeNode* Value) const;
    // The node's rectangle in the tree's client area (the whole row, or the label only).
    TRect DisplayRect(bool TextOnly) const;

    void Delete();
    void DeleteChildren();
    // Opens the label editor (false when the tree is read-only or OnEditing refuses).
    bool EditText();
    void EndEdit(bool Cancel);
    // Sorts the children by text, without regard to case (OnCompare when assigned).
    bool AlphaSort(bool Recurse = false);

    QTreeWidgetItem* ItemHandle() const { return item_; }

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    TTreeNodes* owner_;
    TTreeNode* parent_ = nullptr;
    QList<TTreeNode*> children_;
    QTreeWidgetItem* item_ = nullptr;
    String text_;
    void* data_ = nullptr;
    int imageIndex_ = 0;
    int selectedIndex_ = 0;
    int overlayIndex_ = -1;
    int stateIndex_ = -1;
    bool hasChildren_ = false;
    bool expanded_ = false;
};

// The nodes of one tree view.
class TTreeNodes : public TPersistent {
    Q_OBJECT
public:
    explicit TTreeNodes(TCustomTreeView* AOwner);
    ~TTreeNodes() override;
    // The same tree of texts, data and image indexes as Source's.
    void Assign(TPersistent* Source) override;

    TCustomTreeView* Owner() const { return owner_; }
    // All nodes, at every level.
    int Count() const;
    // A node by its absolute index; raises EListError for a bad index.
    TTreeNode* Item(int Index) const;
    TTreeNode* operator[](int Index) const { return Item(Index); }
    TTreeNode* GetFirstNode() const { return roots_.isEmpty() ? nullptr : roots_.first(); }
    int TopLevelCount() const { return int(roots_.size()); }
    TTreeNode* TopLevelItem(int Index) const { return roots_.value(Index); }

    // A node after the last sibling of Sibling (at the top level when Sibling is null).
    TTreeNode* Add(TTreeNode* Sibling, const String& S) { return AddObject(Sibling, S, nullptr); }
    TTreeNode* AddObject(TTreeNode* Sibling, const String& S, void* Ptr);
    TTreeNode* AddFirst(TTreeNode* Sibling, const String& S) { return AddObjectFirst(Sibling, S, nullptr); }
    TTreeNode* AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr);
    // A node after the last child of Parent (at the top level when Parent is null).
    TTreeNode* AddChild(TTreeNode* Parent, const String& S) { return AddChildObject(Parent, S, nullptr); }
    TTreeNode* AddChildObject(TTreeNode* Parent, const String& S, void* Ptr);
    TTreeNode* AddChildFirst(TTreeNode* Parent, const String& S) {
        return AddChildObjectFirst(Parent, S, nullptr);
    }
    TTreeNode* AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr);
    // A node just before Sibling (after the last top-level node when Sibling is null).
    TTreeNode* Insert(TTreeNode* Sibling, const String& S) { return InsertObject(Sibling, S, nullptr); }
    TTreeNode* InsertObject(TTreeNode* Sibling, const String& S, void* Ptr);
    void Delete(TTreeNode* Node);
    void Clear();
    // While updates nest the tree is not repainted.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    TTreeNode* InternalAdd(TTreeNode* Parent, int Index, const String& S, void* Ptr);
    QList<TTreeNode*>& Siblings(TTreeNode* Parent) { return Parent ? Parent->children_ : roots_; }

    TCustomTreeView* owner_;
    QList<TTreeNode*> roots_;
    int updateCount_ = 0;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
Q_DECLARE_METATYPE(TTVChangedEvent)
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
Q_DECLARE_METATYPE(TTVChangingEvent)
// Expanding, collapsing and editing have the changing event's parameters.
using TTVExpandingEvent = TTVChangingEvent;
using TTVCollapsingEvent = TTVChangingEvent;
using TTVEditingEvent = TTVChangingEvent;
using TTVExpandedEvent = TTVChangedEvent;
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, String& S)>;
Q_DECLARE_METATYPE(TTVEditedEvent)
using TTVCompareEvent =
    std::function<void(TObject* Sender, TTreeNode* Node1, TTreeNode* Node2, int Data, int& Compare)>;
Q_DECLARE_METATYPE(TTVCompareEvent)
using TTVCustomDrawItemEvent =
    std::function<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)>;
Q_DECLARE_METATYPE(TTVCustomDrawItemEvent)

class TCustomTreeView : public TWinControl {
    Q_OBJECT
    MOX_EVENT(TTVChangedEvent, OnChange)
    MOX_EVENT(TTVChangingEvent, OnChanging)
    MOX_EVENT(TTVExpandingEvent, OnExpanding)
    MOX_EVENT(TTVExpandedEvent, OnExpanded)
    MOX_EVENT(TTVCollapsingEvent, OnCollapsing)
    MOX_EVENT(TTVExpandedEvent, OnCollapsed)
    MOX_EVENT(TTVEditingEvent, OnEditing)
    MOX_EVENT(TTVEditedEvent, OnEdited)
    MOX_EVENT(TTVChangedEvent, OnDeletion)
    MOX_EVENT(TTVCompareEvent, OnCompare)
    MOX_EVENT(TTVCustomDrawItemEvent, OnCustomDrawItem)
public:
    explicit TCustomTreeView(TComponent* AOwner);
    ~TCustomTreeView() override;

    TTreeNodes* Items() const { return items_.get(); }
    void SetItems(TTreeNodes* Value) { items_->Assign(Value); }
    TTreeNode* Selected() const { return selected_; }
    // Selecting asks CanChange (OnChanging) and then raises OnChange (after ChangeDelay).
    void SetSelected(TTreeNode* Node);
    // The first node shown at the top of the client area.
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* Node);
    // The node at a point of the client area, or null.
    TTreeNode* GetNodeAt(int X, int Y) const;
    // The canvas that OnCustomDrawItem draws a node on.
    TCanvas* Canvas() const { return canvas_.get(); }
    bool IsEditing() const;

    // Milliseconds between a selection change and OnChange; later changes within it restart it.
    int ChangeDelay() const { return changeDelay_; }
    void SetChangeDelay(int Value) { changeDelay_ = std::max(0, Value); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool Value);
    int Indent() const { return indent_; }
    void SetIndent(int Value);
    bool ShowRoot() const { return showRoot_; }
    void SetShowRoot(bool Value);
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool Value) { showButtons_ = Value; }
    bool ShowLines() const { return showLines_; }
    void SetShowLines(bool Value) { showLines_ = Value; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool Value) { hideSelection_ = Value; }
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool Value) { hotTrack_ = Value; }
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool Value) { rowSelect_ = Value; }
    bool AutoExpand() const { return autoExpand_; }
    void SetAutoExpand(bool Value) { autoExpand_ = Value; }
    bool RightClickSelect() const { return rightClickSelect_; }
    void SetRightClickSelect(bool Value) { rightClickSelect_ = Value; }
    bool ToolTips() const { return toolTips_; }
    void SetToolTips(bool Value) { toolTips_ = Value; }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* Value);
    TCustomImageList* StateImages() const { return stateImages_; }
    void SetStateImages(TCustomImageList* Value);

    void FullExpand();
    void FullCollapse();
    // Sorts the top-level nodes (and with Recurse every level) by text, or by OnCompare.
    bool AlphaSort(bool Recurse = true);

    QTreeWidget* TreeWidget() const;

protected:
    // The node factory: descendants make nodes of their own class here.
    virtual TTreeNode* CreateNode();
    virtual bool CanExpand(TTreeNode* Node);
    virtual void Expand(TTreeNode* Node);
    virtual bool CanCollapse(TTreeNode* Node);
    virtual void Collapse(TTreeNode* Node);
    virtual bool CanChange(TTreeNode* Node);
    virtual void Change(TTreeNode* Node);
    virtual bool CanEdit(TTreeNode* Node);
    // The user finished editing a label: OnEdited may change the text S that the node takes.
    virtual void Edit(TTreeNode* Node, String& S);
    // A node is being deleted: raises OnDeletion (not while the tree itself is destroyed).
    virtual void Delete(TTreeNode* Node);
    // Whether nodes are drawn by CustomDrawItem.
    virtual bool IsCustomDrawn() const;
    // Draws a node before the default drawing: raises OnCustomDrawItem; false leaves out the
    // default drawing. Changes to the canvas's font and brush colour apply to the default drawing.
    virtual bool CustomDrawItem(TTreeNode* Node, TCustomDrawState State, TCustomDrawStage Stage,
                                bool& PaintImages);
    // The sort order of two nodes: OnCompare, else their texts without regard to case.
    virtual int CompareNodes(TTreeNode* Node1, TTreeNode* Node2, int Data);

    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    friend class mox::comctrls::TreeWidget;
    friend class mox::comctrls::TreeItemDelegate;

    // The widget's items follow the nodes.
    void CreateItem(TTreeNode* Node);
    void UpdateItem(TTreeNode* Node);
    void ForgetItems(TTreeNode* Node);
    void ApplyExpanded(TTreeNode* Node);
    void ReorderItems(TTreeNode* Parent);
    void RefreshImages();
    TTreeNode* NodeOf(const QTreeWidgetItem* Item) const;
    // The steps behind every expansion, collapse, selection and deletion.
    bool SetNodeExpanded(TTreeNode* Node, bool Expand);
    bool SelectNode(TTreeNode* Node);
    void ShowSelection();
    void ScheduleChange();
    void DeleteNode(TTreeNode* Node, bool Notify);
    void SortNodes(TTreeNode* Parent, bool Recurse);
    void UserSelectionChanged();
    void EditCommitted(TTreeNode* Node, String Text);
    // The mouse on the widget's viewport reaches the control's handlers (MouseDown, MouseUp, Click).
    void ViewportMouse(QMouseEvent* Event);

    std::unique_ptr<TTreeNodes> items_;
    std::unique_ptr<TCanvas> canvas_;
    std::unique_ptr<QTimer> changeTimer_;
    TChangeLink imageLink_;
    TChangeLink stateImageLink_;
    TCustomImageList* images_ = nullptr;
    TCustomImageList* stateImages_ = nullptr;
    TTreeNode* selected_ = nullptr;
    int changeDelay_ = 0;
    int indent_ = 19;
    bool readOnly_ = false;
    bool showRoot_ = true;
    bool showButtons_ = true;
    bool showLines_ = true;
    bool hideSelection_ = true;
    bool hotTrack_ = false;
    bool rowSelect_ = false;
    bool autoExpand_ = false;
    bool rightClickSelect_ = false;
    bool toolTips_ = true;
    bool syncing_ = false;
    bool destroying_ = false;
};

class TTreeView : public TCustomTreeView {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_POPUP
    MOX_PUBLISH_TABS
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AutoExpand READ AutoExpand WRITE SetAutoExpand)
    Q_PROPERTY(int ChangeDelay READ ChangeDelay WRITE SetChangeDelay)
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE SetHideSelection)
    Q_PROPERTY(bool HotTrack READ HotTrack WRITE SetHotTrack)
    Q_PROPERTY(TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(int Indent READ Indent WRITE SetIndent)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool RightClickSelect READ RightClickSelect WRITE SetRightClickSelect)
    Q_PROPERTY(bool RowSelect READ RowSelect WRITE SetRowSelect)
    Q_PROPERTY(bool ShowButtons READ ShowButtons WRITE SetShowButtons)
    Q_PROPERTY(bool ShowLines READ ShowLines WRITE SetShowLines)
    Q_PROPERTY(bool ShowRoot READ ShowRoot WRITE SetShowRoot)
    Q_PROPERTY(TCustomImageList* StateImages READ StateImages WRITE SetStateImages)
    Q_PROPERTY(bool ToolTips READ ToolTips WRITE SetToolTips)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(AutoExpand, False)
    MOX_DEFAULT(ChangeDelay, 0)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(HideSelection, True)
    MOX_DEFAULT(HotTrack, False)
    MOX_DEFAULT(Indent, 19)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(ReadOnly, False)
    MOX_DEFAULT(RightClickSelect, False)
    MOX_DEFAULT(RowSelect, False)
    MOX_DEFAULT(ShowButtons, True)
    MOX_DEFAULT(ShowLines, True)
    MOX_DEFAULT(ShowRoot, True)
    MOX_DEFAULT(TabOrder, -1)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(ToolTips, True)
public:
    explicit TTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {}
};
