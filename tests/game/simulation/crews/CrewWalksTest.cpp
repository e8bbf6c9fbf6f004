// The officers' walk back from a returned wagon, driven by hand (their trees held): escorting a
// criminal they walk with the walking clip at walking speed by the criminal's corners until
// "警察拐角点4", then run; without a criminal they run through the hall. Both end on the last
// hand-in queue spot.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/simulation/AgentTree.h"
#include "game/simulation/FireNPC.h"
#include "game/simulation/PointNode.h"
#include "game/simulation/PoliceNpc.h"
#include "game/station/Animator.h"
#include "tests/game/simulation/PopulationFixture.h"

namespace population_test {
namespace {

class CrewWalksTest : public PopulationFixture, public testing::WithParamInterface<bool> {
  protected:
    // The four officers of stall 2 out of their wagon, with or without a criminal.
    std::vector<SoldierAI*> GetOff(bool criminal) {
        RecordNpc set = Npcs();
        for (int i = 0; i < 4; ++i)
            set.AddRecord(NPCType::Police, BuildingID::PoliceGarage, EquipmentID::None, true, 2);
        SaveRecordNpc(set);
        AI().GetOFF(2, CarType::PatrolWagon, criminal);
        for (SoldierAI* s : AI().policesAI)
            if (auto* tree = s->Object().GetComponent<AgentTree>()) tree->SetEnabled(false);
        return AI().policesAI;
    }
    float Distance(const AIComponent& a, const char* node) {
        return engine::Vec3::Distance(a.GetTransform().Position(),
                                      GameEntry::Point()->FindNode(node)->Position());
    }
};

TEST_P(CrewWalksTest, OfficersWalkBackToTheHandInQueue) {
    const bool criminal = GetParam();
    auto* officer = static_cast<PoliceNpc*>(GetOff(criminal).at(0));
    ASSERT_EQ(officer->catchCriminal, criminal);
    officer->destinationIndex = 6;
    officer->Go2Destination();
    EXPECT_TRUE(officer->On2Destination);
    EXPECT_EQ(officer->lifeStep, "11");
    const float walking = officer->MoveSpeed;
    bool sawWalkingClip = false;
    for (int i = 0; i < 4000 && officer->On2Destination; ++i) {
        scene_.RunFrame(0.05);
        if (officer->catchCriminal) {
            EXPECT_FLOAT_EQ(officer->GetSpeed(), walking);
            sawWalkingClip =
                sawWalkingClip || officer->GetAnimator()->CurrentState() == officer->Walk;
        }
    }
    EXPECT_FALSE(officer->On2Destination);
    EXPECT_EQ(sawWalkingClip, criminal);
    EXPECT_FALSE(officer->catchCriminal);
    EXPECT_FLOAT_EQ(officer->GetSpeed(), walking + AIComponent::kRunBonus);
    EXPECT_LT(Distance(*officer, "警察更衣室卸装排队点5"), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Escort, CrewWalksTest, testing::Bool());

}  // namespace
}  // namespace population_test

namespace population_test {
namespace {

// Before the tutorials are done, taking equipment (officers, before "PoliceGuide") and handing
// it in (firefighters, before "BeginnerGuidance") take longer the nearer the slot is to the door.
struct SlotTime {
    NPCType kind;
    int slot;
    float extra;
};

class CrewSlotTimeTest : public PopulationFixture, public testing::WithParamInterface<SlotTime> {};

TEST_P(CrewSlotTimeTest, TheTutorialAddsTimeBySlot) {
    const SlotTime c = GetParam();
    const bool fire = c.kind == NPCType::Fire;
    RecordNpc set = Npcs();
    BuildingID garage = fire ? BuildingID::FireGarage : BuildingID::PoliceGarage;
    for (int i = 0; i < 4; ++i) set.AddRecord(c.kind, garage, EquipmentID::None, true, 1);
    SaveRecordNpc(set);
    AI().GetOFF(1, fire ? CarType::FireTruck : CarType::PatrolWagon, false);
    SoldierAI* member = fire ? AI().firesAI.at(0) : AI().policesAI.at(0);
    member->Object().GetComponent<AgentTree>()->SetEnabled(false);
    member->BuildIndex = c.slot;
    member->interactionIndex = fire ? 4 : 1;
    const BuildingID room = fire ? BuildingID::FireEquipmentRoom : BuildingID::PoliceEquipmentRoom;
    const double expected = InteractionManager::GetInteractionTime(room) + c.extra;
    member->Interaction();
    ASSERT_TRUE(member->OnInteraction);
    double t = 0;
    while (member->OnInteraction && t < expected + 5) {
        scene_.RunFrame(0.01);
        t += 0.01;
    }
    EXPECT_NEAR(t, expected, 0.03) << EnumKey(c.kind) << " slot " << c.slot;
    EXPECT_EQ(member->Wearing(), !fire);
}

INSTANTIATE_TEST_SUITE_P(Slots, CrewSlotTimeTest,
                         testing::Values(SlotTime{NPCType::Police, 0, 1.0f},
                                         SlotTime{NPCType::Police, 1, 0.75f},
                                         SlotTime{NPCType::Police, 3, 0.25f},
                                         SlotTime{NPCType::Fire, 0, 0.8f},
                                         SlotTime{NPCType::Fire, 3, 0.2f}));

}  // namespace
}  // namespace population_test

namespace population_test {
namespace {

// A crew member whose seat was given back on the way (no vehicle was free when a dismissal
// re-seated the crew) does not board: no garage record with stall 0, the figure stays.
using engine::log::Level;

class CrewBoardingTest : public PopulationFixture, public testing::WithParamInterface<NPCType> {};

TEST_P(CrewBoardingTest, NoBoardingWithoutAVehicle) {
    const NPCType kind = GetParam();
    const bool fire = kind == NPCType::Fire;
    RecordNpc set = Npcs();
    BuildingID garage = fire ? BuildingID::FireGarage : BuildingID::PoliceGarage;
    for (int i = 0; i < 4; ++i) set.AddRecord(kind, garage, EquipmentID::None, true, 1);
    SaveRecordNpc(set);
    AI().GetOFF(1, fire ? CarType::FireTruck : CarType::PatrolWagon, false);
    SoldierAI* member = fire ? AI().firesAI.at(0) : AI().policesAI.at(0);
    member->Object().GetComponent<AgentTree>()->SetEnabled(false);
    member->curCar = nullptr;
    member->interactionIndex = fire ? 3 : 2;
    engine::log::Capture log;
    member->Interaction();
    EXPECT_FALSE(member->OnInteraction);
    EXPECT_TRUE(member->Object().ActiveInHierarchy());
    EXPECT_EQ((fire ? AI().firesAI : AI().policesAI).size(), 4u);
    EXPECT_EQ(CountNpc(kind, 0), 4);
    EXPECT_EQ(CountNpc(kind, 1), 0);
    EXPECT_TRUE(log.Contains(Level::Warning, "上车时没有车辆"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CrewBoardingTest, testing::Values(NPCType::Police, NPCType::Fire));

}  // namespace
}  // namespace population_test
