// The progress bar keeps its position within its range and steps like the platform's bar.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <cstdlib>
#include <memory>
#include <string>

#include "../controls/ControlTestSupport.h"
#include "TestSupport.h"
#include "vcl/ComCtrls.h"

namespace {

// A default progress bar on a shown form, so each test starts from the default range, whose Max is
// 100.
struct ProgressFixture : ::testing::Test {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TProgressBar* bar = nullptr;
    void SetUp() override {
        bar = new TProgressBar(form.get());
        bar->SetParent(form.get());
        form->Show();
    }
};

TEST_F(ProgressFixture, ThePositionStaysWithinTheRangeAndTheWidgetFollows) {
    EXPECT_EQ(bar->Max(), 100);
    // Positions outside the range are clamped: 250 becomes 100 and -5 becomes 0.
    bar->SetPosition(40);
    EXPECT_EQ(bar->ProgressWidget()->value(), 40);
    bar->SetPosition(250);
    EXPECT_EQ(bar->Position(), 100);
    bar->SetPosition(-5);
    EXPECT_EQ(bar->Position(), 0);
    bar->SetPosition(70);
    // Lowering Max from 100 to 50 pulls the position of 70 down to 50.
    bar->SetMax(50);
    EXPECT_EQ(bar->Position(), 50) << "a smaller range takes the position along";
    // Raising Min to 80, above the Max of 50, lifts Max to 80, and the position of 50 follows to
    // 80 both in the control and in the widget.
    bar->SetMin(80);
    EXPECT_EQ(bar->Max(), 80) << "a minimum above the maximum lifts it";
    EXPECT_EQ(bar->ProgressWidget()->minimum(), 80);
    EXPECT_EQ(bar->ProgressWidget()->value(), 80);
}

// One StepIt case: the position set first, the Step value, and the position expected after a
// single StepIt.
struct StepCase {
    int position, step, expected;
};

class ProgressStepTest : public ProgressFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ProgressStepTest, StepItWrapsAroundPastTheEnds) {
    bar->SetPosition(GetParam().position);
    bar->SetStep(GetParam().step);
    bar->StepIt();
    EXPECT_EQ(bar->Position(), GetParam().expected);
}

// With the range 0..100, 0 plus 10 gives 10, and 95 plus 10 passes 100 and wraps to 5. 100 plus 10
// wraps to 10, and 5 minus 10 passes 0 and wraps to 95.
INSTANTIATE_TEST_SUITE_P(Steps, ProgressStepTest,
                         ::testing::Values(StepCase{0, 10, 10}, StepCase{95, 10, 5}, StepCase{100, 10, 10},
                                           StepCase{5, -10, 95}),
                         [](const auto& info) {
                             const StepCase& c = info.param;
                             // Builds names such as From95By10 and From5Back10, because gtest test
                             // names may hold only letters, digits and underscores, and a minus
                             // sign would break them.
                             return "From" + std::to_string(c.position) + (c.step < 0 ? "Back" : "By") +
                                    std::to_string(std::abs(c.step));
                         });

TEST_F(ProgressFixture, StepByStopsAtTheEnds) {
    bar->SetPosition(95);
    // Unlike StepIt, StepBy clamps: 95 plus 10 stops at 100, and 100 minus 1000 stops at 0.
    bar->StepBy(10);
    EXPECT_EQ(bar->Position(), 100);
    bar->StepBy(-1000);
    EXPECT_EQ(bar->Position(), 0);
}

} // namespace
