#pragma once
// TButton: a push button over QPushButton. Clicking it sets its ModalResult on its form before
// OnClick, which ends a modal form; Enter clicks the default button (or the focused button), Esc
// the cancel button, and the caption's "&" letter clicks it.
#include "vcl/forms/ModalResult.h"
#include "vcl/stdctrls/ButtonControl.h"

class TButton : public TButtonControl {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_DRAG
    MOX_PUBLISH_BIDI
    MOX_PUBLISH_POPUP
    MOX_PUBLISH_TABS
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    MOX_DEFAULT(Cancel, False)
    MOX_DEFAULT(Default, False)
    MOX_DEFAULT(ModalResult, 0)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(WordWrap, False)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TButton(TComponent* AOwner);

    bool Default() const { return default_; }
    void SetDefault(bool Value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool Value) { cancel_ = Value; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult Value) { modalResult_ = Value; }
    using TButtonControl::SetWordWrap;
    using TButtonControl::WordWrap;
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }

    // Sets the form's ModalResult, then raises OnClick.
    void Click() override;

protected:
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void CNCommand(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    // The button that Enter clicks: the focused button, or the default one while no button has the focus.
    bool Active() const;

private:
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};
