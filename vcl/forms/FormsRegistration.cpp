// The classes of forms, menus, actions and image lists are known to the class registry by name,
// so that form resources make them.
#include "vcl/ActnList.h"
#include "vcl/Forms.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = [] {
    RegisterClasses<TForm, TFrame, TDataModule, TApplicationEvents, TMainMenu, TPopupMenu, TMenuItem,
                    TActionList, TAction, TImageList>();
    return true;
}();
} // namespace
