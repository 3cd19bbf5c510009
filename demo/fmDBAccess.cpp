/*
 * Holds only the constructor of the "DBAccess" page, a TChildForm subclass.
 */
#include "demo/fmDBAccess.h"

#include "vcl/classes/FormResources.h"

TDBAccessForm::TDBAccessForm(TComponent* AOwner) : TChildForm(AOwner) {
    InitInheritedComponent(this, &TForm::staticMetaObject);
}
