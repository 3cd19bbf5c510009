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
    MOX_PUBLISH_CONTROL
    MOX_PUBLISH_FONT
    MOX_PUBLISH_COLOR
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Color, clBtnFace)
    MOX_DEFAULT(ParentColor, False)
    MOX_DEFAULT(TabStop, False)
public:
    Q_INVOKABLE explicit TFrame(TComponent* AOwner) : TCustomFrame(AOwner) {}
};
