// The boot sequence on a small fixture station: registry order, the save repairs, the start
// without the tutorial, the map launch and the last-seen date.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/framework/AudioManager.h"
#include "game/host/GameHost.h"
#include "game/host/GameManager.h"
#include "game/simulation/RecordCar.h"
#include "game/simulation/RecordNpc.h"
#include "game/station/CameraManager.h"
#include "game/ui/UIManager.h"

using engine::log::Level;
using game::GameEntry;
using game::GameHost;

namespace {

const std::string kAssets = std::string(SIREN_TEST_FIXTURES) + "/boot";

// The store stays readable after the host is gone: the host owns it, so tests keep a raw
// pointer only while the host lives and read through GameData.
std::unique_ptr<GameHost> Boot(std::unique_ptr<engine::prefs::Store> store, bool skipTutorial,
                               const std::string& assets = kAssets) {
    // The fixed seed makes random draws during the boot repeat from run to run.
    game::HostOptions options;
    options.assetsDir = assets;
    options.seed = 1;
    options.skipTutorial = skipTutorial;
    auto host = std::make_unique<GameHost>(std::move(store), options);
    host->Start();
    // This can return without a finished boot, as it does when the map fails to load, so a test
    // that depends on the map should check Booted().
    host->RunUntilBooted();
    return host;
}

// A save whose first tutorial is done, so the boot does not wipe it.
std::unique_ptr<engine::prefs::MemoryStore> FinishedBeginnerSave() {
    auto store = std::make_unique<engine::prefs::MemoryStore>();
    store->SetInt("BeginnerGuidance", 1);
    return store;
}

// The device clock is shared by the process. Each test starts from the same manual time, and
// TearDown restores system time even after a failed ASSERT has left the test body early.
class BootTest : public testing::Test {
  protected:
    void SetUp() override { engine::DeviceClock().SetManual(1.8e9); }
    void TearDown() override { engine::DeviceClock().UseSystem(); }
};

}  // namespace

TEST_F(BootTest, RegistersEveryManagerAndLoadsTheMap) {
    // Opened before the boot because the message checked below is logged while the host starts.
    engine::log::Capture log;
    auto host = Boot(std::make_unique<engine::prefs::MemoryStore>(), false);
    ASSERT_TRUE(host->Booted());
    const game::Registry& r = GameEntry::Slots();
    // The managers have unrelated types, so their pointers are cast to const void* to fit in one
    // list.
    for (const void* member :
         {(const void*)r.Util,        (const void*)r.Config, (const void*)r.GM,
          (const void*)r.GameData,    (const void*)r.Event,  (const void*)r.Localization,
          (const void*)r.UI,          (const void*)r.Pool,   (const void*)r.Audio,
          (const void*)r.Data,        (const void*)r.Atlas,  (const void*)r.Research,
          (const void*)r.Guide,       (const void*)r.Order,  (const void*)r.Staff,
          (const void*)r.Interaction, (const void*)r.Map,    (const void*)r.InCome,
          (const void*)r.AI,          (const void*)r.Combat, (const void*)r.SDK,
          (const void*)r.Camera})
        EXPECT_NE(member, nullptr);
    EXPECT_EQ(game::GameManager::Instance()->EventLength, 26);
    EXPECT_TRUE(log.Has(Level::Info, "游戏开始"));
    // The start scene opened the loading panel, whose close opened the main screen; the
    // looping music plays.
    EXPECT_EQ(r.UI->GetUI("UILoading"), nullptr);
    EXPECT_NE(r.UI->GetUI("UIMain"), nullptr);
    EXPECT_EQ(r.Audio->CurrentMusic().name, "BGM");
    EXPECT_TRUE(r.Audio->CurrentMusic().loop);
    // Managers sit on scene objects named after their classes, once each.
    engine::Scene& scene = host->Scene();
    for (const char* name :
         {"GameManager", "GuideManager", "AIManager", "CombatManager", "MapManager"})
        EXPECT_NE(scene.FindRoot(name), nullptr) << name;
    EXPECT_EQ(scene.FindComponents<game::GameManager>(true).size(), 1u);
}

TEST_F(BootTest, TheMapLoadsOnALaterFrameAndAFailedLoadKeepsWaiting) {
    {
        // The host is built by hand here because Boot() would run on past the moment between
        // Start() and the loaded map. The enclosing block destroys this host before the second one
        // starts, as both would fill the same GameEntry slots.
        game::HostOptions options;
        options.assetsDir = kAssets;
        GameHost host(std::make_unique<engine::prefs::MemoryStore>(), options);
        host.Start();
        EXPECT_FALSE(host.Booted());
        EXPECT_EQ(GameEntry::AI(), nullptr);  // gameplay managers wait for the map
        host.RunUntilBooted();
        EXPECT_TRUE(host.Booted());
    }
    engine::log::Capture log;
    auto host = Boot(std::make_unique<engine::prefs::MemoryStore>(), false,
                     std::string(SIREN_TEST_FIXTURES) + "/boot-nomap");
    EXPECT_FALSE(host->Booted());
    EXPECT_EQ(GameEntry::AI(), nullptr);
    // Waiting for a map that never arrives has an end: RunUntilBooted gives up after at least 60 s
    // of scene time and leaves the host unbooted, with no gameplay managers.
    EXPECT_GE(host->Scene().GetClock().Time(), 60.0);
    EXPECT_TRUE(log.Contains(Level::Error, "Map"));
}

TEST_F(BootTest, AnUnfinishedFirstTutorialWipesTheSaveAndCapsTheZoom) {
    // BeginnerGuidance is absent from this save, which is what makes the boot treat the first
    // tutorial as unfinished and wipe the rest.
    auto store = std::make_unique<engine::prefs::MemoryStore>();
    store->SetString("Money", "99999");
    store->SetInt("PrestigeLevel", 7);
    auto host = Boot(std::move(store), false);
    game::GameDataManager& save = *GameEntry::GameData();
    EXPECT_FALSE(save.HasKey("Money"));
    // Reading back the default of 500 shows that the stored 99999 is really gone.
    EXPECT_EQ(save.GetDouble("Money", 500), 500);
    EXPECT_FALSE(save.HasKey("PrestigeLevel"));
    // The cap reached the rig's own camera manager when it started; no second one was made.
    host->RunFrame(1.0 / 60.0);
    ASSERT_NE(GameEntry::Camera(), nullptr);
    EXPECT_EQ(GameEntry::Camera()->MaxSize(), 70.0f);
    // A count of one, on the object named CameraRig, rules out a second manager created just to
    // receive the cap.
    EXPECT_EQ(host->Scene().FindComponents<game::CameraManager>(true).size(), 1u);
    EXPECT_EQ(GameEntry::Camera()->Object().Name(), "CameraRig");
}

TEST_F(BootTest, SkipTutorialStoresWhatFinishingEveryChapterLeaves) {
    auto host = Boot(std::make_unique<engine::prefs::MemoryStore>(), true);
    game::GameDataManager& save = *GameEntry::GameData();
    for (const char* flag : {"BeginnerGuidance", "PoliceGuide", "FixGuide", "CanFix",
                             "EmployeeGuide", "CriminalGuide", "OrderGuide", "CopperManGuide",
                             "OperatorSit", "CarFollowPolice", "EnterCarCriminal", "FinishChest"})
        EXPECT_TRUE(save.GetBool(flag)) << flag;
    // These keys must be missing altogether, not stored as false, hence HasKey instead of GetBool.
    for (const char* later : {"BeginCriminalGuide", "BeginOrderGuide"})
        EXPECT_FALSE(save.HasKey(later)) << later;
    EXPECT_EQ(save.GetInt("FireCarCount"), 4);
    // The default passed is true, so the check holds only if false was actually stored; a missing
    // key would read as true.
    EXPECT_FALSE(save.GetBool("IsFirstCopperMan", true));
    for (const char* chapter : {"新手引导", "修车引导"})
        EXPECT_EQ(save.GetInt(std::string("GuideID") + chapter), 1);
    int complete = 0;
    // Each comparison adds 1 for a finished guide and 0 otherwise, so the sum equals kGuideCount
    // only when every guide id is marked complete.
    for (int i = 0; i < game::kGuideCount; ++i)
        complete += save.GetInt(game::GuideCompletionKey(static_cast<game::GuideID>(i))) == 1;
    EXPECT_EQ(complete, game::kGuideCount);
    // The zoom-out the finished first tutorial leaves (the 70 of a wiped save does not apply).
    EXPECT_EQ(GameEntry::Camera()->MaxSize(), 30.0f);
}

TEST_F(BootTest, SkipTutorialLeavesAFinishedSaveAlone) {
    auto store = FinishedBeginnerSave();
    store->SetInt("FireCarCount", 2);
    // Without this flag the repair tutorial would count as unfinished, and the boot would reset
    // FireCarCount to 0, hiding what this test looks at.
    store->SetInt("FixGuide", 1);
    auto host = Boot(std::move(store), true);
    game::GameDataManager& save = *GameEntry::GameData();
    EXPECT_EQ(save.GetInt("FireCarCount"), 2);
    // OperatorSit is one of the flags the skip stores on a fresh save, so its absence shows that
    // the skip did not touch this one.
    EXPECT_FALSE(save.HasKey("OperatorSit"));
}

TEST_F(BootTest, AnUnfinishedPoliceTutorialEmptiesThePoliceStation) {
    auto store = FinishedBeginnerSave();
    // The records are built with the game's own types and stored through ToText, so the boot reads
    // them in the format it uses itself. The save leaves out PoliceGuide, which is what triggers
    // the police repair.
    game::RecordCar cars;
    cars.AddRecord(game::CarType::PatrolWagon, game::CarArea::StartPoint,
                   game::EquipmentID::PoliceGarageSpot_1);
    cars.AddRecord(game::CarType::FireTruck, game::CarArea::StartPoint,
                   game::EquipmentID::FireGarageSpot_1);
    game::RecordNpc npcs;
    // Police and fire records alternate, eight in all, so the repair has to pick by type and
    // cannot just cut off one end of the list.
    for (int i = 0; i < 4; ++i) {
        npcs.AddRecord(game::NPCType::Police, game::BuildingID::PoliceLounge,
                       game::EquipmentID::None, false, 0);
        npcs.AddRecord(game::NPCType::Fire, game::BuildingID::FireLounge, game::EquipmentID::None,
                       false, 0);
    }
    store->SetString("RecordCar", cars.ToText());
    store->SetString("RecordNpc", npcs.ToText());
    // Progress stored for the police garage: two employees, one unlocked item and its level. The
    // boot must undo all three.
    store->SetInt("EmployeeCount警察车库", 2);
    store->SetInt("警察车库_1IsUnlock", 1);
    store->SetInt("警察车库_1CurLevel", 5);
    for (const char* flag : {"EnterCarPolice", "CriminalSit", "BeginPoliceGuide"})
        store->SetInt(flag, 1);

    auto host = Boot(std::move(store), false);
    game::GameDataManager& save = *GameEntry::GameData();
    auto carsAfter = save.GetObject<game::RecordCar>("RecordCar", {});
    ASSERT_EQ(carsAfter.records.size(), 1u);
    EXPECT_EQ(carsAfter.records[0].type, game::CarType::FireTruck);
    auto npcsAfter = save.GetObject<game::RecordNpc>("RecordNpc", {});
    EXPECT_EQ(npcsAfter.records.size(), 4u);
    // The four fire records survive, so the repair removes police staff and leaves the other
    // station alone.
    for (const auto& r : npcsAfter.records) EXPECT_EQ(r.type, game::NPCType::Fire);
    EXPECT_EQ(save.GetInt("EmployeeCount警察车库"), 0);
    EXPECT_FALSE(save.GetBool("警察车库_1IsUnlock"));
    // The level falls from 5 back to 1, not to 0, while the unlock flag goes back to false.
    EXPECT_EQ(save.GetInt("警察车库_1CurLevel"), 1);
    for (const char* flag : {"EnterCarPolice", "CriminalSit", "BeginPoliceGuide"})
        EXPECT_FALSE(save.GetBool(flag)) << flag;
}

// Each row prepares a save, boots it and checks one repair. The rows run on separate stores, so
// nothing carries over from one to the next.
TEST_F(BootTest, LaterRepairsFollowTheSave) {
    struct Case {
        const char* what;
        // Plain function pointers are enough because the lambdas capture nothing; a row that
        // needed outside state would not convert.
        void (*prepare)(engine::prefs::Store&);
        void (*check)(game::GameDataManager&);
    } cases[] = {
        {"repair point unlocked",
         [](engine::prefs::Store& s) { s.SetInt("修车位1_修车点_1IsUnlock", 1); },
         [](game::GameDataManager& g) {
             // An unlocked repair point counts as proof that the repair tutorial was finished, so
             // its guide id and flag are filled in.
             EXPECT_EQ(g.GetInt("GuideID修车引导"), 1);
             EXPECT_TRUE(g.GetBool("FixGuide"));
         }},
        {"repair tutorial unfinished",
         [](engine::prefs::Store& s) {
             // This is progress from the middle of the repair tutorial, without FixGuide, so the
             // boot must take the player back to its start.
             s.SetInt("FireCarCount", 3);
             s.SetInt("CallFixGuide", 1);
             s.SetInt("CanFix", 1);
         },
         [](game::GameDataManager& g) {
             // With a default of -1, only a stored 0 passes; a deleted key would read as -1.
             EXPECT_EQ(g.GetInt("FireCarCount", -1), 0);
             EXPECT_FALSE(g.GetBool("CallFixGuide"));
             EXPECT_FALSE(g.GetBool("CanFix"));
         }},
        {"a staff card owned", [](engine::prefs::Store& s) { s.SetInt("StaffLevelstaff_2", 1); },
         [](game::GameDataManager& g) {
             // Owning a card implies the staff tutorial was done. The next row covers the opposite
             // case, where the flag must stay false.
             EXPECT_EQ(g.GetInt(game::GuideCompletionKey(game::GuideID::EmployeeGuideId)), 1);
             EXPECT_TRUE(g.GetBool("EmployeeGuide"));
         }},
        {"no staff card", [](engine::prefs::Store&) {},
         [](game::GameDataManager& g) { EXPECT_FALSE(g.GetBool("EmployeeGuide")); }},
        {"prestige 2", [](engine::prefs::Store& s) { s.SetInt("PrestigeLevel", 2); },
         [](game::GameDataManager& g) {
             // Prestige 2 completes the criminal tutorial but not the order tutorial, which needs
             // prestige 3 as in the next row.
             EXPECT_TRUE(g.GetBool("CriminalGuide"));
             EXPECT_FALSE(g.GetBool("OrderGuide"));
         }},
        {"prestige 3", [](engine::prefs::Store& s) { s.SetInt("PrestigeLevel", 3); },
         [](game::GameDataManager& g) {
             EXPECT_EQ(g.GetInt(game::GuideCompletionKey(game::GuideID::CollectionGuide)), 1);
             EXPECT_EQ(g.GetInt(game::GuideCompletionKey(game::GuideID::OrderGuideId)), 1);
             EXPECT_TRUE(g.GetBool("OrderGuide"));
         }},
        {"walking bonus begun", [](engine::prefs::Store& s) { s.SetInt("BeginCopperManGuide", 1); },
         [](game::GameDataManager& g) { EXPECT_TRUE(g.GetBool("CopperManGuide")); }},
    };
    for (const Case& c : cases) {
        // Adds the row's name to any failure below, since all rows share the same check line.
        SCOPED_TRACE(c.what);
        auto store = FinishedBeginnerSave();
        // Marks the police tutorial as done, so that its repair does not also change the save and
        // blur the result of the row.
        store->SetInt("PoliceGuide", 1);
        // The row must change the store now, because the next step moves it into the host.
        c.prepare(*store);
        auto host = Boot(std::move(store), false);
        c.check(*GameEntry::GameData());
    }
}

TEST_F(BootTest, TheLastSeenDateIsWrittenOnPauseAndRefreshedEveryMinute) {
    auto host = Boot(FinishedBeginnerSave(), false);
    game::GameDataManager& save = *GameEntry::GameData();
    // Read after the boot, so this is the time once the loading screen has finished, not the
    // moment the host started.
    double start = engine::DeviceClock().Now();
    // The start-up resume began the refresher, which wrote the date at once, before the loading
    // screen's 2.5 s of real time.
    EXPECT_NEAR(save.GetDate("OfflineDate", 0), start - 2.5, 0.1);

    host->Pause(true);
    double pausedAt = engine::DeviceClock().Now();
    EXPECT_NEAR(save.GetDate("OfflineDate", 0), pausedAt, 0.01);
    // Only the device clock moves here. No frame runs while the game is paused, so the date
    // written on pause stays as the start of the absence.
    engine::DeviceClock().Advance(125.0);  // away for two minutes
    engine::log::Capture log;
    // Resuming measures the absence against that stored date, 125 s here, and then writes the date
    // anew.
    host->Pause(false);
    EXPECT_TRUE(log.Has(Level::Info, "本次离线时长:<color=green>125秒</color>"));

    // Running: the refresher rewrites the date about once a minute of game time.
    double resumedAt = engine::DeviceClock().Now();
    // These 3540 frames are 59 s, just short of the refresh, so the date is still the one written
    // on resume. The next 120 frames reach 61 s and cross the one-minute mark once.
    for (int i = 0; i < 59 * 60; ++i) host->RunFrame(1.0 / 60.0);
    EXPECT_NEAR(save.GetDate("OfflineDate", 0), resumedAt, 0.01);
    for (int i = 0; i < 2 * 60; ++i) host->RunFrame(1.0 / 60.0);
    EXPECT_NEAR(save.GetDate("OfflineDate", 0), resumedAt + 60.0, 0.1);

    // Paused: the refresher stops.
    host->Pause(true);
    double last = save.GetDate("OfflineDate", 0);
    engine::DeviceClock().Advance(300.0);
    EXPECT_DOUBLE_EQ(save.GetDate("OfflineDate", 0), last);
}

TEST_F(BootTest, ASaveSurvivesARestartAndThenIsNotWiped) {
    auto store = std::make_unique<engine::prefs::MemoryStore>();
    // Taken before the store is moved into the host. The host owns the store from then on, so this
    // pointer is valid only until host.reset().
    engine::prefs::MemoryStore* raw = store.get();
    // Starting with the tutorial skipped stores BeginnerGuidance, and that flag is what keeps the
    // second launch from wiping the save.
    auto host = Boot(std::move(store), true);
    GameEntry::GameData()->SetDouble("Money", 1234.5);
    // A second launch on the same data, without the flag: nothing is wiped now.
    auto copy = std::make_unique<engine::prefs::MemoryStore>();
    // The store is copied key by key while the first host still keeps it alive. Each value is read
    // with the getter for its own kind, so the copy keeps the kinds as well as the values.
    for (const std::string& key : raw->Keys()) {
        engine::prefs::Kind kind;
        raw->KindOf(key, kind);
        if (kind == engine::prefs::Kind::Int)
            copy->SetInt(key, raw->GetInt(key));
        else if (kind == engine::prefs::Kind::Float)
            copy->SetFloat(key, raw->GetFloat(key));
        else
            copy->SetString(key, raw->GetString(key));
    }
    // The first host has to go before the next one boots, because both use the shared GameEntry
    // slots.
    host.reset();
    auto again = Boot(std::move(copy), false);
    // 1234.5 instead of the default 500 shows that the money came through the restart.
    EXPECT_EQ(GameEntry::GameData()->GetDouble("Money", 500), 1234.5);
    EXPECT_TRUE(GameEntry::GameData()->GetBool("PoliceGuide"));
}
