// The library's components, registered so that form resources can name them.
#include "lib/moxDBTables.h"
#include "lib/moxMoney.h"
#include "lib/moxMultiLang.h"
#include "lib/moxPropStore.h"
#include "lib/moxStdCtrls.h"
#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = [] {
    RegisterClasses<TmoxAppIniFile, TmoxPropStorage, TmoxMoneyString, TmoxMultiLanguage, TmoxTable, TmoxEdit>();
    return true;
}();
} // namespace
