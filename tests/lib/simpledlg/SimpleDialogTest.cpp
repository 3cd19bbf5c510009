// The simple dialog form read from its resource and written back unchanged, and ExecuteDialog's
// exchange of a value: returned on OK, kept on Cancel, the dialog freed on every path.
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "TestSupport.h"
#include "lib/moxSimpleDlg.h"
#include "lib/moxSysUtils.h"
#include "vcl/classes/FormResources.h"
#include "vcl/controls/ControlTestSupport.h"

namespace {

// A dialog whose OnShow runs what a test gives it, and that counts its instances.
int liveDialogs = 0;
// The callback each TTestDialog runs once it is shown; ExecuteFixture::TearDown clears it so one
// test's callback never runs in a later test's dialog.
std::function<void(TmoxSimpleDialogForm*)> onShow;

class TTestDialog : public TmoxSimpleDialogForm {
    Q_OBJECT
public:
    // Counts the instance up, and makes OnShow defer the test's callback through a zero-delay
    // timer so it runs after the dialog is shown and its modal loop is running; the QPointer skips
    // the callback if the dialog is gone by then.
    Q_INVOKABLE explicit TTestDialog(TComponent* AOwner) : TmoxSimpleDialogForm(AOwner) {
        ++liveDialogs;
        OnShow = [this](TObject*) {
            QPointer<TTestDialog> self(this);
            QTimer::singleShot(0, [self] {
                if (self && onShow) onShow(self);
            });
        };
    }
    // The tests expect liveDialogs back at 0 after each ExecuteDialog, which shows the dialog was
    // destroyed on that path.
    ~TTestDialog() override { --liveDialogs; }
};

// Registers TTestDialog during static initialisation; the bool only gives the call a place to run.
const bool registered = (RegisterClasses<TTestDialog>(), true);

// Turns CRLF into LF and trims, so line endings and surrounding blank space in the resource do not
// fail the comparison.
std::string Normalized(String Text) { return Text.replace("\r\n", "\n").trimmed().toStdString(); }

// Reads the form text from the Qt resource system; a resource that cannot be opened gives an empty
// String, not an error.
String ResourceText(const String& Name) {
    QFile file(":/res/forms/" + Name + ".dfm");
    return file.open(QIODevice::ReadOnly) ? String::fromUtf8(file.readAll()) : String();
}

TEST(SimpleDialogForm, ReadsItsResourceAndWritesItBackUnchanged) {
    // Made with no owner, so the unique_ptr is what frees the form.
    std::unique_ptr<TComponent> made(TPersistentClass::Of<TmoxSimpleDialogForm>().CreateComponent(nullptr));
    auto* form = qobject_cast<TmoxSimpleDialogForm*>(made.get());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Caption(), "moxSimpleDialogForm");
    EXPECT_EQ(form->BorderStyle(), bsDialog);
    EXPECT_EQ(form->ClientWidth(), 401);
    EXPECT_EQ(form->ClientHeight(), 244);
    ASSERT_TRUE(form->Buttons);
    EXPECT_EQ(form->Buttons->Top(), 208);
    EXPECT_EQ(form->Buttons->Width(), 401);
    EXPECT_EQ(form->Buttons->ButtonOk()->Button()->Left(), 235);
    // Streams the form back to text and compares it with its own resource, so every property read
    // in must come out the same.
    EXPECT_EQ(Normalized(ComponentToObjectText(form)), Normalized(ResourceText("TmoxSimpleDialogForm")));
}

struct ExecuteFixture : ::testing::Test {
    void TearDown() override { onShow = nullptr; }
};

// The value goes in as "before"; the dialog checks it sees that, changes it, and presses OK.
TEST_F(ExecuteFixture, OkHandsTheDialogsValueBackAndCancelKeepsTheCallersValue) {
    Variant value;
    AddNamedValue(value, "Name", String("before"));
    onShow = [](TmoxSimpleDialogForm* Dialog) {
        EXPECT_EQ(NamedValueByName(Dialog->DialogValue, "Name").ToString(), "before");
        SetNamedValue(Dialog->DialogValue, "Name", String("after"));
        QTest::mouseClick(Dialog->Buttons->ButtonOk()->Button()->ControlWidget(), Qt::LeftButton);
    };
    EXPECT_TRUE(ExecuteDialog(TPersistentClass::Of<TTestDialog>(), value));
    EXPECT_EQ(NamedValueByName(value, "Name").ToString(), "after");
    EXPECT_EQ(liveDialogs, 0);

    onShow = [](TmoxSimpleDialogForm* Dialog) {
        SetNamedValue(Dialog->DialogValue, "Name", String("dropped"));
        QTest::keyClick(Dialog->Handle(), Qt::Key_Escape);
    };
    // Escape cancels, so the "dropped" the dialog wrote is discarded and the caller keeps "after"
    // from the OK run.
    EXPECT_FALSE(ExecuteDialog(TPersistentClass::Of<TTestDialog>(), value));
    EXPECT_EQ(NamedValueByName(value, "Name").ToString(), "after");
    EXPECT_EQ(liveDialogs, 0);
}

TEST_F(ExecuteFixture, TheDialogIsFreedWhenShowingItRaisesAndAClassThatIsNoDialogIsRefused) {
    Variant value;
    onShow = [](TmoxSimpleDialogForm* Dialog) {
        // A modal dialog shown twice raises; the error leaves ExecuteDialog.
        Dialog->Buttons->OnButtonClick = [Dialog](TObject*, TDialogButtonKind) { Dialog->ShowModal(); };
        // Clicking Cancel fires OnButtonClick, which calls ShowModal on a dialog that is already
        // modal; that error has to leave ExecuteDialog while the dialog is still freed.
        QTest::mouseClick(Dialog->Buttons->ButtonCancel()->Button()->ControlWidget(), Qt::LeftButton);
    };
    mox::test::ShownErrors errors;
    (void)ExecuteDialog(TPersistentClass::Of<TTestDialog>(), value);
    EXPECT_EQ(liveDialogs, 0);
    // A plain TForm class and an empty TPersistentClass are both rejected with EInvalidOperation
    // before any dialog is shown.
    EXPECT_THROW(ExecuteDialog(TPersistentClass::Of<TForm>(), value), EInvalidOperation);
    EXPECT_THROW(ExecuteDialog(TPersistentClass(), value), EInvalidOperation);
}

} // namespace

#include "SimpleDialogTest.moc"
