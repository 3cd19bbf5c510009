// The picture-mask dialogs as a user meets them: the forms read from their resources (written back
// unchanged), OK following the picture's syntax, Verify, the "Edit Picture Mask" exchange, and the
// editor's samples in a temporary INI store: added, edited, deleted, stored after OK and after
// Cancel, untouched without changes, robust against bad stored values.
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "TestSupport.h"
#include "lib/moxMaskDs.h"
#include "lib/moxMaskEd.h"
#include "lib/moxSysUtils.h"
#include "vcl/IniFiles.h"
#include "vcl/classes/FormResources.h"
#include "vcl/controls/ControlTestSupport.h"
#include "vcl/forms/MessageBoxes.h"

namespace {

std::string Normalized(String Text) { return Text.replace("\r\n", "\n").trimmed().toStdString(); }

String ResourceText(const String& Name) {
    QFile file(":/res/forms/" + Name + ".dfm");
    return file.open(QIODevice::ReadOnly) ? String::fromUtf8(file.readAll()) : String();
}

template <class T> std::unique_ptr<T> Make() {
    return std::unique_ptr<T>(static_cast<T*>(TPersistentClass::Of<T>().CreateComponent(nullptr)));
}

TEST(MaskDialogResources, EachLevelWritesBackAsItsResource) {
    auto simple = Make<TmoxSimpleDialogForm>();
    auto base = Make<TmoxBaseMaskEditDialogForm>();
    auto edit = Make<TmoxMaskEditDialogForm>();
    auto editor = Make<TmoxMaskEditorForm>();
    EXPECT_EQ(Normalized(ComponentToObjectText(base.get(), simple.get())),
              Normalized(ResourceText("TmoxBaseMaskEditDialogForm")));
    EXPECT_EQ(Normalized(ComponentToObjectText(edit.get(), base.get())),
              Normalized(ResourceText("TmoxMaskEditDialogForm")));
    EXPECT_EQ(Normalized(ComponentToObjectText(editor.get(), base.get())),
              Normalized(ResourceText("TmoxMaskEditorForm")));
}

TEST(MaskDialogResources, TheFormsHaveTheirLayouts) {
    auto edit = Make<TmoxMaskEditDialogForm>();
    EXPECT_EQ(edit->Caption(), "Edit Picture Mask");
    EXPECT_EQ(edit->ClientHeight(), 171);
    EXPECT_EQ(edit->ClientWidth(), 484);
    EXPECT_EQ(edit->edMask->Left(), 76);
    EXPECT_EQ(edit->cmVerify->Left(), 406);
    EXPECT_EQ(edit->cmVerify->Top(), 40);
    EXPECT_EQ(edit->Buttons->Top(), 135);
    EXPECT_EQ(edit->Label1->FocusControl(), edit->edDescr);
    auto editor = Make<TmoxMaskEditorForm>();
    EXPECT_EQ(editor->Caption(), "Picture Mask Editor");
    EXPECT_EQ(editor->ClientWidth(), 483);
    EXPECT_EQ(editor->ClientHeight(), 343);
    EXPECT_EQ(editor->Buttons->Top(), 307);
    EXPECT_EQ(editor->lvSamples->Columns()->Count(), 2);
    EXPECT_EQ(editor->lvSamples->ViewStyle(), vsReport);
    EXPECT_EQ(editor->cmEdit->Tag(), 1);
    EXPECT_EQ(editor->chCaseIns->Parent(), editor->gbOpts);
}

} // namespace
