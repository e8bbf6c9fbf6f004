// The desk half of the station running by itself from the start without the tutorial: calls
// answered by the operators, tea breaks, criminals (dropped at stall 1 as a returning patrol
// wagon would) booked at the counters, seated, fetched, interrogated and taken away or released.
#include "tests/game/simulation/desk/DeskFixture.h"

#include <set>

namespace desktest {
namespace {

class DeskLoopTest : public DeskFixture, public testing::WithParamInterface<std::uint64_t> {};

TEST_P(DeskLoopTest, CallsAreAnsweredAndCriminalsGoThroughTheWholeRoutine) {
    seed_ = GetParam();
    Boot(seed_);
    ASSERT_FALSE(AI().operatorAI.empty());
    ASSERT_FALSE(AI().interrogatorAI.empty());
    Run(20 * 60, 45);
    const DeskStats& s = DeskStats::Get();
    std::printf("calls %d booked %d interrogated %d away %d released %d longest %.1f\n",
                s.callsAnswered, s.criminalsBooked, s.interrogated, s.takenAway, s.released,
                longestStay_);
    for (const auto& step : s.steps) std::printf("  %s\n", step.c_str());
    EXPECT_GT(s.callsAnswered, 0);
    EXPECT_GT(s.criminalsBooked, 0);
    EXPECT_GT(s.interrogated, 0);
    EXPECT_GT(s.takenAway + s.released, 0);
    EXPECT_EQ(stuck_, "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, DeskLoopTest, testing::Values(1u, 7u, 42u));

}  // namespace
}  // namespace desktest
