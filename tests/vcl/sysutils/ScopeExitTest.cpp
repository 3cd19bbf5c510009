// The scope-exit helper that puts state back: it runs on the normal way out and when an exception
// passes, not when dismissed, and an exception of its own never replaces the one passing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "vcl/sysutils/ScopeExit.h"

using mox::sysutils::ScopeExit;

namespace {

TEST(ScopeExit, RunsOnceOnTheNormalWayOut) {
    int ends = 0;
    {
        const ScopeExit end([&] { ++ends; });
        EXPECT_EQ(ends, 0);
    }
    EXPECT_EQ(ends, 1);
}

TEST(ScopeExit, RunsOnceWhenAnExceptionPasses) {
    int ends = 0;
    EXPECT_THROW(
        {
            const ScopeExit end([&] { ++ends; });
            throw std::runtime_error("step failed");
        },
        std::runtime_error);
    EXPECT_EQ(ends, 1);
}

TEST(ScopeExit, ADismissedGuardDoesNotRun) {
    int ends = 0;
    {
        ScopeExit end([&] { ++ends; });
        end.Dismiss();
    }
    EXPECT_EQ(ends, 0);
}

TEST(ScopeExit, AnExceptionOfTheUndoPassesOnTheNormalWayOut) {
    EXPECT_THROW({ const ScopeExit end([] { throw std::logic_error("undo failed"); }); }, std::logic_error);
}

TEST(ScopeExit, TheExceptionPassingGoesOnWhenTheUndoFailsToo) {
    try {
        const ScopeExit end([] { throw std::logic_error("undo failed"); });
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "step failed");
        return;
    } catch (...) {
    }
    ADD_FAILURE() << "the step's exception was lost";
}

} // namespace
