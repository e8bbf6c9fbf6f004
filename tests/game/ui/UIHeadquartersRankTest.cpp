// The headquarters rank panel in a running game from the start without the tutorial: icons,
// paging and buttons by rank, the bonus and requirement lines, promotion through its button
// (tested at the tap), each go button, and the HUD's badge agreeing with the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "game/actions/PrestigeActions.h"
#include "game/core/GameDataManager.h"
#include "game/economy/DataManager.h"
#include "game/economy/RankRequirmentData.h"
#include "game/progression/RankRequirements.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIHeadquartersRank.h"
#include "game/ui/UIMain.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::GameEntry;
using game::RankRequirmentType;
using game::UIHeadquartersRank;

// This one string opens and closes the panel by name and also serves as the root for widget
// lookups and taps.
constexpr const char* kRank = "UIHeadquartersRank";

// Requirement line i, or a part of it.
std::string Line(int i, const char* part = nullptr) {
    // The index is zero-based, so Line(1, "imgBar/texValue") gives
    // "Bg/Requirements/UIRankRequirmentItem[1]/imgBar/texValue", the bar text of the second line.
    std::string path = "Bg/Requirements/UIRankRequirmentItem[" + std::to_string(i) + "]";
    return part ? path + "/" + part : path;
}

// Each test sets up the data first, opens the panel through the UI manager, and then reads the
// drawn widgets back by path. A test therefore checks what the panel shows as well as what its
// methods return.
class RankPanelTest : public HudGame {
  protected:
    game::DataManager& Data() { return *GameEntry::Data(); }
    // Rank `level`'s requirements replaced by these pairs (types, counts).
    void SetRow(int level, std::vector<int> types, std::vector<int> counts) {
        // The table is replaced as a whole: all rows are copied, one is changed, and the full set
        // is assigned back. Ranks start at 1 and rows at 0, so rank 1 is row 0 and `level` must
        // lie between 1 and the number of rows.
        std::vector<game::RankRequirmentData> rows = Data().GetAllRankRequirmentData();
        rows[static_cast<std::size_t>(level - 1)].RankRequirmentTypes = std::move(types);
        rows[static_cast<std::size_t>(level - 1)].RequirmentCounts = std::move(counts);
        Data().RankRequirmentTable().Assign(std::move(rows),
                                            &game::EnumTableOf(game::RankRequirmentID{}));
    }
    UIHeadquartersRank& Open(int level) {
        // The rank has to be set before the panel opens, because the panel starts on the player's
        // current rank.
        Data().SetPrestigeLevel(level);
        UI().OpenUI(std::string_view(kRank), game::PanelLevel::Popup);
        Run(0.5);  // the scale-in
        return *UI().GetUI<UIHeadquartersRank>();
    }
    void Click(const std::string& widget) {
        const engine::ui::TapResult r = Tap(kRank, widget.c_str());
        // A failed ASSERT leaves only this helper, so the calling test carries on after an
        // undelivered tap. The frame run below lets the click take effect before the caller looks
        // at the result.
        ASSERT_TRUE(r.delivered) << widget << ": " << r.error;
        Run(1.0 / 60.0);
    }
    bool Visible(const std::string& widget) {
        // A widget that is not found counts as hidden, so a false result does not prove that the
        // path exists.
        engine::SceneObject* o = Widget(kRank, widget.c_str());
        return o && engine::ui::Widget::Ensure(*o).IsVisible();
    }
    std::string Text(const std::string& widget) {
        engine::SceneObject* o = Widget(kRank, widget.c_str());
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        // The marker differs from any expected text, so a missing object or component shows up as
        // a failed comparison instead of a null access.
        return t ? t->GetText() : "<none>";
    }
    std::string Sprite(const std::string& widget) {
        engine::SceneObject* o = Widget(kRank, widget.c_str());
        auto* i = o ? o->GetComponent<engine::ui::Image>() : nullptr;
        return i ? i->Sprite() : "<none>";
    }
    bool IsOpen(const char* panel) { return UI().GetUI(std::string_view(panel)) != nullptr; }
};

TEST_F(RankPanelTest, IconAndButtonsByRank) {
    struct Case {
        int level;
        const char* icon;
        bool left, right;
    };
    // The ranks sit on both sides of the tier edges. The icon number here is level / 10 + 1 in
    // whole numbers: 9 gives 1, 10 gives 2, 49 gives 5 and 50 gives 6. The paging buttons
    // disappear only at the two ends, ranks 1 and 50.
    const Case cases[] = {
        {1, "Img_zbdj_rank1", false, true},  {9, "Img_zbdj_rank1", true, true},
        {10, "Img_zbdj_rank2", true, true},  {49, "Img_zbdj_rank5", true, true},
        {50, "Img_zbdj_rank6", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UIHeadquartersRank& panel = Open(c.level);
        EXPECT_EQ(panel.curLevel, c.level);
        EXPECT_EQ(Sprite("imgRank"), c.icon);
        EXPECT_EQ(Text("texLevel"), std::to_string(c.level));
        EXPECT_EQ(Visible("btnLeft"), c.left);
        EXPECT_EQ(Visible("btnRight"), c.right);
        if (c.level == 50) {
            EXPECT_FALSE(Visible("btnRankUp"));  // nothing to promote to
        }
        UI().CloseUI(std::string_view(kRank));
        Run(0.1);
    }
    // The tier counts from 0 while the icon names count from 1, so rank 19 is tier 1 and rank 40
    // is tier 4.
    EXPECT_EQ(UIHeadquartersRank::TierOf(19, 50), 1);
    EXPECT_EQ(UIHeadquartersRank::TierOf(40, 50), 4);
}

TEST_F(RankPanelTest, BonusLinesInTheirShortestForm) {
    struct Case {
        int type;
        double value;
        const char* text;
    };
    // Type 0 turns seconds into hours (1800 / 3600 = 0.5), type 1 turns a fraction into a
    // percentage, and type 2 is a rate per minute. The float literals matter: 4.85f widens to
    // slightly less than 4.85, so cutting off the decimals instead of rounding would give 484.
    const Case cases[] = {{0, 1800, "+0.5h"}, {0, 36000, "+10h"},  {1, 0.1f, "+10%"},
                          {1, 0.25, "+25%"},  {1, 4.85f, "+485%"}, {2, 12, "12/min"}};
    for (const Case& c : cases)
        EXPECT_EQ(game::HeadquartersRankItem::ValueText(c.type, c.value), c.text) << c.text;

    Open(1);  // rank 1 has neither extra offline time nor an income increase
    EXPECT_FALSE(Visible("Bg/Bonus/HeadquartersRankItem[0]"));
    EXPECT_FALSE(Visible("Bg/Bonus/HeadquartersRankItem[1]"));
    EXPECT_TRUE(Visible("Bg/Bonus/HeadquartersRankItem[2]"));
    EXPECT_EQ(Text("Bg/Bonus/HeadquartersRankItem[2]/texValue"), "2/min");
    Click("btnRight");
    EXPECT_TRUE(Visible("Bg/Bonus/HeadquartersRankItem[1]"));
    EXPECT_EQ(Text("Bg/Bonus/HeadquartersRankItem[1]/texValue"), "+5%");
}

TEST_F(RankPanelTest, PassedRanksShowOrdersAndEventsReachedAndFutureRanksHaveNoGo) {
    SetRow(2, {1, 3, 6}, {100000, 5, 7});
    SetRow(3, {1, 3, 6}, {100000, 5, 7});
    SetRow(4, {1, 3, 6}, {100000, 5, 7});
    Data().SetOrderCount(1);
    Data().SetEventCount(2);
    UIHeadquartersRank& panel = Open(3);
    Click("btnLeft");  // rank 2, passed
    ASSERT_EQ(panel.curLevel, 2);
    EXPECT_TRUE(panel.IsComplete());
    // The real counts are 1 and 2, yet a passed rank shows its targets as reached, since the
    // counts now belong to the current rank.
    EXPECT_EQ(Text(Line(1, "imgBar/texValue")), "5/5");
    EXPECT_EQ(Text(Line(2, "imgBar/texValue")), "7/7");
    EXPECT_FALSE(Visible(Line(1, "goMoveTo")));
    EXPECT_FALSE(Visible(Line(2, "goMoveTo")));
    // The facility score is measured as it is, even for a passed rank.
    EXPECT_TRUE(Visible(Line(0, "goMoveTo")));
    Click("btnRight");
    Click("btnRight");  // rank 4, not reached
    ASSERT_TRUE(panel.IsSuper());
    // A rank still ahead shows the real count, 1 of 5, in contrast to the 5/5 of the passed rank.
    EXPECT_EQ(Text(Line(1, "imgBar/texValue")), "1/5");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Visible(Line(i, "goMoveTo"))) << i;
    EXPECT_FALSE(Visible("btnRankUp"));
    EXPECT_FALSE(Visible(Line(3)));  // a fourth line is hidden for a list of three
}

TEST_F(RankPanelTest, PromotingAMetRankThroughItsButton) {
    // The counts below equal the targets exactly, one order and two events, so reaching a target
    // is enough and it need not be exceeded.
    SetRow(1, {3, 6}, {1, 2});
    Data().SetOrderCount(1);
    Data().SetEventCount(2);
    UIHeadquartersRank& panel = Open(1);
    ASSERT_TRUE(Visible("btnRankUp"));
    EXPECT_TRUE(UI().GetUI<game::UIMain>()->CanUpgradePrestige());
    Click("btnRankUp");
    EXPECT_EQ(Data().PrestigeLevel(), 2);
    // The panel that was already open moves on to the new rank; it is not reopened.
    EXPECT_EQ(panel.curLevel, 2);
    // Promotion uses up both counts, so progress towards the next rank starts from zero.
    EXPECT_EQ(Data().OrderCount(), 0);
    EXPECT_EQ(Data().EventCount(), 0);
    EXPECT_TRUE(IsOpen("UINewArea"));
    EXPECT_EQ(Text("texLevel"), "2");
    EXPECT_FALSE(Visible("btnRankUp"));  // rank 2's requirements are not met
}

TEST_F(RankPanelTest, ThePromoteButtonIsTestedAtTheTapNotByWhatItDrew) {
    SetRow(1, {6}, {2});
    Data().SetEventCount(2);
    Open(1);
    ASSERT_TRUE(Visible("btnRankUp"));
    Data().SetEventCount(1);  // the count changed after the panel drew
    Click("btnRankUp");
    EXPECT_EQ(Data().PrestigeLevel(), 1);
    EXPECT_FALSE(IsOpen("UINewArea"));
    EXPECT_FALSE(Visible("btnRankUp"));  // and the panel now says so
    // Query is asked directly for its reason, which shows that the refusal comes from the unmet
    // requirement and not from the rank limit.
    const game::actions::Check check = game::actions::PromoteHeadquarters().Query();
    ASSERT_TRUE(check.Refused());
    EXPECT_STREQ(check.reason, "requirements");
}

TEST_F(RankPanelTest, PromotingToTheLastRankKeepsTheCounts) {
    // Row 49 holds what is needed to go from rank 49 to rank 50. Both counts are non-zero
    // beforehand, so a reset like the one after rank 1's promotion would show.
    SetRow(49, {6}, {2});
    Data().SetEventCount(3);
    Data().SetOrderCount(4);
    Open(49);
    Click("btnRankUp");
    EXPECT_EQ(Data().PrestigeLevel(), 50);
    EXPECT_EQ(Data().EventCount(), 3);
    EXPECT_EQ(Data().OrderCount(), 4);
    // At the last rank the limit is the reason reported, not the requirements.
    const game::actions::Check check = game::actions::PromoteHeadquarters().Query();
    ASSERT_TRUE(check.Refused());
    EXPECT_STREQ(check.reason, "maxRank");
}

TEST_F(RankPanelTest, EachGoButtonGoesWhereTheRequirementIsMet) {
    struct Case {
        int type;
        const char* opens;  // nullptr: no panel
        bool stays;
        const char* fingerOn;  // the finger's target after 0.75 s, or nullptr
    };
    // The finger entries end in a slash because the check below compares them with TargetPanel +
    // "/". Type 1 only shows a tip and keeps the panel open; type 5 closes it and points at the
    // main screen.
    const Case cases[] = {
        {1, nullptr, true, nullptr},    {2, "UIEmployeeMain", false, nullptr},
        {3, "UIOrder", false, nullptr}, {4, "UICombat", false, nullptr},
        {5, nullptr, false, "UIMain/"}, {6, "UIReport", false, "UIReport/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A target of 100000 keeps the only requirement unmet, so its go button is there to tap in
        // every case.
        SetRow(1, {c.type}, {100000});
        Open(1);
        // The count runs on across cases, so it is taken just before the tap and compared as a
        // difference.
        const std::uint64_t tips = game::TipsManager::Instance()->ShownCount();
        Click(Line(0, "goMoveTo"));
        Run(0.5);  // the hide animation
        EXPECT_EQ(IsOpen(kRank), c.stays);
        if (c.opens) {
            EXPECT_TRUE(IsOpen(c.opens));
        }
        if (c.type == 1) {
            EXPECT_EQ(game::TipsManager::Instance()->ShownCount(), tips + 1);
            EXPECT_EQ(game::TipsManager::Instance()->LastKey(), "解锁或升级任意建筑的设施");
        }
        Run(0.3);  // 0.8 s after the tap
        auto* finger = UI().GetUI<game::UIFinger>();
        EXPECT_EQ(finger != nullptr, c.fingerOn != nullptr);
        if (finger && c.fingerOn) {
            EXPECT_TRUE(finger->mData().IsWeak);
            EXPECT_EQ(finger->mData().MaskType, game::UIFingerType::None);
            EXPECT_FLOAT_EQ(finger->mData().Scale, 0.7f);
            EXPECT_EQ(finger->mData().TargetPanel + "/", c.fingerOn);
        }
        if (c.type == 6 && finger) {
            EXPECT_TRUE(finger->mData().TargetPath.ends_with("/btnClaimAll"))
                << finger->mData().TargetPath;
        }
        // Every panel that a case may have opened is closed, whichever case ran. A finger left
        // over from type 5 or 6 would otherwise be found by a later case that expects none.
        for (const char* p :
             {kRank, "UIEmployeeMain", "UIOrder", "UICombat", "UIReport", "UIFinger"})
            UI().CloseUI(std::string_view(p));
        Run(0.1);
    }
}

TEST_F(RankPanelTest, BadgeAndPanelAgreeOnFixtureRows) {
    struct Case {
        const char* what;
        std::vector<int> types, counts;
        int events, orders;
        bool met;
    };
    // Only complete pairs count, up to the shorter of the two lists. With types {6} and counts {2,
    // 100000} the 100000 has no type and is ignored, so two events are enough.
    const Case cases[] = {
        {"met", {6, 3}, {2, 1}, 2, 1, true},
        {"one short", {6, 3}, {2, 1}, 2, 0, false},
        {"a target of 0 is met", {6, 1}, {2, 0}, 2, 0, true},
        {"a negative target is met", {3}, {-4}, 0, 0, true},
        {"more types than counts: the pairs both hold", {6, 1}, {2}, 2, 0, true},
        {"more counts than types: the pairs both hold", {6}, {2, 100000}, 2, 0, true},
        {"more counts than types, unmet", {6}, {3, 0}, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRow(1, c.types, c.counts);
        Data().SetEventCount(c.events);
        Data().SetOrderCount(c.orders);
        // The capture is created before the panel opens and lives for one case, so it covers both
        // the opening and the badge check that follows.
        engine::log::Capture log;
        UIHeadquartersRank& panel = Open(1);
        Run(0.3);  // the badge's quarter-second check
        EXPECT_EQ(UI().GetUI<game::UIMain>()->CanUpgradePrestige(), c.met);
        EXPECT_EQ(Visible("btnRankUp"), c.met);
        const bool uneven = c.types.size() != c.counts.size();
        EXPECT_EQ(log.Contains(engine::log::Level::Warning, "requirement types but"), uneven);
        for (std::size_t i = 0; i < panel.requirmentItems.size(); ++i) {
            // Types {6, 1} with counts {2} give one line; the second type has no count and its
            // line stays hidden.
            const bool shown = i < std::min(c.types.size(), c.counts.size());
            EXPECT_EQ(Visible(Line(static_cast<int>(i))), shown) << i;
        }
        // Only the case "a target of 0 is met" passes this condition. Its bar must read as full,
        // although a target of 0 leaves nothing to divide by.
        if (c.counts.size() >= 2 && c.types.size() >= 2 && c.counts[1] == 0) {
            EXPECT_FLOAT_EQ(panel.requirmentItems[1].Requirement().Fill(), 1.0f);
        }
        UI().CloseUI(std::string_view(kRank));
        Run(0.1);
    }
}

TEST_F(RankPanelTest, GetItemIsTheFirstUnmetLine) {
    SetRow(1, {6, 3, 1}, {0, 5, 100000});
    UIHeadquartersRank& panel = Open(1);
    ASSERT_NE(panel.GetItem(), nullptr);
    EXPECT_EQ(panel.GetItem(), &panel.requirmentItems[1]);
    Data().SetOrderCount(5);
    panel.Refresh();
    EXPECT_EQ(panel.GetItem(), &panel.requirmentItems[2]);
}

}  // namespace
}  // namespace ui_test
