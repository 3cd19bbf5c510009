// The picture-mask dialogs as a user meets them: the forms read from their resources (written back
// unchanged), OK following the picture's syntax, Verify, the "Edit Picture Mask" exchange, and the
// editor's samples in a temporary INI store: added, edited, deleted, stored after OK and after
// Cancel, untouched without changes, robust against bad stored values.
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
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
#include "vcl/forms/Screen.h"

namespace {

// Unifies line endings and trims both ends, so a written form and its resource compare equal even
// if they differ in CRLF or in surrounding blank lines.
std::string Normalized(String Text) { return Text.replace("\r\n", "\n").trimmed().toStdString(); }

// Looks the form up under the :/res/forms/ resource prefix by class name. An unopenable resource
// yields an empty String, so the equality check fails rather than the test throwing.
String ResourceText(const String& Name) {
    QFile file(":/res/forms/" + Name + ".dfm");
    return file.open(QIODevice::ReadOnly) ? String::fromUtf8(file.readAll()) : String();
}

// Builds the form through the class registry with no owner, so the unique_ptr alone frees it. The
// static_cast relies on the registry handing back an instance of exactly T.
template <class T> std::unique_ptr<T> Make() {
    return std::unique_ptr<T>(static_cast<T*>(TPersistentClass::Of<T>().CreateComponent(nullptr)));
}

// Each form is written against the one passed second, the level it is built on. The expected text
// is therefore the level's own resource: for the edit dialog and the editor that is the base
// dialog, and for the base dialog it is the simple dialog.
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

// The numbers come straight from the forms' resources. Label1's FocusControl is checked because
// the link to edDescr is set by name in the resource and would silently drop if that name changed.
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


// ---- the dialogs at work -------------------------------------------------------------------------------

// Answers message boxes with Answer and records their texts.
struct RecordedBoxes {
    QStringList texts;
    // Read afresh at every question, so a test may change it after construction, as the delete
    // tests do with mrYes and mrNo.
    TModalResult answer = mrOk;
    // Declared after texts and answer so both exist before the answerer can call back. Each
    // question's text is appended in the order the boxes appear.
    TScopedModalAnswerer answerer{[this](const TModalQuestion& Question) {
        texts << Question.Text;
        return answer;
    }};
};

// Runs Job on the first visible form of class T once one shows (from inside its modal loop).
template <class T> void WhenShown(std::function<void(T*)> Job) {
    // The timer has no parent and frees itself through deleteLater once it finds the form. It is
    // created before the blocking call that shows the form, because that call does not return
    // until the form closes.
    auto* poll = new QTimer;
    poll->setInterval(5);
    // Job and poll are captured by value because WhenShown has returned long before the timer
    // fires. The callback runs inside the form's modal loop.
    QObject::connect(poll, &QTimer::timeout, [poll, Job] {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* form = qobject_cast<T*>(Screen->Forms(i)); form && form->Visible()) {
                // Stopped before Job runs: Job's own clicks open nested modal loops in which the
                // timer would otherwise fire again and rerun Job.
                poll->stop();
                poll->deleteLater();
                // The window is activated and the test waits up to 2 seconds for it. Keystrokes go
                // to QApplication::focusWidget, which belongs to the form only once it is active.
                // A timeout is ignored.
                QApplication::setActiveWindow(form->Handle());
                (void)QTest::qWaitForWindowActive(form->Handle(), 2000);
                Job(form);
                return;
            }
    });
    poll->start();
}

// Clicks at the control's centre, so the click lands on the control however its size changes.
void Click(TControl* Control) {
    QTest::mouseClick(Control->ControlWidget(), Qt::LeftButton, {},
                      QPoint(Control->Width() / 2, Control->Height() / 2));
}

// Selects all, deletes and types through the focused widget, so the edit's change handling runs as
// it does for a user. The OK button state and lbStatus depend on that handling.
void Retype(TmoxEdit* Edit, const QString& Text) {
    Edit->SetFocus();
    Edit->SelectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClicks(QApplication::focusWidget(), Text);
}

// "{a,}" has an empty alternative, so the dialog disables OK; "{a,b}" enables it. Each Verify
// click raises one box, and boxes records both texts in click order.
TEST(MaskEditDialog, OkFollowsThePicturesSyntaxAndVerifySaysWhy) {
    auto dialog = Make<TmoxMaskEditDialogForm>();
    mox::test::ShowActive(dialog.get());
    RecordedBoxes boxes;
    Retype(dialog->edMask, "{a,}");
    EXPECT_FALSE(dialog->Buttons->ButtonOk()->Enabled());
    Click(dialog->cmVerify);
    Retype(dialog->edMask, "{a,b}");
    EXPECT_TRUE(dialog->Buttons->ButtonOk()->Enabled());
    Click(dialog->cmVerify);
    EXPECT_EQ(boxes.texts, (QStringList{"Picture mask is invalid", "Picture mask is valid"}));
}

// CaseCorrection carries a string where a Boolean belongs, and CaseInsensitive is absent; both
// show unchecked. After OK the edited Description and CaseInsensitive come back in values, while
// IsNew keeps the value it was sent with.
TEST(MaskEditDialog, ExchangesTheNamedValuesAndReadsWrongTypedOnesAsEmpty) {
    Variant values;
    AddNamedValue(values, "Picture", String("###"));
    AddNamedValue(values, "Description", String("three digits"));
    AddNamedValue(values, "AutoFill", true);
    AddNamedValue(values, "CaseCorrection", String("not a Boolean"));
    AddNamedValue(values, "IsNew", false);
    WhenShown<TmoxMaskEditDialogForm>([](TmoxMaskEditDialogForm* Dialog) {
        EXPECT_EQ(Dialog->edMask->Text(), "###");
        EXPECT_EQ(Dialog->edDescr->Text(), "three digits");
        EXPECT_TRUE(Dialog->chAutoFill->Checked());
        EXPECT_FALSE(Dialog->chCaseCorrection->Checked());
        EXPECT_FALSE(Dialog->chCaseIns->Checked());
        Retype(Dialog->edDescr, "changed");
        Click(Dialog->chCaseIns);
        Click(Dialog->Buttons->ButtonOk()->Button());
    });
    // The job runs inside ExecuteDialog's modal loop. It ends by clicking OK, which is what makes
    // ExecuteDialog return true.
    ASSERT_TRUE(ExecuteDialog(TPersistentClass::Of<TmoxMaskEditDialogForm>(), values));
    EXPECT_EQ(NamedValueByName(values, "Description").ToString(), "changed");
    EXPECT_TRUE(NamedValueByName(values, "CaseInsensitive").ToBool());
    EXPECT_FALSE(NamedValueByName(values, "CaseCorrection").ToBool());
    EXPECT_FALSE(NamedValueByName(values, "IsNew").ToBool()) << "sent only, kept";

    // A value that is no list at all: the dialog opens empty and Cancel leaves the value alone.
    Variant number(5);
    // Variant 5 is no named list, so the fields stay empty. Cancel makes ExecuteDialog return
    // false and leaves number at 5.
    WhenShown<TmoxMaskEditDialogForm>([](TmoxMaskEditDialogForm* Dialog) {
        EXPECT_EQ(Dialog->edMask->Text(), "");
        Click(Dialog->Buttons->ButtonCancel()->Button());
    });
    EXPECT_FALSE(ExecuteDialog(TPersistentClass::Of<TmoxMaskEditDialogForm>(), number));
    EXPECT_EQ(number.ToInt(), 5);
}

// Each test gets a scratch INI holding two samples under Pictures and an unrelated Other section.
// The mask starts as "##" with AutoFill, which the editor shows on opening.
struct EditorFixture : ::testing::Test {
    mox::test::ScratchDir dir;
    QString path = dir.File("demo.ini");
    std::unique_ptr<TMemIniFile> store;
    TmoxPictureMask mask;

    void SetUp() override {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Flags hold option bits. The later tests show Flags0=1 as AutoFill checked, and Flags1=6
        // as AutoFill off with CaseCorrection on.
        file.write("[Pictures]\nCount=2\nPicture0=#####[-####]\nDescr0=ZIP code\nFlags0=1\n"
                   "Picture1={Red,Green}\nDescr1=Colours\nFlags1=6\n[Other]\nKey=1\n");
        file.close();
        // The memory store reads the file once here. A test that rewrites the file must recreate
        // it, as the adding and bad-sample tests do.
        store = std::make_unique<TMemIniFile>(path);
        mask.SetPictureMask("##");
        mask.SetOptions(poAutoFill);
    }
    // Raw bytes let a test prove the file was not rewritten at all. An unreadable file gives an
    // empty array.
    QByteArray FileBytes() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The editor shown as EditPictureMask shows it, worked by Job, whose last step ends it.
    bool Edit(std::function<void(TmoxMaskEditorForm*)> Job, TCustomIniFile* Store) {
        // Queued before EditPictureMask, which blocks in the editor's modal loop until Job's last
        // click closes it. The editor's result is returned.
        WhenShown<TmoxMaskEditorForm>(std::move(Job));
        return EditPictureMask(&mask, Store);
    }
    bool Edit(std::function<void(TmoxMaskEditorForm*)> Job) { return Edit(std::move(Job), store.get()); }
    // Each row becomes caption|description|Data as an integer, for example "#####[-####]|ZIP
    // code|1". The third part matches the stored Flags value.
    static QStringList Samples(TmoxMaskEditorForm* Editor) {
        QStringList list;
        for (int i = 0; i < Editor->lvSamples->Items()->Count(); ++i) {
            TListItem* item = Editor->lvSamples->Items()->Item(i);
            list << item->Caption() + "|" + item->SubItems()->Strings(0) + "|" +
                        QString::number(reinterpret_cast<std::intptr_t>(item->Data()));
        }
        return list;
    }
};

// With the picture "#####[-####]", "12345" satisfies it because the dash group is optional, while
// "1234" does not. lbStatus follows every keystroke in edTest.
TEST_F(EditorFixture, ShowsTheMaskAndTheStoredSamplesAndTriesTheTestInput) {
    const bool ok = Edit([](TmoxMaskEditorForm* Editor) {
        EXPECT_EQ(Editor->edMask->Text(), "##");
        EXPECT_TRUE(Editor->chAutoFill->Checked());
        EXPECT_FALSE(Editor->chCaseIns->Checked());
        EXPECT_EQ(Samples(Editor), (QStringList{"#####[-####]|ZIP code|1", "{Red,Green}|Colours|6"}));
        EXPECT_TRUE(Editor->cmInsert->Enabled());
        EXPECT_FALSE(Editor->cmEdit->Enabled());
        EXPECT_FALSE(Editor->cmDelete->Enabled());
        Retype(Editor->edMask, "#####[-####]");
        Retype(Editor->edTest, "12345");
        EXPECT_EQ(Editor->lbStatus->Caption(), "Picture mask is valid");
        Retype(Editor->edTest, "1234");
        EXPECT_EQ(Editor->lbStatus->Caption(), "Picture mask is invalid");
        // Left incomplete, the test input would refuse to lose the focus.
        QTest::keyClicks(QApplication::focusWidget(), "5");
        Click(Editor->Buttons->ButtonCancel()->Button());
    });
    // Cancel makes EditPictureMask return false and leaves the mask at "##", even though edMask
    // was retyped.
    EXPECT_FALSE(ok);
    EXPECT_EQ(mask.PictureMask(), "##") << "Cancel leaves the mask";
}

// OK applies the new picture "###" to the mask, but the samples are unchanged. In both rounds the
// file's bytes stay identical to those written by SetUp.
TEST_F(EditorFixture, WithoutChangesTheStoreIsUntouchedAfterOkAndAfterCancel) {
    const QByteArray before = FileBytes();
    EXPECT_TRUE(Edit([](TmoxMaskEditorForm* Editor) {
        Retype(Editor->edMask, "###");
        Click(Editor->Buttons->ButtonOk()->Button());
    }));
    EXPECT_EQ(mask.PictureMask(), "###");
    EXPECT_FALSE(Edit([](TmoxMaskEditorForm* Editor) { Click(Editor->Buttons->ButtonCancel()->Button()); }));
    EXPECT_EQ(FileBytes(), before);
}

// The loop runs once with OK and once with Cancel. The added sample must reach the disk either
// way, so storing does not depend on the editor's result.
TEST_F(EditorFixture, AnAddedSampleIsSelectedAndStoredAfterOkAndAfterCancel) {
    for (TModalResult result : {mrOk, mrCancel}) {
        Edit([result](TmoxMaskEditorForm* Editor) {
            Retype(Editor->edMask, "&&&");
            // Registered before clicking Insert, because Insert opens the edit dialog modally and
            // the click does not return until that dialog closes.
            WhenShown<TmoxMaskEditDialogForm>([](TmoxMaskEditDialogForm* Dialog) {
                EXPECT_EQ(Dialog->edMask->Text(), "&&&") << "pre-filled with the current picture";
                EXPECT_TRUE(Dialog->chAutoFill->Checked());
                EXPECT_EQ(Dialog->edDescr->Text(), "");
                Retype(Dialog->edDescr, "Letters");
                Click(Dialog->Buttons->ButtonOk()->Button());
            });
            Click(Editor->cmInsert);
            EXPECT_EQ(Editor->lvSamples->Items()->Count(), 3);
            // The new sample lands at index 2 and becomes the selection, which is why Edit turns
            // enabled.
            EXPECT_EQ(Editor->lvSamples->Selected(), Editor->lvSamples->Items()->Item(2));
            EXPECT_TRUE(Editor->cmEdit->Enabled());
            Click(result == mrOk ? Editor->Buttons->ButtonOk()->Button() : Editor->Buttons->ButtonCancel()->Button());
        });
        // Read from the disk: the store was flushed.
        TMemIniFile written(path);
        EXPECT_EQ(written.ReadInteger("Pictures", "Count", 0), 3);
        EXPECT_EQ(written.ReadString("Pictures", "Picture2", ""), "&&&");
        EXPECT_EQ(written.ReadString("Pictures", "Descr2", ""), "Letters");
        // Flags2 is 1 because AutoFill was carried over from the mask into the dialog and left
        // checked.
        EXPECT_EQ(written.ReadInteger("Pictures", "Flags2", -1), 1);
        EXPECT_EQ(written.ReadString("Other", "Key", ""), "1") << "other sections stay";
        // Back to two samples for the second round.
        written.EraseSection("Pictures");
        written.WriteInteger("Pictures", "Count", 2);
        written.WriteString("Pictures", "Picture0", "#####[-####]");
        written.WriteString("Pictures", "Picture1", "{Red,Green}");
        written.UpdateFile();
        // The first round's store still holds three samples in memory, so it is recreated from the
        // reset file for the second round.
        store = std::make_unique<TMemIniFile>(path);
    }
}

TEST_F(EditorFixture, TheKeyboardsSelectionBringsItsSampleSoEditShowsThatSample) {
    Edit([](TmoxMaskEditorForm* Editor) {
        QTreeWidget* tree = Editor->lvSamples->TreeWidget();
        // The row is clicked at its on-screen rectangle through the viewport, as a user would
        // click it. Selecting the row loads its picture into edMask.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
        EXPECT_EQ(Editor->edMask->Text(), "#####[-####]");
        // Moving the selection by keyboard must load the sample too: picture, AutoFill off and
        // CaseCorrection on from Flags1=6. The Edit button then opens the dialog on that sample.
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(Editor->lvSamples->Selected(), Editor->lvSamples->Items()->Item(1));
        EXPECT_EQ(Editor->edMask->Text(), "{Red,Green}");
        EXPECT_FALSE(Editor->chAutoFill->Checked());
        EXPECT_TRUE(Editor->chCaseCorrection->Checked());
        WhenShown<TmoxMaskEditDialogForm>([](TmoxMaskEditDialogForm* Dialog) {
            EXPECT_EQ(Dialog->edMask->Text(), "{Red,Green}");
            EXPECT_EQ(Dialog->edDescr->Text(), "Colours");
            Retype(Dialog->edMask, "{Red,Green,Blue}");
            Click(Dialog->Buttons->ButtonOk()->Button());
        });
        Click(Editor->cmEdit);
        // Only the picture changes; the description and the flags (6) survive the edit.
        EXPECT_EQ(Samples(Editor), (QStringList{"#####[-####]|ZIP code|1", "{Red,Green,Blue}|Colours|6"}));
        Click(Editor->Buttons->ButtonOk()->Button());
    });
    EXPECT_EQ(mask.PictureMask(), "{Red,Green,Blue}");
    TMemIniFile written(path);
    EXPECT_EQ(written.ReadString("Pictures", "Picture1", ""), "{Red,Green,Blue}");
}

// With every box answered Yes, each click deletes one sample. Once both are gone, the Pictures
// section disappears from the file rather than holding Count=0, and Other stays.
TEST_F(EditorFixture, DeletingEverySampleErasesTheSectionAndWritesNoCount) {
    RecordedBoxes boxes;
    boxes.answer = mrYes;
    Edit([](TmoxMaskEditorForm* Editor) {
        while (Editor->lvSamples->Items()->Count() > 0) {
            // Row 0 is reselected on every pass, since each deletion changes the selection.
            Editor->lvSamples->SetSelected(Editor->lvSamples->Items()->Item(0));
            Click(Editor->cmDelete);
        }
        EXPECT_FALSE(Editor->cmDelete->Enabled());
        Click(Editor->Buttons->ButtonOk()->Button());
    });
    EXPECT_EQ(boxes.texts, (QStringList{"Delete record?", "Delete record?"}));
    TMemIniFile written(path);
    EXPECT_FALSE(written.SectionExists("Pictures"));
    EXPECT_TRUE(written.SectionExists("Other"));
}

// Answering No keeps the sample. OK with nothing changed then leaves the file byte for byte as it
// was.
TEST_F(EditorFixture, NoIsAnAnswerToo) {
    RecordedBoxes boxes;
    boxes.answer = mrNo;
    const QByteArray before = FileBytes();
    Edit([](TmoxMaskEditorForm* Editor) {
        Editor->lvSamples->SetSelected(Editor->lvSamples->Items()->Item(0));
        Click(Editor->cmDelete);
        EXPECT_EQ(Editor->lvSamples->Items()->Count(), 2);
        Click(Editor->Buttons->ButtonOk()->Button());
    });
    EXPECT_EQ(FileBytes(), before);
}

// With a null store the list stays empty and Insert is disabled. OK with the mask untouched leaves
// it at "##".
TEST_F(EditorFixture, WithoutAStoreThereAreNoSamplesAndNothingToAdd) {
    Edit(
        [](TmoxMaskEditorForm* Editor) {
            EXPECT_EQ(Editor->lvSamples->Items()->Count(), 0);
            EXPECT_FALSE(Editor->cmInsert->Enabled());
            EXPECT_FALSE(Editor->cmEdit->Enabled());
            Click(Editor->Buttons->ButtonOk()->Button());
        },
        nullptr);
    EXPECT_EQ(mask.PictureMask(), "##");
}

// Raw INI text for the file and the Samples rows it must produce.
struct StoredCase {
    const char* section;
    QStringList expected;
};

class BadStoredSamples : public EditorFixture, public ::testing::WithParamInterface<StoredCase> {};

// The case's text overwrites the fixture's file, and the store is recreated so the editor reads
// it.
TEST_P(BadStoredSamples, AreSkippedOrCutWithoutAHang) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().section);
    file.close();
    store = std::make_unique<TMemIniFile>(path);
    Edit([](TmoxMaskEditorForm* Editor) {
        EXPECT_EQ(Samples(Editor), GetParam().expected);
        Click(Editor->Buttons->ButtonCancel()->Button());
    });
}

// A huge, negative or unreadable count; an empty picture; option bits beyond the three.
INSTANTIATE_TEST_SUITE_P(
    Robustness, BadStoredSamples,
    ::testing::Values(StoredCase{"[Pictures]\nCount=2000000000\nPicture0=#\nPicture1=@\n", {"#||0", "@||0"}},
                      StoredCase{"[Pictures]\nCount=-5\nPicture0=#\n", {}},
                      StoredCase{"[Pictures]\nCount=many\nPicture0=#\n", {}},
                      StoredCase{"[Pictures]\nCount=3\nPicture0=\nPicture1=#\nFlags1=255\nPicture2=x\nFlags2=abc\n",
                                 {"#||7", "x||0"}}));

// Unchecking AutoFill before the failing apply shows that nothing is applied partially: the mask
// keeps both its picture and poAutoFill. The later valid apply changes both.
TEST(ApplyToMask, AMalformedPictureRaisesAndTheMaskKeepsItsPicture) {
    auto dialog = Make<TmoxBaseMaskEditDialogForm>();
    TmoxPictureMask mask;
    mask.SetPictureMask("#");
    dialog->edMask->SetText("{a,");
    dialog->chAutoFill->SetChecked(false);
    EXPECT_THROW(dialog->ApplyToMask(&mask), EPictureError);
    EXPECT_EQ(mask.PictureMask(), "#");
    EXPECT_TRUE(mask.Options().testFlag(poAutoFill));
    dialog->edMask->SetText("{a,b}");
    dialog->ApplyToMask(&mask);
    EXPECT_EQ(mask.PictureMask(), "{a,b}");
    EXPECT_FALSE(mask.Options().testFlag(poAutoFill));
}

} // namespace
