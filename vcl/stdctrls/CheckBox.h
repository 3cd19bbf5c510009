#pragma once
// TCustomCheckBox and TCheckBox: a check box over QCheckBox. A click, Space or the caption's "&"
// letter toggles it: unchecked, then grayed (only with AllowGrayed), then checked. Every change of
// the state, also by the program, raises OnClick.
#include "vcl/stdctrls/ButtonControl.h"

class TCustomCheckBox : public TButtonControl {
    Q_OBJECT
public:
    explicit TCustomCheckBox(TComponent* AOwner);

    TCheckBoxState State() const { return state_; }
    virtual void SetState(TCheckBoxState Value);
    bool Checked() const { return GetChecked(); }
    void SetChecked(bool Value) override;
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool Value);
    // taRightJustify puts the caption right of the box.
    TLeftRight Alignment() const { return alignment_; }
    void SetAlignment(TLeftRight Value);

protected:
    bool GetChecked() const override { return state_ == cbChecked; }
    // The next state a click gives.
    virtual void Toggle();
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
    void ApplyWidgetState() override;
    void CMDialogChar(TMessage& Message) override;

private:
    void ApplyState();
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TLeftRight alignment_ = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
    Q_OBJECT
    Q_PROPERTY(AlignmentTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
    Q_PROPERTY(Controls::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(Controls::TBiDiMode BiDiMode READ BiDiMode WRITE SetBiDiMode)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(TCursor DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(Controls::TDragKind DragKind READ DragKind WRITE SetDragKind)
    Q_PROPERTY(Controls::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentBiDiMode READ ParentBiDiMode WRITE SetParentBiDiMode)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(StdCtrls::TCheckBoxState State READ State WRITE SetState)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    MOX_DEFAULT(Alignment, taRightJustify)
    MOX_DEFAULT(AllowGrayed, False)
    MOX_DEFAULT(Anchors, [akLeft, akTop])
    MOX_DEFAULT(BiDiMode, bdLeftToRight)
    MOX_DEFAULT(Checked, False)
    MOX_DEFAULT(DragCursor, -12)
    MOX_DEFAULT(DragKind, dkDrag)
    MOX_DEFAULT(DragMode, dmManual)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(ParentBiDiMode, True)
    MOX_DEFAULT(ParentColor, True)
    MOX_DEFAULT(ParentFont, True)
    MOX_DEFAULT(ParentShowHint, True)
    MOX_DEFAULT(ShowHint, False)
    MOX_DEFAULT(State, cbUnchecked)
    MOX_DEFAULT(TabStop, True)
    MOX_DEFAULT(Visible, True)
    MOX_DEFAULT(WordWrap, False)
    MOX_STORED(Color, IsColorStored)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
    using TButtonControl::SetWordWrap;
    using TButtonControl::WordWrap;
    Q_INVOKABLE bool IsColorStored() const { return !ParentColor(); }
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
