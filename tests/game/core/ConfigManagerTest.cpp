/*
 * Runs the config manager against fixture folders and reads the log it leaves. Nothing can be
 * fetched until `OnInstanceInit` has loaded the files; after that `GetConfig` gives a pointer, or
 * null for a file that failed. The log capture is opened before loading so that its errors can be
 * counted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "game/core/ConfigManager.h"

namespace {

using namespace game;
using engine::log::Level;

const std::string kFixtures = std::string(SIREN_TEST_FIXTURES) + "/config";

TEST(ConfigManager, LoadsBothObjectsWithExactMemberNames) {
    engine::assets::AssetStore assets(kFixtures + "/assets");
    ConfigManager config(assets);
    EXPECT_EQ(config.GetConfig<TestConfig>(), nullptr);  // nothing before OnInstanceInit
    engine::log::Capture cap;
    config.OnInstanceInit();
    EXPECT_EQ(cap.Count(Level::Error), 0u);
    ASSERT_NE(config.GetConfig<GameConfig>(), nullptr);
    const TestConfig* test = config.GetConfig<TestConfig>();
    ASSERT_NE(test, nullptr);
    // The file has to load even with members missing or misspelt: names are matched by exact case,
    // and an unmatched one raises no error.
    EXPECT_TRUE(test->ShowTestButton);  // missing: keeps its default
    EXPECT_TRUE(test->AdOpen);          // "adopen" is another member
    EXPECT_TRUE(test->ShowFPS);
    EXPECT_FALSE(test->ShowConsole);
}

TEST(ConfigManager, AFileThatFailsIsAbsentWithAnError) {
    engine::assets::AssetStore assets(kFixtures + "/broken");  // GameConfig missing, TestConfig cut
    ConfigManager config(assets);
    engine::log::Capture cap;
    config.OnInstanceInit();
    EXPECT_EQ(config.GetConfig<GameConfig>(), nullptr);
    EXPECT_EQ(config.GetConfig<TestConfig>(), nullptr);
    // Stops the test on any other count, because the lines are read by index below.
    ASSERT_EQ(cap.Count(Level::Error), 2u);
    // In field order: GameConfig first.
    EXPECT_EQ(cap.Lines()[0].text.rfind("配置文件GameConfig加载失败:asset not found", 0), 0u);
    EXPECT_EQ(cap.Lines()[1].text.rfind("配置文件TestConfig加载失败:", 0), 0u);
    // Longer than the prefix alone, so a reason has to follow it.
    EXPECT_GT(cap.Lines()[1].text.size(), std::string("配置文件TestConfig加载失败:").size());
}

}  // namespace
