#pragma once
// The "Controls" demonstration page; what it shows is added component by component.
#include "demo/fmChild.h"

class TControlsForm : public TChildForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TControlsForm(TComponent* AOwner);
};
