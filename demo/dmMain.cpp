#include "demo/dmMain.h"

#include "vcl/classes/ComponentFields.h"
#include "vcl/classes/FormResources.h"

Tdm* dm = nullptr;

Tdm::Tdm(TComponent* AOwner) : TDataModule(AOwner) {
    InitInheritedComponent(this, &TDataModule::staticMetaObject);
    BindComponentField(this, "afAppIni", afAppIni);
    BindComponentField(this, "ilLogo", ilLogo);
    BindComponentField(this, "ilLogo16", ilLogo16);
    BindComponentField(this, "ilImages", ilImages);
}

void Tdm::DataModuleCreate(TObject*) {
    // The logo strips are ten frames each, drawn on fuchsia.
    const TColor fuchsia = TColor(0xFF00FF);
    ilLogo->ResourceLoad(rtBitmap, "IDB_LOGO", fuchsia);
    ilLogo16->ResourceLoad(rtBitmap, "IDB_LOGO16", fuchsia);
}
