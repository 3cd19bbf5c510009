#pragma once
// TCustomGroupBox and TGroupBox: a frame with a caption around other controls. Aligned children
// share the area inside the frame; the caption's "&" letter focuses the first control inside.
#include "vcl/controls/CustomControl.h"
#include "vcl/menus/PopupMenu.h"
#include "vcl/stdctrls/StdCtrlsTypes.h"

class TCustomGroupBox : public TCustomControl {
    Q_OBJECT
public:
    explicit TCustomGroupBox(TComponent* AOwner);

    // The area inside the frame, below the caption.
    void AdjustClientRect(TRect& Rect) override;

protected:
    void Paint() override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
};

class TGroupBox : public TCustomGroupBox {
    Q_OBJECT
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(Controls::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(Controls::TBiDiMode BiDiMode READ BiDiMode WRITE SetBiDiMode)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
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
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Anchors, [akLeft, akTop])
    MOX_DEFAULT(BiDiMode, bdLeftToRight)
    MOX_DEFAULT(DragCursor, -12)
    MOX_DEFAULT(DragKind, dkDrag)
    MOX_DEFAULT(DragMode, dmManual)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(ParentBiDiMode, True)
    MOX_DEFAULT(ParentColor, True)
    MOX_DEFAULT(ParentFont, True)
    MOX_DEFAULT(ParentShowHint, True)
    MOX_DEFAULT(ShowHint, False)
    MOX_DEFAULT(TabStop, False)
    MOX_DEFAULT(Visible, True)
    MOX_STORED(Color, IsColorStored)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
    Q_INVOKABLE bool IsColorStored() const { return !ParentColor(); }
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
