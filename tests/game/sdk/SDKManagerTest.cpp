// The SDK facade: rewarded placements succeed at once, interstitials show nothing, events are
// logged and reach the proxy, once-only events by their markers, the store-page stand-in, and
// the analytics file beside the save.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"
#include "game/core/SingleInstance.h"
#include "game/framework/ServiceRig.h"
#include "game/sdk/OrvaneSDK.h"
#include "game/sdk/SDKManager.h"
#include "game/sdk/TestSDK.h"
#include "support/TempDir.h"

using engine::log::Level;
using game::AdsType;
using game::SDKManager;

namespace {

// A line that is not valid JSON, an empty one included, makes parse() throw and fails the test.
// The newline at the end of the file gives no extra empty line.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(testsupport::ReadFile(path));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class SDKManagerTest : public testing::Test {
  protected:
    // The device clock is shared by the whole process. It is fixed here so that timestamps can be
    // compared exactly, and handed back to the system in TearDown so that later tests are not left
    // with a frozen time.
    void SetUp() override { engine::DeviceClock().SetManual(1.8e9); }
    void TearDown() override { engine::DeviceClock().UseSystem(); }

    // Creates the manager on the rig's scene and enters it in GameEntry's slot by hand. With the
    // default empty path events go to the log and the proxy, but to no file.
    SDKManager& Make(std::string savePath = {}) {
        auto* sdk = game::CreateManager<SDKManager>(*rig.scene, std::move(savePath));
        game::GameEntry::Slots().SDK = sdk;
        return *sdk;
    }
    // With the test proxy installed; the proxy stays owned by the manager.
    testsupport::TestSDK& WithTestProxy(SDKManager& sdk) {
        auto proxy = std::make_unique<testsupport::TestSDK>();
        // Taken before the move: moving the unique_ptr hands over ownership but leaves the object
        // where it is. The reference is good only while the manager keeps this proxy.
        testsupport::TestSDK& ref = *proxy;
        sdk.SetProxy(std::move(proxy));
        return ref;
    }

    testsupport::ServiceRig rig;
};

}  // namespace

TEST_F(SDKManagerTest, EveryRewardedPlacementSucceedsAtOnce) {
    SDKManager& sdk = Make();
    // Listed in the order of the AdsType values, since the loop casts its index to the enum. A
    // placement added or moved there must be added or moved here.
    const char* names[] = {
        "JL_Govt",        "JL_PoliceBonus", "JL_Diamonds",          "JL_Double",
        "JL_Chest",       "JL_ChestOrder",  "JL_DoubleOrderReward", "JL_NewOrder",
        "JL_DailyReward", "JL_Offline",     "JL_SpeedUp",           "JL_CopperMan"};
    for (int i = 0; i < 12; ++i) {
        // A fresh capture for each placement, so a line logged for an earlier one cannot satisfy
        // the check.
        engine::log::Capture log;
        // Collects every answer rather than the last one, so a callback run twice or not at all
        // fails too.
        std::vector<bool> answers;
        sdk.ShowRewardAds(static_cast<AdsType>(i), [&](bool ok) { answers.push_back(ok); });
        EXPECT_EQ(answers, std::vector<bool>{true}) << names[i];
        std::string line = "请求播放激励广告<color=yellow>";
        line += names[i];
        line += "</color>";
        EXPECT_TRUE(log.Has(Level::Info, line)) << line;
    }
    engine::log::Capture log;
    sdk.ShowRewardAds(AdsType::JL_Offline, nullptr);  // no callback: only the request line
    EXPECT_EQ(log.Lines().size(), 1u);
    // A value outside the enum gives its number as text.
    EXPECT_EQ(game::AdsTypeName(static_cast<AdsType>(99)), "99");
}

TEST_F(SDKManagerTest, AnInterstitialShowsNothingAndChangesNothing) {
    SDKManager& sdk = Make();
    testsupport::TestSDK& proxy = WithTestProxy(sdk);
    // One known key, so that the list of keys below shows whether the interstitial wrote anything
    // to the save.
    rig.store.SetInt("Money", 1);
    engine::log::Capture log;
    sdk.ShowFullAds();
    EXPECT_TRUE(log.Has(Level::Info, "请求播放插页广告"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(rig.store.Keys(), std::vector<std::string>{"Money"});
    EXPECT_TRUE(proxy.sent.empty());
}

TEST_F(SDKManagerTest, EventsReachTheProxyAndTheLog) {
    SDKManager& sdk = Make();
    testsupport::TestSDK& proxy = WithTestProxy(sdk);
    engine::log::Capture log;
    sdk.SendEvent("guide_start", {{"guideName", "BeginnerGuide"}, {"step", 3}});
    sdk.SendEvent("app_open");
    // The logged text is the event's name, then one line per parameter with key and value joined
    // by four asterisks. Numbers appear as plain text.
    EXPECT_TRUE(
        log.Has(Level::Info, "上报埋点:guide_start\nguideName****BeginnerGuide\nstep****3"));
    EXPECT_TRUE(log.Has(Level::Info, "上报埋点:app_open"));
    ASSERT_EQ(proxy.sent.size(), 2u);
    EXPECT_EQ(proxy.sent[0].name, "guide_start");
    EXPECT_EQ(proxy.sent[0].parameters.size(), 2u);
    EXPECT_TRUE(proxy.sent[1].parameters.empty());
}

TEST_F(SDKManagerTest, OnceEventsAreSentOncePerNameAndStep) {
    SDKManager& sdk = Make();
    testsupport::TestSDK& proxy = WithTestProxy(sdk);
    sdk.SendOnceEvent("Guide", {{"step", 3}});
    sdk.SendOnceEvent("Guide", {{"step", 3}});
    EXPECT_EQ(proxy.sent.size(), 1u);
    // The marker's key is "eventID_" followed by the name and the step, here Guide and 3.
    EXPECT_EQ(rig.store.GetInt("eventID_Guide3"), 1);
    sdk.SendOnceEvent("Guide", {{"step", 4}});
    // The text "3" gives the same marker as the number 3, so this is not sent. The total is two:
    // step 3 and step 4.
    sdk.SendOnceEvent("Guide", {{"step", "3"}});  // the marker is the step's text
    EXPECT_EQ(proxy.sent.size(), 2u);

    engine::log::Capture log;
    // Without a step no marker can be formed: the event is dropped with an error and the proxy's
    // count stays at two.
    sdk.SendOnceEvent("Guide", {{"guideName", "x"}});
    EXPECT_TRUE(log.Has(Level::Error, "埋点缺少step参数:Guide"));
    EXPECT_EQ(proxy.sent.size(), 2u);
}

TEST_F(SDKManagerTest, TheStorePageStandInMarksTheRatingDone) {
    SDKManager& sdk = Make();
    engine::log::Capture log;
    sdk.Go2Store();
    // The flag is read here as a number, 1 for true.
    EXPECT_EQ(rig.store.GetInt("HasEvaluate"), 1);
    EXPECT_TRUE(log.Has(Level::Info, "打开商店页面:" + sdk.StoreAddress()));
    EXPECT_NE(sdk.StoreAddress().find("?id="), std::string::npos);
}

TEST_F(SDKManagerTest, TheProxiesInitialiseAndClearUserDataTheirWay) {
    // No proxy is installed yet, so the first half runs on the manager's default one.
    SDKManager& sdk = Make();
    rig.store.SetInt("Money", 1);
    {
        engine::log::Capture log;
        bool answer = false;
        sdk.Init([&](bool ok) { answer = ok; });
        EXPECT_TRUE(answer);
        EXPECT_TRUE(log.Has(Level::Info, "初始化OrvaneSDK"));
        sdk.ClearUserData();  // the production proxy keeps the save
        EXPECT_TRUE(rig.store.HasKey("Money"));
    }
    // From here on the same manager works through the test proxy, whose wipe deletes the whole
    // save.
    WithTestProxy(sdk);
    engine::log::Capture log;
    // No callback this time: initialising must work without one.
    sdk.Init();
    EXPECT_TRUE(log.Contains(Level::Info, "测试SDK初始化成功"));
    sdk.ClearUserData();
    EXPECT_TRUE(rig.store.Keys().empty());
}

TEST_F(SDKManagerTest, TheAdvertCountersLiveInTheSave) {
    SDKManager& sdk = Make();
    // The values for an empty save; nothing has been stored yet.
    EXPECT_EQ(sdk.WatckAdCount(), 2);
    EXPECT_EQ(sdk.WatckRemianCount(), 0);
    sdk.SetWatckAdCount(5);
    sdk.SetWatckRemianCount(1);
    EXPECT_EQ(rig.store.GetInt("WatckAdCount"), 5);
    EXPECT_EQ(rig.store.GetInt("WatckRemianCount"), 1);
}

TEST_F(SDKManagerTest, AnalyticsAreAppendedBesideTheSaveOneJsonObjectALine) {
    testsupport::TempDir dir;
    std::string save = dir / "prefs.sqlite3";
    // Placeholder content, compared at the end to show that writing analytics leaves the save file
    // alone.
    testsupport::WriteFile(save, "SAVE");
    std::string file = dir / "analytics.jsonl";
    // Ends with a newline, so the first appended event starts on a line of its own.
    testsupport::WriteFile(file, "{\"name\":\"earlier\"}\n");

    SDKManager& sdk = Make(save);
    EXPECT_EQ(sdk.AnalyticsPath(), std::filesystem::path(file));
    sdk.SendEvent("guide_start", {{"guideName", "BeginnerGuide"}});
    sdk.SendEvent("app_open");
    // The byte \xff is not valid UTF-8, which the JSON library by default refuses to write. The
    // event must still become a readable line with a string in that place.
    sdk.SendEvent("mixed", {{"int", 3}, {"half", 0.5}, {"flag", true}, {"bad", "\xff"}});
    sdk.SendOnceEvent("Guide", {{"step", 1}});
    sdk.SendOnceEvent("Guide", {{"step", 1}});

    std::vector<nlohmann::json> lines = ReadLines(file);
    // One earlier line, three plain events and one once-only event; its repeat adds nothing, which
    // makes five.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["name"], "earlier");  // appended, never rewritten
    EXPECT_EQ(lines[1]["time"], engine::LocalClock::FormatIso(1.8e9));
    EXPECT_EQ(lines[1]["name"], "guide_start");
    EXPECT_EQ(lines[1]["parameters"]["guideName"], "BeginnerGuide");
    // An event without parameters still gets an empty object, so a reader can look into
    // "parameters" on every event line.
    EXPECT_TRUE(lines[2]["parameters"].is_object());
    EXPECT_TRUE(lines[2]["parameters"].empty());
    EXPECT_EQ(lines[3]["parameters"]["int"], 3);
    EXPECT_EQ(lines[3]["parameters"]["half"], 0.5);
    EXPECT_EQ(lines[3]["parameters"]["flag"], true);
    EXPECT_TRUE(lines[3]["parameters"]["bad"].is_string());
    EXPECT_EQ(lines[4]["name"], "Guide");
    EXPECT_EQ(testsupport::ReadFile(save), "SAVE");
}

TEST_F(SDKManagerTest, AFailingAnalyticsFileIsLoggedOnceAndNothingElseChanges) {
    testsupport::TempDir dir;
    // The folder does not exist, so opening the file for writing fails.
    SDKManager& sdk = Make(dir / "missing-folder/prefs.sqlite3");
    engine::log::Capture log;
    bool rewarded = false;
    for (int i = 0; i < 3; ++i) sdk.SendEvent("app_open");
    sdk.ShowRewardAds(AdsType::JL_Double, [&](bool ok) { rewarded = ok; });
    // Three events fail to be written but give one error, so a broken path does not flood the log.
    EXPECT_EQ(log.Count(Level::Error), 1u);
    EXPECT_TRUE(log.Contains(Level::Error, "埋点文件写入失败:"));
    // Three events and one advert request make four.
    EXPECT_EQ(log.Count(Level::Info), 4u);  // every event is still logged
    EXPECT_TRUE(rewarded);
}

TEST_F(SDKManagerTest, WithoutASaveFileEventsGoToTheLogOnly) {
    testsupport::TempDir dir;
    std::string clash = dir / "analytics.jsonl";  // a save that took the analytics name
    {
        engine::log::Capture log;
        EXPECT_TRUE(SDKManager::AnalyticsPathFor("").empty());
        EXPECT_EQ(log.Count(Level::Warning), 0u);
        // A bare file name has no folder part, so the analytics file goes to the current
        // directory.
        EXPECT_EQ(SDKManager::AnalyticsPathFor("prefs.sqlite3"),
                  std::filesystem::path("./analytics.jsonl"));
    }
    // Must start before Make, because the warning is logged while the manager is being created.
    engine::log::Capture log;
    SDKManager& sdk = Make(clash);
    EXPECT_TRUE(sdk.AnalyticsPath().empty());
    EXPECT_EQ(log.Count(Level::Warning), 1u);
    sdk.SendEvent("app_open", {{"step", 1}});
    EXPECT_TRUE(log.Has(Level::Info, "上报埋点:app_open\nstep****1"));
    // Neither creating the manager nor sending the event may write to the path that belongs to the
    // save.
    EXPECT_FALSE(std::filesystem::exists(clash));
}
