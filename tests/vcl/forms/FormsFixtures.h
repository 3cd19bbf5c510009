#pragma once
// Controls and a frame that the form and frame tests read from form resources.
#include <QLineEdit>

#include "vcl/Controls.h"
#include "vcl/Forms.h"

// An edit over a QLineEdit with the properties a resource sets.
class TFormsTestEdit : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    MOX_DEFAULT(Text, "")
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(Controls::TAnchors Anchors READ Anchors WRITE SetAnchors)
    MOX_DEFAULT(Anchors, [ akLeft, akTop ])
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    MOX_DEFAULT(Align, alNone)
public:
    Q_INVOKABLE explicit TFormsTestEdit(TComponent* AOwner);
    QLineEdit* Line() { return static_cast<QLineEdit*>(Handle()); }
    String GetText() const override;
    void SetText(const String& Value) override;

protected:
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;
};

// A frame of two edits, read from its own resource "TAddressFrame".
class TAddressFrame : public TFrame {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAddressFrame(TComponent* AOwner);
    TFormsTestEdit* Street() const;
    TFormsTestEdit* City() const;
};

// Registers the classes above with the forms, frames and menus the resources name.
void RegisterFormsFixtures();
