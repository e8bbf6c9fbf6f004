// The framework services in a booted game: the device language picks the texts, the music
// starts on the host's audio device with the stored volumes, and analytics land beside the
// save file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/NullAudioService.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/prefs/SqliteStore.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameEntry.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/AudioManager.h"
#include "game/framework/LocalizationManager.h"
#include "game/host/GameHost.h"
#include "game/sdk/SDKManager.h"
#include "support/TempDir.h"

using engine::log::Level;
using game::GameEntry;
using game::SystemLanguage;

namespace {

namespace fs = std::filesystem;

class ServicesBootTest : public testing::Test {
  protected:
    // The boot fixture station with the services fixture (texts, templates) laid over it.
    void SetUp() override {
        // A fixed device time keeps the boot independent of the date on the machine that runs the
        // test.
        engine::DeviceClock().SetManual(1.8e9);
        fs::path fixtures(SIREN_TEST_FIXTURES);
        fs::copy(fixtures / "boot", assets_, fs::copy_options::recursive);
        // Must come second and needs overwrite_existing: without it, copying onto a file that is
        // already there is an error. Where both have a file, the services one wins.
        fs::copy(fixtures / "services", assets_,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        // The host is shut down first, while the manual clock still holds, and then the real clock
        // is restored for other tests.
        host_.reset();
        engine::DeviceClock().UseSystem();
    }

    // Boots a host to the end on the given store. What a test wants to find saved must be in the
    // store before the call, and savePath stays empty for a store in memory.
    game::GameHost& Boot(std::unique_ptr<engine::prefs::Store> store, const char* language,
                         std::string savePath = {}) {
        game::HostOptions options;
        options.assetsDir = assets_;
        options.seed = 1;
        options.deviceLanguage = language;
        options.savePath = std::move(savePath);
        host_ = std::make_unique<game::GameHost>(std::move(store), options);
        host_->Start();
        // An EXPECT rather than an ASSERT, because ASSERT returns without a value and this
        // function must return the host.
        EXPECT_TRUE(host_->RunUntilBooted());
        return *host_;
    }

    testsupport::TempDir dir_;
    // Built from dir_, which must therefore stay declared above it, as members are initialized in
    // the order of declaration.
    std::string assets_ = dir_ / "assets";
    std::unique_ptr<game::GameHost> host_;
};

}  // namespace

TEST_F(ServicesBootTest, AChineseDeviceReadsChineseTexts) {
    Boot(std::make_unique<engine::prefs::MemoryStore>(), "zh");
    game::LocalizationManager& loc = *GameEntry::Localization();
    EXPECT_EQ(loc.CurLanguage(), SystemLanguage::ChineseSimplified);
    // Nothing was stored, so the saved language is also the one of the device.
    EXPECT_EQ(loc.SavedLanguage(), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(game::UtilExtension::AsLocalization("dup"), "第二");
    EXPECT_EQ(game::UtilExtension::AsLocalization("onlyEnglish"), "Only English");
    // Starts after the boot, so lines written while booting are not part of it.
    engine::log::Capture log;
    EXPECT_EQ(game::UtilExtension::AsLocalization("没有这个键"), "没有这个键");
    EXPECT_TRUE(log.Has(Level::Error, "不存在Key为<color=red>没有这个键</color>的多语言字段"));
}

TEST_F(ServicesBootTest, AStoredLanguageOutranksTheDevice) {
    auto store = std::make_unique<engine::prefs::MemoryStore>();
    store->SetInt("BeginnerGuidance", 1);  // otherwise the boot wipes the save
    store->SetInt("Language", static_cast<int>(SystemLanguage::English));
    Boot(std::move(store), "zh");
    EXPECT_EQ(GameEntry::Localization()->CurLanguage(), SystemLanguage::English);
    EXPECT_EQ(game::UtilExtension::AsLocalization("等级"), "Level");
    // A change while the game runs takes effect with the next lookup, without another boot.
    GameEntry::Localization()->ChangeLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(game::UtilExtension::AsLocalization("等级"), "等级");
}

TEST_F(ServicesBootTest, TheMusicStartsOnTheHostsDeviceAtTheStoredVolume) {
    auto store = std::make_unique<engine::prefs::MemoryStore>();
    // Keeps the save from being wiped, so that the stored volume of 0 is still there when the
    // audio manager reads it.
    store->SetInt("BeginnerGuidance", 1);
    store->SetFloat(game::AudioManager::kMusicVolumeKey.Name(), 0.0f);
    game::GameHost& host = Boot(std::move(store), "en");
    auto* device = dynamic_cast<engine::audio::NullAudioService*>(&host.Audio());
    ASSERT_NE(device, nullptr);
    // The same address means that the game plays on the host's device and not on a silent one the
    // manager made for itself.
    EXPECT_EQ(&GameEntry::Audio()->Service(), device);
    EXPECT_EQ(device->Music().name, "BGM");
    EXPECT_TRUE(device->Music().loop);
    EXPECT_EQ(device->MusicVolume(), 0.0f);
    // No sound volume was stored, so it has the default of 1 although the music is at 0.
    EXPECT_EQ(device->SoundVolume(), 1.0f);
}

TEST_F(ServicesBootTest, AnalyticsGoBesideTheSaveFile) {
    std::string save = dir_ / "save/prefs.sqlite3";
    // Set up before the boot, because the line looked for next is written during it.
    engine::log::Capture log;
    Boot(engine::prefs::SqliteStore::Open(save), "en", save);
    EXPECT_TRUE(log.Has(Level::Info, "初始化OrvaneSDK"));
    game::SDKManager& sdk = *GameEntry::SDK();
    EXPECT_EQ(sdk.AnalyticsPath(), fs::path(dir_ / "save/analytics.jsonl"));
    sdk.SendEvent("guide_start", {{"guideName", "BeginnerGuide"}});
    sdk.SendOnceEvent("Guide", {{"step", 2}});
    // A repeat of the same name and step is dropped. With the plain event that makes 1 + 1 = 2
    // lines in the file.
    sdk.SendOnceEvent("Guide", {{"step", 2}});
    std::string text = testsupport::ReadFile(dir_ / "save/analytics.jsonl");
    // Each event is one JSON object on its own line, so the text up to the first line break can be
    // parsed alone.
    auto first = text.substr(0, text.find('\n'));
    EXPECT_EQ(nlohmann::json::parse(first)["parameters"]["guideName"], "BeginnerGuide");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    host_->RunFrame(1.0 / 60.0);  // the marker reaches the save file
    // Closes the host before the file is opened again, so the value read next comes from disk and
    // not from the running game.
    host_.reset();
    auto reopened = engine::prefs::SqliteStore::Open(save);
    ASSERT_NE(reopened, nullptr);
    // The marker key joins the event name and the step value, so "Guide" with step 2 is stored as
    // "eventID_Guide2".
    EXPECT_EQ(reopened->GetInt("eventID_Guide2"), 1);
}

TEST_F(ServicesBootTest, AHostsOwnAudioDeviceIsUsedWhenGivenBeforeTheStart) {
    game::HostOptions options;
    options.assetsDir = assets_;
    // Built here without Boot, which starts the host at once; the device has to be handed over
    // between construction and Start.
    game::GameHost host(std::make_unique<engine::prefs::MemoryStore>(), options);
    auto device = std::make_unique<engine::audio::NullAudioService>();
    // The plain pointer is kept for the comparisons, as the host takes over ownership in the next
    // call.
    engine::audio::NullAudioService* given = device.get();
    host.SetAudio(std::move(device));
    host.Start();
    host.RunUntilBooted();
    EXPECT_EQ(&host.Audio(), given);
    EXPECT_EQ(given->Music().name, "BGM");
    host.SetAudio(std::make_unique<engine::audio::NullAudioService>());  // too late: refused
    // The first device must stay in place, since the running audio manager already plays on it.
    EXPECT_EQ(&host.Audio(), given);
}
