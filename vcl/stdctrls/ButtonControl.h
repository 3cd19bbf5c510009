#pragma once
// TButtonControl: the base of push buttons, check boxes and radio buttons: a windowed control
// whose Click can be held back (ClicksDisabled) while its checked state is set by the program.
#include "vcl/controls/WinControl.h"
#include "vcl/menus/PopupMenu.h"
#include "vcl/stdctrls/StdCtrlsMessages.h"
#include "vcl/stdctrls/StdCtrlsTypes.h"

inline constexpr Word BN_CLICKED = 0;
inline constexpr Word BN_DOUBLECLICKED = 5;

class TButtonControl : public TWinControl {
    Q_OBJECT
public:
    explicit TButtonControl(TComponent* AOwner);

protected:
    virtual bool GetChecked() const { return false; }
    virtual void SetChecked(bool Value) { (void)Value; }
    bool ClicksDisabled() const { return clicksDisabled_; }
    void SetClicksDisabled(bool Value) { clicksDisabled_ = Value; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool Value);

    void Dispatch(TMessage& Message) override;
    // The Qt button's own notifications arrive here (BN_CLICKED in the high word of WParam).
    virtual void CNCommand(TMessage& Message);
    // What a Qt button reports: CN_COMMAND with the notification, exceptions shown.
    void Notify(Word Code);
    void ApplyWidgetState() override;
    // The caption goes to the Qt button when it changes.
    void CMTextChanged(TMessage& Message) override;

private:
    bool clicksDisabled_ = false;
    bool wordWrap_ = false;
};
