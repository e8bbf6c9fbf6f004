// Room queues and their lanes, the reception counters, equipment slots, criminal chairs, the
// lift and the alarm cycle.
#include <gtest/gtest.h>

#include <vector>

#include "PopulationFixture.h"
#include "game/simulation/FireNPC.h"

namespace population_test {
namespace {

using engine::log::Level;

class InteractionManagerTest : public PopulationFixture {};

TEST_F(InteractionManagerTest, OrdersCountFromTheLaneHeadAndStopAtTheLastSpot) {
    InteractionManager& rooms = Rooms();
    std::vector<int> tickets;
    for (int i = 0; i < 8; ++i) tickets.push_back(rooms.GetQueueNum(BuildingID::Canteen));
    EXPECT_EQ(tickets, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    rooms.FinishQueue(BuildingID::Canteen);
    rooms.FinishQueue(BuildingID::Canteen);
    std::vector<int> orders;
    for (int t = 2; t < 8; ++t) orders.push_back(rooms.GetOrder(BuildingID::Canteen, t));
    EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 3, 4, 4}));

    // The lane of figures coming back counts on its own.
    EXPECT_EQ(rooms.GetQueueNum(BuildingID::Canteen, true), 0);
    EXPECT_EQ(rooms.GetOrder(BuildingID::Canteen, 0, true), 0);
    EXPECT_EQ(rooms.GetQueueNum(BuildingID::Canteen), 8);
    // A figure leaving the world gives its lane's next ticket back.
    rooms.Fire(BuildingID::Canteen);
    EXPECT_EQ(rooms.GetQueueNum(BuildingID::Canteen), 8);
    EXPECT_EQ(InteractionManager::GetMaxQueueCount(), 5);
}

TEST_F(InteractionManagerTest, ACriminalGoesToTheUnlockedCounterWithTheShortestQueue) {
    InteractionManager& rooms = Rooms();
    // Counters 2 and 3 locked: counter 1, however long its queue.
    for (int i = 0; i < 3; ++i) rooms.GetQueueNum(1);
    EXPECT_EQ(rooms.GetMinCounter(), 1);
    // All three unlocked with counts (2, 1, 1): the first of the shortest.
    Unlock(EquipmentID::FrontDesk2);
    Unlock(EquipmentID::FrontDesk3);
    rooms.FinishQueue(1);
    rooms.GetQueueNum(2);
    rooms.GetQueueNum(3);
    EXPECT_EQ(rooms.CounterCount(1), 2);
    EXPECT_EQ(rooms.GetMinCounter(), 2);
    // Tickets and orders per counter; the desk is busy while a criminal is booked.
    EXPECT_EQ(rooms.GetOrder(1, 1), 0);
    EXPECT_TRUE(rooms.CanInteraction(1));
    rooms.Interaction(1);
    EXPECT_FALSE(rooms.CanInteraction(1));
    rooms.ExitInteraction(1);
    EXPECT_TRUE(rooms.CanInteraction(1));
}

TEST_F(InteractionManagerTest, SlotsAreReservedUpToTheEquipmentsInteractiveCount) {
    InteractionManager& rooms = Rooms();
    // The first canteen table (unlocked by default) seats two; the others are locked.
    ASSERT_EQ(E(EquipmentID::CanteenTables_1).Interactive, 2);
    auto a = rooms.CanCameIn(BuildingID::Canteen);
    auto b = rooms.CanCameIn(BuildingID::Canteen);
    auto c = rooms.CanCameIn(BuildingID::Canteen);
    EXPECT_EQ(a.e_ID, EquipmentID::CanteenTables_1);
    EXPECT_EQ(a.index, 0);
    EXPECT_EQ(b.index, 1);
    EXPECT_FALSE(c.Granted());
    EXPECT_EQ(c.e_ID, EquipmentID::None);
    rooms.ExitRoom(EquipmentID::CanteenTables_1, 0);
    EXPECT_EQ(rooms.CanCameIn(BuildingID::Canteen).index, 0);
    // A locked equipment or one without slots gives none.
    EXPECT_EQ(rooms.IsEmpty(EquipmentID::CanteenTables_2), -1);
    EXPECT_EQ(rooms.IsEmpty(EquipmentID::FrontDesk1), -1);

    engine::log::Capture log;
    rooms.ExitRoom(EquipmentID::FireBench, 0);
    EXPECT_TRUE(
        log.Has(Level::Error, "InteractionManager.Room:ExitRoom 发生错误，找不到ID为：火警长凳"));
}

TEST_F(InteractionManagerTest, ReturningFiguresGetNoLockerWhileTheOutgoingLaneQueues) {
    InteractionManager& rooms = Rooms();
    AIManager& ai = AI();
    ai.AddQueueCount(BuildingID::FireEquipmentRoom);
    EXPECT_FALSE(rooms.CanCameIn(BuildingID::FireEquipmentRoom, true).Granted());
    // The police room's lane is another count.
    EXPECT_TRUE(rooms.CanCameIn(BuildingID::PoliceEquipmentRoom, true).Granted());
    // The outgoing figure itself is served.
    EXPECT_TRUE(rooms.CanCameIn(BuildingID::FireEquipmentRoom, false).Granted());
    ai.RemoveQueueCount(BuildingID::FireEquipmentRoom);
    EXPECT_TRUE(rooms.CanCameIn(BuildingID::FireEquipmentRoom, true).Granted());

    engine::log::Capture log;
    ai.RemoveQueueCount(BuildingID::FireEquipmentRoom);
    EXPECT_TRUE(log.Has(Level::Error, "AIManager: RemoveQueueCount 发生错误火警装备室"));
    EXPECT_FALSE(ai.CanCameIn(BuildingID::Canteen));
    EXPECT_TRUE(log.Has(Level::Error, "AIManager:CanCameIn BuildingID传递的参数发生错误餐厅"));
}

TEST_F(InteractionManagerTest, SixteenChairsThenNoneAndAFreeChairCannotBeFreedTwice) {
    InteractionManager& rooms = Rooms();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rooms.GetChairIndex(), i);
    engine::log::Capture log;
    EXPECT_EQ(rooms.GetChairIndex(), -1);
    EXPECT_TRUE(log.Has(Level::Error, "InteractionManager:罪犯的座位下标发生错误"));
    rooms.ExitCriminalChair(5);
    EXPECT_EQ(rooms.GetChairIndex(), 5);
    rooms.ExitCriminalChair(5);
    rooms.ExitCriminalChair(5);
    EXPECT_TRUE(log.Has(Level::Error, "InteractionManager:ExitCriminalChair 发生错误"));
    EXPECT_FALSE(rooms.ChairTaken(5));
}

TEST_F(InteractionManagerTest, TheLiftLeavesWhenFullOrFiveSecondsAfterItsLastRider) {
    InteractionManager& rooms = Rooms();
    PoolManager& pools = *GameEntry::Pool();
    std::vector<FireNPC*> crew;
    for (int i = 0; i < 4; ++i) crew.push_back(pools.CreateObj<FireNPC>("FireNPC"));

    // One rider: the trip starts 5 s after it stepped on, not before.
    crew[0]->EnterLeft(1);
    EXPECT_TRUE(crew[0]->isWait2Lift);
    RunSeconds(4.9);
    EXPECT_FALSE(rooms.isLefttUping);
    RunSeconds(0.2);
    EXPECT_TRUE(rooms.isLefttUping);
    // Down 1 s, up 1 s with the rider set down on its upper place, then 5 s to the next trip.
    RunSeconds(2.1);
    EXPECT_FALSE(crew[0]->isWait2Lift);
    EXPECT_TRUE(save_.GetBool("ExitLeft"));
    RunSeconds(5.0);
    EXPECT_FALSE(rooms.isLefttUping);
    EXPECT_TRUE(rooms.fires.empty());

    // Four within 5 s of each other: it leaves as the fourth steps on.
    for (int i = 0; i < 4; ++i) {
        crew[i]->EnterLeft(i + 1);
        if (i < 3) RunSeconds(3.0);
        EXPECT_EQ(rooms.isLefttUping, i == 3) << i;
    }
}

TEST_F(InteractionManagerTest, AFirefighterPooledDuringARideIsNotSetDownByTheLift) {
    InteractionManager& rooms = Rooms();
    PoolManager& pools = *GameEntry::Pool();
    FireNPC* gone = pools.CreateObj<FireNPC>("FireNPC");
    FireNPC* stays = pools.CreateObj<FireNPC>("FireNPC");
    gone->EnterLeft(1);
    stays->EnterLeft(2);
    RunSeconds(5.1);
    ASSERT_TRUE(rooms.isLefttUping);
    gone->RecycleSelf();
    // The pool hands the same object to a new figure before the ride ends.
    FireNPC* fresh = pools.CreateObj<FireNPC>("FireNPC");
    ASSERT_EQ(fresh, gone);
    save_.SetBool("ExitLeft", false);
    RunSeconds(2.1);
    EXPECT_FALSE(stays->isWait2Lift);
    EXPECT_TRUE(save_.GetBool("ExitLeft"));
    EXPECT_FALSE(fresh->isOnLeft);
    EXPECT_EQ(fresh->GetTransform().Position().y, 0.0f);

    // Pooled halfway up: the ride's move stops with it.
    RunSeconds(5.0);
    ASSERT_FALSE(rooms.isLefttUping);
    fresh->EnterLeft(1);
    RunSeconds(5.0 + 1.0 + 0.5);
    ASSERT_TRUE(rooms.isLefttUping);
    fresh->RecycleSelf();
    const engine::Vec3 left = fresh->GetTransform().Position();
    RunSeconds(1.0);
    EXPECT_EQ(fresh->GetTransform().Position(), left);
    EXPECT_TRUE(fresh->isOnLeft == false && fresh->isWait2Lift == false);
}

TEST_F(InteractionManagerTest, AlarmTypesAreAllFireUntilTheBeginnerFlagThenAlternate) {
    InteractionManager& rooms = Rooms();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rooms.GetAlarmType(), NPCType::Fire);
    save_.SetBool("BeginnerGuidance", true);
    std::vector<NPCType> types;
    for (int i = 0; i < 4; ++i) types.push_back(rooms.GetAlarmType());
    EXPECT_EQ(types, (std::vector<NPCType>{NPCType::Police, NPCType::Fire, NPCType::Police,
                                           NPCType::Fire}));

    rooms.SetFireTaskCount(0);
    rooms.DealAlarm();  // police
    rooms.DealAlarm();  // fire
    EXPECT_EQ(rooms.PoliceTaskCount(), 1);
    EXPECT_EQ(rooms.FireTaskCount(), 1);
    EXPECT_TRUE(save_.GetBool("BeginPoliceGuide"));
}

TEST_F(InteractionManagerTest, CountsAreSavedCappedAndTheFireTaskOfANewGameIsPending) {
    store_.DeleteKey("FireTaskCount");
    InteractionManager& rooms = Rooms();
    EXPECT_EQ(rooms.FireTaskCount(), 1);
    rooms.SetAlarmCount(150);
    EXPECT_EQ(rooms.AlarmCount(), 99);
    EXPECT_EQ(store_.GetInt("AlarmCount"), 99);
    rooms.Alarm();
    EXPECT_EQ(rooms.AlarmCount(), 99);
    rooms.SetPoliceTaskCount(100);
    EXPECT_EQ(rooms.PoliceTaskCount(), 99);
}

struct LaunchCase {
    int operators;
    bool beginnerDone;
    int alarms;
};

class AlarmCountAtLaunch : public PopulationFixture,
                           public testing::WithParamInterface<LaunchCase> {};

TEST_P(AlarmCountAtLaunch, IsTheOperatorCountAtLeastThreeOrOneBeforeTheBeginnerFlag) {
    const LaunchCase c = GetParam();
    save_.SetInt("AlarmCount", 42);
    B(BuildingID::DispatchArea).SetEmployeeCount(c.operators);
    save_.SetBool("BeginnerGuidance", c.beginnerDone);
    EXPECT_EQ(Rooms().AlarmCount(), c.alarms);
}

INSTANTIATE_TEST_SUITE_P(Launches, AlarmCountAtLaunch,
                         testing::Values(LaunchCase{2, true, 3}, LaunchCase{5, true, 5},
                                         LaunchCase{5, false, 1}));

TEST_F(InteractionManagerTest, ACallArrivesEveryAlarmTimeOfScaledGameTime) {
    InteractionManager& rooms = Rooms();
    const float period = rooms.AlarmTime();
    ASSERT_FLOAT_EQ(period, 60.0f / static_cast<float>(data_.CallEfficiency()));
    const int before = rooms.AlarmCount();
    RunSeconds(period - 0.2);
    EXPECT_EQ(rooms.AlarmCount(), before);
    RunSeconds(0.4);
    EXPECT_EQ(rooms.AlarmCount(), before + 1);
    // At triple speed the next call comes after a third of the real time.
    scene_.GetClock().SetTimeScale(3.0);
    RunSeconds(period / 3.0 + 0.2);
    EXPECT_EQ(rooms.AlarmCount(), before + 2);
}

}  // namespace
}  // namespace population_test
