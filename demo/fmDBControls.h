#pragma once
// The "DBControls" demonstration page; what it shows is added component by component.
#include "demo/fmChild.h"

class TDBControlsForm : public TChildForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDBControlsForm(TComponent* AOwner);
};
