#pragma once
// The "Tools" demonstration page; what it shows is added component by component.
#include "demo/fmChild.h"

class TToolsForm : public TChildForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TToolsForm(TComponent* AOwner);
};
