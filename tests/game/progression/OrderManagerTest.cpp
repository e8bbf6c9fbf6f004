// The phone orders in a running game from the start without the tutorial: generation by the
// garages' vehicles, counting only while an order runs and never past its target, claims of
// every kind, the 120 s wait and its skips, stored offers that cannot be shown, and a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "game/actions/OrderActions.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/progression/OrderManager.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::GameEntry;
using game::Order;
using game::OrderManager;
using game::OrderTaskType;
using game::OrderType;
namespace actions = game::actions;

// The accessors ask GameEntry again on each call, so a test that calls Restart never holds on to a
// manager from before it.
class OrderManagerTest : public HudGame {
  protected:
    OrderManager& Orders() { return *GameEntry::Order(); }
    game::DataManager& Data() { return *GameEntry::Data(); }
    game::GameDataManager& Save() { return *GameEntry::GameData(); }
    // Every stall of the garage bought, up to `count` vehicles.
    void Vehicles(game::BuildingID garage, int count) {
        const game::BuildingData& room = *Data().GetBuildingData(garage);
        for (const game::EquipmentData& e : Data().GetAllEquipmentData()) {
            // Rows of other rooms and rows with CostType 2 are passed over, so neither kind helps
            // to reach the count.
            if (e.BuidingID != room.ID || e.CostType == 2) continue;
            // Tested before the unlock, so the loop ends with exactly count vehicles. A garage
            // that already has more is left as it is and fails the assertion below.
            if (room.GetUnlockCarCount() >= count) break;
            e.SetIsUnlock(true);
        }
        // A fatal assertion leaves only this helper, not the calling test, which carries on with
        // the wrong number of vehicles after the failure is recorded.
        ASSERT_EQ(room.GetUnlockCarCount(), count);
    }
    // Accepts the offer of that type, its requirement made to count `task` runs, `target` of them.
    void Accept(OrderType type, OrderTaskType task, int target) {
        // Works on a copy of the offer and changes only its requirement. Reward stays as
        // generated, so it need not match the new target.
        Order o = Orders().GetOrder(type);
        o.OrderDatas.front().Type = task;
        o.OrderDatas.front().TargetNum = target;
        GameEntry::GameData()->DeleteKey("OrderGroup");
        game::OrderGroup group;
        // The group is stored with one offer of each type, because GetOrderGroup replaces a stored
        // group that lacks some. The other two are freshly generated and play no part in the test.
        for (OrderType t : {OrderType::Money, OrderType::Diamond, OrderType::Box})
            group.Orders.push_back(t == type ? o : OrderManager::Generate(t));
        Save().SetObject("OrderGroup", group);
        // Goes through the action, so the order starts from the stored group. The check after it
        // shows that the edited offer was taken and not one made again.
        ASSERT_TRUE(actions::AcceptOrder(type).Execute().done);
        ASSERT_EQ(Orders().CurOrder.OrderDatas.front().TargetNum, target);
    }
};

TEST_F(OrderManagerTest, AnOrderAsksTwoThreeOrFourRunsPerVehicleAndPaysByItsHardness) {
    // The garages get different vehicle counts so that a target tells whether it was scaled by the
    // right one: a multiple of 2 for police runs, of 1 for fire runs.
    Vehicles(game::BuildingID::PoliceGarage, 2);
    Vehicles(game::BuildingID::FireGarage, 1);
    const double gains = Data().MinuteGains();
    ASSERT_GT(gains, 0);
    std::set<int> wagonTargets;
    // Generation is random, so one draw proves little. The 270 offers make it very likely that
    // each hardness turns up for the two wagons, which the set at the end depends on.
    for (int i = 0; i < 90; ++i) {
        for (OrderType type : {OrderType::Money, OrderType::Diamond, OrderType::Box}) {
            const Order o = OrderManager::Generate(type);
            ASSERT_EQ(o.OrderType, type);
            // Fatal, because front() on an empty vector is undefined behaviour.
            ASSERT_EQ(o.OrderDatas.size(), 1u);
            const game::OrderData& need = o.OrderDatas.front();
            EXPECT_EQ(need.CompleteNum, 0);
            const int base = need.Type == OrderTaskType::PoliceCarTask ? 2 : 1;
            ASSERT_TRUE(need.Type == OrderTaskType::PoliceCarTask ||
                        need.Type == OrderTaskType::FireTruckTask);
            // Must come before the division: with two wagons a target of 5 would give 5 / 2 - 1 =
            // 1 and pass as hardness 1.
            ASSERT_EQ(need.TargetNum % base, 0);
            // The target is vehicles times (hardness + 1), solved here for the hardness. Two
            // wagons and 6 runs give 6 / 2 - 1 = 2, which pays 2.5 minutes of gains or 7 diamonds.
            const int hard = need.TargetNum / base - 1;
            ASSERT_TRUE(hard >= 1 && hard <= 3) << need.TargetNum;
            if (need.Type == OrderTaskType::PoliceCarTask) wagonTargets.insert(need.TargetNum);
            switch (type) {
                case OrderType::Money:
                    EXPECT_DOUBLE_EQ(o.Reward, gains * (hard == 1 ? 2.0 : hard == 2 ? 2.5 : 3.0));
                    EXPECT_DOUBLE_EQ(need.Reward, o.Reward);
                    break;
                case OrderType::Diamond:
                    EXPECT_EQ(o.Reward, hard == 1 ? 5 : hard == 2 ? 7 : 10);
                    // The requirement's own reward stays 5 at each hardness. Only the order's
                    // reward rises to 7 or 10.
                    EXPECT_EQ(need.Reward, 5);
                    break;
                default:
                    EXPECT_EQ(o.Reward, 1);
                    break;
            }
        }
    }
    // Two wagons: hardness 3 asks 8 runs.
    EXPECT_EQ(wagonTargets, (std::set<int>{4, 6, 8}));
}

TEST_F(OrderManagerTest, RunsCountOnlyWhileAnOrderRunsAndStopAtTheTarget) {
    // Reported before any order is accepted, so the run is dropped and must not start an order.
    Orders().AddOrder(OrderTaskType::PoliceCarTask, 1);
    EXPECT_FALSE(Orders().HasAcceptedOrder());
    Accept(OrderType::Money, OrderTaskType::PoliceCarTask, 3);
    // A run of the other garage leaves the police requirement at 0.
    Orders().AddOrder(OrderTaskType::FireTruckTask, 1);
    EXPECT_EQ(Orders().CurOrder.OrderDatas.front().CompleteNum, 0);
    for (int i = 0; i < 2; ++i) Orders().AddOrder(OrderTaskType::PoliceCarTask, 1);
    EXPECT_FALSE(Orders().IsReady2Complete());
    EXPECT_FLOAT_EQ(Orders().CurOrder.Progress(), 2.0f / 3.0f);
    // Five more runs on top of 2 would make 7, but the count stops at the target of 3.
    Orders().AddOrder(OrderTaskType::PoliceCarTask, 5);
    EXPECT_EQ(Orders().CurOrder.OrderDatas.front().CompleteNum, 3);
    EXPECT_TRUE(Orders().IsReady2Complete());
    // A finished order can only be claimed, so the reward cannot be lost by rejecting it.
    EXPECT_TRUE(actions::RejectOrder().Query().Invalid());
    // Claimed: the wait counts nothing.
    ASSERT_TRUE(actions::ClaimOrder(false).Execute().done);
    Orders().AddOrder(OrderTaskType::PoliceCarTask, 1);
    EXPECT_FALSE(Orders().HasAcceptedOrder());
    // The run reported during the wait must not ask for a progress refresh either.
    EXPECT_FALSE(Orders().needRrefreshProgress);
}

TEST_F(OrderManagerTest, AnOrderAskingNothingShowsNoProgressAndOnlyRejects) {
    // A target of 0 would make the progress 0 / 0, which is NaN in floating point. Progress has to
    // catch this and give 0.
    Accept(OrderType::Diamond, OrderTaskType::PoliceCarTask, 0);
    EXPECT_EQ(Orders().CurOrder.Progress(), 0.0f);
    EXPECT_FALSE(std::isnan(Orders().CurOrder.Progress()));
    // With both numbers at 0 a bare comparison of done against target would call the order
    // complete and pay for no work.
    EXPECT_FALSE(Orders().IsReady2Complete());
    EXPECT_TRUE(actions::ClaimOrder(false).Query().Invalid());
    EXPECT_TRUE(actions::RejectOrder().Execute().done);
    EXPECT_EQ(Orders().NextOrderCd, 120);
}

TEST_F(OrderManagerTest, EachKindOfClaimPaysAndCountsOneOrder) {
    struct Case {
        OrderType type;
        bool doubled;
    };
    for (Case c :
         {Case{OrderType::Money, false}, Case{OrderType::Diamond, false},
          Case{OrderType::Box, false}, Case{OrderType::Box, true}, Case{OrderType::Money, true}}) {
        SCOPED_TRACE(std::string(game::OrderTypeName(c.type)) + (c.doubled ? " doubled" : ""));
        // The claim of the previous case started the 120 s wait, in which no offer can be
        // accepted. The skip comes before the balances are read, so it cannot disturb them.
        if (Orders().IsWaiting()) {
            ASSERT_TRUE(actions::FinishOrderWait(false).Execute().done);
        }
        Accept(c.type, OrderTaskType::FireTruckTask, 1);
        // Read before the claim, while the order is still current. A doubled box order gives 1 * 2
        // = 2 chests.
        const double reward = Orders().CurOrder.Reward * (c.doubled ? 2 : 1);
        Orders().AddOrder(OrderTaskType::FireTruckTask, 1);
        const double money = Data().Money(), diamonds = Data().Diamond();
        const int chests = Data().MediumChestCount(), count = Data().OrderCount();
        const actions::Result r = actions::ClaimOrder(c.doubled).Execute();
        ASSERT_TRUE(r.done);
        ASSERT_EQ(r.paid.size(), 1u);
        EXPECT_EQ(r.paid[0].amount, reward);
        EXPECT_EQ(Data().OrderCount(), count + 1);
        // All three balances are compared in each case, so a reward paid into the wrong one shows
        // up as well as a missing one.
        EXPECT_EQ(Data().Money() - money, c.type == OrderType::Money ? reward : 0.0);
        EXPECT_EQ(Data().Diamond() - diamonds, c.type == OrderType::Diamond ? reward : 0.0);
        EXPECT_EQ(Data().MediumChestCount() - chests,
                  c.type == OrderType::Box ? (c.doubled ? 2 : 1) : 0);
        EXPECT_TRUE(actions::ClaimOrder(false).Query().Invalid());
        EXPECT_EQ(Orders().NextOrderCd, 120);
        // The claim removes the stored group, so the offers after the wait cannot be the old ones.
        EXPECT_FALSE(Save().HasKey("OrderGroup"));
    }
}

TEST_F(OrderManagerTest, TheWaitLastsTwoMinutesOfGameTimeUnlessCutShort) {
    Accept(OrderType::Money, OrderTaskType::PoliceCarTask, 2);
    // Outside the wait the skip changes nothing: the order keeps counting.
    EXPECT_TRUE(actions::FinishOrderWait(false).Query().Invalid());
    EXPECT_TRUE(Orders().needRrefreshProgress);
    ASSERT_TRUE(actions::RejectOrder().Execute().done);
    EXPECT_TRUE(actions::AcceptOrder(OrderType::Money).Query().Invalid());
    // The extra 0.1 s carries the run past the 60th second instead of ending on its edge, where
    // rounding could decide the result.
    Run(60.1);
    EXPECT_EQ(Orders().NextOrderCd, 60);
    // Now 60.1 + 59.8 = 119.9 s have passed, just short of the end. The next 0.2 s reach 120.1 and
    // cross it.
    Run(59.8);
    EXPECT_TRUE(Orders().IsWaiting());
    Run(0.2);
    EXPECT_EQ(Orders().NextOrderCd, 0);
    EXPECT_TRUE(Orders().OffersAvailable());

    // Skips: diamonds (10, refused below), the advert.
    ASSERT_TRUE(actions::AcceptOrder(OrderType::Money).Execute().done);
    ASSERT_TRUE(actions::RejectOrder().Execute().done);
    // One diamond below the price of 10: the refusal must take nothing and leave the wait running.
    Data().SetDiamond(9);
    const actions::Result poor = actions::FinishOrderWait(true).Execute();
    EXPECT_FALSE(poor.done);
    EXPECT_STREQ(poor.check.reason, "money");
    EXPECT_EQ(Data().Diamond(), 9);
    EXPECT_TRUE(Orders().IsWaiting());
    // 12 - 10 leaves 2, so the price is taken exactly once.
    Data().SetDiamond(12);
    const actions::Result paid = actions::FinishOrderWait(true).Execute();
    EXPECT_TRUE(paid.done);
    EXPECT_EQ(Data().Diamond(), 2);
    EXPECT_TRUE(Orders().OffersAvailable());
    ASSERT_TRUE(actions::AcceptOrder(OrderType::Diamond).Execute().done);
    ASSERT_TRUE(actions::RejectOrder().Execute().done);
    EXPECT_TRUE(actions::FinishOrderWait(false).Execute().done);
    EXPECT_TRUE(Orders().OffersAvailable());
    // The skipped wait does not end a second time later.
    Run(121);
    EXPECT_TRUE(Orders().OffersAvailable());
}

TEST_F(OrderManagerTest, StoredOffersThePanelCannotShowAreMadeAgainWithAWarning) {
    // Three ways to be unusable: text that does not parse, a group with one offer instead of
    // three, and three offers of which the first has no requirement.
    const char* bad[] = {
        "not json",
        R"({"Orders":[{"OrderType":1,"OrderDatas":[{"Type":1,"TargetNum":2,"Reward":10,"CompleteNum":0}],"Reward":10}]})",
        R"({"Orders":[{"OrderType":1,"OrderDatas":[],"Reward":10},{"OrderType":2,"OrderDatas":[{"Type":1,"TargetNum":2,"Reward":5,"CompleteNum":0}],"Reward":5},{"OrderType":3,"OrderDatas":[{"Type":2,"TargetNum":2,"Reward":1,"CompleteNum":0}],"Reward":1}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        engine::log::Capture log;
        Save().SetString("OrderGroup", text);
        // Reading is what checks and repairs: the call finds the bad text, warns, generates three
        // offers and returns them.
        const game::OrderGroup group = Orders().GetOrderGroup();
        EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "OrderGroup"));
        ASSERT_EQ(group.Orders.size(), 3u);
        for (const Order& o : group.Orders) EXPECT_EQ(o.OrderDatas.size(), 1u);
        // Stored again: the next look finds the same three, quietly.
        engine::log::Capture again;
        const game::OrderGroup same = Orders().GetOrderGroup();
        EXPECT_EQ(again.Count(engine::log::Level::Warning), 0u);
        // Equal rewards point to the stored group being read back, not to another random
        // generation.
        EXPECT_EQ(same.Orders[1].Reward, group.Orders[1].Reward);
    }
}

TEST_F(OrderManagerTest, ARestartDropsTheOrderAndShowsFreshOffersAfterASecond) {
    Accept(OrderType::Money, OrderTaskType::PoliceCarTask, 4);
    Orders().AddOrder(OrderTaskType::PoliceCarTask, 1);
    // Accepting keeps the stored offers, so their absence after the restart is the work of the
    // boot.
    ASSERT_TRUE(Save().HasKey("OrderGroup"));
    Restart(10);
    // The accepted order and its one counted run are not restored, and no wait starts in their
    // place.
    EXPECT_FALSE(Orders().HasAcceptedOrder());
    EXPECT_EQ(Orders().NextOrderCd, 0);
    // Boot ran past the first second: the stored offers are gone.
    EXPECT_FALSE(Save().HasKey("OrderGroup"));
    EXPECT_TRUE(Orders().OffersAvailable());
}

}  // namespace
}  // namespace ui_test
