// Time away: the last-seen time, its cap, the payout in single precision, the panel or the
// reward manager at start, and the one-second refresher.
#include <gtest/gtest.h>

#include <cmath>

#include "game/economy/InComeManager.h"
#include "game/progression/OffLineManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

class OffLineManagerTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // Desk 1 at 500 a minute: the station grosses 1000 a minute at rank 1.
        std::vector<EquipmentData> equipment = data_.GetAllEquipmentData();
        equipment[3].DefaultIncome = 500;
        SetTables(data_.GetAllBuildingData(), equipment);
        save_.SetBool("BeginnerGuidance", true);
    }
    // The game was last seen `seconds` ago.
    void Away(double seconds) {
        save_.SetDouble("GetOfflineTime", std::trunc(engine::DeviceClock().Now()) - seconds);
    }
    OffLineManager& Start() {
        OffLineManager* m = CreateManager<OffLineManager>(scene_);
        GameEntry::Slots().OffLine = m;
        m->Init();
        return *m;
    }
};

TEST_F(OffLineManagerTest, TenMinutesAndOneSecondAwayOfferThePanel) {
    ASSERT_EQ(data_.MinuteGains(), 1000);
    Away(601);
    OffLineManager& m = Start();
    ASSERT_TRUE(m.PendingPayout().has_value());
    EXPECT_EQ(m.PendingPayout()->price, 1500);  // 10 min × 0.15 × 1000
    EXPECT_EQ(m.PendingPayout()->adsPrice, 3000);
    EXPECT_EQ(m.PendingPayout()->offlineTime, 601);
    EXPECT_STREQ(GameEntry::UI()->lastOpened, "UIOffLineIncome");
    EXPECT_EQ(GameEntry::Reward(), nullptr);  // made when the panel closes
    m.OnOffLineIncomeClosed();
    EXPECT_NE(GameEntry::Reward(), nullptr);
    EXPECT_FALSE(m.PendingPayout().has_value());
}

TEST_F(OffLineManagerTest, TenMinutesAwayMakeTheRewardManagerAtOnce) {
    Away(600);
    OffLineManager& m = Start();
    EXPECT_FALSE(m.PendingPayout().has_value());
    EXPECT_NE(GameEntry::Reward(), nullptr);
    EXPECT_EQ(GameEntry::UI()->lastOpened, nullptr);
}

TEST_F(OffLineManagerTest, TheTimePaidForIsCappedByTheRank) {
    struct Case {
        int rank;
        double away;
        int offlineTime, maxTime, real;
    };
    const Case cases[] = {
        {1, 5 * 3600, 18000, 36000, 18000},
        {2, 12 * 3600, 39600, 39600, 43200},  // AddOffline 3600
        {1, 12 * 3600, 36000, 36000, 43200},
    };
    for (const Case& c : cases) {
        data_.SetPrestigeLevel(c.rank);
        Away(c.away);
        EXPECT_EQ(OffLineManager::OffLineTime(), c.offlineTime);
        EXPECT_EQ(OffLineManager::maxTime(), c.maxTime);
        EXPECT_EQ(OffLineManager::RealOffLineTime(), c.real);
    }
    // Whole minutes only, in single precision: 660 minutes at rank 2 (500 × 2 × 1.5 = 1500/min).
    data_.SetPrestigeLevel(2);
    Away(12 * 3600);
    EXPECT_EQ(OffLineManager::GetPrice(false),
              std::trunc(static_cast<double>(static_cast<float>(660 * 0.15f) * 1500.0f)));
}

TEST_F(OffLineManagerTest, AClockSetBackOrNothingStoredPaysNothing) {
    EXPECT_EQ(OffLineManager::OffLineTime(), 0);
    Away(-7200);  // the stored time lies two hours ahead
    EXPECT_EQ(OffLineManager::OffLineTime(), 0);
    EXPECT_EQ(OffLineManager::GetPrice(true), 0);
    save_.SetDouble("GetOfflineTime", -1e300);  // damaged
    EXPECT_EQ(OffLineManager::OffLineTime(), 36000);
    Away(-7200);
    OffLineManager& m = Start();
    EXPECT_FALSE(m.PendingPayout().has_value());
    EXPECT_NE(GameEntry::Reward(), nullptr);
}

TEST_F(OffLineManagerTest,
       TheRefresherStoresTheTimeEverySecondOfRealTimeOnceTheFirstTutorialIsDone) {
    Away(30);
    double stored = save_.GetDouble("GetOfflineTime");
    double start = std::trunc(engine::DeviceClock().Now());
    Start();
    scene_.GetClock().SetTimeScale(0);  // the tutorial pauses the game; real time goes on
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine::DeviceClock().Advance(0.1);
            scene_.RunFrame(0.1);
        }
    };
    frames(9);
    EXPECT_EQ(save_.GetDouble("GetOfflineTime"), stored);
    frames(2);
    // Whole seconds of the moment it fired, a second after the start.
    double now = save_.GetDouble("GetOfflineTime");
    EXPECT_EQ(now, std::trunc(now));
    EXPECT_GE(now, start);
    EXPECT_LE(now, engine::DeviceClock().Now());

    save_.SetBool("BeginnerGuidance", false);
    save_.DeleteKey("GetOfflineTime");
    frames(12);
    EXPECT_FALSE(save_.HasKey("GetOfflineTime"));
}

}  // namespace
}  // namespace economy_test
