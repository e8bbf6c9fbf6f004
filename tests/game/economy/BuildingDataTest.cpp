// Rooms: rank progress, hiring and dismissal (garage spots, the cooldown, the last worker) and
// the garages' vehicle income.
#include <gtest/gtest.h>

#include "game/ui/TipsManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

using engine::log::Level;

// Adds the garage's stalls and the last shown tip to the economy fixture. The tests read rooms,
// equipment and events anew through its helpers after each change.
class BuildingDataTest : public EconomyFixture {
  protected:
    // Unlocks the first n stalls and sets them to one level.
    void UnlockStalls(int n, int level = 1) {
        for (int i = 1; i <= n; ++i) {
            // Counts up from the first stall's enum value, so the stalls have to be numbered
            // consecutively. The result is dereferenced unchecked: n must not exceed the stalls in
            // the table.
            const EquipmentData& stall = *data_.GetEquipmentData(
                static_cast<EquipmentID>(static_cast<int>(EquipmentID::FireGarageSpot_1) + i - 1));
            stall.SetIsUnlock(true);
            stall.SetCurLevel(level);
        }
    }
    const std::string& LastTip() { return TipsManager::Instance()->LastKey(); }
};

TEST_F(BuildingDataTest, TheRateCountsMoneyEquipmentOfTheRankAndAnEmptyCountIsZero) {
    const BuildingData& garage = B("火警车库");
    EXPECT_EQ(garage.GetRate(), 0.0f);
    UnlockStalls(3, 3);
    EXPECT_EQ(garage.GetRate(), 1.0f);
    EXPECT_TRUE(garage.CanUnlock());
    // One stall below the required level is enough to bring the rate under 1 and block the
    // rank-up.
    E("火警车库_2").SetCurLevel(2);
    EXPECT_LT(garage.GetRate(), 1.0f);
    EXPECT_FALSE(garage.CanUnlock());

    // Nothing of rank 1 or priced in money: no progress and no rank-up, never 0 / 0.
    std::vector<EquipmentData> equipment = data_.GetAllEquipmentData();
    // Each row is excluded in its own way: by a later rank, by another cost type, by a later rank
    // again. The count to divide by is then 0, and 0 / 0 would give NaN, which equals nothing.
    equipment[0].UnlockRank = 2;
    equipment[1].CostType = 2;
    equipment[2].UnlockRank = 3;
    SetTables(data_.GetAllBuildingData(), equipment);
    // Looked up again because the tables were replaced; garage was taken from the old ones.
    EXPECT_EQ(B("火警车库").GetRate(), 0.0f);
    EXPECT_FALSE(B("火警车库").CanUnlock());
}

TEST_F(BuildingDataTest, TheNextRankNeedsItsResearch) {
    const BuildingData& dispatch = B("接线区域");
    EXPECT_FALSE(dispatch.CanUpgrade());
    // The checks have an order: unfinished equipment is reported before missing research, and the
    // research reason appears once both desks are at level 3.
    EXPECT_STREQ(RankUp(dispatch).check.reason, "equipment");
    E("接线区域接线桌_1").SetCurLevel(3);
    E("接线区域接线桌_2").SetIsUnlock(true);
    E("接线区域接线桌_2").SetCurLevel(3);
    // Query only asks and changes nothing. Besides the reason, it names what would help, research,
    // and the room it concerns.
    const actions::Check research = actions::RankUpRoom(dispatch).Query();
    EXPECT_STREQ(research.reason, "research");
    EXPECT_EQ(research.alternative, actions::Alternative::Research);
    EXPECT_EQ(research.subject, "接线区域");
    data_.GetResearchItemData("接线区域Rank2")->SetLevel(1);
    EXPECT_TRUE(dispatch.CanUpgrade());
    // Drops the events of the preparation, so the exact list below holds those of the rank-up
    // alone.
    events_.clear();
    EXPECT_TRUE(RankUp(dispatch).done);
    EXPECT_EQ(dispatch.CurLevel(), 2);
    EXPECT_EQ(EventIds(), (std::vector<EventID>{EventID::RefreshDataUI, EventID::RefreshTaskUI}));
    EXPECT_FALSE(dispatch.CanUpgrade());  // rank 3 needs "Rank3"
    data_.GetResearchItemData("接线区域Rank3")->SetLevel(1);
    EXPECT_TRUE(dispatch.CanUpgrade());
    // Sets the rank directly to reach the top without a rank-up; the action then refuses with its
    // own reason and leaves the rank at 3.
    dispatch.SetCurLevel(3);
    EXPECT_TRUE(dispatch.IsMaxLevel());
    EXPECT_STREQ(RankUp(dispatch).check.reason, "maxRank");
    EXPECT_EQ(dispatch.CurLevel(), 3);
    // A room without research rows never ranks up.
    EXPECT_FALSE(B("火警车库").CanUpgrade());
}

TEST_F(BuildingDataTest, GarageHiresAndDismissalsTargetTheirSpots) {
    const BuildingData& garage = B("火警车库");
    UnlockStalls(3);
    // Three stalls hold six workers, two for each, which is why the first four hires fill stall 1
    // and then stall 2.
    EXPECT_EQ(garage.GetMaxEmployeeCount(), 6);
    data_.SetMoney(1000);
    for (int i = 0; i < 4; ++i) Hire(garage);
    EXPECT_EQ(EmployeeSpots(),
              (std::vector<std::string>{"火警车库_1", "火警车库_1", "火警车库_2", "火警车库_2"}));
    EXPECT_EQ(garage.EmployeeCount(), 4);
    EXPECT_EQ(data_.Money(), 1000 - 4 * 80);
    for (const auto& e : events_) {
        if (e.id == EventID::RefreshEmployee) {
            // The event's second argument tells a hire, true, from a dismissal, false.
            EXPECT_TRUE(e.args.at(1).AsBool());
        }
    }

    // Setting the count is not a hire and costs nothing: the money at the end still shows four
    // hires, 1000 - 320 = 680.
    garage.SetEmployeeCount(5);
    RunSeconds(3);  // past the hire cooldown
    // Keeps the spots of the hires out of the list compared after the dismissals.
    events_.clear();
    for (int i = 0; i < 4; ++i) Fire(garage);
    EXPECT_EQ(EmployeeSpots(),
              (std::vector<std::string>{"火警车库_2", "火警车库_2", "火警车库_2", "火警车库_1"}));
    EXPECT_EQ(garage.EmployeeCount(), 1);
    EXPECT_FALSE(events_.back().args.at(1).AsBool());
    EXPECT_EQ(data_.Money(), 1000 - 4 * 80);  // no refund
}

TEST_F(BuildingDataTest, AGarageHireBlocksDismissalsForTwoAndAHalfSeconds) {
    const BuildingData& garage = B("火警车库");
    UnlockStalls(2);
    data_.SetMoney(1000);
    Hire(garage);
    Hire(garage);
    EXPECT_TRUE(garage.isHireCD);
    EXPECT_STREQ(Fire(garage).check.reason, "hireCooldown");
    EXPECT_EQ(LastTip(), "还在招聘中，不能立马解雇");
    // At 2.4 seconds the cooldown still holds and the dismissal changes nothing; 0.2 more makes
    // 2.6, just past the limit of 2.5.
    RunSeconds(2.4);
    Fire(garage);
    EXPECT_EQ(garage.EmployeeCount(), 2);
    RunSeconds(0.2);
    EXPECT_FALSE(garage.isHireCD);
    Fire(garage);
    EXPECT_EQ(garage.EmployeeCount(), 1);

    // A second hire starts the cooldown again.
    Hire(garage);
    RunSeconds(2.0);
    Hire(garage);
    // Three seconds have passed since the first hire but one since the second, so the cooldown is
    // still on only because it was restarted. Another 1.6 brings the second hire to 2.6 seconds
    // and ends it.
    RunSeconds(1.0);
    EXPECT_TRUE(garage.isHireCD);
    RunSeconds(1.6);
    EXPECT_FALSE(garage.isHireCD);
    // Other rooms have no cooldown.
    Hire(B("接线区域"));
    EXPECT_FALSE(B("接线区域").isHireCD);
}

TEST_F(BuildingDataTest, TheLastWorkerStays) {
    for (const char* room : {"火警车库", "接线区域"}) {
        // A count of 0 is refused like a count of 1, so the count can never go negative.
        for (int count : {1, 0}) {
            B(room).SetEmployeeCount(count);
            EXPECT_STREQ(Fire(B(room)).check.reason, "lastWorker");
            EXPECT_EQ(LastTip(), "剩余最后一位员工，不能解雇") << room;
            EXPECT_EQ(B(room).EmployeeCount(), count);
            EXPECT_FALSE(B(room).CanFire());
        }
    }
    // A refused dismissal must not announce a change of workers either.
    EXPECT_TRUE(EmployeeSpots().empty());
}

TEST_F(BuildingDataTest, OrdinaryRoomsTieEachWorkerToAPlace) {
    const BuildingData& dispatch = B("接线区域");
    E("接线区域接线桌_2").SetIsUnlock(true);
    E("接线区域装饰").SetIsUnlock(true);  // no places
    // Two desks give two places; the unlocked decoration adds none.
    EXPECT_EQ(dispatch.GetMaxEmployeeCount(), 2);
    data_.SetMoney(1000);
    Hire(dispatch);
    // The place is told first, then the wallet.
    EXPECT_EQ(EventIds(), (std::vector<EventID>{EventID::RefreshEmployee, EventID::RefreshDataUI}));
    Hire(dispatch);
    EXPECT_EQ(EmployeeSpots(), (std::vector<std::string>{"接线区域接线桌_1", "接线区域接线桌_2"}));
    EXPECT_TRUE(E("接线区域接线桌_2").IsEmployed());
    EXPECT_TRUE(dispatch.IsFullEmployee());
    EXPECT_EQ(data_.Money(), 900);

    // The refusal comes before the charge, so the money stays at 900.
    EXPECT_STREQ(Hire(dispatch).check.reason, "full");
    EXPECT_EQ(data_.Money(), 900);
    Fire(dispatch);  // the last place first
    EXPECT_FALSE(E("接线区域接线桌_2").IsEmployed());
    EXPECT_TRUE(E("接线区域接线桌_1").IsEmployed());
    EXPECT_EQ(EmployeeSpots().back(), "接线区域接线桌_2");

    // Two hires took 100, so one costs 50, and 49 is one short.
    data_.SetMoney(49);
    EXPECT_STREQ(Hire(dispatch).check.reason, "money");
    EXPECT_EQ(dispatch.EmployeeCount(), 1);
    // A room without workers has no hiring section to ask.
    BuildingData lounge = Room("休息室", {});
    // Invalid means the action does not apply to this room at all, unlike a refusal, which carries
    // a reason to show.
    EXPECT_TRUE(actions::HireWorker(lounge).Query().Invalid());
    EXPECT_TRUE(actions::DismissWorker(lounge).Query().Invalid());
}

// The room's list puts the decoration between the desks: hires pass over it to the next desk.
TEST_F(BuildingDataTest, HiresGoToPlacesOfWorkOnlyWhateverTheListOrder) {
    std::vector<EquipmentData> equipment = data_.GetAllEquipmentData();
    BuildingData dispatch = B("接线区域");
    // A walk that took places by position in the list would give the second worker to the
    // decoration.
    dispatch.Equipments = {"接线区域接线桌_1", "接线区域装饰", "接线区域接线桌_2"};
    SetTables({B("火警车库"), dispatch}, equipment);
    E("接线区域装饰").SetIsUnlock(true);
    E("接线区域接线桌_2").SetIsUnlock(true);
    data_.SetMoney(1000);
    const BuildingData& room = B("接线区域");
    Hire(room);
    Hire(room);
    EXPECT_EQ(EmployeeSpots(), (std::vector<std::string>{"接线区域接线桌_1", "接线区域接线桌_2"}));
    EXPECT_FALSE(E("接线区域装饰").IsEmployed());
    // The dismissal goes backwards and also passes over the decoration, freeing the second desk
    // first.
    Fire(room);
    EXPECT_FALSE(E("接线区域接线桌_2").IsEmployed());
    EXPECT_TRUE(E("接线区域接线桌_1").IsEmployed());
}

TEST_F(BuildingDataTest, ASaveWhoseCountsDisagreeWithThePlacesLogsAndChangesNothing) {
    const BuildingData& dispatch = B("接线区域");
    E("接线区域接线桌_2").SetIsUnlock(true);
    // Both places are taken while the count says 0, so there seems to be room but no free place
    // turns up. The hire has to fail before it charges or counts anybody.
    E("接线区域接线桌_1").SetIsEmployed(true);
    E("接线区域接线桌_2").SetIsEmployed(true);
    data_.SetMoney(1000);
    engine::log::Capture log;
    Hire(dispatch);
    EXPECT_TRUE(log.Has(Level::Error, "BuildingData: Hire发生错误，没有招聘到人"));
    EXPECT_EQ(dispatch.EmployeeCount(), 0);
    EXPECT_EQ(data_.Money(), 1000);

    E("接线区域接线桌_1").SetIsEmployed(false);
    E("接线区域接线桌_2").SetIsEmployed(false);
    // The opposite case: the count says 2 but no place is taken, so nobody can be released and the
    // count stays.
    dispatch.SetEmployeeCount(2);
    Fire(dispatch);
    EXPECT_TRUE(log.Has(Level::Error, "BuildingData: Fire发生错误，没有可以解除的人"));
    EXPECT_EQ(dispatch.EmployeeCount(), 2);

    // More workers stored than places: no further hire.
    dispatch.SetEmployeeCount(5);
    // With 5 workers for 2 places, a test for equality with the maximum would let hiring go on.
    EXPECT_FALSE(dispatch.CanHire());
}

TEST_F(BuildingDataTest, VehicleIncomeDoublesInTheBoostAndGrowsWithTheRank) {
    const BuildingData& garage = B("火警车库");
    EXPECT_EQ(garage.GetUnlockCarCount(), 1);  // at least one
    UnlockStalls(2);
    // The stalls bring 5 + 2 = 7, and the two unlocked stalls double that to the 14 expected
    // below.
    E("火警车库_1").SetCurLevel(2);  // 2 + 3, and 2 from the second stall
    EXPECT_EQ(garage.GetSelfCount(), 2);
    EXPECT_EQ(garage.GetUnlockCarCount(), 2);
    EXPECT_EQ(B("接线区域").GetUnlockCarCount(), 1);
    EXPECT_EQ(garage.GetCarMoney(), 14.0f);
    save_.SetInt("GetIncomeRemainTime", 30);
    EXPECT_EQ(garage.GetCarMoney(), 28.0f);
    // Ends the boost first, so the rank's bonus applies to the plain income: 14 * 1.5 = 21.
    save_.SetInt("GetIncomeRemainTime", 0);
    data_.SetPrestigeLevel(2);  // +50 %
    EXPECT_EQ(garage.GetCarMoney(), 21.0f);
}

TEST_F(BuildingDataTest, BuildingARoomTellsTheResearchPanels) {
    std::vector<BuildingData> rooms = data_.GetAllBuildingData();
    rooms[1].Built = false;
    // Makes the second room an unbuilt one for 600, so 599 is one short and 1000 leaves 400.
    rooms[1].UnlockPrice = 600;
    SetTables(rooms, data_.GetAllEquipmentData());
    EXPECT_FALSE(B("接线区域").IsUnlock());
    data_.SetMoney(599);
    const actions::Check poor = actions::BuildRoom(B("接线区域")).Query();
    EXPECT_STREQ(poor.reason, "money");
    EXPECT_EQ(poor.alternative, actions::Alternative::DiamondBonus);
    data_.SetMoney(1000);
    events_.clear();
    EXPECT_TRUE(actions::BuildRoom(B("接线区域")).Execute().done);
    EXPECT_TRUE(B("接线区域").IsUnlock());
    EXPECT_EQ(data_.Money(), 400);  // charged in money
    EXPECT_EQ(EventIds(),
              (std::vector<EventID>{EventID::RefreshDataUI, EventID::RefreshResearchItemUI,
                                    EventID::RefreshTaskUI}));
    // The research event names no room: its argument list is empty.
    EXPECT_TRUE(events_[1].args.empty());
    // Once the room stands, building it is no longer a valid action, rather than one refused for
    // money.
    EXPECT_TRUE(actions::BuildRoom(B("接线区域")).Query().Invalid());
}

}  // namespace
}  // namespace economy_test
