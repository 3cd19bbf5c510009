#pragma once
// The "DBAccess" demonstration page; what it shows is added component by component.
#include "demo/fmChild.h"

class TDBAccessForm : public TChildForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDBAccessForm(TComponent* AOwner);
};
