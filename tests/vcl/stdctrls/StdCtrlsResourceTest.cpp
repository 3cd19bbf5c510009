// The standard controls in form resources: made by class name, their properties read, and only
// what differs from the published defaults written back.
#include <QRegularExpression>

#include "StdCtrlsTestSupport.h"
#include "vcl/CheckLst.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormResources.h"

namespace {

// Resource text with one control of each kind; ComboBox1 deliberately lists ItemIndex before its
// Items, and CheckBox1 is nested inside GroupBox1.
const char* const FormText = R"(object Form1: TForm
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = '&Name:'
    FocusControl = Edit1
  end
  object Edit1: TEdit
    Left = 60
    Top = 8
    MaxLength = 10
    Text = 'hello'
  end
  object GroupBox1: TGroupBox
    Left = 8
    Top = 40
    Caption = 'Options'
    object CheckBox1: TCheckBox
      Left = 8
      Top = 20
      AllowGrayed = True
      State = cbGrayed
    end
  end
  object ListBox1: TListBox
    Left = 200
    Top = 8
    Items.Strings = (
      'one'
      'two')
    Style = lbOwnerDrawFixed
  end
  object ComboBox1: TComboBox
    Left = 200
    Top = 120
    Style = csDropDownList
    ItemIndex = 1
    Items.Strings = (
      'red'
      'green')
  end
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 160
    ItemIndex = 0
    Items.Strings = (
      'a'
      'b')
  end
  object Button1: TButton
    Left = 8
    Top = 260
    Caption = 'OK'
    Default = True
    ModalResult = 1
  end
end
)";

// Each listed class must be found by its name with GetClass, as an object line in a resource names
// its class.
TEST(StdCtrlsResources, EveryControlIsRegisteredByItsClassName) {
    for (const char* name : {"TLabel", "TEdit", "TMemo", "TButton", "TCheckBox", "TRadioButton", "TGroupBox",
                             "TRadioGroup", "TListBox", "TComboBox", "TCheckListBox"})
        EXPECT_TRUE(GetClass(name)) << name;
}

TEST(StdCtrlsResources, AFormResourceMakesTheControlsAndWritesOnlyWhatDiffersFromTheDefaults) {
    TForm form(nullptr);
    // The text is read into a form that already exists, and its controls are then found by the
    // names the resource gives them.
    ReadComponentFromText(&form, FormText);
    auto* label = qobject_cast<TLabel*>(form.FindComponent("Label1"));
    auto* edit = qobject_cast<TEdit*>(form.FindComponent("Edit1"));
    auto* box = qobject_cast<TCheckBox*>(form.FindComponent("CheckBox1"));
    auto* list = qobject_cast<TListBox*>(form.FindComponent("ListBox1"));
    auto* combo = qobject_cast<TComboBox*>(form.FindComponent("ComboBox1"));
    auto* group = qobject_cast<TRadioGroup*>(form.FindComponent("RadioGroup1"));
    auto* button = qobject_cast<TButton*>(form.FindComponent("Button1"));
    // A null here means a component is missing or is of another class than the resource says, and
    // the checks below would fail.
    ASSERT_TRUE(label && edit && box && list && combo && group && button);
    EXPECT_EQ(label->FocusControl(), edit);
    EXPECT_EQ(edit->Text(), "hello");
    EXPECT_EQ(edit->MaxLength(), 10);
    // Nesting an object inside another in the text makes the inner one a child of the outer one,
    // here of the group box.
    EXPECT_EQ(box->Parent(), form.FindComponent("GroupBox1"));
    EXPECT_EQ(box->State(), cbGrayed);
    EXPECT_EQ(list->Items()->ToQStringList(), (QStringList{"one", "two"}));
    EXPECT_EQ(list->Style(), lbOwnerDrawFixed);
    // ItemIndex comes before Items in the text, so the index can only be applied once the items
    // exist at the end of loading.
    EXPECT_EQ(combo->ItemIndex(), 1) << "the index read before the items holds once loading ends";
    EXPECT_EQ(combo->Text(), "green");
    EXPECT_EQ(group->ButtonCount(), 2);
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_TRUE(group->Buttons(0)->Checked());
    EXPECT_EQ(button->ModalResult(), 1);

    // The form is written back, and the text is searched below line by line for what must and must
    // not appear.
    const QString written = ComponentToObjectText(&form);
    // These values differ from the published defaults, so each must appear in the written text
    // exactly as it was read.
    for (const char* line :
         {"Caption = '&Name:'", "FocusControl = Edit1", "MaxLength = 10", "ItemIndex = 1", "State = cbGrayed",
          "Style = lbOwnerDrawFixed", "Style = csDropDownList", "Default = True"})
        EXPECT_TRUE(written.contains(line)) << line;
    // None of these may appear: each is left at its default, and "TGroupButton" must not turn up
    // as the class of any written object.
    for (const char* line : {"AutoSize", "TabStop", "WordWrap", "ShowAccelChar", "Transparent", "ParentFont",
                             "Sorted = False", "Alignment", "Checked = False", "TGroupButton"})
        EXPECT_FALSE(written.contains(line)) << line << " is a default and is not written";
}

// The three-dimensional look and the input method: read, inherited by ParentCtl3D, and written only
// where they differ from their defaults (an inherited look is not written).
TEST(StdCtrlsResources, CtlThreeDAndTheInputMethodAreStoredOnlyWhereSetAndCtlThreeDIsInherited) {
    // The edit sets its own look and input method, the check box sets nothing inside a group box
    // with Ctl3D off, and the memo turns inheritance off and sets its own look.
    TForm form(nullptr);
    ReadComponentFromText(&form, R"(object Form1: TForm
  object Edit1: TEdit
    Ctl3D = False
    ImeMode = imDisable
    ImeName = 'Pinyin'
  end
  object GroupBox1: TGroupBox
    Ctl3D = False
    object CheckBox1: TCheckBox
    end
    object Memo1: TMemo
      Ctl3D = True
      ParentCtl3D = False
    end
  end
  object ListBox1: TListBox
  end
end
)");
    auto* edit = qobject_cast<TEdit*>(form.FindComponent("Edit1"));
    auto* box = qobject_cast<TCheckBox*>(form.FindComponent("CheckBox1"));
    auto* memo = qobject_cast<TMemo*>(form.FindComponent("Memo1"));
    auto* list = qobject_cast<TListBox*>(form.FindComponent("ListBox1"));
    ASSERT_TRUE(edit && box && memo && list);
    EXPECT_FALSE(edit->Ctl3D());
    // The edit's resource has no ParentCtl3D line, yet ParentCtl3D is false, because setting Ctl3D
    // turns it off.
    EXPECT_FALSE(edit->ParentCtl3D());
    EXPECT_EQ(edit->ImeMode(), imDisable);
    EXPECT_EQ(edit->ImeName(), "Pinyin");
    // imDisable is carried through to the Qt widget as WA_InputMethodEnabled being cleared.
    EXPECT_FALSE(edit->Handle()->testAttribute(Qt::WA_InputMethodEnabled)) << "imDisable turns input methods off";
    EXPECT_FALSE(box->Ctl3D()) << "taken from the group box";
    EXPECT_TRUE(box->ParentCtl3D());
    EXPECT_TRUE(memo->Ctl3D()) << "a control that does not follow its parent keeps its own";
    // The list box sets nothing and keeps the default look and imDontCare.
    EXPECT_TRUE(list->Ctl3D());
    EXPECT_EQ(list->ImeMode(), imDontCare);

    const QString written = ComponentToObjectText(&form);
    for (const char* line : {"Ctl3D = True", "ImeMode = imDisable", "ImeName = 'Pinyin'", "ParentCtl3D = False"})
        EXPECT_TRUE(written.contains(line)) << line;
    // The pattern requires only spaces between the line break and "Ctl3D", so the "ParentCtl3D =
    // False" lines are not counted.
    EXPECT_EQ(written.count(QRegularExpression("\\n *Ctl3D = False")), 2)
        << "the edit and the group box; the check box inherits";
    // Three lines: the edit and the group box, whose Ctl3D was set, and the memo, which set
    // ParentCtl3D itself.
    EXPECT_EQ(written.count("ParentCtl3D = False"), 3) << "setting Ctl3D turns ParentCtl3D off";
    // An edit with nothing set writes none of the look, input-method or docking event names.
    TForm plain(nullptr);
    ReadComponentFromText(&plain, "object Form2: TForm\n  object Edit2: TEdit\n  end\nend\n");
    const QString defaults = ComponentToObjectText(&plain);
    for (const char* name : {"Ctl3D", "ImeMode", "ImeName", "OnDock", "OnGetSiteInfo", "OnUnDock"})
        EXPECT_FALSE(defaults.contains(name)) << name << " is a default and is not written";

    // A form that changes its parentless look writes it; the group box's change reaches its children.
    auto* group = qobject_cast<TGroupBox*>(form.FindComponent("GroupBox1"));
    // The memo stays true because of its own setting, while the check box follows the group box
    // because ParentCtl3D is still on.
    group->SetCtl3D(true);
    EXPECT_TRUE(box->Ctl3D());
    EXPECT_TRUE(memo->Ctl3D());
}

} // namespace
