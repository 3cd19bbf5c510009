/*
 * Holds only the constructor of the "Controls" page, a TChildForm subclass.
 */
#include "demo/fmControls.h"

#include "vcl/classes/FormResources.h"

TControlsForm::TControlsForm(TComponent* AOwner) : TChildForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
}
