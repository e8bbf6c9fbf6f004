// The fast-forward's 0.05 s frames against the 1/60 s frames of play, same seed and the same
// criminals: the desk loop ends with the same record counts and nearly the same figures.
#include "tests/game/simulation/desk/DeskFixture.h"

namespace desktest {
namespace {

class DeskSteppingTest : public DeskFixture {
  protected:
    struct Figures {
        DeskStats stats;
        std::size_t npcRecords = 0, operators = 0, interrogators = 0;
    };
    Figures RunWith(double frame) {
        seed_ = 9;
        Boot(seed_);
        frame_ = frame;
        nextCriminal_ = 0;
        Run(5 * 60, 30);
        Figures f;
        f.stats = DeskStats::Get();
        f.npcRecords = AI().GetRecordNpc().records.size();
        f.operators = AI().operatorAI.size();
        f.interrogators = AI().interrogatorAI.size();
        return f;
    }
};

TEST_F(DeskSteppingTest, FastForwardedAndPlayStepsEndAlike) {
    const Figures fast = RunWith(0.05);
    const Figures play = RunWith(1.0 / 60.0);
    EXPECT_EQ(fast.npcRecords, play.npcRecords);
    EXPECT_EQ(fast.operators, play.operators);
    EXPECT_EQ(fast.interrogators, play.interrogators);
    auto near = [](int a, int b) { return std::abs(a - b) <= std::max(2, (a + b) / 10); };
    EXPECT_PRED2(near, fast.stats.callsAnswered, play.stats.callsAnswered);
    EXPECT_PRED2(near, fast.stats.criminalsBooked, play.stats.criminalsBooked);
    EXPECT_PRED2(near, fast.stats.interrogated, play.stats.interrogated);
    EXPECT_PRED2(near, fast.stats.takenAway + fast.stats.released,
                 play.stats.takenAway + play.stats.released);
    EXPECT_GT(fast.stats.callsAnswered, 0);
    EXPECT_GT(fast.stats.interrogated, 0);
}

}  // namespace
}  // namespace desktest
