// The record sets in memory: a save reaches the store at its flush, only when the text changed,
// in the same text as ever; writes made behind the sets (the console, a reset) keep their place
// in the order of writes; a closed store leaves nothing behind for the next.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/prefs/SqliteStore.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/host/GameHost.h"
#include "game/simulation/RecordStore.h"
#include "support/DailyRewardOptOut.h"
#include "support/TempDir.h"

namespace {

using namespace game;

RecordNpc Crew(int count) {
    RecordNpc set;
    engine::log::Capture quiet;  // every change is logged
    for (int i = 0; i < count; ++i)
        set.AddRecord(NPCType::Police, BuildingID::PoliceLounge, EquipmentID::None, false, i + 1);
    return set;
}

class RecordStoreTest : public testing::Test {
  protected:
    void Use(engine::prefs::Store& store) {
        save_ = std::make_unique<GameDataManager>(&store);
        GameEntry::Slots().GameData = save_.get();
    }
    void TearDown() override { GameEntry::Clear(); }
    std::unique_ptr<GameDataManager> save_;
};

TEST_F(RecordStoreTest, ASaveIsReadAtOnceAndReachesTheStoreAtItsFlushInTheSameText) {
    engine::prefs::MemoryStore store;
    Use(store);
    const RecordNpc two = Crew(2);
    SaveRecordNpc(Crew(1));
    SaveRecordNpc(two);
    EXPECT_EQ(LoadRecordNpc(), two);
    EXPECT_FALSE(store.HasKey("RecordNpc"));  // not yet flushed
    store.Flush();
    EXPECT_EQ(store.GetString("RecordNpc"), two.ToText());
    EXPECT_EQ(store.GetString("RecordNpc"),
              R"({"records":[{"type":1,"b_ID":)" +
                  std::to_string(static_cast<int>(BuildingID::PoliceLounge)) +
                  R"(,"e_ID":0,"goBack":false,"stallIndex":1},{"type":1,"b_ID":)" +
                  std::to_string(static_cast<int>(BuildingID::PoliceLounge)) +
                  R"(,"e_ID":0,"goBack":false,"stallIndex":2}]})");
    // Each set apart: the reports are held the same way.
    RecordReport reports;
    reports.records.push_back(RecordReport_S{7, -1, 1, false, true});
    SaveRecordReport(reports);
    store.Flush();
    EXPECT_EQ(store.GetString("RecordReport"), reports.ToText());
    EXPECT_EQ(LoadRecordReport().records.size(), 1u);
    EXPECT_EQ(LoadRecordNpc(), two);
}

TEST_F(RecordStoreTest, WritesBehindTheSetsKeepTheirPlaceInTheOrderOfWrites) {
    engine::prefs::MemoryStore store;
    Use(store);
    const RecordNpc one = Crew(1), three = Crew(3);
    // Read, then written from outside: the outside text holds.
    SaveRecordNpc(one);
    store.Flush();
    store.SetString("RecordNpc", three.ToText());
    EXPECT_EQ(LoadRecordNpc(), three);
    // Saved, then written from outside before the flush: the later, outside write stays.
    const RecordNpc two = Crew(2);
    SaveRecordNpc(one);
    store.SetString("RecordNpc", two.ToText());
    store.Flush();
    EXPECT_EQ(store.GetString("RecordNpc"), two.ToText());
    EXPECT_EQ(LoadRecordNpc(), two);
    // Written from outside, then saved without a load between: the save is later and wins.
    store.SetString("RecordNpc", Crew(2).ToText());
    SaveRecordNpc(one);
    store.Flush();
    EXPECT_EQ(store.GetString("RecordNpc"), one.ToText());
    // A reset between a save and the flush: nothing comes back.
    SaveRecordNpc(three);
    store.DeleteAll();
    store.Flush();
    EXPECT_FALSE(store.HasKey("RecordNpc"));
    EXPECT_TRUE(LoadRecordNpc().records.empty());
}

TEST_F(RecordStoreTest, ASetSavedUnchangedWritesNothing) {
    testsupport::TempDir dir("siren-records-");
    auto store = engine::prefs::SqliteStore::Open(dir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    Use(*store);
    SaveRecordNpc(Crew(2));
    store->Flush();
    EXPECT_FALSE(store->HasPendingChanges());
    // Changed and changed back within a frame, or saved as it was: no write.
    SaveRecordNpc(Crew(3));
    SaveRecordNpc(Crew(2));
    store->Flush();
    EXPECT_FALSE(store->HasPendingChanges());
    SaveRecordNpc(LoadRecordNpc());
    store->WritePending();
    EXPECT_FALSE(store->HasPendingChanges());
    SaveRecordNpc(Crew(1));
    store->WritePending();
    EXPECT_TRUE(store->HasPendingChanges());
}

TEST_F(RecordStoreTest, AClosedStoreLeavesNothingForTheNext) {
    {
        engine::prefs::MemoryStore first;
        Use(first);
        SaveRecordNpc(Crew(2));
        EXPECT_EQ(LoadRecordNpc().records.size(), 2u);
    }
    for (int i = 0; i < 2; ++i) {
        // Another store, perhaps at the same address: it holds what it holds.
        engine::prefs::MemoryStore next;
        Use(next);
        EXPECT_TRUE(LoadRecordNpc().records.empty());
        next.SetString("RecordNpc", Crew(1).ToText());
        EXPECT_EQ(LoadRecordNpc().records.size(), 1u);
    }
}

// The sets answer from memory between flushes: when the store flushes must not change the game.
// Two minutes of the same seed, flushed every frame and flushed only at the end, leave the same
// save, entry for entry and byte for byte.
TEST(RecordStoreRun, FlushingEveryFrameOrOnlyAtTheEndLeavesTheSameSave) {
    auto run = [](double flushInterval) {
        engine::log::Capture quiet;
        engine::DeviceClock().SetManual(1.8e9);
        HostOptions options;
        options.seed = 5;
        options.skipTutorial = true;
        auto fresh = std::make_unique<engine::prefs::MemoryStore>();
        testsupport::SkipDailyRewardPanel(*fresh, 1.8e9);
        GameHost host(std::move(fresh), options);
        host.Start();
        EXPECT_TRUE(host.RunUntilBooted());
        host.SetFlushInterval(flushInterval);
        engine::Clock& clock = host.Scene().GetClock();
        const double end = clock.Time() + 120.0;
        while (clock.Time() < end) host.RunFrame(0.05);
        host.Store().Flush();
        std::map<std::string, std::string> entries;
        engine::prefs::Store& store = host.Store();
        for (const std::string& key : store.Keys()) {
            engine::prefs::Kind kind{};
            store.KindOf(key, kind);
            switch (kind) {
                case engine::prefs::Kind::Int:
                    entries[key] = "i" + std::to_string(store.GetInt(key));
                    break;
                case engine::prefs::Kind::Float:
                    entries[key] = "f" + std::to_string(store.GetFloat(key));
                    break;
                case engine::prefs::Kind::String:
                    entries[key] = "s" + store.GetString(key);
                    break;
            }
        }
        engine::DeviceClock().UseSystem();
        return entries;
    };
    const auto everyFrame = run(0);
    const auto atTheEnd = run(1e9);
    ASSERT_TRUE(everyFrame.contains("RecordNpc"));
    EXPECT_NE(everyFrame.at("RecordNpc"), "s");
    EXPECT_EQ(everyFrame, atTheEnd);
}

}  // namespace
