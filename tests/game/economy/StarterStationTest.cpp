// Scenarios on the shipped tables, through the real save and bus: the start without the
// tutorial, its first purchases and the half-minute credit, offline earnings across a restart,
// and the gates of a save whose first tutorial is not done.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/actions/BuildingActions.h"
#include "game/actions/EquipmentActions.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/framework/EventManager.h"
#include "game/host/GameHost.h"
#include "game/progression/OffLineManager.h"
#include "game/ui/TipsManager.h"
#include "support/StoreCopy.h"

namespace {

using engine::log::Level;
using namespace game;

// A fixed whole-second start makes every time in these tests repeatable, and lets the stored
// last-seen time be compared with it.
constexpr double kStart = 1.8e9;

// The host takes ownership of the store. A test that wants to restart from the same save must
// therefore copy the store before it destroys the host.
std::unique_ptr<GameHost> BootUp(std::unique_ptr<engine::prefs::Store> store, bool skipTutorial) {
    HostOptions options;  // the shipped assets
    options.seed = 3;
    options.skipTutorial = skipTutorial;
    auto host = std::make_unique<GameHost>(std::move(store), options);
    host->Start();
    // Not an ASSERT, because the fatal macros can only be used in functions that return void.
    EXPECT_TRUE(host->RunUntilBooted());
    return host;
}

void RunSeconds(GameHost& host, double seconds) {
    // The frame count is rounded, so a product that lands just under a whole number does not lose
    // a frame. 29.5 seconds become 1770 frames of a sixtieth each.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) host.RunFrame(1.0 / 60.0);
}

// The helpers go through GameEntry on each call, so they need a booted host and follow the new one
// after a restart. References obtained from E or B should be fetched again after that.
class StarterStationTest : public testing::Test {
  protected:
    void SetUp() override { engine::DeviceClock().SetManual(kStart); }
    // The device clock is shared by the whole process, so it is handed back to system time for the
    // tests that follow.
    void TearDown() override { engine::DeviceClock().UseSystem(); }
    DataManager& Data() { return *GameEntry::Data(); }
    const EquipmentData& E(EquipmentID id) { return *Data().GetEquipmentData(id); }
    const BuildingData& B(BuildingID id) { return *Data().GetBuildingData(id); }
};

TEST_F(StarterStationTest, EveryStepOfTheSetUpSucceedsAndTheStationEarns) {
    // Created before the boot, because the station is set up during it and the messages checked
    // below are logged then.
    engine::log::Capture log;
    auto host = BootUp(std::make_unique<engine::prefs::MemoryStore>(), true);
    EXPECT_TRUE(log.Has(Level::Info, "跳过新手引导: 初始车站已布置"));
    EXPECT_FALSE(log.Contains(Level::Error, "不能解锁："));
    EXPECT_FALSE(log.Contains(Level::Info, "当前不能招聘"));
    // A refused step could also show itself as a tip to the player, so the tip count is checked
    // besides the log.
    EXPECT_EQ(TipsManager::Instance()->ShownCount(), 0u);
    EXPECT_EQ(log.Count(Level::Error), 0u);

    for (EquipmentID id :
         {EquipmentID::Interrogation1, EquipmentID::DispatchDesk_1, EquipmentID::DispatchDesk_2,
          EquipmentID::DispatchDesk_3, EquipmentID::CanteenTables_1, EquipmentID::FireToilet_1,
          EquipmentID::FireToilet_2, EquipmentID::FireLocker_1, EquipmentID::PoliceGarageSpot_1,
          EquipmentID::FireGarageSpot_1, EquipmentID::Repair1_Point_1})
        EXPECT_TRUE(E(id).IsUnlock()) << EnumKey(id);
    EXPECT_EQ(B(BuildingID::FireGarage).EmployeeCount(), 2);
    EXPECT_EQ(B(BuildingID::PoliceGarage).EmployeeCount(), 2);
    EXPECT_EQ(B(BuildingID::DispatchArea).EmployeeCount(), 3);
    EXPECT_EQ(B(BuildingID::InterrogationRoom).EmployeeCount(), 1);
    EXPECT_EQ(Data().GetStaffData("staff_9")->CumulativePatch(), 10);
    // 2000 less the two stalls, eight hires and the repair point.
    double spent =
        E(EquipmentID::PoliceGarageSpot_1).UnlockPrice +
        E(EquipmentID::FireGarageSpot_1).UnlockPrice + E(EquipmentID::Repair1_Point_1).UnlockPrice +
        4 * B(BuildingID::FireGarage).RecruitPrice + 3 * B(BuildingID::DispatchArea).RecruitPrice +
        B(BuildingID::InterrogationRoom).RecruitPrice;
    // The eight hires are 4 for the two garages, 3 for dispatch and 1 for interrogation. Both
    // garages are charged at the fire garage's recruit price, so the sum relies on the two prices
    // being equal.
    EXPECT_EQ(Data().Money(), 2000 - spent);
    EXPECT_GT(InComeManager::GetReallyIncome(), 0.0f);
    // Vehicles earn for the crews at work.
    EXPECT_GT(
        InComeManager::GetAllIncome(),
        2 * (1 + Data().IncreaseRevenue()) * (InComeManager::GetIncome(BuildingID::DispatchArea)));

    // A restart of the same save does not set the station up again.
    auto again = testsupport::CopyOf(host->Store());
    // Read while the first host is still running, to compare with the balance after the restart.
    double money = Data().Money();
    // The old host goes before the new one is booted, since both are reached through the same
    // GameEntry.
    host.reset();
    host = BootUp(std::move(again), true);
    EXPECT_EQ(Data().Money(), money);
    EXPECT_EQ(B(BuildingID::FireGarage).EmployeeCount(), 2);
}

TEST_F(StarterStationTest, TheStartBuysItsNextEquipmentHiresAndIsCreditedHalfAMinute) {
    auto host = BootUp(std::make_unique<engine::prefs::MemoryStore>(), true);
    std::vector<EventID> seen;
    // The callback writes to a local vector, and the fixture pointer is the owner under which it
    // is removed at the end of the test.
    GameEntry::Event()->Register(EventID::UnlockBuild, this, [&](int id, const EventArgs& args) {
        seen.push_back(static_cast<EventID>(id));
        EXPECT_EQ(args.at(0).AsEnum<EquipmentID>(), EquipmentID::FireGarageSpot_2);
    });
    const EquipmentData& stall = E(EquipmentID::FireGarageSpot_2);
    const BuildingData& garage = B(BuildingID::FireGarage);
    double money = Data().Money();
    float income = InComeManager::GetAllIncome();
    ASSERT_TRUE(stall.IsUnlockRank());
    ASSERT_TRUE(stall.CanUnlock());
    // Price and balance are both read before the purchase, so the expected charge belongs to the
    // state in which the action runs.
    float price = stall.GetUnlockPrice();
    EXPECT_TRUE(actions::UnlockEquipment(stall).Execute().done);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(Data().Money(), money - price);
    // Two stalls with two places each give 4. Two workers are already there from the set-up, which
    // leaves room for exactly the two hires below.
    EXPECT_EQ(garage.GetMaxEmployeeCount(), 4);
    ASSERT_TRUE(garage.CanHire());
    EXPECT_TRUE(actions::HireWorker(garage).Execute().done);
    EXPECT_TRUE(actions::HireWorker(garage).Execute().done);
    EXPECT_EQ(garage.EmployeeCount(), 4);
    EXPECT_EQ(Data().Money(), money - price - 2 * garage.RecruitPrice);
    // The second truck and its two crews earn more.
    EXPECT_GT(InComeManager::GetAllIncome(), income);

    const EquipmentData& desk = E(EquipmentID::DispatchDesk_1);
    // Must be read while the desk is still at level 1, the level this upgrade is charged for.
    float upgrade = desk.GetUpgradePrice();
    money = Data().Money();
    ASSERT_TRUE(desk.CanUpgrade());
    EXPECT_TRUE(actions::UpgradeEquipment(desk).Execute().done);
    EXPECT_EQ(desk.CurLevel(), 2);
    EXPECT_EQ(Data().Money(), money - upgrade);

    money = Data().Money();
    float net = InComeManager::GetReallyIncome();
    InComeManager::HalfMinuteCredit credit = InComeManager::CreditHalfMinute();
    EXPECT_TRUE(credit.paid);
    // The product is computed in float and only then widened, so the expected value takes the same
    // path and can be compared exactly.
    EXPECT_EQ(credit.amount, static_cast<double>(net * 0.5f));
    EXPECT_NEAR(Data().Money(), money + net * 0.5f, 1e-9);  // as stored, to 15 digits
    // The listener must be gone before the test returns: seen is destroyed before host, so a later
    // event would write to a dead vector.
    GameEntry::Event()->UnRegister(EventID::UnlockBuild, this);
}

// One absence: away is the real gap in seconds, rank the level written to the save, offlineTime
// the part that counts after the cap, and panel whether a payout waits to be closed.
struct AwayCase {
    const char* name;
    double away;
    int rank;
    int offlineTime;
    bool panel;
};

class OfflineScenarioTest : public StarterStationTest,
                            public testing::WithParamInterface<AwayCase> {};

TEST_P(OfflineScenarioTest, ARestartPaysForTheTimeAway) {
    const AwayCase& c = GetParam();
    double bootStart = engine::DeviceClock().Now();
    auto host = BootUp(std::make_unique<engine::prefs::MemoryStore>(), true);
    // The offline time is measured when the loading screen closes, this much after the start.
    double bootSeconds = engine::DeviceClock().Now() - bootStart;
    // Gives the running station time to store its last-seen moment, which the next lines require
    // to be present and in whole seconds.
    RunSeconds(*host, 2.5);
    double lastSeen = GameEntry::GameData()->GetDouble("GetOfflineTime");
    ASSERT_GT(lastSeen, kStart);
    EXPECT_EQ(lastSeen, std::trunc(lastSeen));
    auto save = testsupport::CopyOf(host->Store());
    host.reset();

    // Rank is edited in the copied save because it moves the cap: rank 6 adds 3600 to the base of
    // 36000, so twelve hours count as 39600 seconds instead of 36000.
    save->SetInt("PrestigeLevel", c.rank);
    // Half a second spare, so whole seconds do not hinge on rounding.
    engine::DeviceClock().SetManual(lastSeen + c.away - bootSeconds + 0.5);
    host = BootUp(std::move(save), true);
    OffLineManager* offline = GameEntry::OffLine();
    ASSERT_NE(offline, nullptr);
    EXPECT_TRUE(offline->Initialised());
    // The clock was set back by the boot time, so the gap measured at the end of loading is the
    // case's away plus half a second; 601.5 counts as 601.
    EXPECT_EQ(OffLineManager::OffLineTime(), c.offlineTime);
    EXPECT_EQ(OffLineManager::maxTime(), 36000 + GameEntry::Data()->AddOffline());
    // Only full minutes are paid: 600 and 601 seconds both give 10, so their price is 10 times
    // 0.15 times the gains per minute, cut to a whole number. The float steps repeat those of the
    // expected payout.
    int minutes = c.offlineTime / 60;
    float gains = static_cast<float>(GameEntry::Data()->MinuteGains());
    double price = std::trunc(static_cast<double>(static_cast<float>(minutes) * 0.15f * gains));
    EXPECT_GT(price, 0);
    EXPECT_EQ(OffLineManager::GetPrice(false), price);
    EXPECT_EQ(OffLineManager::GetPrice(true), 2 * price);
    if (c.panel) {
        ASSERT_TRUE(offline->PendingPayout().has_value());
        EXPECT_EQ(offline->PendingPayout()->price, price);
        // The time shown is the real absence, not the capped one: 43200 seconds for twelve hours,
        // though fewer are paid.
        EXPECT_EQ(offline->PendingPayout()->awaySeconds, static_cast<int>(c.away));
        // The reward object appears only once the offline panel is closed. Without a panel it is
        // there straight after the boot.
        EXPECT_EQ(GameEntry::Reward(), nullptr);
        offline->OnOffLineIncomeClosed();
    } else {
        EXPECT_FALSE(offline->PendingPayout().has_value());
    }
    EXPECT_NE(GameEntry::Reward(), nullptr);
}

// The two ten-minute cases sit on either side of the limit: 600 seconds give no panel and 601 do.
// The lambda turns the case name into the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Away, OfflineScenarioTest,
    testing::Values(AwayCase{"TenMinutesAndOneSecond", 601, 1, 601, true},
                    AwayCase{"TenMinutes", 600, 1, 600, false},
                    AwayCase{"FiveHours", 5 * 3600, 1, 18000, true},
                    AwayCase{"TwelveHoursAtRankSix", 12 * 3600, 6, 39600, true},  // AddOffline 3600
                    AwayCase{"TwelveHoursAtRankOne", 12 * 3600, 1, 36000, true}),
    [](const testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

TEST_F(StarterStationTest, ARunningStationIsPaidEveryThirtySecondsOfGameTime) {
    auto host = BootUp(std::make_unique<engine::prefs::MemoryStore>(), true);
    double money = Data().Money();
    float net = InComeManager::GetReallyIncome();
    ASSERT_GT(net, 0.0f);
    RunSeconds(*host, 29.5);
    EXPECT_EQ(Data().Money(), money);  // not yet
    // This brings the run to 30.5 seconds, past one payout of half the net income per minute.
    RunSeconds(*host, 1.0);
    EXPECT_NEAR(Data().Money(), money + net * 0.5f, 1e-6);
    // Twice as fast under time scale 2 (the speed-up), frozen at 0.
    host->Scene().GetClock().SetTimeScale(0);
    RunSeconds(*host, 60);
    EXPECT_NEAR(Data().Money(), money + net * 0.5f, 1e-6);
    host->Scene().GetClock().SetTimeScale(2);
    // At double speed 15.1 seconds are 30.2 of game time. With the half second left from before,
    // that reaches exactly one more payout, so the total is a full minute's net.
    RunSeconds(*host, 15.1);
    EXPECT_NEAR(Data().Money(), money + net, 1e-6);
}

TEST_F(StarterStationTest, BeforeTheFirstTutorialIsDoneNothingIsCreditedOrStored) {
    auto host = BootUp(std::make_unique<engine::prefs::MemoryStore>(), false);
    RunSeconds(*host, 31);  // past the first half-minute payout, which pays nothing here
    // Without this key there is no moment to measure an absence from, which is why the restart
    // below finds none.
    EXPECT_FALSE(GameEntry::GameData()->HasKey("GetOfflineTime"));
    EXPECT_EQ(OffLineManager::OffLineTime(), 0);
    InComeManager::HalfMinuteCredit credit = InComeManager::CreditHalfMinute();
    EXPECT_FALSE(credit.paid);
    EXPECT_EQ(Data().Money(), 500);
    // The next start finds no time away, so it shows no panel.
    auto save = testsupport::CopyOf(host->Store());
    host.reset();
    // Five hours would bring up the panel in the scenario above; here the same gap must have no
    // effect.
    engine::DeviceClock().Advance(5 * 3600);
    host = BootUp(std::move(save), false);
    EXPECT_FALSE(GameEntry::OffLine()->PendingPayout().has_value());
    EXPECT_NE(GameEntry::Reward(), nullptr);
}

}  // namespace
