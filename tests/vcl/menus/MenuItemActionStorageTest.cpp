// A menu item that shows an action leaves what it shows from the action to the action's resource.
#include <gtest/gtest.h>

#include <memory>

#include "vcl/ActnList.h"
#include "vcl/Classes.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

namespace {

// Reads a form whose menu items are linked to actions. Save1 takes its caption and shortcut from
// acSave. Print1 keeps its own caption and Enabled, because they differ from acPrint. Writing the
// form back must give the same text exactly.
TEST(MenuItemActionStorage, OnlyWhatDiffersFromTheActionIsWrittenWithTheItem) {
    // Registration lets ObjectTextToComponent create these classes by the names in the text.
    RegisterClasses<TForm, TMainMenu, TMenuItem, TActionList, TAction>();
    const char* const text = R"(object MenuForm: TForm
  Left = 0
  Top = 0
  Width = 320
  Height = 240
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object MainMenu1: TMainMenu
    object Save1: TMenuItem
      Action = acSave
    end
    object Print1: TMenuItem
      Action = acPrint
      Caption = 'Print &now'
      Enabled = False
    end
  end
  object alActions: TActionList
    object acSave: TAction
      Caption = '&Save'
      Hint = 'Save|Saves the file'
      ShortCut = 16467
    end
    object acPrint: TAction
      Caption = '&Print'
    end
  end
end
)";
    std::unique_ptr<TComponent> root(ObjectTextToComponent(text));
    auto* save = qobject_cast<TMenuItem*>(root->FindComponent("Save1"));
    auto* print = qobject_cast<TMenuItem*>(root->FindComponent("Print1"));
    ASSERT_NE(save, nullptr);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(save->Caption(), "&Save");
    EXPECT_EQ(save->ShortCut(), 16467);
    EXPECT_EQ(print->Caption(), "Print &now") << "the item's own caption stays";
    EXPECT_FALSE(print->Enabled());
    const String written = ComponentToObjectText(root.get());
    // The comparison is byte for byte: any property copied from an action into an item's text
    // would add a line and fail it.
    EXPECT_EQ(written.toStdString(), std::string(text));
}

} // namespace
