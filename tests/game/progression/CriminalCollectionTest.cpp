// The criminal collection in a running game from the start without the tutorial, through its
// panel's taps: a new game's twenty veiled entries, locked ones with their hint and no amount;
// a claim pays once and refreshes the entries in place; reopening builds them afresh; the
// population manager leaves caught kinds out of its draw.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/actions/CollectionActions.h"
#include "game/core/ConfigEnums.h"
#include "game/core/GameEntry.h"
#include "game/economy/CriminalData.h"
#include "game/economy/DataManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"
#include "game/simulation/AIManager.h"
#include "game/ui/CriminarPanels.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::CriminalData;
using game::GameEntry;

class CriminalCollectionTest : public HudGame {
  protected:
    game::DataManager& Data() { return *GameEntry::Data(); }
    const CriminalData& Kind(const char* id) { return *Data().CriminalTable().FindQuiet(id); }
    game::UICriminar& Open() {
        auto* p = dynamic_cast<game::UICriminar*>(
            UI().OpenUI(std::string_view("UICriminar"), game::PanelLevel::Popup));
        EXPECT_NE(p, nullptr);
        Run(0.6);
        return *p;
    }
    static bool Shown(game::CriminarItem& item, const char* widget) {
        engine::SceneObject* o = item.Object().FindChild(widget);
        return o && o->ActiveInHierarchy();
    }
    static std::string Text(game::CriminarItem& item, const char* widget) {
        engine::SceneObject* o = item.Object().FindChild(widget);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    // A tap on entry i's claim button, through the panel.
    void TapEntry(std::size_t i) {
        const std::string path =
            "Bg/List/rtContent/CriminarItem[" + std::to_string(i) + "]/btnReceiveAward";
        ASSERT_TRUE(Tap("UICriminar", path.c_str()).delivered) << path;
        Run(0.05);
    }
};

TEST_F(CriminalCollectionTest, ANewGameShowsTwentyVeiledEntriesTheLockedOnesWithTheirHint) {
    game::UICriminar& panel = Open();
    ASSERT_EQ(panel.items.size(), 20u);
    ASSERT_EQ(Data().GetAllCriminalData().size(), 20u);
    const int open = Data().GetMapDataAtLevel(Data().PrestigeLevel())->Criminal;
    for (std::size_t i = 0; i < panel.items.size(); ++i) {
        game::CriminarItem& item = *panel.items[i];
        const CriminalData& row = Data().GetAllCriminalData()[i];
        ASSERT_EQ(item.data, &row) << "table order";
        EXPECT_EQ(item.level, static_cast<int>(i) + 1);
        EXPECT_TRUE(Shown(item, "imgMask")) << row.ID;
        EXPECT_FALSE(Shown(item, "imgReceiveAward")) << row.ID;
        const bool locked = item.level > open;
        EXPECT_EQ(Shown(item, "imgLock"), locked) << row.ID;
        EXPECT_EQ(Shown(item, "texTip"), locked) << row.ID;
        EXPECT_EQ(Shown(item, "texDiamond"), !locked) << row.ID;
        // The name as the player reads it, not the table's key; the hint with the kind's number.
        EXPECT_EQ(Text(item, "texName"), game::UtilExtension::AsLocalization(row.Name));
        const std::string tip = Text(item, "texTip");
        EXPECT_EQ(tip.find("**"), std::string::npos) << tip;
        EXPECT_NE(tip.find(std::to_string(item.level)), std::string::npos) << tip;
        EXPECT_EQ(Text(item, "texDiamond"), game::UtilExtension::int2String(row.Reward));
    }
    EXPECT_EQ(Text(*panel.items[0], "texName"), "Pickpocket Pete");
}

TEST_F(CriminalCollectionTest, AClaimPaysOnceAndRefreshesTheEntriesInPlace) {
    Data().SetPrestigeLevel(2);  // kinds 1 and 2 unlocked
    int dataEvents = 0;
    const auto token = GameEntry::Event()->Register(
        game::EventID::RefreshDataUI, this, [&](int, const game::EventArgs&) { ++dataEvents; });
    Kind("犯人1").SetIsCatchCriminal(true);
    EXPECT_EQ(dataEvents, 1);
    GameEntry::Event()->UnRegister(token);
    game::UICriminar& panel = Open();
    const std::vector<game::CriminarItem*> built = panel.items;
    ASSERT_FALSE(Shown(*panel.items[0], "imgMask"));
    const double diamonds = Data().Diamond();

    TapEntry(0);
    EXPECT_TRUE(panel.items[0]->lastAnswer.done);
    Run(2.0);  // the diamonds fly in and land
    EXPECT_DOUBLE_EQ(Data().Diamond(), diamonds + 5);
    EXPECT_TRUE(Kind("犯人1").IsReceiveAward());
    EXPECT_TRUE(Shown(*panel.items[0], "imgReceiveAward"));
    EXPECT_FALSE(Shown(*panel.items[0], "texDiamond"));
    EXPECT_EQ(panel.items, built) << "refreshed, not rebuilt";

    // A second tap, a kind not caught yet (its amount stays shown), a locked kind: nothing.
    struct Case {
        std::size_t entry;
        const char* reason;
    };
    for (const Case c : {Case{0, "claimed"}, Case{1, "notCaught"}, Case{2, "locked"}}) {
        TapEntry(c.entry);
        EXPECT_FALSE(panel.items[c.entry]->lastAnswer.done) << c.reason;
        EXPECT_STREQ(panel.items[c.entry]->lastAnswer.check.reason, c.reason);
    }
    Run(2.0);
    EXPECT_DOUBLE_EQ(Data().Diamond(), diamonds + 5);
    EXPECT_TRUE(Shown(*panel.items[1], "texDiamond"));
    EXPECT_TRUE(game::actions::ClaimCriminalReward("犯人21").Query().Invalid());
}

TEST_F(CriminalCollectionTest, ReopeningBuildsTheEntriesAfresh) {
    game::UICriminar& first = Open();
    ASSERT_EQ(first.items.size(), 20u);
    ASSERT_TRUE(Shown(*first.items[0], "imgMask"));
    UI().CloseUI("UICriminar");
    Run(0.1);
    EXPECT_EQ(UI().Rows().IdleCount("CriminarItem"), 20u);
    // Caught while the panel was closed: the new entries show it.
    Kind("犯人1").SetIsCatchCriminal(true);
    game::UICriminar& again = Open();
    ASSERT_EQ(again.items.size(), 20u);
    EXPECT_FALSE(Shown(*again.items[0], "imgMask"));
    EXPECT_EQ(UI().Rows().IdleCount("CriminarItem"), 0u);
}

TEST_F(CriminalCollectionTest, ThePopulationManagerLeavesCaughtKindsOut) {
    Data().SetPrestigeLevel(3);
    ASSERT_EQ(Data().GetMapDataAtLevel(3)->Criminal, 3);
    Kind("犯人1").SetIsCatchCriminal(true);
    Kind("犯人3").SetIsCatchCriminal(true);
    std::set<int> drawn;
    for (int i = 0; i < 50; ++i) drawn.insert(static_cast<int>(GameEntry::AI()->GetCriminalID()));
    EXPECT_EQ(drawn, std::set<int>({2}));
}

}  // namespace
}  // namespace ui_test
