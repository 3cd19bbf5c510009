#pragma once
// TmoxCustomListBox and TmoxListBox: a list box that draws every item itself, whatever its style:
// a state image and an image (with overlay) before the text, an indent per item, a font and
// background per item (OnGetItemParams), the whole row or only the text highlighted (RowSelect),
// rows as tall as the tallest image or item font, a horizontal extent that follows the widest item,
// and a quick search by typing (the prefix is forgotten one second after the last key).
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

class TmoxCustomListBox : public TCustomListBox {
    Q_OBJECT
    MOX_EVENT(TGetItemIndentEvent, OnGetItemIndent)
    MOX_EVENT(TGetItemParamsEvent, OnGetItemParams)
public:
    explicit TmoxCustomListBox(TComponent* AOwner);
    // Lets go of both image lists first.
    ~TmoxCustomListBox() override;

    // The images before the text and the state images before those; not owned. A list that is
    // freed is let go of; assigning one measures every item again.
    TCustomImageList* Images() const;
    void SetImages(TCustomImageList* Value) { SetImageList(0, Value); }
    TCustomImageList* StateImages() const;
    void SetStateImages(TCustomImageList* Value) { SetImageList(1, Value); }
    // True: the whole row is highlighted; False: only the text.
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool Value);
    int ImagesWidth() const;
    int ImagesHeight() const;
    int MaxItemWidth() const { return maxItemWidth_; }
    int MaxItemHeight() const { return maxItemHeight_; }
    // The quick-search prefix typed so far.
    String SearchText() const;

    // One item's height (the larger of the images and the text "Wg" in the item's font) and width
    // (its text as one line, the images and the indent; 0 for a negative index).
    int MeasureItemHeight(int Index);
    int MeasureItemWidth(int Index);

    static constexpr bool IsCombo = false;

protected:
    // ImagesWidth + 2 when there are images, else 0.
    virtual int GetImagesWidth();
    // 0, or what OnGetItemIndent says.
    virtual int GetItemIndent(int Index);
    // ImageIndex and StateIndex become Index, OverlayIndex -1; then OnGetItemParams.
    virtual void GetItemParams(int Index, TOwnerDrawState State, TFont* AFont, TColor& Background,
                               int& ImageIndex, int& StateIndex, int& OverlayIndex);
    virtual void DrawItemImages(int Index, const TRect& Rect, int ImageIndex, int StateIndex,
                                int OverlayIndex, TOwnerDrawState State);
    // OnDrawItem when assigned (it then draws all the text), else the item's text.
    virtual void DrawItemText(int Index, const TRect& Rect, TOwnerDrawState State);

    void Notification(TComponent* AComponent, TOperation Operation) override;
    void WndProc(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void MeasureItem(int Index, int& Height) override;
    void KeyPress(Char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CNDrawItem(TMessage& Message) override;

private:
    template <class Box> friend struct mox::listcombo::ItemLook;
    void SetImageList(int Which, TCustomImageList* Value);
    void ImageListChanged();
    // Measures every item again (with a window), then applies the row height and the extent.
    void MeasureAll();
    void ApplyItemHeight();
    void ApplyExtent();
    int TextTabWidth() const { return TabWidth(); }
    bool UserDrawsItems() const { return Style() == lbOwnerDrawFixed || Style() == lbOwnerDrawVariable; }
    void ItemAdded(int Index);
    void ChooseFound(int Index);
    void ResetChoice();

    std::unique_ptr<mox::listcombo::ItemImages> images_;
    std::unique_ptr<mox::listcombo::ItemMeasures> measures_;
    std::unique_ptr<mox::listcombo::QuickSearch> search_;
    std::unique_ptr<TFont> measureFont_ = std::make_unique<TFont>();
    bool measuring_ = false;
    bool rowSelect_ = true;
    int maxItemWidth_ = 0;
    int maxItemHeight_ = 0;
};

class TmoxListBox : public TmoxCustomListBox {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    MOX_PUBLISH_IME
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(bool ExtendedSelect READ ExtendedSelect WRITE SetExtendedSelect)
    Q_PROPERTY(TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(bool IntegralHeight READ IntegralHeight WRITE SetIntegralHeight)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
    Q_PROPERTY(bool RowSelect READ RowSelect WRITE SetRowSelect)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(TCustomImageList* StateImages READ StateImages WRITE SetStateImages)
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
    MOX_DEFAULT(RowSelect, True)
    MOX_DEFAULT(Sorted, False)
    MOX_DEFAULT(Style, lbStandard)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(TabWidth, 0)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TmoxListBox(TComponent* AOwner) : TmoxCustomListBox(AOwner) {}
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
