#pragma once
// TCustomRadioGroup and TRadioGroup: a group box that shows one radio button per line of Items,
// arranged top to bottom in Columns; ItemIndex is the checked one. Checking a button, by the user
// or by setting ItemIndex, raises OnClick.
#include <QList>
#include <memory>

#include "vcl/classes/StringList.h"
#include "vcl/stdctrls/GroupBox.h"
#include "vcl/stdctrls/RadioButton.h"

class TCustomRadioGroup;

// A button of a radio group: made, placed and freed by the group, never stored in a form resource.
class TGroupButton : public TRadioButton {
    Q_OBJECT
public:
    explicit TGroupButton(TCustomRadioGroup* Group);

protected:
    void CNCommand(TMessage& Message) override;
    void KeyPress(Char& Key) override;
    void KeyDown(Word& Key, TShiftState Shift) override;

private:
    TCustomRadioGroup* group_;
    bool inClick_ = false;
};

class TCustomRadioGroup : public TCustomGroupBox {
    Q_OBJECT
public:
    explicit TCustomRadioGroup(TComponent* AOwner);
    ~TCustomRadioGroup() override;

    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* Value) { items_->Assign(Value); }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int Value);
    int Columns() const { return columns_; }
    void SetColumns(int Value);
    int ButtonCount() const { return int(buttons_.size()); }
    TRadioButton* Buttons(int Index) const { return buttons_.value(Index); }

    void Loaded() override;

protected:
    // Whether the user may change the choice now; a descendant can refuse.
    virtual bool CanModify() { return true; }
    void WMSize(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;

private:
    friend class TGroupButton;
    void ButtonClick(TGroupButton* Button);
    void ItemsChanged();
    void UpdateButtons();
    void ArrangeButtons();

    std::unique_ptr<TStringList> items_;
    QList<TGroupButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool updating_ = false;
};

class TRadioGroup : public TCustomRadioGroup {
    Q_OBJECT
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Columns, 1)
    MOX_DEFAULT(ItemIndex, -1)
    MOX_DEFAULT(ParentColor, True)
    MOX_DEFAULT(TabStop, False)
    MOX_STORED(Color, IsColorStored)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {}
    Q_INVOKABLE bool IsColorStored() const { return !ParentColor(); }
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
