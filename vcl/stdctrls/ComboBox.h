#pragma once
// TCustomComboBox and TComboBox: an edit or a choice with a drop-down list over QComboBox. As in the
// list box, Items keep their objects and every change of them is a message (CB_ADDSTRING,
// CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT); rows are painted by the control (DrawItem in
// the owner-draw styles, with odComboBoxEdit for the closed face); dropping down, closing up and a
// cancelled choice are the notifications CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELENDOK and
// CBN_SELENDCANCEL, which a descendant sees in CNCommand. Typing does not search the list.
#include <memory>

#include "vcl/classes/Events.h"
#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/menus/PopupMenu.h"
#include "vcl/stdctrls/DrawItemMessage.h"
#include "vcl/stdctrls/ItemStrings.h"
#include "vcl/stdctrls/QuietChanges.h"
#include "vcl/stdctrls/StdCtrlsMessages.h"
#include "vcl/stdctrls/StdCtrlsTypes.h"

class QPainter;
class QStyleOptionViewItem;

namespace mox::stdctrls {
struct ItemList;
class ComboWidget;
}

class TCustomComboBox : public TWinControl {
    Q_OBJECT
    MOX_EVENT(TNotifyEvent, OnChange)
    MOX_EVENT(TNotifyEvent, OnSelect)
    MOX_EVENT(TNotifyEvent, OnDropDown)
    MOX_EVENT(TNotifyEvent, OnCloseUp)
    MOX_EVENT(TDrawItemEvent, OnDrawItem)
    MOX_EVENT(TMeasureItemEvent, OnMeasureItem)
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* Value) { items_->Assign(Value); }
    // The chosen item, -1 for none; setting it by program raises no event.
    int ItemIndex() const;
    void SetItemIndex(int Value);
    // The edit's text (the chosen item's text for the styles without an edit, where setting it
    // chooses the item of that text).
    String GetText() const override;
    void SetText(const String& Value) override;

    TComboBoxStyle Style() const { return style_; }
    virtual void SetStyle(TComboBoxStyle Value);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool Value);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int Value);
    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    int ItemHeight() const;
    void SetItemHeight(int Value);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int Value);
    // Completes typed text from the items (the styles with an edit).
    bool AutoComplete() const { return autoComplete_; }
    void SetAutoComplete(bool Value);
    // The edit's selection (the styles with an edit).
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    String SelText() const;
    void SelectAll();

    TCanvas* Canvas() const { return canvas_.get(); }
    int Count() const { return items_->Count(); }
    void Clear();
    void Loaded() override;

protected:
    // Raises OnChange: the user changed the edit's text, or chose an item while OnSelect is unassigned.
    virtual void Change();
    // Raises OnSelect (OnChange when OnSelect is unassigned): the user chose an item.
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    virtual void MeasureItem(int Index, int& Height);

    void CreateParams(TCreateParams& Params) override;
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    // CBN_SELCHANGE, CBN_EDITCHANGE, CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELENDOK, CBN_SELENDCANCEL.
    virtual void CNCommand(TMessage& Message);
    // CN_DRAWITEM (LParam a TDrawItemStruct) for a row of the list and for the closed face
    // (odComboBoxEdit): prepares the canvas, draws the item (DrawItem in the owner-draw styles, the
    // plain text otherwise; the rectangle filled when itemID is -1) and the focus rectangle.
    virtual void CNDrawItem(TMessage& Message);

    mox::stdctrls::ComboWidget* ComboWidget() const;
    bool OwnerDrawn() const { return ownerDrawStyle_ != 0; }
    bool VariableHeight() const { return ownerDrawStyle_ & CBS_OWNERDRAWVARIABLE; }
    bool HasEdit() const { return style_ == csDropDown || style_ == csSimple; }

private:
    void PaintRow(QPainter* Painter, const QStyleOptionViewItem& Option, int Row);
    void PaintEditArea(QPainter* Painter, const QRect& Rect);
    int RowHeight(int Row);
    void FillWidget();
    void ApplyItemIndex(int Value);
    mox::stdctrls::ItemList ItemList();

    std::unique_ptr<TItemStrings> items_;
    std::unique_ptr<TCanvas> canvas_;
    int itemIndex_ = -1;
    TComboBoxStyle style_ = csDropDown;
    unsigned ownerDrawStyle_ = 0;
    bool sorted_ = false;
    int dropDownCount_ = 8;
    int itemHeight_ = 16;
    int rowHeight_ = 0;
    int droppedWidth_ = 0;
    int maxLength_ = 0;
    bool autoComplete_ = true;
    mox::stdctrls::QuietChanges quiet_;
};

class TComboBox : public TCustomComboBox {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    MOX_PUBLISH_IME
    Q_PROPERTY(bool AutoComplete READ AutoComplete WRITE SetAutoComplete)
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(StdCtrls::TComboBoxStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    MOX_DEFAULT(AutoComplete, True)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(DropDownCount, 8)
    MOX_DEFAULT(ItemHeight, 16)
    MOX_DEFAULT(ItemIndex, -1)
    MOX_DEFAULT(MaxLength, 0)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(Sorted, False)
    MOX_DEFAULT(Style, csDropDown)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(Text, "")
    MOX_STORED(Font, IsFontStored)
public:
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
