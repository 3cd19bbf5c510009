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
    MOX_PUBLISH_COMMON
    MOX_PUBLISH_TABS
    MOX_PUBLISH_CTL3D
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(ParentColor, True)
    MOX_DEFAULT(TabStop, False)
    MOX_STORED(Color, IsColorStored)
    MOX_STORED(Font, IsFontStored)
public:
    explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
    Q_INVOKABLE bool IsColorStored() const { return !ParentColor(); }
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
};
