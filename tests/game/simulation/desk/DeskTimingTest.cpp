// The timed parts of the desk routines on the booted station, with the agents' trees stopped so
// that only the step under test runs: the interrogation's climax by room level for the criminal
// and its interrogator, an innocent criminal, and the operator's idle typing by desk tier.
#include "engine/bt/Tree.h"
#include "game/economy/DataManager.h"
#include "game/simulation/AgentTree.h"
#include "game/station/Animator.h"
#include "tests/game/simulation/desk/DeskFixture.h"

namespace desktest {
namespace {

// An agent that has no AgentTree, or whose tree is not there yet, is left alone. Once stopped, the
// tree no longer starts steps of its own, so a step called directly by a test is not interrupted
// by the routine.
void StopTree(AIComponent& agent) {
    if (auto* tree = agent.Object().GetComponent<AgentTree>())
        if (tree->GetTree()) tree->GetTree()->Stop();
}

// An agent without an animator gives an empty string, so a comparison with a clip name fails as an
// ordinary expectation instead of dereferencing null.
std::string State(const AIComponent& agent) {
    return agent.GetAnimator() ? agent.GetAnimator()->CurrentState() : "";
}

class DeskTimingTest : public DeskFixture {
  protected:
    // The front interrogator is taken unchecked, so the booted station must already have one on
    // duty. Both agents' trees are stopped before a test runs any time.
    void SetUp() override {
        DeskFixture::SetUp();
        Boot(2);
        interrogator_ = AI().interrogatorAI.front();
        StopTree(*interrogator_);
        criminal_ = AI().AddCriminal(false, 1);
        StopTree(*criminal_);
    }
    // The argument is a moment counted from Start, not a duration: Until(h - 0.1) followed by
    // Until(h + 0.1) runs only about 0.2 s more. Calls must therefore go forward in time.
    void Until(double t) { Run(t - (Now() - start_)); }
    void SetRoomLevel(int level) {
        GameEntry::Data()->GetEquipmentData(interrogator_->e_ID)->SetCurLevel(level);
    }
    // Each figure gets its link to the other before either interaction begins, and the clock is
    // read first, so both halves are measured from the same instant. The indices 3 and 2 pick the
    // interrogation step of the criminal and of the interrogator.
    void Start(bool guilty) {
        criminal_->isCriminal = guilty;
        criminal_->npc = interrogator_;
        interrogator_->npc = criminal_;
        start_ = Now();
        criminal_->interactionIndex = 3;
        criminal_->Interaction();
        interrogator_->interactionIndex = 2;
        interrogator_->Interaction();
    }
    // An operator seated at its desk between calls, with time left before its break.
    OperatorNPC* IdleOperator() {
        // Searches frame by frame and gives up with nullptr after 4000 frames, which is why
        // callers assert the result first.
        for (int i = 0; i < 4000; ++i) {
            for (OperatorNPC* o : AI().operatorAI)
                if (o->onWork && !o->onOperator && o->curWorkTime < 20) return o;
            // Waiting calls are wiped before every frame, otherwise a seated operator would pick
            // one up and not be idle.
            Rooms().SetAlarmCount(0);
            Run(kFrame);
        }
        return nullptr;
    }
    InterrogatorNPC* interrogator_ = nullptr;
    CriminalNPC* criminal_ = nullptr;
    double start_ = 0;
};

TEST_F(DeskTimingTest, TheClimaxOfAnInterrogationFollowsTheRoomLevel) {
    struct Case {
        int level;
        const char* criminalClip;
        const char* interrogatorClip;
        bool electrocution;
    };
    // Levels 5 and 6 lie on both sides of the change from no reaction to a blow; level 11 is the
    // first above the limit of 10 used for the climax time below.
    for (const Case& c : {Case{5, "sit", "Interrogate", false}, Case{6, "struggle", "hit", false},
                          Case{11, "electrocution", "sit", true}}) {
        SCOPED_TRACE(c.level);
        SetRoomLevel(c.level);
        const double d = InteractionManager::GetInteractionTime(BuildingID::InterrogationRoom);
        // Up to level 10 the climax is halfway. Above that it comes at a quarter of the time less
        // one second, and the shock lasts until three such quarters: a 9 s interrogation would
        // give h = 2, with the shock shown from 2 s to 6 s.
        const double h = c.level <= 10 ? d / 2 : (d - 1) / 4;
        // The same pair plays all three cases, so the guilt left by the previous case is cleared
        // here. The handcuffs shown at the end of that case are not reset by the test; the new
        // interaction has to hide them itself.
        criminal_->isGuilt = false;
        Start(true);
        Until(h - 0.1);
        EXPECT_FALSE(criminal_->isGuilt);
        EXPECT_FALSE(criminal_->handcuffsShown);
        EXPECT_EQ(State(*interrogator_), "Interrogate");
        Until(h + 0.1);
        EXPECT_TRUE(criminal_->isGuilt);
        EXPECT_EQ(State(*criminal_), c.criminalClip);
        EXPECT_EQ(State(*interrogator_), c.interrogatorClip);
        EXPECT_EQ(criminal_->electrocutionShown, c.electrocution);
        // Only the "hit" clip, expected at level 6, goes with a visible spontoon.
        EXPECT_EQ(interrogator_->spontoonShown, std::string(c.interrogatorClip) == "hit");
        if (c.electrocution) {
            Until(3 * h - 0.1);
            EXPECT_TRUE(criminal_->electrocutionShown);
            Until(3 * h + 0.1);
            EXPECT_FALSE(criminal_->electrocutionShown);
            EXPECT_EQ(State(*criminal_), "sit");
        }
        Until(d - 0.1);
        EXPECT_TRUE(criminal_->OnInteraction);
        EXPECT_FALSE(interrogator_->spontoonShown);  // hidden again a second before the end
        Until(d + 0.1);
        EXPECT_FALSE(criminal_->OnInteraction);
        EXPECT_FALSE(interrogator_->OnInteraction);
        EXPECT_TRUE(criminal_->completeInterrogator);
        EXPECT_TRUE(criminal_->handcuffsShown);
        EXPECT_TRUE(GameEntry::GameData()->GetBool("InterrogateFinish"));
    }
}

TEST_F(DeskTimingTest, AnInnocentCriminalShowsNoReactionAndEndsWithoutHandcuffs) {
    SetRoomLevel(6);
    const double d = InteractionManager::GetInteractionTime(BuildingID::InterrogationRoom);
    Start(false);
    // This is just past the moment when a guilty criminal at level 6 would struggle and be hit, so
    // the unchanged clips show that the reaction depends on guilt and not on the level alone.
    Until(d / 2 + 0.1);
    EXPECT_FALSE(criminal_->isGuilt);
    EXPECT_EQ(State(*criminal_), "sit");
    EXPECT_EQ(State(*interrogator_), "Interrogate");
    EXPECT_FALSE(interrogator_->spontoonShown);
    Until(d + 0.1);
    EXPECT_TRUE(criminal_->completeInterrogator);
    EXPECT_FALSE(criminal_->handcuffsShown);
    EXPECT_EQ(criminal_->GetAnimName(), criminal_->Walk);
}

TEST_F(DeskTimingTest, AnIdleOperatorTypesOnlyAtAHeadsetDesk) {
    OperatorNPC* op = IdleOperator();
    ASSERT_NE(op, nullptr);
    // Levels 8 and 9 straddle the switch to the headset, and 14 is the first level with phone
    // index 4. No time is run inside the loop, so only the direct OnOperator call can change the
    // clip.
    for (auto [level, typing] : {std::pair{8, false}, std::pair{9, true}, std::pair{14, true}}) {
        SCOPED_TRACE(level);
        GameEntry::Data()->GetEquipmentData(op->e_ID)->SetCurLevel(level);
        Rooms().SetAlarmCount(0);
        // Puts the operator back to sitting, since the typing clip left from level 9 would
        // otherwise satisfy the check at level 14.
        op->PlayAnim("sit");
        op->OnOperator();
        EXPECT_EQ(State(*op) == op->Keyboard, typing);
        EXPECT_EQ(op->GetPhoneIndex(), level <= 8 ? 2 : level <= 13 ? 3 : 4);
    }
    // A waiting call is answered instead.
    Rooms().SetAlarmCount(1);
    // The call is taken within OnOperator itself: the alarm count falls from 1 to 0 without a
    // frame being run.
    op->OnOperator();
    EXPECT_TRUE(op->onOperator);
    EXPECT_EQ(Rooms().AlarmCount(), 0);
}

TEST_F(DeskTimingTest, ABreakDueInTheMiddleOfACallWaitsForItsEnd) {
    OperatorNPC* op = IdleOperator();
    ASSERT_NE(op, nullptr);
    StopTree(*op);
    GameEntry::Data()->GetEquipmentData(op->e_ID)->SetCurLevel(1);
    Rooms().SetAlarmCount(1);
    // Half a second of work is left, so the one-second run below passes the limit while the call
    // is still going on.
    op->curWorkTime = OperatorNPC::workTime - 0.5f;
    op->OnOperator();
    ASSERT_TRUE(op->onOperator);
    const int answered = DeskStats::Get().callsAnswered;
    Run(1.0);
    EXPECT_FALSE(op->onWork);                                // the break is due ...
    EXPECT_EQ(op->curBuildingID, BuildingID::DispatchArea);  // ... but the call goes on
    // Covers every phase of a call, from ringing to hanging up. One second has already run, so the
    // call has about 1.2 s to spare.
    Run(OperatorNPC::kRingSeconds + OperatorNPC::kPickUpSeconds + op->operatorTime +
        OperatorNPC::kHangUpSeconds + 0.2);
    EXPECT_EQ(DeskStats::Get().callsAnswered, answered + 1);
    EXPECT_FALSE(op->onOperator);
    EXPECT_EQ(op->curBuildingID, BuildingID::TeaRoom);
}

}  // namespace
}  // namespace desktest

namespace desktest {
namespace {

class DeskDismissalTest : public DeskFixture {};

TEST_F(DeskDismissalTest, ACriminalWhoseInterrogatorIsDismissedGoesBackToAChair) {
    seed_ = 3;
    Boot(seed_);
    CriminalNPC* led = nullptr;
    // Waits for a criminal that is paired with an interrogator but not yet finished, the only
    // state in which a dismissal interrupts something.
    for (int i = 0; i < 6000 && !led; ++i) {
        Run(kFrame, 20);
        for (CriminalNPC* c : AI().criminalAI)
            if (c->npc && !c->completeInterrogator) led = c;
    }
    ASSERT_NE(led, nullptr);
    // Read before the dismissal, which clears led->npc.
    const EquipmentID room = led->npc->e_ID;
    AI().OnFire(room);
    EXPECT_EQ(led->npc, nullptr);
    EXPECT_EQ(led->InterrogatorIndex, -1);
    ASSERT_NE(led->chairIndex, -1);
    // chairIndex counts from 1, with -1 for no chair, while ChairTaken counts from 0: chair 1 is
    // asked for as 0.
    EXPECT_TRUE(Rooms().ChairTaken(led->chairIndex - 1));
    Run(60);
    // Seated again and waiting, or already fetched by another interrogator.
    EXPECT_TRUE(led->isSeek || led->npc != nullptr || led->completeInterrogator);
    EXPECT_EQ(stuck_, "");
}

}  // namespace
}  // namespace desktest
