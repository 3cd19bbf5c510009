#pragma once
// TCommonDialog: a component that shows one of the platform's dialogs for one Execute; OnShow is
// raised when it appears and OnClose when it has gone.
#include "vcl/classes/Component.h"
#include "vcl/classes/Events.h"
#include "vcl/classes/Published.h"

class QWidget;

class TCommonDialog : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    MOX_DEFAULT(Ctl3D, True)
    MOX_DEFAULT(HelpContext, 0)
    MOX_EVENT(TNotifyEvent, OnShow)
    MOX_EVENT(TNotifyEvent, OnClose)
public:
    explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

    // Shows the dialog modally; true when the user accepted it.
    virtual bool Execute() = 0;

    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool Value) { ctl3D_ = Value; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int Value) { helpContext_ = Value; }

protected:
    virtual void DoShow();
    virtual void DoClose();
    // The window the dialog belongs to: the active form's, else the main form's, or none.
    static QWidget* ParentWindow();

private:
    bool ctl3D_ = true;
    int helpContext_ = 0;
};
