// The research screens in a running game on the shipped tables: the group list's order, its rows
// for built and unbuilt rooms and their badges, the item nodes' states, and the tutorial's node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "game/actions/ResearchActions.h"
#include "game/core/GameDataManager.h"
#include "game/economy/DataManager.h"
#include "game/economy/ResearchManager.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/ResearchPanels.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::GameEntry;

// Sets up money, unlocks and research levels in the running game, opens the group list or one
// group's page, and compares what the widgets show with that state. The helpers open a panel
// through the UI manager and then let the game run, so the tests read rows, nodes and named child
// objects after some frames have passed. The list test goes on to buy a missing room and reads the
// list again, while the page test prepares its items before opening.
class ResearchPanelsTest : public HudGame {
  protected:
    // The lookup is dereferenced unchecked, so id must be a row of the shipped table. The
    // reference points at the looked-up row itself, which lets a node's item be matched by
    // address.
    const game::ResearchItemData& R(const char* id) {
        return *GameEntry::Data()->ResearchItemTable().FindQuiet(id);
    }
    // The cast gives null when no panel opens or it is of another type, so callers assert on the
    // result before using it.
    game::UIResearchMain* OpenList() {
        auto* list = dynamic_cast<game::UIResearchMain*>(
            UI().OpenUI(std::string_view("UIResearchMain"), game::PanelLevel::Popup));
        Run(0.6);
        return list;
    }
    // The page learns its group from the data object passed to OpenUI, so the row is looked up
    // first.
    game::UIResearch* OpenGroup(const char* room) {
        auto d = std::make_shared<game::UIResearchData>();
        d->data = GameEntry::Data()->ResearchUITable().FindQuiet(room);
        auto* page = dynamic_cast<game::UIResearch*>(
            UI().OpenUI(std::string_view("UIResearch"), game::PanelLevel::Popup, d));
        Run(0.8);
        return page;
    }
    static engine::SceneObject* Find(const engine::SceneObject& root, const char* name) {
        return game::widgets::Find(root, name, "ResearchPanelsTest");
    }
    // A missing widget counts as inactive, and so does one that is on itself but sits under a
    // hidden parent.
    static bool Active(const engine::SceneObject& root, const char* name) {
        engine::SceneObject* o = Find(root, name);
        return o && o->ActiveInHierarchy();
    }
    std::vector<std::string> RowRooms(const game::UIResearchMain& list) {
        std::vector<std::string> rooms;
        for (const game::DoResearchItemUI* row : list.rows) rooms.push_back(row->Group()->ID);
        return rooms;
    }
};

TEST_F(ResearchPanelsTest, TheListPutsRoomsToBuildLastAndMovesThemUpOnceBuilt) {
    // Both settings must precede OpenList: the locked garage is what lands in the last place, and
    // the empty purse is what shows btnNoMoney over its buy button.
    GameEntry::Data()->GetBuildingData(std::string_view("火警车库"))->SetIsUnlock(false);
    GameEntry::Data()->SetMoney(0);
    game::UIResearchMain* list = OpenList();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> rooms = RowRooms(*list);
    ASSERT_EQ(rooms.size(), 14u);
    EXPECT_EQ(rooms.front(), "接线区域");
    EXPECT_EQ(rooms.back(), "火警车库");
    std::vector<std::string> expected;
    for (const game::ResearchUIData* g : game::ResearchManager::GroupsInListOrder())
        expected.push_back(g->ID);
    EXPECT_EQ(rooms, expected);

    // This row is used only until its answer is checked. After the frames below the garage stands
    // at index 4, so the list's rows are read anew.
    game::DoResearchItemUI& garage = *list->rows.back();
    EXPECT_TRUE(Active(garage.Object(), "rtUnbuilt"));
    EXPECT_FALSE(Active(garage.Object(), "rtBuilt"));
    EXPECT_TRUE(Active(garage.Object(), "btnNoMoney"));  // covers the buy while money is short
    EXPECT_FALSE(Active(garage.Object(), "objTips"));
    auto* condition = Find(garage.Object(), "texCondition")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(condition->GetText(), "Build the Fire Garage to unlock its research");

    GameEntry::Data()->SetMoney(1e6);
    garage.OnBuyClick();
    EXPECT_TRUE(garage.lastAnswer.done);
    Run(0.1);
    rooms = RowRooms(*list);
    EXPECT_EQ(rooms[4], "火警车库");  // rebuilt: among the built rooms in group order
    for (const game::DoResearchItemUI* row : list->rows)
        EXPECT_EQ(Active(row->Object(), "objTips"),
                  game::ResearchManager::GroupBadge(*row->Group()))
            << row->Group()->ID;
}

TEST_F(ResearchPanelsTest, ANodeShowsItsItemsState) {
    GameEntry::Data()->SetMoney(1e6);
    // One item is finished and another is started before the page opens, so the six nodes cover
    // researched, running, purchasable and locked.
    R("接线区域Rank2").SetLevel(1);
    ASSERT_TRUE(game::actions::StartResearch(R("接线区域收益1")).Execute().done);
    game::UIResearch* page = OpenGroup("接线区域");
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* item;
        const char* shown;   // the state object
        const char* inside;  // the part of a ready item, or nullptr
    };
    const Case cases[] = {
        {"接线区域Rank2", "objUnlock", nullptr},
        {"接线区域收益1", "objReady2Unlock", "rtProgress"},
        {"接线区域效率1", "objReady2Unlock", "rtBuy"},
        {"接线区域Rank3", "objReady2Unlock", "rtBuy"},
        {"接线区域收益2", "objLock", nullptr},
        {"接线区域效率2", "objLock", nullptr},
    };
    ASSERT_EQ(page->nodes.size(), 6u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        game::ResearchItemUI* node = nullptr;
        // Nodes are matched by item address, so the table's order need not be the page's order.
        for (game::ResearchItemUI* n : page->nodes)
            if (n->Item() == &R(c.item)) node = n;
        ASSERT_NE(node, nullptr);
        // The three state objects must exclude each other: for 接线区域Rank2 objUnlock is on and the
        // other two are off. The std::string makes this a comparison of text, not of pointers.
        for (const char* state : {"objUnlock", "objReady2Unlock", "objLock"})
            EXPECT_EQ(Active(node->Object(), state), std::string(state) == c.shown) << state;
        if (c.inside) {
            EXPECT_TRUE(Active(node->Object(), c.inside));
        }
    }
    // The tutorial points at the second node once the first is researched.
    EXPECT_EQ(page->GetItemUI(), &page->nodes[1]->Object());
}

}  // namespace
}  // namespace ui_test
