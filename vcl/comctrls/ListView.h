/*
 * Declares a list view control over a QTreeWidget. TCustomListView owns a TListColumns collection
 * of TListColumn and a TListItems list of TListItem, both through unique_ptr. Each TListItem keeps
 * its own caption, sub-items, image index and selection flag next to a pointer to the
 * QTreeWidgetItem that shows it. The friend declarations give items, columns and the two
 * mox::comctrls helper classes access to the view's private helpers and fields. Events are
 * std::function aliases registered as Qt metatypes for the MOX_EVENT macros, and TListView only
 * publishes properties with their defaults.
 */
#pragma once
// TListView: items with a caption, sub-items and an image, in columns with headers (the report
// style), over a QTreeWidget. Selecting items by mouse or keys raises OnSelectItem and OnChange for
// every item whose selection changed; captions can be edited unless ReadOnly.
#include <QList>
#include <memory>

#include "vcl/classes/Alignment.h"
#include "vcl/classes/Collection.h"
#include "vcl/classes/StringList.h"
#include "vcl/comctrls/ComCtrlsTypes.h"
#include "vcl/controls/WinControl.h"
#include "vcl/imglist/ChangeLink.h"
#include "vcl/imglist/ImageList.h"
#include "vcl/menus/PopupMenu.h"

class QTreeWidget;
class QTreeWidgetItem;
class TCustomListView;
class TListItems;

class QMouseEvent;

namespace mox::comctrls {
class ListItemDelegate;
class ListWidget;
} // namespace mox::comctrls

// One column's alignment, caption and width. The field initializers equal the MOX_DEFAULT values
// declared just below, so a new column starts at its published defaults. TCustomListView is a
// friend and can write the fields directly.
class TListColumn : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    MOX_DEFAULT(Alignment, taLeftJustify)
    MOX_DEFAULT(Caption, "")
    MOX_DEFAULT(Width, 50)
public:
    explicit TListColumn(TCollection* Collection);
    void Assign(TPersistent* Source) override;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    String Caption() const { return caption_; }
    void SetCaption(const String& Value);
    // The width in pixels; the user's dragging of the header's divider changes it.
    int Width() const;
    void SetWidth(int Value);

protected:
    String GetDisplayName() const override;

private:
    friend class TCustomListView;
    TAlignment alignment_ = taLeftJustify;
    String caption_;
    int width_ = 50;
};

// Owned collection whose Add and Items return the base collection's items cast to TListColumn.
// view_ keeps the view given to the constructor, and Owner returns it typed as TCustomListView.
class TListColumns : public TOwnedCollection {
    Q_OBJECT
public:
    explicit TListColumns(TCustomListView* Owner);
    TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
    TListColumn* Items(int Index) const { return static_cast<TListColumn*>(TCollection::Items(Index)); }
    TCustomListView* Owner() const { return view_; }

protected:
    void Update(TCollectionItem* Item) override;

private:
    TCustomListView* view_;
};

// One row of the list. Caption, Selected and ImageIndex read the item's own fields rather than the
// widget, and item_ points at the QTreeWidgetItem that displays the row.
class TListItem : public TPersistent {
    Q_OBJECT
public:
    explicit TListItem(TListItems* AOwner);
    ~TListItem() override;
    void Assign(TPersistent* Source) override;

    TListItems* Owner() const { return owner_; }
    TCustomListView* ListView() const;
    int Index() const;
    String Caption() const { return caption_; }
    void SetCaption(const String& Value);
    // The texts of the columns after the first.
    TStrings* SubItems() const { return subItems_.get(); }
    // Copies Value's strings into the item's own list through Assign, so Value stays with the
    // caller.
    void SetSubItems(TStrings* Value) { subItems_->Assign(Value); }
    // What the program keeps with the item; the item neither owns nor frees it.
    void* Data() const { return data_; }
    void SetData(void* Value) { data_ = Value; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value);
    bool Selected() const { return selected_; }
    void SetSelected(bool Value);
    bool Focused() const;
    void SetFocused(bool Value);
    void Delete();
    // Opens the caption editor (false when the list is read-only or OnEditing refuses).
    bool EditCaption();
    void MakeVisible(bool PartialOK = true);

    QTreeWidgetItem* ItemHandle() const { return item_; }

private:
    friend class TListItems;
    friend class TCustomListView;
    TListItems* owner_;
    // Owned by the item and freed with it; SubItems hands out the pointer without giving up
    // ownership.
    std::unique_ptr<TStringList> subItems_;
    // Starts null, so ItemHandle can return null for an item that has no widget row.
    QTreeWidgetItem* item_ = nullptr;
    String caption_;
    void* data_ = nullptr;
    // Starts at -1, below any valid zero-based image position.
    int imageIndex_ = -1;
    bool selected_ = false;
};

// The ordered items of one list view. An item's position in items_ is what IndexOf reports.
class TListItems : public TPersistent {
    Q_OBJECT
public:
    explicit TListItems(TCustomListView* AOwner);
    ~TListItems() override;
    void Assign(TPersistent* Source) override;

    TCustomListView* Owner() const { return owner_; }
    int Count() const { return int(items_.size()); }
    // Raises EListError for a bad index.
    TListItem* Item(int Index) const;
    TListItem* operator[](int Index) const { return Item(Index); }
    // QList::indexOf yields -1 for null or for an item that is not in this list.
    int IndexOf(const TListItem* Value) const { return int(items_.indexOf(Value)); }
    TListItem* Add();
    TListItem* Insert(int Index);
    void Delete(int Index);
    void Clear();
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TListItem;
    friend class TCustomListView;
    // Private; TListItem reaches it as a friend.
    void Remove(TListItem* Item);

    TCustomListView* owner_;
    QList<TListItem*> items_;
    int updateCount_ = 0;
};

using TLVChangeEvent = std::function<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
// Registering each std::function alias as a Qt metatype lets a QVariant hold it; every event type
// below is registered the same way.
Q_DECLARE_METATYPE(TLVChangeEvent)
using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
Q_DECLARE_METATYPE(TLVSelectItemEvent)
using TLVDeletedEvent = std::function<void(TObject* Sender, TListItem* Item)>;
// OnDeletion and OnInsert share this signature.
Q_DECLARE_METATYPE(TLVDeletedEvent)
using TLVEditingEvent = std::function<void(TObject* Sender, TListItem* Item, bool& AllowEdit)>;
// AllowEdit is taken by reference, so a handler can set it to false to refuse the edit.
Q_DECLARE_METATYPE(TLVEditingEvent)
using TLVEditedEvent = std::function<void(TObject* Sender, TListItem* Item, String& S)>;
// S is taken by reference, so a handler can change the text that is stored.
Q_DECLARE_METATYPE(TLVEditedEvent)
using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;
Q_DECLARE_METATYPE(TLVColumnClickEvent)

class TCustomListView : public TWinControl {
    Q_OBJECT
    MOX_EVENT(TLVChangeEvent, OnChange)
    MOX_EVENT(TLVSelectItemEvent, OnSelectItem)
    MOX_EVENT(TLVDeletedEvent, OnDeletion)
    MOX_EVENT(TLVDeletedEvent, OnInsert)
    MOX_EVENT(TLVEditingEvent, OnEditing)
    MOX_EVENT(TLVEditedEvent, OnEdited)
    MOX_EVENT(TLVColumnClickEvent, OnColumnClick)
public:
    explicit TCustomListView(TComponent* AOwner);
    ~TCustomListView() override;

    TListColumns* Columns() const { return columns_.get(); }
    // The same object as Columns, typed as TCollection for the published Columns property.
    TCollection* ColumnsCollection() const { return columns_.get(); }
    // Copies the given columns through Assign rather than taking ownership of Value; SetItems does
    // the same for items.
    void SetColumns(TCollection* Value) { columns_->Assign(Value); }
    TListItems* Items() const { return items_.get(); }
    void SetItems(TListItems* Value) { items_->Assign(Value); }
    // The first selected item; setting it selects that item alone.
    TListItem* Selected() const;
    void SetSelected(TListItem* Item);
    int SelCount() const;
    TListItem* ItemFocused() const;
    void SetItemFocused(TListItem* Item);
    // The item at a point of the client area, or null.
    TListItem* GetItemAt(int X, int Y) const;
    bool IsEditing() const;

    TViewStyle ViewStyle() const { return viewStyle_; }
    // The report style shows the columns with their headers; the others one column of captions.
    void SetViewStyle(TViewStyle Value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool Value);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool Value);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool Value);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool Value) { hideSelection_ = Value; }
    bool ShowColumnHeaders() const { return showColumnHeaders_; }
    void SetShowColumnHeaders(bool Value);
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool Value) { gridLines_ = Value; }
    TCustomImageList* SmallImages() const { return smallImages_; }
    void SetSmallImages(TCustomImageList* Value);

    QTreeWidget* TreeWidget() const;

protected:
    virtual void Change(TListItem* Item, TItemChange Change);
    virtual void SelectItem(TListItem* Item, bool Selected);
    virtual bool CanEdit(TListItem* Item);
    virtual void Edit(TListItem* Item, String& S);
    virtual void Delete(TListItem* Item);
    virtual void InsertItem(TListItem* Item);
    virtual void ColClick(TListColumn* Column);

    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // The arrow keys move through the items (they are no dialog navigation), characters search.
    void WMGetDlgCode(TMessage& Message) override;

private:
    friend class TListItem;
    friend class TListItems;
    friend class TListColumn;
    friend class TListColumns;
    friend class mox::comctrls::ListItemDelegate;
    friend class mox::comctrls::ListWidget;

    void UpdateColumns();
    void CreateItem(TListItem* Item);
    void UpdateItem(TListItem* Item);
    void RemoveItem(TListItem* Item);
    void ApplySelection(TListItem* Item);
    void UserSelectionChanged();
    TListItem* ItemOf(const QTreeWidgetItem* Item) const;
    void EditCommitted(TListItem* Item, String Text);
    // The mouse on the widget's viewport reaches the control's handlers (MouseDown, MouseUp, Click).
    void ViewportMouse(QMouseEvent* Event);

    // Both owned through unique_ptr and freed with the view.
    std::unique_ptr<TListColumns> columns_;
    std::unique_ptr<TListItems> items_;
    TChangeLink imageLink_;
    TCustomImageList* smallImages_ = nullptr;
    // Starts as vsIcon, the same value TListView publishes as its default.
    TViewStyle viewStyle_ = vsIcon;
    bool readOnly_ = false;
    bool rowSelect_ = false;
    bool multiSelect_ = false;
    bool hideSelection_ = true;
    bool showColumnHeaders_ = true;
    bool gridLines_ = false;
    bool syncing_ = false;
    bool destroying_ = false;
};

// Only publishes properties. Several MOX_DEFAULT values equal TCustomListView's field
// initializers: HideSelection True against hideSelection_ = true, ShowColumnHeaders True against
// showColumnHeaders_ = true, and ViewStyle vsIcon against viewStyle_ = vsIcon.
class TListView : public TCustomListView {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_POPUP
    MOX_PUBLISH_TABS
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TCollection* Columns READ ColumnsCollection WRITE SetColumns)
    Q_PROPERTY(bool GridLines READ GridLines WRITE SetGridLines)
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE SetHideSelection)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool RowSelect READ RowSelect WRITE SetRowSelect)
    Q_PROPERTY(bool ShowColumnHeaders READ ShowColumnHeaders WRITE SetShowColumnHeaders)
    Q_PROPERTY(TCustomImageList* SmallImages READ SmallImages WRITE SetSmallImages)
    Q_PROPERTY(ComCtrls::TViewStyle ViewStyle READ ViewStyle WRITE SetViewStyle)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(GridLines, False)
    MOX_DEFAULT(HideSelection, True)
    MOX_DEFAULT(MultiSelect, False)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(ReadOnly, False)
    MOX_DEFAULT(RowSelect, False)
    MOX_DEFAULT(ShowColumnHeaders, True)
    MOX_DEFAULT(TabOrder, -1)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(ViewStyle, vsIcon)
public:
    explicit TListView(TComponent* AOwner) : TCustomListView(AOwner) {}
};
