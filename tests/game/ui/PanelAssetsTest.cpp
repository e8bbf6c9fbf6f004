// The panel lint: every shipped panel template parses, and every panel the game opens finds
// every widget its code binds, in every room, on both tabs, with every text key known.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Toggle.h"
#include "game/economy/DataManager.h"
#include "game/ui/BuildingItem.h"
#include "game/ui/ResearchPanels.h"
#include "game/ui/StandInPanels.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIMain.h"
#include "game/ui/UINewArea.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using engine::log::Level;
using game::GameEntry;

// Opens the game's panels one after another in a booted game and expects the log to stay free of
// warnings and errors. Open() shows a panel at its default level and runs a few frames, so that
// messages from opening and from the first updates reach log_. Problems() then gathers them into
// one text, which must be empty at the end. The template test does not use the log: it parses each
// panel file directly.
class PanelAssetsTest : public HudGame {
  protected:
    // Warnings and errors written since the capture began, one per line.
    std::string Problems() const {
        // A message repeated by many panels or rooms is listed once, at its first place in the
        // log.
        std::set<std::string> seen;
        std::string out;
        for (const auto& e : log_.Lines()) {
            // The population's record trace (crews change rooms while the panels are tried).
            if (e.text.starts_with("RecordNpc成功") || e.text.starts_with("RecordCar成功"))
                continue;
            // The level is tested first, so Info lines never enter the set.
            if (e.level != Level::Info && seen.insert(e.text).second) out += e.text + "\n";
        }
        return out;
    }
    game::UIBase* Open(const char* name, std::shared_ptr<engine::ui::PanelData> data = {}) {
        game::UIBase* p =
            UI().OpenUI(std::string_view(name), game::DefaultLevelOf(name), std::move(data));
        // 0.1 s is lround(0.1 * 60) = 6 frames.
        Run(0.1);
        return p;
    }
    engine::log::Capture log_;
};

TEST_F(PanelAssetsTest, EveryShippedTemplateParses) {
    // Built from the fixtures directory, so the working directory of the test run does not matter.
    const std::filesystem::path dir =
        std::filesystem::path(SIREN_TEST_FIXTURES) / ".." / ".." / "assets" / "Panels";
    int n = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        const std::string name = file.path().stem().string();
        std::string error;
        EXPECT_NE(UI().Kit().GetTemplate(name, &error), nullptr) << name << ": " << error;
        ++n;
    }
    // Without a lower bound, an empty directory would pass with nothing parsed.
    EXPECT_GE(n, 25);
}

TEST_F(PanelAssetsTest, EveryPanelFindsTheWidgetsItsCodeBinds) {
    // log_ is created with the fixture, before SetUp boots the game, so the messages of the boot
    // are dropped here.
    log_.Clear();
    for (const char* name :
         {"UISetting", "UIShop", "UIGovtSubsidies", "UIDiamondBonus", "UIPoliceBonus",
          "UIIncomeMultiplier", "UISpeedUp_AD", "UIResearchMain", "UIHeadquartersRank",
          "UIEmployeeMain", "UIReport", "UIOrder", "UIRewardPanel", "UICriminar", "UICombat",
          "UIOffLineIncome", "UISpeedUp", "UIFiveStar"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(UI().Kit().IsRegistered(name));
        ASSERT_NE(Open(name), nullptr);
        UI().CloseUI(std::string_view(name));
        Run(0.1);
    }
    auto area = std::make_shared<game::UINewAreaData>();
    area->m_ID = game::DataManager::NewAreaOf(2);
    ASSERT_NE(Open("UINewArea", area), nullptr);
    UI().CloseUI(std::string_view("UINewArea"));
    auto finger = std::make_shared<game::UIFingerData>();
    finger->TargetPanel = "UIMain";
    finger->TargetPath = "btnShop";
    ASSERT_NE(Open("UIFinger", finger), nullptr);
    UI().CloseUI(std::string_view("UIFinger"));
    // Taken by reference: the panel gets the address of page, and a copy would end with each turn
    // of the loop.
    for (const game::ResearchUIData& page : GameEntry::Data()->GetAllResearchUIData()) {
        auto d = std::make_shared<game::UIResearchData>();
        d->data = &page;
        ASSERT_NE(Open("UIResearch", d), nullptr);
        UI().CloseUI(std::string_view("UIResearch"));
    }
    // Every room, on both tabs, with the rank gate and the rank-up shown somewhere.
    for (const game::BuildingData& room : GameEntry::Data()->GetAllBuildingData()) {
        SCOPED_TRACE(room.ID);
        auto d = std::make_shared<game::UIBuildingData>();
        d->b_ID = room.GetBuildingID();
        // A panel of another type, or none, gives nullptr here and stops the test before its rows
        // are used.
        auto* panel = dynamic_cast<game::UIBuilding*>(Open("UIBuilding", d));
        ASSERT_NE(panel, nullptr);
        // Each row is selected in turn, so that the details of every item are filled in at least
        // once.
        for (game::BuildingItem* row : panel->items) panel->SelectItem(row);
        Run(0.1);
        panel->ChangeCaptain(true);
        panel->ChangeUpgrade(true);
        UI().CloseUI(panel);
        Run(0.1);
    }
    auto* hud = UI().GetUI<game::UIMain>();
    hud->CheckShowUI(true);
    hud->CloseShowUI(game::GuideID::OrderGuideId);
    hud->RefreshCombatUI(true);
    hud->RefreshCombatUI(false);
    hud->ClickAds(game::AdType::SpeedUp, true);
    // Keeps the HUD running after these calls, so that messages from its later updates are caught
    // as well.
    Run(31);
    // Compared with an empty text rather than counted, so a failure prints the offending messages.
    EXPECT_EQ(Problems(), "");
}

}  // namespace
}  // namespace ui_test
