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
    // The logo strips are ten frames each, drawn on fuchsia; so is the pages' strip of small images.
    ilLogo->ResourceLoad(rtBitmap, "IDB_LOGO", clFuchsia);
    ilLogo16->ResourceLoad(rtBitmap, "IDB_LOGO16", clFuchsia);
    ilImages->ResourceLoad(rtBitmap, "IDB_IMAGES", clFuchsia);
}
