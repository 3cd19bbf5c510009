// The screen's list of forms, and the active form and control it follows.
#include <gtest/gtest.h>

#include <QPointer>

#include "../controls/ControlTestSupport.h"
#include "vcl/Forms.h"

namespace {

TEST(ScreenForms, FormsAreListedInTheOrderTheyWereMadeUntilTheyGo) {
    // Forms made elsewhere may already be listed, so every index here is counted from before.
    const int before = Screen->FormCount();
    auto* first = new TForm(nullptr);
    auto* second = new TForm(nullptr);
    auto* third = new TForm(first);
    ASSERT_EQ(Screen->FormCount(), before + 3);
    EXPECT_EQ(Screen->Forms(before), first);
    EXPECT_EQ(Screen->Forms(before + 1), second);
    // third is owned by first, yet it is listed after second: the list follows the order of
    // creation, not ownership.
    EXPECT_EQ(Screen->Forms(before + 2), third);
    EXPECT_THROW(Screen->Forms(before + 3), EListError);
    delete second;
    ASSERT_EQ(Screen->FormCount(), before + 2);
    // Deleting second moves third down one place.
    EXPECT_EQ(Screen->Forms(before + 1), third);
    delete first; // frees the form it owns too
    EXPECT_EQ(Screen->FormCount(), before);
}

TEST(ScreenForms, TheActiveFormAndControlFollowActivationAndFocus) {
    TForm form(nullptr);
    auto* a = new mox::test::TestEdit(&form);
    a->SetParent(&form);
    auto* b = new mox::test::TestEdit(&form);
    b->SetParent(&form);
    b->SetTop(30);
    int formChanges = 0, controlChanges = 0;
    Screen->OnActiveFormChange = [&](TObject*) { ++formChanges; };
    Screen->OnActiveControlChange = [&](TObject*) { ++controlChanges; };
    mox::test::ShowActive(&form);
    EXPECT_EQ(Screen->ActiveForm(), &form);
    // Showing the form focuses its first edit, so a becomes the active control.
    EXPECT_EQ(Screen->ActiveControl(), a);
    EXPECT_GE(formChanges, 1);
    const int before = controlChanges;
    QTest::keyClick(a->Handle(), Qt::Key_Tab);
    EXPECT_EQ(Screen->ActiveControl(), b);
    // Tab moves the focus from a to b and raises exactly one active-control change.
    EXPECT_EQ(controlChanges, before + 1);
    // Both handlers capture locals of this test, so they are removed before the test returns.
    Screen->OnActiveFormChange = nullptr;
    Screen->OnActiveControlChange = nullptr;
}

TEST(ScreenForms, AFreedMainFormIsNoLongerTheMainForm) {
    TForm* form = nullptr;
    // The first form made through CreateForm becomes the main form, and freeing it clears both the
    // main form and the active form.
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
    delete form;
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
}

} // namespace
