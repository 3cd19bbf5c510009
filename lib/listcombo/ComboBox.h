#pragma once
// TmoxCustomComboBox and TmoxComboBox: the combo box counterpart of TmoxCustomListBox (images,
// indents, per-item looks, RowSelect, row height from the items, quick search while the list is
// dropped or the combo has no edit), with the dropped list's minimum width (DropDownWidth) and a
// close-up that tells whether the choice was accepted (OnCloseUp). TmoxCustomOwnerDrawComboBox, a
// choice without an edit, is the base of the colour and font combo boxes.
#include <memory>

#include "lib/listcombo/ListComboTypes.h"
#include "vcl/ImgList.h"
#include "vcl/StdCtrls.h"

namespace mox::listcombo {
class ItemImages;
class ItemMeasures;
class QuickSearch;
template <class Box> struct ItemLook;
} // namespace mox::listcombo

class TmoxCustomComboBox : public TCustomComboBox {
    Q_OBJECT
    MOX_EVENT(TGetItemIndentEvent, OnGetItemIndent)
    MOX_EVENT(TGetItemParamsEvent, OnGetItemParams)
    // Replaces the platform combo's notification: Accept is False when the list closed by Escape,
    // a click elsewhere or the loss of the focus.
    MOX_EVENT(TCloseUpEvent, OnCloseUp)
public:
    explicit TmoxCustomComboBox(TComponent* AOwner);
    // Lets go of both image lists first.
    ~TmoxCustomComboBox() override;

    TCustomImageList* Images() const;
    void SetImages(TCustomImageList* Value) { SetImageList(0, Value); }
    TCustomImageList* StateImages() const;
    void SetStateImages(TCustomImageList* Value) { SetImageList(1, Value); }
    bool RowSelect() const { return rowSelect_; }
    virtual void SetRowSelect(bool Value);
    int ImagesWidth() const;
    int ImagesHeight() const;
    int MaxItemWidth() const { return maxItemWidth_; }
    int MaxItemHeight() const { return maxItemHeight_; }
    String SearchText() const;
    // The dropped list's minimum width; 0 leaves it as wide as the control. Negative values are
    // ignored.
    int DropDownWidth() const { return dropDownWidth_; }
    void SetDropDownWidth(int Value);
    // Whether the last close-up of the list cancelled the choice; cleared when the list drops down.
    bool SelectionCancelled() const { return selectionCancelled_; }

    int MeasureItemHeight(int Index);
    int MeasureItemWidth(int Index);

    static constexpr bool IsCombo = true;

protected:
    virtual int GetImagesWidth();
    virtual int GetItemIndent(int Index);
    virtual void GetItemParams(int Index, TOwnerDrawState State, TFont* AFont, TColor& Background,
                               int& ImageIndex, int& StateIndex, int& OverlayIndex);
    // The item drawn while the control paints a copy of itself (csPaintCopy): 0.
    virtual int GetPaintCopyIndex();
    virtual void DrawItemImages(int Index, const TRect& Rect, int ImageIndex, int StateIndex,
                                int OverlayIndex, TOwnerDrawState State);
    virtual void DrawItemText(int Index, const TRect& Rect, TOwnerDrawState State);
    // Raises OnCloseUp; the base class ignores what the handler makes of Accept.
    virtual void CloseUp(bool& Accept);

    void Notification(TComponent* AComponent, TOperation Operation) override;
    void WndProc(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void MeasureItem(int Index, int& Height) override;
    void KeyPress(Char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DropDown() override;
    void CNCommand(TMessage& Message) override;
    void CNDrawItem(TMessage& Message) override;

private:
    template <class Box> friend struct mox::listcombo::ItemLook;
    void SetImageList(int Which, TCustomImageList* Value);
    void ImageListChanged();
    void MeasureAll();
    void ApplyItemHeight();
    int TextTabWidth() const { return 0; }
    bool UserDrawsItems() const { return Style() == csOwnerDrawFixed || Style() == csOwnerDrawVariable; }
    void ItemAdded(int Index);
    void ChooseFound(int Index);
    void ResetChoice();

    std::unique_ptr<mox::listcombo::ItemImages> images_;
    std::unique_ptr<mox::listcombo::ItemMeasures> measures_;
    std::unique_ptr<mox::listcombo::QuickSearch> search_;
    std::unique_ptr<TFont> measureFont_ = std::make_unique<TFont>();
    bool measuring_ = false;
    bool rowSelect_ = true;
    bool selectionCancelled_ = false;
    int dropDownWidth_ = 0;
    int maxItemWidth_ = 0;
    int maxItemHeight_ = 0;
};

class TmoxComboBox : public TmoxCustomComboBox {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    MOX_PUBLISH_IME
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_PROPERTY(int DropDownWidth READ DropDownWidth WRITE SetDropDownWidth)
    Q_PROPERTY(TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool RowSelect READ RowSelect WRITE SetRowSelect)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(TCustomImageList* StateImages READ StateImages WRITE SetStateImages)
    Q_PROPERTY(StdCtrls::TComboBoxStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(DropDownCount, 8)
    MOX_DEFAULT(DropDownWidth, 0)
    MOX_DEFAULT(ItemHeight, 16)
    MOX_DEFAULT(ItemIndex, -1)
    MOX_DEFAULT(MaxLength, 0)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(RowSelect, True)
    MOX_DEFAULT(Sorted, False)
    MOX_DEFAULT(Style, csDropDown)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(Text, "")
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxComboBox(TComponent* AOwner) : TmoxCustomComboBox(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};

// A choice from the list without an edit (Style csDropDownList): the base of the pickers.
class TmoxCustomOwnerDrawComboBox : public TmoxCustomComboBox {
    Q_OBJECT
public:
    explicit TmoxCustomOwnerDrawComboBox(TComponent* AOwner);
};
