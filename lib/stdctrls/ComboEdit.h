#pragma once
// The edit whose first button, Alt+Down and a click on its face drop down a popup window, and which
// closes it on Enter (accepting), Esc, the button again, losing the focus, leaving and clicks
// elsewhere. Descendants supply their popup (CreatePopup) and react to its closing (DoCloseUp).
#include <QPointer>

#include "lib/stdctrls/CustomEdit.h"
#include "lib/stdctrls/PopupWindow.h"

class TmoxCustomComboEdit : public TmoxCustomEdit {
    Q_OBJECT
    MOX_EVENT(TCloseUpEvent, OnCloseUp)
    MOX_EVENT(TNotifyEvent, OnDropDown)
public:
    explicit TmoxCustomComboEdit(TComponent* AOwner);
    // Closes an open drop-down without accepting; OnCloseUp is not raised into a form that is
    // being destroyed.
    ~TmoxCustomComboEdit() override;
    void BeforeDestruction() override;

    TDropDownAlign DropDownAlign() const { return dropDownAlign_; }
    void SetDropDownAlign(TDropDownAlign Value) { dropDownAlign_ = Value; }
    bool DroppedDown() const { return droppedDown_; }
    // DropDown when true, CloseUp without accepting when false.
    void SetDroppedDown(bool Value);
    // The popup's size when it drops down; a width of 0 keeps the popup's own width. Sizes of 0 or
    // less never make an invisible window: the height then is the default, the width the popup's.
    int DropDownHeight() const { return dropDownHeight_; }
    void SetDropDownHeight(int Value) { dropDownHeight_ = Value; }
    int DropDownWidth() const { return dropDownWidth_; }
    void SetDropDownWidth(int Value) { dropDownWidth_ = Value; }
    // The popup's Options (kept until the popup is made).
    TPopupWindowOptions DropDownOptions() const;
    void SetDropDownOptions(TPopupWindowOptions Value);

    // The popup, made by CreatePopup on first use, so that a descendant's CreatePopup counts.
    TmoxCustomPopupWindow* Popup();
    bool PopupAllocated() const { return !popup_.isNull(); }

    // Opens the popup: DoDropDown, then the popup shows below (or above) the edit.
    void DropDown();
    // Closes it: DoCloseUp while the popup still shows, then the popup hides. The popup hides and
    // DroppedDown clears also when DoCloseUp raises.
    void CloseUp(bool Accept);

    static constexpr int DefaultDropDownHeight = 100;

protected:
    virtual TmoxCustomPopupWindow* CreatePopup();
    virtual void DoCloseUp(bool& Accept);
    virtual void DoDropDown();
    TEditButtonGlyphKind DefaultButtonKind() const override { return gkDropDown; }
    void ButtonFirstClick() override;

    void ShowPopup();
    void HidePopup();

    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void KeyPress(Char& Key) override;
    void CMExit(TMessage& Message) override;
    void CMCancelMode(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMCtl3DChanged(TMessage& Message) override;
    void CMFlatChanged(TMessage& Message) override;

private:
    QPointer<TmoxCustomPopupWindow> popup_;
    TDropDownAlign dropDownAlign_ = daLeft;
    bool droppedDown_ = false;
    bool closing_ = false;
    int dropDownHeight_ = DefaultDropDownHeight;
    int dropDownWidth_ = 0;
    TPopupWindowOptions dropDownOptions_;
};
