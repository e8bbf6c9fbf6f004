// The interaction time of a room: equipment reductions, efficiency research, a time card.
#include <gtest/gtest.h>

#include "game/economy/StaffManager.h"
#include "game/simulation/InteractionManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

class InteractionTimeTest : public EconomyFixture {};

TEST_F(InteractionTimeTest, ReductionsResearchAndACardShortenTheRoomsTime) {
    const BuildingData& garage = B("火警车库");
    EXPECT_EQ(InteractionManager::GetInteractionTime(garage), 60.0f);
    E("火警车库_1").SetIsUnlock(true);
    E("火警车库_1").SetCurLevel(3);     // 5 + 1 + 1
    E("火警车库_2").SetIsUnlock(true);  // 5
    EXPECT_EQ(InteractionManager::GetInteractionTime(BuildingID::FireGarage), 48.0f);
    data_.GetResearchItemData("火警车库效率1")->SetLevel(1);
    data_.GetResearchItemData("火警车库效率2")->SetLevel(1);
    EXPECT_FLOAT_EQ(InteractionManager::GetInteractionTime(garage), 48.0f * 0.75f);
    S("staff_3").SetCurLevel(1);  // a time card, 20 %
    Assign(S("staff_3"), "火警车库");
    EXPECT_FLOAT_EQ(InteractionManager::GetInteractionTime(garage), 48.0f * 0.75f * 0.8f);
    // A room without research rows keeps its base time.
    EXPECT_EQ(InteractionManager::GetInteractionTime(BuildingID::DispatchArea), 16.0f);
}

}  // namespace
}  // namespace economy_test
