#pragma once
// TCustomFrame and TFrame: a container of controls that a form resource of its own describes, put
// on forms (in their resources as an "inline" object) as often as wanted. A frame class of the
// program reads its resource in its constructor:
//
//     TAddressFrame::TAddressFrame(TComponent* AOwner) : TFrame(AOwner) {
//         InitInheritedComponent(this, &TFrame::staticMetaObject);
//     }
#include "vcl/controls/WinControl.h"

class TCustomFrame : public TWinControl {
    Q_OBJECT
public:
    explicit TCustomFrame(TComponent* AOwner);
};

class TFrame : public TCustomFrame {
    Q_OBJECT
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(Controls::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Anchors, [ akLeft, akTop ])
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(Enabled, True)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(ParentFont, True)
    MOX_DEFAULT(ParentShowHint, True)
    MOX_DEFAULT(ShowHint, False)
    MOX_DEFAULT(TabStop, False)
    MOX_DEFAULT(Visible, True)
public:
    Q_INVOKABLE explicit TFrame(TComponent* AOwner) : TCustomFrame(AOwner) {}
};
