#pragma once
// TButton: a push button over QPushButton. Clicking it sets its ModalResult on its form before
// OnClick, which ends a modal form; Enter clicks the default button (or the focused button), Esc
// the cancel button, and the caption's "&" letter clicks it.
#include "vcl/forms/ModalResult.h"
#include "vcl/stdctrls/ButtonControl.h"

class TButton : public TButtonControl {
    Q_OBJECT
    Q_PROPERTY(Controls::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(Controls::TBiDiMode BiDiMode READ BiDiMode WRITE SetBiDiMode)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(Controls::TDragKind DragKind READ DragKind WRITE SetDragKind)
    Q_PROPERTY(Controls::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(bool ParentBiDiMode READ ParentBiDiMode WRITE SetParentBiDiMode)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    MOX_DEFAULT(Anchors, [akLeft, akTop])
    MOX_DEFAULT(BiDiMode, bdLeftToRight)
    MOX_DEFAULT(Cancel, False)
    MOX_DEFAULT(Default, False)
    MOX_DEFAULT(DragCursor, -12)
    MOX_DEFAULT(DragKind, dkDrag)
    MOX_DEFAULT(DragMode, dmManual)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(ModalResult, 0)
    MOX_DEFAULT(ParentBiDiMode, True)
    MOX_DEFAULT(ParentFont, True)
    MOX_DEFAULT(ParentShowHint, True)
    MOX_DEFAULT(ShowHint, False)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(Visible, True)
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
