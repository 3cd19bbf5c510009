/*
 * Holds only the constructor of the "DBControls" page, a TChildForm subclass.
 */
#include "demo/fmDBControls.h"

#include "vcl/classes/FormResources.h"

TDBControlsForm::TDBControlsForm(TComponent* AOwner) : TChildForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
}
