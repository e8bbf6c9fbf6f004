// The settings panel's toggles and the rating request through the console's clicks: each toggle
// switches its setting, ten flips of the music toggle within one opening reveal the developer
// entry (the developer panel opens) and a new opening counts again; the rating's yes stores
// "HasEvaluate", its no does not.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "apps/console/ConsoleFixture.h"
#include "game/core/GameEntry.h"
#include "game/ui/UIGM.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISetting.h"

using nlohmann::json;

namespace {

class SettingsCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", 51); }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
    json Settings() { return Ok({{"cmd", "settings"}}); }
    void Click(const char* panel, const char* widget) {
        Ok({{"cmd", "ui.click"}, {"panel", panel}, {"widget", widget}});
        Advance(0.1);
    }
    void OpenSettings() {
        Click("UIMain", "btnSetting");
        Advance(0.6);
    }
    game::UISetting* Panel() { return game::GameEntry::UI()->GetUI<game::UISetting>(); }
};

TEST_F(SettingsCommandsTest, EachToggleSwitchesItsSetting) {
    EXPECT_EQ(Settings(), json({{"ok", true},
                                {"music", true},
                                {"sound", true},
                                {"vibration", true},
                                {"hasEvaluate", false}}));
    OpenSettings();
    Click("UISetting", "Bg/RowMusic/togMusic");
    Click("UISetting", "Bg/RowSound/togSound");
    Click("UISetting", "Bg/RowVibration/togVibration");
    json s = Settings();
    EXPECT_FALSE(s["music"].get<bool>());
    EXPECT_FALSE(s["sound"].get<bool>());
    EXPECT_FALSE(s["vibration"].get<bool>());
    EXPECT_EQ(Ok({{"cmd", "pref.get"},
                  {"key", "KEY_AUDIO_MANAGER_MUSIC_VOLUME"},
                  {"type", "float"}})["value"],
              0.0);
    Click("UISetting", "Bg/RowSound/togSound");
    EXPECT_TRUE(Settings()["sound"].get<bool>());
}

TEST_F(SettingsCommandsTest, TenMusicFlipsInOneOpeningRevealTheDeveloperEntry) {
    OpenSettings();
    for (int i = 0; i < game::UISetting::kDeveloperFlips - 1; ++i)
        Click("UISetting", "Bg/RowMusic/togMusic");
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->DeveloperEntryShown());
    EXPECT_EQ(game::UIGM::Instance, nullptr);
    // Closed and opened again: the count starts again.
    Click("UISetting", "btnClose");
    Advance(0.6);
    ASSERT_EQ(Panel(), nullptr);
    OpenSettings();
    EXPECT_EQ(Panel()->GMClickTimes, 0);
    for (int i = 0; i < game::UISetting::kDeveloperFlips; ++i)
        Click("UISetting", "Bg/RowMusic/togMusic");
    EXPECT_TRUE(Panel()->DeveloperEntryShown());
    // The developer panel is open above the settings, its entry revealed.
    ASSERT_NE(game::UIGM::Instance, nullptr);
    EXPECT_TRUE(game::UIGM::Instance->PanelShown());
    bool listed = false;
    const json tree = Ok({{"cmd", "ui.tree"}});
    for (const json& p : tree["panels"]) {
        if (p["name"] != "UIGM") continue;
        listed = true;
        for (const json& w : p["widgets"]) {
            if (w["name"] == "btnGM" || w["name"] == "objGMPanel") {
                EXPECT_TRUE(w["visible"].get<bool>()) << w.dump();
            }
        }
    }
    EXPECT_TRUE(listed);
    // Nineteen flips in all: the music is off.
    EXPECT_FALSE(Settings()["music"].get<bool>());
}

TEST_F(SettingsCommandsTest, OnlyTheRatingsYesStoresHasEvaluate) {
    Ok({{"cmd", "ui.open"}, {"panel", "UIFiveStar"}, {"data", json::object()}});
    Advance(0.6);
    Click("UIFiveStar", "btnNo");
    Advance(0.6);
    EXPECT_FALSE(Settings()["hasEvaluate"].get<bool>());
    EXPECT_EQ(Ok({{"cmd", "state"}})["popups"], json::array());
    Ok({{"cmd", "ui.open"}, {"panel", "UIFiveStar"}, {"data", json::object()}});
    Advance(0.6);
    Click("UIFiveStar", "btnYes");
    EXPECT_TRUE(Settings()["hasEvaluate"].get<bool>());
    EXPECT_EQ(Ok({{"cmd", "state"}})["popups"], json::array());
}

}  // namespace
