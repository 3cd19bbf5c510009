/*
 * Holds only the constructor of the "Tools" page, a TChildForm subclass.
 */
#include "demo/fmTools.h"

#include "vcl/classes/FormResources.h"

TToolsForm::TToolsForm(TComponent* AOwner) : TChildForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
}
