#pragma once
// TCustomListBox and TListBox: a list of strings over QListWidget. Items keep their objects; every
// change of the items is a message the control handles (LB_ADDSTRING, LB_INSERTSTRING,
// LB_DELETESTRING, LB_RESETCONTENT), as are font changes (WM_SETFONT), so that a descendant keeps
// its own per-item data in step in WndProc. Rows are painted by the control: owner-drawn styles
// through DrawItem on Canvas (OnDrawItem), with MeasureItem (OnMeasureItem) for variable heights.
// Typing does not search the list: a descendant does its own quick search.
#include <memory>

#include "vcl/classes/Events.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/menus/PopupMenu.h"
#include "vcl/stdctrls/DrawItemMessage.h"
#include "vcl/stdctrls/ItemStrings.h"
#include "vcl/stdctrls/QuietChanges.h"
#include "vcl/stdctrls/StdCtrlsMessages.h"
#include "vcl/stdctrls/StdCtrlsTypes.h"

class QListWidget;
class QPainter;
class QStyleOptionViewItem;

namespace mox::stdctrls {
struct ItemList;
class ListWidget;
}

class TCustomListBox : public TWinControl {
    Q_OBJECT
    MOX_EVENT(TDrawItemEvent, OnDrawItem)
    MOX_EVENT(TMeasureItemEvent, OnMeasureItem)
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* Value) { items_->Assign(Value); }
    // The chosen item (with MultiSelect the item with the caret), -1 for none. Setting it by
    // program raises no OnClick.
    int ItemIndex() const;
    void SetItemIndex(int Value);
    int Count() const { return items_->Count(); }

    bool Sorted() const { return sorted_; }
    void SetSorted(bool Value);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool Value);
    // With MultiSelect: Shift and Ctrl extend the selection (True) or every click toggles (False).
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool Value);
    bool Selected(int Index) const;
    void SetSelected(int Index, bool Value);
    int SelCount() const;
    void ClearSelection();
    void SelectAll();
    // The first visible row.
    int TopIndex() const;
    void SetTopIndex(int Value);
    // The row height of the owner-drawn styles; the standard style's rows follow the font.
    int ItemHeight() const;
    void SetItemHeight(int Value);
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle Value);
    // The width the list can be scrolled to horizontally (0: no horizontal scrolling).
    int ScrollWidth() const { return scrollWidth_; }
    void SetScrollWidth(int Value) { Perform(LB_SETHORIZONTALEXTENT, WPARAM(std::max(0, Value))); }
    // The horizontal scroll position in pixels.
    int HorizontalScrollPos() const;
    // Tabs in the items are expanded every TabWidth pixels (0: none).
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int Value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool Value) { integralHeight_ = Value; }
    int Columns() const { return columns_; }
    void SetColumns(int Value) { columns_ = std::max(0, Value); }

    // The canvas the items are drawn on (a device only while painting; text can be measured anytime).
    TCanvas* Canvas() const { return canvas_.get(); }
    // The row at a client point, or -1.
    int ItemAtPos(const TPoint& Pos, bool Existing) const;
    TRect ItemRect(int Index) const;
    void Clear() { items_->Clear(); }

protected:
    // Draws an owner-drawn item: OnDrawItem when assigned, else the plain text.
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    // The height of a row of the variable style: OnMeasureItem may change it.
    virtual void MeasureItem(int Index, int& Height);

    void CreateParams(TCreateParams& Params) override;
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    virtual void CNCommand(TMessage& Message);
    // CN_DRAWITEM (LParam a TDrawItemStruct): prepares the canvas, draws the item (DrawItem in the
    // owner-draw styles, the plain text otherwise) and the focus rectangle over rcItem.
    virtual void CNDrawItem(TMessage& Message);
    void CMColorChanged(TMessage& Message) override;

    mox::stdctrls::ListWidget* ListWidget() const;
    // Whether the window was made with an owner-draw style (the style bits of CreateParams).
    bool OwnerDrawn() const { return ownerDrawStyle_ != 0; }
    bool VariableHeight() const { return ownerDrawStyle_ & LBS_OWNERDRAWVARIABLE; }

private:
    void PaintRow(QPainter* Painter, const QStyleOptionViewItem& Option, int Row);
    int RowHeight(int Row);
    void Relayout();
    void ApplySelectionMode();
    void FillWidget();
    // Changes the widget's selection without reporting it as the user's.
    mox::stdctrls::ItemList ItemList();

    std::unique_ptr<TItemStrings> items_;
    std::unique_ptr<TCanvas> canvas_;
    int itemIndex_ = -1;
    bool sorted_ = false;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
    int itemHeight_ = 16;
    int rowHeight_ = 0;
    TListBoxStyle style_ = lbStandard;
    unsigned ownerDrawStyle_ = 0;
    int scrollWidth_ = 0;
    int tabWidth_ = 0;
    TBorderStyle borderStyle_ = bsSingle;
    bool integralHeight_ = false;
    int columns_ = 0;
    mox::stdctrls::QuietChanges quiet_;
};

class TListBox : public TCustomListBox {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    MOX_PUBLISH_IME
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(bool ExtendedSelect READ ExtendedSelect WRITE SetExtendedSelect)
    Q_PROPERTY(bool IntegralHeight READ IntegralHeight WRITE SetIntegralHeight)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
    Q_PROPERTY(int ScrollWidth READ ScrollWidth WRITE SetScrollWidth)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(StdCtrls::TListBoxStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int TabWidth READ TabWidth WRITE SetTabWidth)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(BorderStyle, bsSingle)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(Columns, 0)
    MOX_DEFAULT(ExtendedSelect, True)
    MOX_DEFAULT(IntegralHeight, False)
    MOX_DEFAULT(ItemHeight, 16)
    MOX_DEFAULT(MultiSelect, False)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(ScrollWidth, 0)
    MOX_DEFAULT(Sorted, False)
    MOX_DEFAULT(Style, lbStandard)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(TabWidth, 0)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
