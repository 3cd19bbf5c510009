// The classes of the forms, menus, actions and image lists, registered so that form resources can
// name them.
#include "vcl/ActnList.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/forms/ApplicationEvents.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/forms/CustomFrame.h"
#include "vcl/forms/DataModule.h"

namespace {
const bool registered = [] {
    RegisterClasses<TForm, TFrame, TDataModule, TApplicationEvents, TMainMenu, TPopupMenu, TMenuItem,
                    TActionList, TAction, TImageList>();
    return true;
}();
} // namespace
