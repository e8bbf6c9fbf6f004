// What the building panel tells the rest of the game: the station's selection (SelectBuild),
// the room's rank-up effects through the station link, rows taken from and given back to their
// pool, and the research finger's target.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"
#include "game/core/GameDataManager.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/ui/BuildingItem.h"
#include "game/ui/ResearchPanels.h"
#include "game/ui/StandInPanels.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIFinger.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::BuildingID;
using game::EquipmentID;
using game::GameEntry;

// Records what the building panel announces when it opens, changes its selected row and closes,
// and checks how its upgrade button reaches the station, the row pool and the research page. A
// SelectBuild handler turns each event into one entry of a list, in order of arrival, which the
// tests read from the front or the back. Tests that need an upgrade first bring the room's
// equipment to its top level, then open the panel and press. Whether the rank's research is done
// decides between a rank-up and being sent to the research page.
struct Selection {
    EquipmentID equipment;
    BuildingID room;
    bool deselect;
};

class UIBuildingTest : public HudGame {
  protected:
    // The base runs first because the event manager belongs to the game it starts.
    void SetUp() override {
        HudGame::SetUp();
        GameEntry::Event()->Register(
            game::EventID::SelectBuild, this, [this](int, const game::EventArgs& a) {
                // The event carries equipment, room and the deselect flag in this order, and they
                // are read by position.
                selections_.push_back({a.at(0).AsEnum<EquipmentID>(), a.at(1).AsEnum<BuildingID>(),
                                       a.at(2).AsBool()});
            });
    }
    // The handler captures this fixture, so it is removed while the event manager still exists,
    // before the base tears the game down.
    void TearDown() override {
        GameEntry::Event()->UnRegister(game::EventID::SelectBuild, this);
        HudGame::TearDown();
    }
    game::UIBuilding* Open(BuildingID room) {
        auto data = std::make_shared<game::UIBuildingData>();
        data->b_ID = room;
        auto* panel = dynamic_cast<game::UIBuilding*>(
            UI().OpenUI(std::string_view(game::UIBuilding::Name), game::PanelLevel::Popup, data));
        Run(0.5);
        return panel;
    }
    // The key must exist, since the row is used unchecked. Unlocking and setting the top level
    // meet the equipment side of a room's rank-up.
    void MaxOut(const char* key) {
        const game::EquipmentData* e = GameEntry::Data()->GetEquipmentData(std::string_view(key));
        e->SetIsUnlock(true);
        e->SetCurLevel(e->MaxLevel());
    }
    std::vector<Selection> selections_;
};

TEST_F(UIBuildingTest, OpeningSelectsTheFirstRowAndClosingLetsTheStationGo) {
    game::UIBuilding* panel = Open(BuildingID::FireGarage);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(selections_.size(), 1u);
    EXPECT_EQ(selections_[0].equipment, EquipmentID::FireGarageSpot_1);
    EXPECT_EQ(selections_[0].room, BuildingID::FireGarage);
    EXPECT_FALSE(selections_[0].deselect);
    // A row above the room's rank is selected as nothing for the station.
    panel->SelectItem(game::EnumKey(EquipmentID::FireGarageSpot_3));
    EXPECT_EQ(selections_.back().equipment, EquipmentID::None);
    // The panel and the station differ here: the panel's current item does move to the row, though
    // the event named no equipment.
    EXPECT_EQ(panel->curItem, panel->GetItem(game::EnumKey(EquipmentID::FireGarageSpot_3)));
    // An unknown key yields null, not some other row.
    EXPECT_EQ(panel->GetItem("火警车库_99"), nullptr);
    UI().CloseUI(panel);
    // Closing also sends None, so it is the deselect flag that tells it from choosing a row above
    // the rank.
    EXPECT_EQ(selections_.back().equipment, EquipmentID::None);
    EXPECT_TRUE(selections_.back().deselect);
}

TEST_F(UIBuildingTest, RowsGoBackToTheirPoolOnCloseAndComeBackOnTheNextOpen) {
    game::UIBuilding* panel = Open(BuildingID::FireGarage);
    ASSERT_EQ(panel->items.size(), 9u);
    EXPECT_EQ(UI().Rows().IdleCount("BuildingItem"), 0u);
    UI().CloseUI(panel);
    EXPECT_EQ(UI().Rows().IdleCount("BuildingItem"), 9u);
    panel = Open(BuildingID::DispatchArea);
    // The nine idle rows are used up and four more are needed for thirteen, which leaves the pool
    // empty again.
    EXPECT_EQ(panel->items.size(), 13u);
    EXPECT_EQ(UI().Rows().IdleCount("BuildingItem"), 0u);
    // In Sequence order.
    for (std::size_t i = 1; i < panel->items.size(); ++i)
        EXPECT_LE(panel->items[i - 1]->e_Data->Sequence, panel->items[i]->e_Data->Sequence);
}

TEST_F(UIBuildingTest, ARankUpAsksTheStationForTheRoomsEffects) {
    std::vector<std::string> played;
    // The hook stands in for the station and notes each room it is asked to play effects for.
    UI().station.playFVX = [&](const game::BuildingData& room) { played.push_back(room.ID); };
    MaxOut("火警车库_1");
    MaxOut("火警车库_2");
    // The Rank2 research is the last condition. With it done the press ranks the room up; the next
    // test leaves it out and lands on the research page.
    GameEntry::Data()->GetResearchItemData(std::string_view("火警车库Rank2"))->SetLevel(1);
    game::UIBuilding* panel = Open(BuildingID::FireGarage);
    panel->BuilidUpgrade();
    EXPECT_EQ(played, std::vector<std::string>{"火警车库"});
    EXPECT_EQ(panel->b_Data->CurLevel(), 2);
    // The rank-up's conditions are gone: a second press does nothing.
    panel->BuilidUpgrade();
    EXPECT_EQ(played.size(), 1u);
    EXPECT_EQ(panel->b_Data->CurLevel(), 2);
}

TEST_F(UIBuildingTest, TheResearchFingerPointsAtTheResearchPagesItem) {
    MaxOut("火警车库_1");
    MaxOut("火警车库_2");
    game::UIBuilding* panel = Open(BuildingID::FireGarage);
    panel->BuilidUpgrade();
    // With the equipment at its top level but Rank2 not researched, the press opens this room's
    // research page.
    auto* research = UI().GetUI<game::UIResearch>();
    ASSERT_NE(research, nullptr);
    ASSERT_NE(research->mData().data, nullptr);
    EXPECT_EQ(research->mData().data->ID, "火警车库");
    // The finger is looked for only after this run, since it comes some time after the page.
    Run(0.8);
    auto* finger = UI().GetUI<game::UIFinger>();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->Level(), static_cast<int>(game::PanelLevel::Top));
    const auto& d = finger->mData();
    EXPECT_TRUE(d.IsWeak);
    EXPECT_EQ(d.MaskType, game::UIFingerType::None);
    EXPECT_FLOAT_EQ(d.Scale, 0.7f);
    const engine::ui::Vec2 item = engine::ui::Widget::Ensure(*research->GetItemUI()).CanvasCenter();
    const engine::ui::Vec2 at = finger->PointedAt();
    EXPECT_NEAR(at.x, item.x, 0.5f);
    // The finger points 80 units below the item's centre in y, so the offset is applied on top of
    // the target's position.
    EXPECT_NEAR(at.y, item.y - 80.0f, 0.5f);
    // The research page closed in time: no finger.
    UI().CloseUI(finger);
    // Clears the research page and the building panel, so the second half starts again from a
    // closed state with the research still undone.
    UI().CloseAllPopUI();
    panel = Open(BuildingID::FireGarage);
    panel->BuilidUpgrade();
    UI().CloseUI(std::string_view("UIResearch"));
    // This run is longer than the 0.8 s after which the finger was found above, so its absence is
    // not just a matter of waiting too little.
    Run(1);
    EXPECT_EQ(UI().GetUI<game::UIFinger>(), nullptr);
}

}  // namespace
}  // namespace ui_test
