#pragma once
// TCheckListBox: a list box with a check box before every item. A click on the check box or Space
// toggles the item (through grayed only with AllowGrayed) and raises OnClickCheck; a disabled item
// (ItemEnabled) cannot be toggled by the user. The per-item states follow the items through the
// list box's item messages.
#include <QList>

#include "vcl/stdctrls/ListBox.h"

class TCheckListBox : public TCustomListBox {
    Q_OBJECT
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
    Q_PROPERTY(Controls::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(Controls::TBiDiMode BiDiMode READ BiDiMode WRITE SetBiDiMode)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(StdCtrls::TListBoxStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(int TabWidth READ TabWidth WRITE SetTabWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    MOX_EVENT(TNotifyEvent, OnClickCheck)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(AllowGrayed, False)
    MOX_DEFAULT(Anchors, [akLeft, akTop])
    MOX_DEFAULT(BiDiMode, bdLeftToRight)
    MOX_DEFAULT(BorderStyle, bsSingle)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(ItemHeight, 16)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(ParentFont, True)
    MOX_DEFAULT(ParentShowHint, True)
    MOX_DEFAULT(ShowHint, False)
    MOX_DEFAULT(Sorted, False)
    MOX_DEFAULT(Style, lbStandard)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(TabWidth, 0)
    MOX_DEFAULT(Visible, True)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TCheckListBox(TComponent* AOwner);
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }

    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool Value);
    // The item's state; an index outside the items raises EListError.
    TCheckBoxState State(int Index) const;
    void SetState(int Index, TCheckBoxState Value);
    bool Checked(int Index) const { return State(Index) == cbChecked; }
    void SetChecked(int Index, bool Value) { SetState(Index, Value ? cbChecked : cbUnchecked); }
    bool ItemEnabled(int Index) const;
    void SetItemEnabled(int Index, bool Value);
    // The room the check box takes before the text.
    int CheckWidth() const;

    void WndProc(TMessage& Message) override;

protected:
    // Raises OnClickCheck after the user toggled an item.
    virtual void ClickCheck();
    // The user's toggle of an item: nothing for a disabled item.
    void ToggleClickCheck(int Index);
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyPress(Char& Key) override;
    void WMLButtonDown(TMessage& Message) override;

private:
    struct ItemState {
        TCheckBoxState state = cbUnchecked;
        bool enabled = true;
    };
    const ItemState& At(int Index) const;
    void InvalidateItem(int Index);

    QList<ItemState> states_;
    bool allowGrayed_ = false;
};
