// Check boxes and radio buttons as a user meets them: mouse, Space, the accelerator, the states a
// click cycles through, and radio buttons unchecking their siblings.
#include <QCheckBox>
#include <QRadioButton>

#include "StdCtrlsTestSupport.h"

namespace {

// OnClick logs the state as its number, so the log shows the state after every change.
struct CheckFixture : mox::test::StdFormFixture {
    TCheckBox* box = nullptr;
    void SetUp() override {
        StdFormFixture::SetUp();
        box = Place<TCheckBox>(10, 10);
        box->SetCaption("&Bold");
        box->OnClick = [this](TObject*) { log << QString::number(int(box->State())); };
        Show();
    }
};

// The states expected after each successive click, starting from unchecked.
struct CycleCase {
    bool allowGrayed;
    std::vector<TCheckBoxState> states;
};

class CheckCycle : public CheckFixture, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CheckCycle, ClicksCycleThroughTheStatesAndGrayedOnlyWithAllowGrayed) {
    box->SetAllowGrayed(GetParam().allowGrayed);
    for (TCheckBoxState expected : GetParam().states) {
        QTest::mouseClick(box->Handle(), Qt::LeftButton, {}, QPoint(6, 8));
        EXPECT_EQ(box->State(), expected);
        // The array is ordered so that the value of a TCheckBoxState indexes its Qt counterpart.
        const Qt::CheckState shown[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        EXPECT_EQ(static_cast<QCheckBox*>(box->Handle())->checkState(), shown[expected]);
    }
    // Every click in these cycles changes the state, so the log length equals the click count.
    EXPECT_EQ(log.size(), qsizetype(GetParam().states.size())) << "every change raised OnClick once";
}

// Without AllowGrayed, clicks toggle between checked and unchecked. With it, unchecked goes to
// grayed, then checked, then unchecked again.
INSTANTIATE_TEST_SUITE_P(States, CheckCycle,
                         ::testing::Values(CycleCase{false, {cbChecked, cbUnchecked, cbChecked}},
                                           CycleCase{true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}}),
                         [](const auto& info) {
                             // This names each instance in the test output by its mode instead of
                             // by its index.
                             return info.param.allowGrayed ? "AllowGrayed" : "TwoStates";
                         });

TEST_F(CheckFixture, SpaceAndTheAcceleratorToggleAndTheProgramsChangeRaisesOnClick) {
    // The box is the form's only control, so it is active once shown.
    ASSERT_EQ(form->ActiveControl(), box);
    Key(Qt::Key_Space);
    EXPECT_TRUE(box->Checked());
    Key(Qt::Key_B, Qt::AltModifier);
    EXPECT_FALSE(box->Checked());
    log.clear();
    // Setting the same state twice logs once, so OnClick fires only on a real change. The "1" is
    // the number of cbChecked.
    box->SetChecked(true);
    box->SetChecked(true);
    EXPECT_EQ(log, (QStringList{"1"}));
    box->SetState(cbGrayed);
    EXPECT_EQ(static_cast<QCheckBox*>(box->Handle())->checkState(), Qt::PartiallyChecked)
        << "the program may set grayed without AllowGrayed";
    // From a grayed state set by the program, a click without AllowGrayed goes to checked.
    QTest::mouseClick(box->Handle(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(box->State(), cbChecked);
}

TEST_F(CheckFixture, AlignmentPutsTheBoxOnTheOtherSideOfTheCaption) {
    auto* widget = static_cast<QCheckBox*>(box->Handle());
    EXPECT_EQ(widget->layoutDirection(), Qt::LeftToRight);
    // taLeftJustify puts the caption on the left and the box on the right, which is done by
    // flipping the widget's layout direction.
    box->SetAlignment(taLeftJustify);
    EXPECT_EQ(widget->layoutDirection(), Qt::RightToLeft);
}

// Three radios sit in a group box and a fourth sits on the form, so two separate sibling sets are
// each checked. The log is cleared after setup, so only the tests' own actions appear.
struct RadioFixture : mox::test::StdFormFixture {
    TRadioButton* radios[3] = {};
    TGroupBox* group = nullptr;
    TRadioButton* outside = nullptr;
    void SetUp() override {
        StdFormFixture::SetUp();
        group = Place<TGroupBox>(10, 10);
        for (int i = 0; i < 3; ++i) {
            radios[i] = Place<TRadioButton>(10, 20 + 22 * i, group);
            radios[i]->SetCaption(QString("&%1 choice").arg(i + 1));
            radios[i]->OnClick = [this, i](TObject*) { log << QString::number(i); };
        }
        outside = Place<TRadioButton>(10, 200);
        outside->SetChecked(true);
        radios[0]->SetChecked(true);
        log.clear();
        Show();
    }
    // The order is the three grouped radios, then the outside one.
    QList<bool> States() const {
        return {radios[0]->Checked(), radios[1]->Checked(), radios[2]->Checked(), outside->Checked()};
    }
};

TEST_F(RadioFixture, CheckingOneUnchecksItsSiblingsOnlyAndOnlyTheCheckedOneIsATabStop) {
    QTest::mouseClick(radios[2]->Handle(), Qt::LeftButton, {}, QPoint(6, 8));
    // The outside radio stays checked because it has a different parent.
    EXPECT_EQ(States(), (QList<bool>{false, false, true, true}));
    EXPECT_TRUE(static_cast<QRadioButton*>(radios[2]->Handle())->isChecked());
    EXPECT_FALSE(static_cast<QRadioButton*>(radios[0]->Handle())->isChecked());
    // Only the checked radio in the group is a tab stop, so Tab enters the group at its choice.
    EXPECT_EQ((QList<bool>{radios[0]->TabStop(), radios[1]->TabStop(), radios[2]->TabStop()}),
              (QList<bool>{false, false, true}));
    // Clicking the checked one again changes nothing.
    QTest::mouseClick(radios[2]->Handle(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(radios[2]->Checked());
    // The log holds a single "2", so the repeated click raised no OnClick.
    EXPECT_EQ(log, (QStringList{"2"}));
}

TEST_F(RadioFixture, ArrowKeysAndTheAcceleratorMoveTheChoice) {
    radios[0]->SetFocus();
    // Down both moves the focus and checks the next radio.
    Key(Qt::Key_Down);
    EXPECT_EQ(States(), (QList<bool>{false, true, false, true}));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(States(), (QList<bool>{true, false, false, true})) << "the arrows wrap within the group";
    // The accelerator from "&3 choice" checks the third radio and also makes it the active
    // control.
    Key(Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(States(), (QList<bool>{false, false, true, true}));
    EXPECT_EQ(form->ActiveControl(), radios[2]);
}

TEST_F(RadioFixture, AlignedChildrenOfAGroupBoxStayInsideItsFrame) {
    auto* inner = Place<TGroupBox>(0, 0, group);
    inner->SetAlign(alClient);
    // A client-aligned child fills the group box inside its frame: top is the caption height plus
    // 2, left is 2, width is 4 less, and height loses the caption plus 4. For a caption height of
    // 16 in a box 100 high, top is 18 and height is 80.
    const int captionHeight = QFontMetrics(group->Font()->Handle()).height();
    EXPECT_EQ(inner->Top(), captionHeight + 2);
    EXPECT_EQ(inner->Left(), 2);
    EXPECT_EQ(inner->Width(), group->Width() - 4);
    EXPECT_EQ(inner->Height(), group->Height() - captionHeight - 4);
}

} // namespace
