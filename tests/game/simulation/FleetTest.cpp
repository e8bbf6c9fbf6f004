// The vehicle fleet: one vehicle per unlocked stall, seats, the vehicle a crew member boards,
// missions and their timing, repairs, getting off, and the restore of vehicles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "PopulationFixture.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/EscortCar.h"
#include "game/simulation/FireCar.h"
#include "game/simulation/FireNPC.h"
#include "game/simulation/PoliceCar.h"
#include "game/simulation/PoliceNpc.h"

namespace population_test {
namespace {

using engine::log::Level;

// Drives the manager through a vehicle's life: unlocking a stall creates it, crew members reserve
// and board, a mission pools it, and it comes back after the mission time to let its crew off. The
// tests compare two things that must stay in step, the live lists of vehicles and figures and the
// stored records. A vehicle leaves its list while it is away, so it has to be fetched from the
// list again after each mission. Stall numbers count from 1 and map onto consecutive equipment
// ids.
EquipmentID PoliceStall(int n) {
    return static_cast<EquipmentID>(static_cast<int>(EquipmentID::PoliceGarageSpot_1) + n - 1);
}
// Relies on the fire stalls having consecutive enum values: stall 1 is FireGarageSpot_1 itself and
// stall 2 is the value after it.
EquipmentID FireStall(int n) {
    return static_cast<EquipmentID>(static_cast<int>(EquipmentID::FireGarageSpot_1) + n - 1);
}

class FleetTest : public PopulationFixture {
  protected:
    // Unlocking appends the new vehicle at once, so the last entry of the list is the one just
    // created.
    PoliceCar* Wagon(int stall) {
        AI().UnlockBuild(PoliceStall(stall));
        return AI().policeCars.back();
    }
    FireCar* Truck(int stall) {
        AI().UnlockBuild(FireStall(stall));
        return AI().fireCars.back();
    }
    // Records crew members as being on board the given stall's vehicle without creating any
    // figures. Missions and restores count the crew from such records.
    void AddCrewRecords(NPCType type, int stall, int count) {
        // This is a copy of the stored set, so the additions take effect only when it is saved
        // below.
        RecordNpc set = Npcs();
        BuildingID garage =
            type == NPCType::Fire ? BuildingID::FireGarage : BuildingID::PoliceGarage;
        for (int i = 0; i < count; ++i) set.AddRecord(type, garage, EquipmentID::None, true, stall);
        SaveRecordNpc(set);
    }
};

TEST_F(FleetTest, AnUnlockedStallGetsItsVehicleRecordedAtItsStartPoint) {
    PoliceCar* wagon = Wagon(3);
    EXPECT_EQ(wagon->StallIndex(), 3);
    EXPECT_EQ(wagon->curArea, CarArea::StartPoint);
    EXPECT_FALSE(wagon->OnDuty);
    EXPECT_TRUE(wagon->selected);  // bought just now
    EXPECT_EQ(
        CarsStored().records,
        (std::vector<S_RecordCar>{{CarType::PatrolWagon, CarArea::StartPoint, PoliceStall(3)}}));
    // The enums are stored as plain numbers, so renumbering them would change the meaning of
    // stored text. Stall 3 is 142, which puts stall 1 at 140.
    EXPECT_EQ(CarsStored().ToText(), R"({"records":[{"type":1,"area":1,"e_ID":142}]})");
    // The fire garage's decoration is no stall; other rooms have no vehicles.
    AI().UnlockBuild(EquipmentID::FireGarageDecor);
    AI().UnlockBuild(EquipmentID::CanteenTables_2);
    EXPECT_TRUE(AI().fireCars.empty());
    EXPECT_EQ(CarsStored().records.size(), 1u);
}

TEST_F(FleetTest, SeatsReservationsAndReadiness) {
    PoliceCar* wagon = Wagon(1);
    for (int i = 0; i < 3; ++i) wagon->GetOn();
    EXPECT_FALSE(wagon->IsReady2Go());
    wagon->GetOn();
    EXPECT_TRUE(wagon->IsReady2Go());
    // Reservations are counted apart from people on board: with four boarded, the vehicle refuses
    // a fifth reservation only because four reservations exist, and one cancellation opens it
    // again.
    for (int i = 0; i < 4; ++i) wagon->Reserve();
    EXPECT_FALSE(wagon->CanReserve());
    wagon->CancelReserve();
    EXPECT_TRUE(wagon->CanReserve());
    // Three of four reservations are taken at this point, so the refusal comes from the duty flag
    // alone.
    wagon->OnDuty = true;
    EXPECT_FALSE(wagon->CanReserve());

    // The escort vehicle: ready as soon as a criminal waits; one reservation at most.
    AI().InitCarRecord();
    EscortCar* escort = AI().Escort();
    ASSERT_NE(escort, nullptr);
    EXPECT_FALSE(escort->IsReady2Go());
    CriminalNPC* c = AI().AddCriminal(false, 1);
    // Putting the criminal in the waiting list is what makes the escort ready; nobody has called
    // GetOn on it.
    AI().AddWaitAI(c);
    EXPECT_TRUE(escort->IsReady2Go());
    EXPECT_EQ(escort->npc, c);
    EXPECT_TRUE(escort->CanReserve());
    escort->Reserve();
    EXPECT_FALSE(escort->CanReserve());
    // It is never recorded.
    EXPECT_EQ(CarsStored().records.size(), 1u);
}

TEST_F(FleetTest, CrewMembersFillPartlyBoardedVehiclesFirstInStallOrder) {
    PoliceCar* five = Wagon(5);
    PoliceCar* two = Wagon(2);
    // Both wagons are empty, so the lower stall number wins even though stall 5 was unlocked
    // first.
    EXPECT_EQ(AI().SeekFreeCar(CarType::PatrolWagon), two);
    five->GetOn();
    // One person on board outweighs the stall order, so a started crew is completed before another
    // wagon is begun.
    EXPECT_EQ(AI().SeekFreeCar(CarType::PatrolWagon), five);
    // Never one on duty or with four reservations.
    five->OnDuty = true;
    EXPECT_EQ(AI().SeekFreeCar(CarType::PatrolWagon), two);
    for (int i = 0; i < 4; ++i) two->Reserve();
    // Wagon 5 is on duty and wagon 2 is fully reserved, so the search gives null and callers have
    // to allow for that.
    EXPECT_EQ(AI().SeekFreeCar(CarType::PatrolWagon), nullptr);
    EXPECT_EQ(AI().SeekFreeCar(CarType::EscortVehicle), nullptr);
}

TEST_F(FleetTest, ARepairIsNeededHalfTheTimeWhileARepairPointIsFree) {
    Unlock(EquipmentID::Repair1_Point_1);
    Unlock(EquipmentID::Repair2_Point_2);
    EXPECT_EQ(AI().FixBuildCount(), 2);
    // The truck occupies one of the two points, which leaves one free and keeps the random choice
    // open.
    Truck(1)->curArea = CarArea::RepairPoint;
    int yes = 0;
    for (int i = 0; i < 400; ++i) yes += AI().NeedFix() ? 1 : 0;
    // At one half, 400 draws give 200 on average with a standard deviation of 10. The limits lie
    // six deviations away, so a chance failure is practically excluded.
    EXPECT_GT(yes, 140);
    EXPECT_LT(yes, 260);
    // A wagon takes the second point. Both kinds of vehicle share the points, and with none free
    // the answer has to be no in all 100 draws.
    Wagon(1)->curArea = CarArea::RepairPoint;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(AI().NeedFix());
}

TEST_F(FleetTest, MissionTimes) {
    AIManager& ai = AI();
    EXPECT_EQ(ai.DealTaskTime(CarType::FireTruck), 2.0f);
    EXPECT_EQ(ai.DealTaskTime(CarType::PatrolWagon), 2.0f);
    EXPECT_EQ(ai.DealTaskTime(CarType::EscortVehicle), 5.0f);
    // The two garages leave their fixed tutorial time separately: this guide changes the fire
    // truck only, and the wagon stays at 2 seconds until the police guide is complete.
    GuideManager::CompleteGuide(GuideID::BeginnerGuide);
    EXPECT_EQ(ai.DealTaskTime(CarType::FireTruck),
              InteractionManager::GetInteractionTime(BuildingID::FireGarage));
    EXPECT_EQ(ai.DealTaskTime(CarType::PatrolWagon), 2.0f);
    GuideManager::CompleteGuide(GuideID::PoliceGuideId);
    EXPECT_EQ(ai.DealTaskTime(CarType::PatrolWagon),
              InteractionManager::GetInteractionTime(BuildingID::PoliceGarage));
}

TEST_F(FleetTest, AMissionPoolsTheVehicleAndBringsItBackWithItsCrewAboard) {
    AIManager& ai = AI();
    save_.SetBool("FixGuide", true);
    FireCar* truck = Truck(2);
    // Nobody boards the truck through GetOn in this test; the four seats and reservations it has
    // on its return come from these records.
    AddCrewRecords(NPCType::Fire, 2, 4);
    truck->SetCurrentArea(CarArea::EndPoint);
    ai.DealTask(truck, CarType::FireTruck, CarArea::EndPoint, FireStall(2));
    // The truck leaves the live list at once, while its record stays, so a game saved during the
    // mission still knows the vehicle.
    EXPECT_TRUE(ai.fireCars.empty());
    EXPECT_EQ(CarsStored().records,
              (std::vector<S_RecordCar>{{CarType::FireTruck, CarArea::EndPoint, FireStall(2)}}));
    // The mission lasts 2 seconds: at 1.9 the truck is still away, at 2.1 it is back.
    RunSeconds(1.9);
    EXPECT_TRUE(ai.fireCars.empty());
    RunSeconds(0.2);
    ASSERT_EQ(ai.fireCars.size(), 1u);
    // Taken from the list again, because the pointer from before the mission was given up with the
    // pooled vehicle.
    FireCar* back = ai.fireCars[0];
    EXPECT_EQ(back->curArea, CarArea::EndPoint);  // no repair point is unlocked
    EXPECT_TRUE(back->OnDuty);
    EXPECT_EQ(back->curGetOnCount, 4);
    EXPECT_EQ(back->reserveCount, 4);
    EXPECT_EQ(CarsStored().records.size(), 1u);

    engine::log::Capture log;
    // The first call takes the truck off the list; the second finds nothing to remove and logs the
    // error.
    ai.DealTask(back, CarType::FireTruck, CarArea::EndPoint, FireStall(2));
    ai.DealTask(back, CarType::FireTruck, CarArea::EndPoint, FireStall(2));
    EXPECT_TRUE(log.Has(Level::Error, "AIManager：DealTask 发生错误；删除没有存在的数据FireTruck"));
}

TEST_F(FleetTest, TheFifthFireReturnBeforeTheRepairTutorialIsForcedIntoTheRepairBay) {
    AIManager& ai = AI();
    Truck(1);
    for (int i = 1; i <= 5; ++i) {
        FireCar* truck = ai.fireCars.at(0);
        truck->SetCurrentArea(CarArea::EndPoint);
        ai.DealTask(truck, CarType::FireTruck, CarArea::EndPoint, FireStall(1));
        RunSeconds(2.1);
        FireCar* back = ai.fireCars.at(0);
        if (i < 5) {
            // The saved counter goes up by one per return, so rounds 1 to 4 come back normally and
            // the fifth triggers the repair.
            EXPECT_EQ(save_.GetInt("FireCarCount"), i);
            EXPECT_FALSE(back->isInGuide);
        } else {
            EXPECT_TRUE(back->isInGuide);
            EXPECT_TRUE(back->IsNeedFix);
            EXPECT_EQ(back->curArea, CarArea::RepairPoint);
            // The repair point is assigned although this test never unlocked it; the forced case
            // does not depend on a free point as the random one does.
            EXPECT_EQ(back->curEquipmentID, EquipmentID::Repair1_Point_1);
            EXPECT_TRUE(save_.GetBool("CallFixGuide"));
            // The record stays at the end point.
            EXPECT_EQ(CarsStored().records[0].area, CarArea::EndPoint);
            // Broken truck bodies start 4 after the intact ones, so a stall on the lowest tier
            // shows 0 + 4 = 4.
            EXPECT_EQ(back->ShownBodyModel(), 4);
        }
        back->IsNeedFix = false;
        back->curArea = CarArea::EndPoint;
    }
}

TEST_F(FleetTest, APatrolWagonBackBrokenShowsItsBrokenBodyAtOnce) {
    // Without a free repair point no breakdown is ever chosen, and the loop below would run
    // through all its rounds.
    Unlock(EquipmentID::Repair1_Point_1);
    AIManager& ai = AI();
    // Reads the body from the child objects and not from the number the vehicle reports. It gives
    // the index of the one active child, or -1 if the body is not found or if none or several
    // children are active.
    auto activeBody = [](GarageCar& car) {
        engine::SceneObject* body = car.Object().FindChild("车");
        int active = -1, count = 0;
        for (std::size_t i = 0; body && i < body->ChildCount(); ++i)
            if (body->Child(i)->ActiveSelf()) active = static_cast<int>(i), ++count;
        return count == 1 ? active : -1;
    };
    Wagon(1);
    bool sawBroken = false;
    // A repair is needed half the time while the repair point is free.
    for (int round = 0; round < 40 && !sawBroken; ++round) {
        PoliceCar* wagon = ai.policeCars.at(0);
        wagon->SetCurrentArea(CarArea::EndPoint);
        ai.DealTask(wagon, CarType::PatrolWagon, CarArea::EndPoint, PoliceStall(1));
        RunSeconds(2.1);
        PoliceCar* back = ai.policeCars.at(0);
        // Compared in intact rounds too: the objects shown have to match the reported model as
        // soon as the vehicle is back, without a later refresh.
        EXPECT_EQ(activeBody(*back), back->ShownBodyModel()) << "round " << round;
        if (back->IsNeedFix) {
            sawBroken = true;
            EXPECT_GE(activeBody(*back), 5);  // bodies 5 to 9 are the broken ones
        }
        back->IsNeedFix = false;
        back->curArea = CarArea::EndPoint;
    }
    EXPECT_TRUE(sawBroken) << "no wagon came back needing a repair in 40 missions";
}

TEST_F(FleetTest, GettingOffBringsTheCrewOutAtTheFrontWithTheFirstTwoEatingInTheTutorial) {
    AIManager& ai = AI();
    AddCrewRecords(NPCType::Police, 2, 4);
    ai.GetOFF(2, CarType::PatrolWagon, true);
    ASSERT_EQ(ai.policesAI.size(), 4u);
    // The crew is no longer recorded as on board stall 2, yet the total below is still four:
    // getting off changes the records and does not drop them.
    EXPECT_EQ(CountNpc(NPCType::Police, 2), 0);
    int eaters = 0;
    for (SoldierAI* s : ai.policesAI) {
        auto* p = static_cast<PoliceNpc*>(s);
        EXPECT_EQ(p->curBuildingID, BuildingID::PoliceEquipmentRoom);
        EXPECT_TRUE(p->goBack);
        EXPECT_TRUE(p->catchCriminal);
        eaters += p->Is2Canteen ? 1 : 0;
    }
    // Inserted at the front one by one: the last one out stands first.
    auto* first = static_cast<PoliceNpc*>(ai.policesAI[3]);
    auto* last = static_cast<PoliceNpc*>(ai.policesAI[0]);
    EXPECT_TRUE(first->Is2Canteen);
    EXPECT_FALSE(last->Is2Canteen);
    EXPECT_EQ(eaters, 2);
    // Doors 1 and 2 of a stall up to 4 walk to its return point.
    EXPECT_EQ(first->getOffPoint, "警察车位2回来下车点");
    EXPECT_EQ(last->getOffPoint, "警察车位2下车点");
    EXPECT_EQ(Npcs().Count(NPCType::Police), 4);
}

TEST_F(FleetTest, AfterTheBeginnerFlagAnyTwoOfTheFourEat) {
    AIManager& ai = AI();
    save_.SetBool("BeginnerGuidance", true);
    std::set<std::vector<bool>> orders;
    for (int round = 0; round < 30; ++round) {
        AddCrewRecords(NPCType::Fire, 1, 4);
        ai.GetOFF(1, CarType::FireTruck);
        std::vector<bool> eat;
        // New figures are inserted at the front, so walking from index 3 down to 0 lists them in
        // the order they got off.
        for (int k = 3; k >= 0; --k)
            eat.push_back(static_cast<FireNPC*>(ai.firesAI[k])->Is2Canteen);
        EXPECT_EQ(std::count(eat.begin(), eat.end(), true), 2);
        // Two eaters out of four allow six patterns. Exactly two are required in each round, but
        // over 30 rounds more than one pattern has to occur.
        orders.insert(eat);
        // Walks a copy, so the loop stays valid if recycling changes the list. Clearing it
        // afterwards lets the next round use indices 0 to 3 again.
        for (SoldierAI* s : std::vector<SoldierAI*>(ai.firesAI)) s->RecycleSelf();
        ai.firesAI.clear();
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(FleetTest, GettingOffWithAMemberDismissedWhileAwayCreatesTheOthersAndWarns) {
    AIManager& ai = AI();
    // Three records stand for a crew of four: the three are created normally and the gap produces
    // a warning, not an error.
    AddCrewRecords(NPCType::Fire, 4, 3);
    engine::log::Capture log;
    ai.GetOFF(4, CarType::FireTruck);
    EXPECT_EQ(ai.firesAI.size(), 3u);
    EXPECT_TRUE(log.Has(
        Level::Warning,
        "AIManager:GetOFF 发生错误  stallIndex:4,CarType:FireTruck，有可能是解雇员工导致的"));
    for (SoldierAI* s : ai.firesAI) EXPECT_TRUE(static_cast<FireNPC*>(s)->isWait2Lift);
    // The escort vehicle has no crew to let off, so this type is turned down with its own warning.
    ai.GetOFF(4, CarType::EscortVehicle);
    EXPECT_TRUE(
        log.Has(Level::Warning, "AIManager:GetOFF 发生错误  CarType:EscortVehicle 传递值错误"));
}

TEST_F(FleetTest, BoardingPoolsTheMemberAndAStrangerIsLogged) {
    AIManager& ai = AI();
    PoliceCar* wagon = Wagon(1);
    ai.OnHire(PoliceStall(1));
    // A hire for a stall brings four officers who appear over time, so the test lets the game run
    // before it counts them.
    RunSeconds(2.0);
    ASSERT_EQ(ai.policesAI.size(), 4u);
    SoldierAI* member = ai.policesAI[0];
    member->SetCar(AI().SeekFreeCar(CarType::PatrolWagon));
    EXPECT_EQ(member->curCar, wagon);
    // SetCar makes the reservation on the vehicle itself; no separate Reserve call is needed.
    EXPECT_EQ(wagon->reserveCount, 1);
    // Boarding as the officer does it: seat, on-board record, vehicle dropped, then GetOn.
    wagon->GetOn();
    ai.SetCurrentAction(NPCType::Police, BuildingID::PoliceGarage, EquipmentID::None, true,
                        wagon->StallIndex());
    member->curCar = nullptr;
    ai.GetOn(member);
    // Three live figures and one member recorded on board add up to the four hired: boarding
    // removes the figure but keeps the record.
    EXPECT_EQ(ai.policesAI.size(), 3u);
    EXPECT_EQ(CountNpc(NPCType::Police, 1), 1);
    EXPECT_EQ(Npcs().Count(NPCType::Police), 4);
    engine::log::Capture log;
    // Taken straight from the pool, this officer was never entered in the manager's list. Its type
    // is set by hand because the logged message ends with it.
    auto* stranger = GameEntry::Pool()->CreateObj<PoliceNpc>("PoliceNpc");
    stranger->type = NPCType::Police;
    ai.GetOn(stranger);
    EXPECT_TRUE(log.Has(Level::Error, "AIManager GetOn 发生错误，无法删除掉不存在的数据Police"));
}

TEST_F(FleetTest, DismissalDuringBoardingRenumbersAndReseatsTheRest) {
    AIManager& ai = AI();
    FireCar* truck = Truck(1);
    Truck(2);
    ai.OnHire(FireStall(1));
    ai.OnHire(FireStall(1));
    RunSeconds(4.0);
    ASSERT_EQ(ai.firesAI.size(), 8u);
    // Two of the front crew are on board truck 1, the other two walk to it.
    for (int i = 0; i < 2; ++i) {
        // Boarding removes the figure from the list, so the second turn of the loop gets the next
        // member from the back.
        SoldierAI* m = ai.firesAI.back();
        m->SetCar(truck);
        truck->GetOn();
        ai.SetCurrentAction(NPCType::Fire, BuildingID::FireGarage, EquipmentID::None, true, 1);
        m->curCar = nullptr;
        ai.GetOn(m);
    }
    ai.firesAI[0]->SetCar(truck);
    ai.firesAI[1]->SetCar(truck);
    // Only people on board count here: 4 seats less 2 boarded leaves 2, although the two walkers
    // have already reserved.
    EXPECT_EQ(ai.FireCarLackCount(), 2);
    ai.OnFire(FireStall(1));
    // Eight members less the dismissed four leaves four: two live figures and two recorded on
    // board. The truck's seats and reservations both have to come down to those two, or it would
    // wait for people who no longer exist.
    EXPECT_EQ(ai.firesAI.size(), 2u);
    EXPECT_EQ(Npcs().Count(NPCType::Fire), 4);
    EXPECT_EQ(CountNpc(NPCType::Fire, 1), 2);
    EXPECT_EQ(truck->curGetOnCount, 2);
    EXPECT_EQ(truck->reserveCount, 2);
}

TEST_F(FleetTest, RestoreBringsParkedVehiclesAtOnceAndAwayOnesBackOneByOne) {
    RecordCar set;
    set.AddRecord(CarType::PatrolWagon, CarArea::StartPoint, PoliceStall(1));
    set.AddRecord(CarType::FireTruck, CarArea::EndPoint, FireStall(1));
    set.AddRecord(CarType::FireTruck, CarArea::EndPoint, FireStall(2));
    // Stored before Init runs, because Init rebuilds the fleet from the records.
    SaveRecordCar(set);
    AddCrewRecords(NPCType::Fire, 1, 4);
    AIManager& ai = AI();
    ai.Init();
    EXPECT_EQ(ai.policeCars.size(), 1u);
    // Only a vehicle bought just now is selected; a restored one is not.
    EXPECT_FALSE(ai.policeCars[0]->selected);
    EXPECT_TRUE(ai.fireCars.empty());
    EXPECT_NE(ai.Escort(), nullptr);
    RunSeconds(1.9);
    EXPECT_TRUE(ai.fireCars.empty());
    // The trucks return one after the other, not together: none at 1.9 seconds, one at 3.1, both
    // by 6.1.
    RunSeconds(1.2);
    ASSERT_EQ(ai.fireCars.size(), 1u);
    EXPECT_EQ(ai.fireCars[0]->curArea, CarArea::EndPoint);
    EXPECT_EQ(ai.fireCars[0]->curGetOnCount, 4);
    RunSeconds(3.0);
    EXPECT_EQ(ai.fireCars.size(), 2u);
    // Restoring reuses the stored records; a count above three would mean that vehicles were
    // recorded a second time.
    EXPECT_EQ(CarsStored().records.size(), 3u);
    // No new breakdown is rolled for a restored vehicle.
    EXPECT_FALSE(ai.fireCars[1]->IsNeedFix);
}

TEST_F(FleetTest, ARepairDriveIsNeededOnlyAtTheRepairPointAndAwayFromItsNode) {
    FireCar* truck = Truck(1);
    engine::log::Capture log;
    // Parked at its start point the truck has no repair drive to judge, so the call answers no and
    // logs an error.
    EXPECT_FALSE(truck->Judgment2Destination());
    EXPECT_TRUE(log.Has(Level::Error, "FireCar:Judgment2Destination 参数 发生错误"));
    truck->curArea = CarArea::RepairPoint;
    truck->BuildIndex = 0;
    EXPECT_TRUE(truck->Judgment2Destination());  // still at its stall
    // BuildIndex counts from 0 while the node names count from 1: index 0 belongs to node 1.
    // Standing there means the drive is done.
    truck->StandOn("修车点1");
    EXPECT_FALSE(truck->Judgment2Destination());
    PoliceCar* wagon = Wagon(1);
    EXPECT_FALSE(wagon->Judgment2Destination());
    EXPECT_TRUE(log.Has(Level::Error, "PoliceCar:Judgment2Destination 参数 发生错误"));
}

// The intact body each vehicle should show at one stall level; the broken bodies are derived from
// these numbers in the test.
struct TierCase {
    int level;
    int wagonModel;
    int truckModel;
};

class FleetModels : public FleetTest, public testing::WithParamInterface<TierCase> {};

TEST_P(FleetModels, BodyAndPartModelsFollowTheStallLevel) {
    const TierCase c = GetParam();
    PoliceCar* wagon = Wagon(1);
    FireCar* truck = Truck(1);
    // The levels change after the vehicles exist, so the models have to follow the stall's current
    // level and not the level at creation.
    E(PoliceStall(1)).SetCurLevel(c.level);
    E(FireStall(1)).SetCurLevel(c.level);
    EXPECT_EQ(wagon->ShownBodyModel(), c.wagonModel);
    EXPECT_EQ(truck->ShownBodyModel(), c.truckModel);
    // Parts change with every level and count from 0, so level 20 shows part 19, while bodies
    // change only by tier.
    EXPECT_EQ(wagon->ShownPartModel(), c.level - 1);
    wagon->IsNeedFix = truck->IsNeedFix = true;
    // The broken bodies follow the intact ones in the same order. The wagon has five intact bodies
    // and the truck four, so at level 16 they show 4 + 5 = 9 and 3 + 4 = 7.
    EXPECT_EQ(wagon->ShownBodyModel(), c.wagonModel + 5);
    EXPECT_EQ(truck->ShownBodyModel(), c.truckModel + 4);
}

// Level 9 tells the two kinds apart: the wagon moves on to body 2 while the truck keeps body 1.
// Level 20 expects the same bodies as level 16, so the top tier has to hold up to there.
INSTANTIATE_TEST_SUITE_P(Levels, FleetModels,
                         testing::Values(TierCase{1, 0, 0}, TierCase{6, 1, 1}, TierCase{9, 2, 1},
                                         TierCase{11, 3, 2}, TierCase{16, 4, 3},
                                         TierCase{20, 4, 3}));

}  // namespace
}  // namespace population_test
