// The repair tutorial's forced repair of the fifth fire-truck return reserves its repair slot
// like every other repair: it holds the slot while it is repaired and frees only that slot;
// with repair point 1 held by another vehicle the tutorial waits for a later return.
#include <gtest/gtest.h>

#include <vector>

#include "game/simulation/AgentTree.h"
#include "game/simulation/FireCar.h"
#include "tests/game/simulation/PopulationFixture.h"

namespace population_test {
namespace {

class ForcedRepairTest : public PopulationFixture {
  protected:
    // The truck of stall 1, back from its fifth job before the repair tutorial.
    FireCar* FifthReturn() {
        AIManager& ai = AI();
        ai.UnlockBuild(EquipmentID::FireGarageSpot_1);
        save_.SetInt("FireCarCount", 4);
        FireCar* truck = ai.fireCars.at(0);
        truck->SetCurrentArea(CarArea::EndPoint);
        ai.DealTask(truck, CarType::FireTruck, CarArea::EndPoint, EquipmentID::FireGarageSpot_1);
        RunSeconds(2.1);
        return ai.fireCars.empty() ? nullptr : ai.fireCars.at(0);
    }
    // Runs until the truck is parked again, noting each new drive index it takes.
    std::vector<int> DrivesUntilParked(FireCar& truck) {
        std::vector<int> drives;
        bool driving = false;
        for (int i = 0; i < 4000 && !(truck.curArea == CarArea::StartPoint && !truck.OnDuty); ++i) {
            RunSeconds(0.05);
            // One drive may follow another within a frame: a new index is a new drive.
            if (truck.On2Destination && (!driving || drives.back() != truck.destinationIndex))
                drives.push_back(truck.destinationIndex);
            driving = truck.On2Destination;
        }
        return drives;
    }
};

// Broken down on its way back, the truck drives to the bay's middle node (1), waits there until
// the repair chapter sets "CanFix", drives into the bay (2), is repaired, and drives home (3);
// restored standing in the bay it is repaired there and only drives home.
TEST_F(ForcedRepairTest, TheRepairDrivesInOrderAndARestoredTruckDrivesOnlyHome) {
    Unlock(EquipmentID::Repair1_Point_1);
    FireCar* truck = FifthReturn();
    ASSERT_NE(truck, nullptr);
    ASSERT_EQ(truck->curArea, CarArea::RepairPoint);
    // At the middle node it waits for the repair chapter to let it in ("CanFix").
    std::vector<int> drives;
    for (int i = 0; i < 1200; ++i) {
        RunSeconds(0.05);
        if (truck->On2Destination && (drives.empty() || drives.back() != truck->destinationIndex))
            drives.push_back(truck->destinationIndex);
    }
    EXPECT_EQ(drives, (std::vector<int>{1}));
    EXPECT_FALSE(truck->On2Destination);
    EXPECT_EQ(save_.GetInt("BeginFixGuide"), 1);
    save_.SetInt("CanFix", 1);
    EXPECT_EQ(DrivesUntilParked(*truck), (std::vector<int>{2, 3}));
    EXPECT_EQ(truck->curArea, CarArea::StartPoint);

    // As a restart finds it: at the repair point, standing on its repair node.
    truck->SetCurrentArea(CarArea::EndPoint);
    AI().DealTask(truck, CarType::FireTruck, CarArea::EndPoint, EquipmentID::FireGarageSpot_1);
    truck = nullptr;
    RecordCar cars = CarsStored();
    cars.records = {{CarType::FireTruck, CarArea::RepairPoint, EquipmentID::FireGarageSpot_1}};
    SaveRecordCar(cars);
    AI().Init();
    ASSERT_EQ(AI().fireCars.size(), 1u);
    FireCar* restored = AI().fireCars.at(0);
    ASSERT_EQ(restored->curArea, CarArea::RepairPoint);
    EXPECT_EQ(Rooms().TakenSlots(EquipmentID::Repair1_Point_1), 1);
    EXPECT_EQ(DrivesUntilParked(*restored), (std::vector<int>{3}));
    EXPECT_EQ(Rooms().TakenSlots(EquipmentID::Repair1_Point_1), 0);
    ASSERT_EQ(CarsStored().records.size(), 1u);
    EXPECT_EQ(CarsStored().records[0].area, CarArea::StartPoint);
}

TEST_F(ForcedRepairTest, TheForcedRepairHoldsItsSlotAndFreesItWhenDone) {
    Unlock(EquipmentID::Repair1_Point_1);
    save_.SetInt("CanFix", 1);  // the repair chapter lets it in at once
    FireCar* truck = FifthReturn();
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(truck->isInGuide);
    EXPECT_EQ(truck->curEquipmentID, EquipmentID::Repair1_Point_1);
    EXPECT_EQ(Rooms().TakenSlots(EquipmentID::Repair1_Point_1), 1);
    // The record stays at the end point while the truck is in the bay.
    ASSERT_EQ(CarsStored().records.size(), 1u);
    EXPECT_EQ(CarsStored().records[0].area, CarArea::EndPoint);

    // Its tree drives it into the bay, repairs it, and parks it.
    RunSeconds(InteractionManager::GetInteractionTime(BuildingID::RepairBay) + 90.0);
    EXPECT_FALSE(truck->isInGuide);
    EXPECT_FALSE(truck->IsNeedFix);
    EXPECT_EQ(truck->curArea, CarArea::StartPoint);
    EXPECT_EQ(Rooms().TakenSlots(EquipmentID::Repair1_Point_1), 0);
    ASSERT_EQ(CarsStored().records.size(), 1u);
    EXPECT_EQ(CarsStored().records[0].area, CarArea::StartPoint);
}

TEST_F(ForcedRepairTest, ABusyRepairPointPutsTheTutorialOffAndLeavesTheOtherHolderItsSlot) {
    Unlock(EquipmentID::Repair1_Point_1);
    ASSERT_EQ(Rooms().IsEmpty(EquipmentID::Repair1_Point_1), 0);  // another vehicle's repair
    FireCar* truck = FifthReturn();
    ASSERT_NE(truck, nullptr);
    EXPECT_FALSE(truck->isInGuide);
    EXPECT_FALSE(truck->IsNeedFix);
    EXPECT_EQ(truck->curArea, CarArea::EndPoint);
    EXPECT_FALSE(save_.GetBool("CallFixGuide"));
    EXPECT_EQ(save_.GetInt("FireCarCount"), 4);
    RunSeconds(60.0);
    EXPECT_EQ(truck->curArea, CarArea::StartPoint);
    EXPECT_EQ(Rooms().TakenSlots(EquipmentID::Repair1_Point_1), 1);
}

}  // namespace
}  // namespace population_test
