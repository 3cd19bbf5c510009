#pragma once
// The main data module: the settings file every window's property storage writes through, and the
// image lists the windows share.
#include "lib/moxPropStore.h"
#include "vcl/ImgList.h"
#include "vcl/forms/DataModule.h"

class Tdm : public TDataModule {
    Q_OBJECT
public:
    Q_INVOKABLE explicit Tdm(TComponent* AOwner);

    TmoxAppIniFile* afAppIni = nullptr;
    TImageList* ilLogo = nullptr;
    TImageList* ilLogo16 = nullptr;
    TImageList* ilImages = nullptr;

    Q_INVOKABLE void DataModuleCreate(TObject* Sender);
};

// The one instance, made at start-up before any window.
extern Tdm* dm;
