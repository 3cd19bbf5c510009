#pragma once
// TCheckListBox: a list box with a check box before every item. A click on the check box or Space
// toggles the item (through grayed only with AllowGrayed) and raises OnClickCheck; a disabled item
// (ItemEnabled) cannot be toggled by the user. The per-item states follow the items through the
// list box's item messages.
#include <QList>

#include "vcl/stdctrls/ListBox.h"

class TCheckListBox : public TCustomListBox {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_POPUP
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    MOX_PUBLISH_IME
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
    Q_PROPERTY(Controls::TBiDiMode BiDiMode READ BiDiMode WRITE SetBiDiMode)
    Q_PROPERTY(CustomForms::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(StdCtrls::TListBoxStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int TabWidth READ TabWidth WRITE SetTabWidth)
    MOX_EVENT(TNotifyEvent, OnClickCheck)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(AllowGrayed, False)
    MOX_DEFAULT(BiDiMode, bdLeftToRight)
    MOX_DEFAULT(BorderStyle, bsSingle)
    MOX_DEFAULT(Color, clWindow)
    MOX_DEFAULT(ItemHeight, 16)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(Sorted, False)
    MOX_DEFAULT(Style, lbStandard)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(TabWidth, 0)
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
