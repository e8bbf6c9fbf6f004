// The desk half of the station running by itself from the start without the tutorial: calls
// answered by the operators, tea breaks, criminals (dropped at stall 1 as a returning patrol
// wagon would) booked at the counters, seated, fetched, interrogated and taken away or released.
#include "tests/game/simulation/desk/DeskFixture.h"

#include <map>
#include <set>

#include "engine/log/Log.h"

namespace desktest {
namespace {

class DeskLoopTest : public DeskFixture, public testing::WithParamInterface<std::uint64_t> {
  protected:
    // Every chair, counter and queue ticket taken belongs to a criminal that holds it now.
    void ExpectChairsCountersAndTicketsHeld() {
        int seated = 0, walkingToCounter = 0;
        std::map<int, int> queued;
        for (const CriminalNPC* c : AI().criminalAI) {
            if (c->chairIndex != -1 && c->InterrogatorIndex == -1) ++seated;
            if (c->queueNum >= 0) ++queued[c->counterIndex];
            if ((c->On2Destination && c->destinationIndex == 2) ||
                (c->OnInteraction && c->interactionIndex == 1))
                ++walkingToCounter;
        }
        int taken = 0;
        for (int i = 0; i < 16; ++i) taken += Rooms().ChairTaken(i) ? 1 : 0;
        EXPECT_EQ(taken, seated);
        int busy = 0;
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(Rooms().CounterCount(c), queued[c]) << "counter " << c;
            busy += Rooms().CanInteraction(c) ? 0 : 1;
        }
        EXPECT_LE(busy, walkingToCounter);
    }
    void ExpectRecordsMatchStaffing() {
        engine::log::Capture log;
        AI().CheckRecord();
        EXPECT_FALSE(log.Contains(engine::log::Level::Error, "对不上"));
        int operators = 0, interrogators = 0;
        for (const S_RecordNpc& r : AI().GetRecordNpc().records) {
            operators += r.type == NPCType::Operator ? 1 : 0;
            interrogators += r.type == NPCType::Interrogator ? 1 : 0;
        }
        EXPECT_EQ(operators, static_cast<int>(AI().operatorAI.size()));
        EXPECT_EQ(interrogators, static_cast<int>(AI().interrogatorAI.size()));
        if (GameEntry::GameData()->GetBool("PoliceGuide")) {
            EXPECT_EQ(AI().GetRecordCriminal().criminals.size(), AI().criminalAI.size());
        }
    }
};

TEST_P(DeskLoopTest, CallsAreAnsweredAndCriminalsGoThroughTheWholeRoutine) {
    seed_ = GetParam();
    Boot(seed_);
    ASSERT_FALSE(AI().operatorAI.empty());
    ASSERT_FALSE(AI().interrogatorAI.empty());
    Run(10 * 60, 40);
    const DeskStats& s = DeskStats::Get();
    EXPECT_GT(s.callsAnswered, 0);
    EXPECT_GT(s.criminalsBooked, 0);
    EXPECT_GT(s.interrogated, 0);
    EXPECT_GT(s.takenAway + s.released, 0);
    EXPECT_EQ(stuck_, "");
    ExpectChairsCountersAndTicketsHeld();
    ExpectRecordsMatchStaffing();

    // No new criminals: everyone still in the station is seen through to the end.
    for (int i = 0; i < 40 && !AI().criminalAI.empty(); ++i) Run(30);
    EXPECT_TRUE(AI().criminalAI.empty()) << AI().criminalAI.size() << " criminals left";
    EXPECT_TRUE(AI().waitCarAI.empty());
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(Rooms().ChairTaken(i)) << "chair " << i + 1;
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(Rooms().CounterCount(c), 0) << "counter " << c;
    for (const InterrogatorNPC* i : AI().interrogatorAI) EXPECT_FALSE(i->OnInteraction);
    EXPECT_EQ(s.criminalsBooked, s.interrogated);
    EXPECT_EQ(s.interrogated, s.takenAway + s.released);
    EXPECT_EQ(stuck_, "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, DeskLoopTest, testing::Values(1u, 7u, 42u));

}  // namespace
}  // namespace desktest
