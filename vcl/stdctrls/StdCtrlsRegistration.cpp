// The standard controls are known to the class registry by name, so that form resources make them.
#include "vcl/CheckLst.h"
#include "vcl/StdCtrls.h"
#include "vcl/classes/ClassRegistry.h"

namespace {
const bool registered = [] {
    RegisterClasses<TLabel, TEdit, TButton, TCheckBox, TRadioButton, TGroupBox, TListBox, TComboBox, TMemo,
                    TRadioGroup, TCheckListBox>();
    return true;
}();
} // namespace
