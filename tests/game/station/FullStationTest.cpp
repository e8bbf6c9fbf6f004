// The whole-station builder, through the player actions: the figures it reports are exactly the
// changes the save shows, everything the ranks allow ends at its maximum, the wallet is left as
// it was found, with the tutorial skipped and on a fresh save alike.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/host/FullStation.h"
#include "game/host/GameHost.h"

namespace {

using namespace game;

struct Tally {
    int unlocked = 0;
    int levels = 0;  // CurLevel summed over unlocked equipment
    int ranks = 0;
    int employees = 0;
};

Tally Count(const DataManager& data) {
    Tally t;
    for (const EquipmentData& e : data.GetAllEquipmentData())
        if (e.IsUnlock()) {
            ++t.unlocked;
            t.levels += e.CurLevel();
        }
    for (const BuildingData& b : data.GetAllBuildingData()) {
        t.ranks += b.CurLevel();
        t.employees += b.EmployeeCount();
    }
    return t;
}

class FullStationTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override { engine::DeviceClock().SetManual(1.8e9); }
    void TearDown() override {
        host_.reset();
        engine::DeviceClock().UseSystem();
    }
    std::unique_ptr<GameHost> host_;
};

TEST_P(FullStationTest, TheFiguresAreTheChangesAndEverythingTheRanksAllowIsAtItsMaximum) {
    HostOptions options;
    options.seed = 3;
    options.skipTutorial = GetParam();
    host_ = std::make_unique<GameHost>(std::make_unique<engine::prefs::MemoryStore>(), options);
    host_->Start();
    ASSERT_TRUE(host_->RunUntilBooted());
    const DataManager& data = *GameEntry::Data();
    const double money = data.Money(), diamond = data.Diamond();
    const Tally before = Count(data);

    const FullStationFigures built = BuildFullStation(*host_);
    const Tally after = Count(data);
    EXPECT_EQ(built.unlocked, after.unlocked - before.unlocked);
    // A bought row starts at level 1: only the levels above that were upgrades.
    EXPECT_EQ(built.upgrades, after.levels - before.levels - built.unlocked);
    EXPECT_EQ(built.rankUps, after.ranks - before.ranks);
    EXPECT_EQ(built.hires, after.employees - before.employees);
    EXPECT_GT(built.rankUps, 0);
    EXPECT_GT(built.hires, 0);

    for (const BuildingData& room : data.GetAllBuildingData()) {
        EXPECT_TRUE(room.IsUnlock()) << room.ID;
        if (room.NeedEmployee) {
            EXPECT_TRUE(room.IsFullEmployee()) << room.ID;
        }
    }
    for (const EquipmentData& e : data.GetAllEquipmentData()) {
        if (!e.IsUnlockRank()) continue;  // its room never reached the rank (no rank research)
        EXPECT_TRUE(e.IsUnlock()) << e.ID;
        EXPECT_TRUE(e.IsMaxLevel()) << e.ID;
    }
    EXPECT_EQ(data.Money(), money);
    EXPECT_EQ(data.Diamond(), diamond);
}

INSTANTIATE_TEST_SUITE_P(Starts, FullStationTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "SkippedTutorial" : "FreshSave";
                         });

}  // namespace
