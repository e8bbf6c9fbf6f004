// The card and research screens played through the console's taps alone, on the shipped tables
// from the start without the tutorial: the collection and a card's page, the staff tab's
// effects across a relaunch, and the research list, a group's items and the busy dialog.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "apps/console/ConsoleFixture.h"
#include "engine/time/LocalClock.h"

using nlohmann::json;

namespace {

constexpr std::uint64_t kPanelSeed = 13;
// Path shared by the tiles of the common cards; Tile adds the index.
constexpr const char* kCommons = "Bg/List/rtContent/CommonContent/EmployeeItem";
constexpr const char* kGroups = "Bg/List/rtContent/DoResearchItemUI";

// Actions go through taps on named widgets, and the screen is read back from the widget tree. Card
// and Item ask the console for the game's own state, so a test can tell a tap that changed the
// game from one that changed the picture alone.
class StaffResearchPanelsTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", kPanelSeed); }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
    json Click(const std::string& panel, const std::string& widget) {
        return Ok({{"cmd", "ui.click"}, {"panel", panel}, {"widget", widget}});
    }
    // Fetches a fresh tree on each call and returns the first widget whose path or bare name
    // matches, or null when the panel or the widget is absent. A name that occurs more than once
    // in a panel therefore needs its full path.
    json Widget(const std::string& panel, const std::string& pathOrName) {
        const json tree = Ok({{"cmd", "ui.tree"}});
        for (const json& p : tree["panels"])
            if (p["name"] == panel)
                for (const json& w : p["widgets"])
                    if (w["path"] == pathOrName || w["name"] == pathOrName) return w;
        return nullptr;
    }
    // An absent widget counts as not visible, so a false result does not prove that the widget
    // exists.
    bool Visible(const std::string& panel, const std::string& widget) {
        json w = Widget(panel, widget);
        return !w.is_null() && w["visible"].get<bool>();
    }
    std::string Text(const std::string& panel, const std::string& widget) {
        json w = Widget(panel, widget);
        return w.is_null() || w["text"].is_null() ? std::string("<none>")
                                                  : w["text"].get<std::string>();
    }
    json Popups() { return Ok({{"cmd", "state"}})["popups"]; }
    void Set(const std::string& key, const char* type, const json& value) {
        Ok({{"cmd", "pref.set"}, {"key", key}, {"type", type}, {"value", value}});
    }
    json Card(const char* id) { return Ok({{"cmd", "staff"}, {"id", id}, {"op", "info"}}); }
    json Item(const char* id) { return Ok({{"cmd", "research"}, {"id", id}, {"op", "info"}}); }
    void AddPatch(const char* id, int n) {
        Ok({{"cmd", "staff"}, {"id", id}, {"op", "addPatch"}, {"count", n}});
    }
    // Taps the panel's btnClose, then runs half a second so that the panel is gone before the
    // popups are read.
    void Dismiss(const std::string& panel) {
        Click(panel, "btnClose");
        Advance(0.5);
    }
    // Tile(2) ends in "EmployeeItem[2]". The index is always written, which fits the common area
    // because its tiles repeat the name.
    static std::string Tile(int i) { return std::string(kCommons) + "[" + std::to_string(i) + "]"; }
};

TEST_F(StaffResearchPanelsTest, TheCollectionOpensOwnedCardsWhosePageLevelsThemUpToTheTop) {
    AddPatch("staff_1", 13);  // owned, three fragments over
    Click("UIMain", "btnEmployee");
    Advance(0.5);
    EXPECT_EQ(Popups(), json::array({"UIEmployeeMain"}));
    // The task page on the main screen hides while the collection is open; the end of the test
    // checks that it comes back.
    EXPECT_FALSE(Visible("UIMain", "rtTask_Page"));
    EXPECT_FALSE(Visible("UIEmployeeMain", Tile(0) + "/imgLock"));
    EXPECT_TRUE(Visible("UIEmployeeMain", Tile(1) + "/imgLock"));
    // Ten of the thirteen fragments went into owning the card, so three of the ten for level 2
    // show.
    EXPECT_EQ(Text("UIEmployeeMain", Tile(0) + "/imgPatch_B/texPatch"), "3/10");
    EXPECT_EQ(Text("UIEmployeeMain", Tile(0) + "/texLevel"), "1");
    // Four content areas, one tile per card: 5 common, 4 rare, 2 epic, 1 legendary.
    for (auto [content, count] :
         {std::pair{"RareContent", 4}, {"EpicContent", 2}, {"LegendaryContent", 1}}) {
        // A name that does not repeat carries no index.
        const std::string last = std::string("Bg/List/rtContent/") + content + "/EmployeeItem" +
                                 (count > 1 ? "[" + std::to_string(count - 1) + "]" : "");
        // Finding the last index shows that the area has at least that many tiles. With a count of
        // 4 the path ends in "EmployeeItem[3]", with a count of 1 it has no index. The area's name
        // is printed on failure.
        EXPECT_FALSE(Widget("UIEmployeeMain", last).is_null()) << content;
    }
    // Index 4 exists and index 5 does not, which pins the common cards to exactly five.
    EXPECT_FALSE(Widget("UIEmployeeMain", Tile(4)).is_null());
    EXPECT_TRUE(Widget("UIEmployeeMain", Tile(5)).is_null());

    // A card not owned keeps its page shut.
    Click("UIEmployeeMain", Tile(1));
    Advance(0.2);
    EXPECT_EQ(Popups(), json::array({"UIEmployeeMain"}));
    Click("UIEmployeeMain", Tile(0));
    Advance(0.8);
    EXPECT_EQ(Popups(), json::array({"UIEmployeeMain", "UIEmployeeSubpage"}));
    EXPECT_EQ(Text("UIEmployeeSubpage", "texQuality"), "Common");
    // The colour tags are part of the search, so the highlighted figure itself has to read 8%; at
    // level 2 the same place must read 12%.
    EXPECT_NE(Text("UIEmployeeSubpage", "texDes").find("<color=#70f178>8%</color>"),
              std::string::npos);
    EXPECT_EQ(Text("UIEmployeeSubpage", "texPatch"), "3/10");
    EXPECT_EQ(Text("UIEmployeeSubpage", "texAttackRate"), "1/s");
    EXPECT_EQ(Text("UIEmployeeSubpage", "texCritChance"), "5%");

    // No diamonds: the diamond bonus panel, nothing spent.
    Click("UIEmployeeSubpage", "btnUpgrade");
    EXPECT_EQ(Popups(), json::array({"UIEmployeeMain", "UIEmployeeSubpage", "UIDiamondBonus"}));
    // The level is asked from the game, as the panel's text alone would not show that the press
    // changed nothing.
    EXPECT_EQ(Card("staff_1")["level"], 1);
    Advance(0.8);  // the offer scales in
    Dismiss("UIDiamondBonus");

    Set("Diamond", "double", 100);
    AddPatch("staff_1", 7);
    // 3 + 7 = 10 fragments and 100 diamonds now meet both costs. The page has stayed open since
    // the refusal, so its texts must follow the new level without being reopened.
    Click("UIEmployeeSubpage", "btnUpgrade");
    EXPECT_EQ(Card("staff_1")["level"], 2);
    EXPECT_EQ(Ok({{"cmd", "state"}})["diamond"], 90.0);
    // The description follows the new level's bonus.
    EXPECT_NE(Text("UIEmployeeSubpage", "texDes").find("<color=#70f178>12%</color>"),
              std::string::npos);
    // The ten fragments were used up, and the next level asks for fifteen.
    EXPECT_EQ(Text("UIEmployeeSubpage", "texPatch"), "0/15");
    // The tile in the collection underneath has to follow as well.
    EXPECT_EQ(Text("UIEmployeeMain", Tile(0) + "/texLevel"), "2");

    // At the top: the bar full and "MAX", no button.
    Set("StaffLevelstaff_1", "int", 10);
    AddPatch("staff_1", 1);  // sends the card's refresh
    EXPECT_FALSE(Visible("UIEmployeeSubpage", "btnUpgrade"));
    EXPECT_TRUE(Visible("UIEmployeeSubpage", "texMax"));
    EXPECT_EQ(Text("UIEmployeeSubpage", "texPatch"), "MAX");
    EXPECT_EQ(Widget("UIEmployeeSubpage", "imgPatch_F")["fill"], 1.0);
    EXPECT_EQ(Text("UIEmployeeMain", Tile(0) + "/imgPatch_B/texPatch"), "MAX");

    // One close, however many taps.
    Click("UIEmployeeSubpage", "btnClose");
    // The second tap comes before any time has run, while the first close is still under way. It
    // must not close the collection below.
    Click("UIEmployeeSubpage", "btnClose");
    Advance(0.5);
    EXPECT_EQ(Popups(), json::array({"UIEmployeeMain"}));
    Dismiss("UIEmployeeMain");
    EXPECT_EQ(Popups(), json::array());
    EXPECT_TRUE(Visible("UIMain", "rtTask_Page"));
}

// Through the staff tab's buttons: the assigned card's bonus shows in the room's figures, stays
// after a relaunch, and goes when the card is taken off.
TEST_F(StaffResearchPanelsTest, TheStaffTabsCardsChangeTheirRoomsFiguresUntilTakenOff) {
    // One card, the room it works in, a console query, and the field of the answer that its bonus
    // should move.
    struct Case {
        const char* card;
        const char* room;
        json query;
        const char* field;
    };
    const Case cases[] = {
        {"staff_9",
         "火警车库",
         {{"cmd", "equipment"}, {"id", "火警车库_2"}, {"op", "info"}},
         "unlockPrice"},
        {"staff_1",
         "接线区域",
         {{"cmd", "building"}, {"id", "接线区域"}, {"op", "info"}},
         "income"},
        {"staff_4",
         "火警厕所",
         {{"cmd", "building"}, {"id", "火警厕所"}, {"op", "info"}},
         "interactionTime"},
    };
    // The cases share one game, so each must end with its card taken off and the panel dismissed
    // before the next begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // Ten fragments make a card owned; one that is owned from the start is left as it is.
        if (Card(c.card)["level"] == 0) AddPatch(c.card, 10);
        // Read after the card is owned, so a later difference comes from the assignment and not
        // from owning it.
        const double base = Ok(c.query)[c.field].get<double>();
        Ok({{"cmd", "ui.open"}, {"panel", "UIBuilding"}, {"data", {{"b_ID", c.room}}}});
        Advance(0.5);
        Click("UIBuilding", "togCaptain");
        // The item's path has no index, so it fits while the tab lists a single card.
        Click("UIBuilding", "Bg/CaptainBg/HasStaff/rtCaptainContent/CaptainItem/btnAssign");
        EXPECT_EQ(Card(c.card)["building"], c.room);
        const double with = Ok(c.query)[c.field].get<double>();
        // Asks for a difference and no direction, because one check serves a price, an income and
        // a time.
        EXPECT_NE(with, base);
        // Gives the save a frame to be written; the relaunch reads the assignment back from it.
        Advance(0.2);
        Relaunch(kPanelSeed, engine::DeviceClock().Now() + 1);
        EXPECT_EQ(Ok(c.query)[c.field].get<double>(), with);
        // The relaunch starts without the earlier panel, so the room is opened again before the
        // card is taken off.
        Ok({{"cmd", "ui.open"}, {"panel", "UIBuilding"}, {"data", {{"b_ID", c.room}}}});
        Advance(0.5);
        Click("UIBuilding", "togCaptain");
        Click("UIBuilding", "btnUnassign");
        EXPECT_TRUE(Card(c.card)["building"].is_null());
        // Exact equality with the first reading: nothing of the bonus may stay behind.
        EXPECT_EQ(Ok(c.query)[c.field].get<double>(), base);
        Dismiss("UIBuilding");
    }
}

TEST_F(StaffResearchPanelsTest, TheResearchListItsGroupsItemsAndTheBusyDialog) {
    // Enough for the first start, with money left so that btnBuy is still the button for the
    // second.
    Set("Money", "double", 5000);
    Click("UIMain", "btnResearch");
    Advance(0.6);
    EXPECT_EQ(Popups(), json::array({"UIResearchMain"}));
    EXPECT_FALSE(Visible("UIMain", "rtTask_Page"));
    const std::string dispatch = std::string(kGroups) + "[0]";
    EXPECT_EQ(Text("UIResearchMain", dispatch + "/texName"), "Dispatch Center");
    EXPECT_EQ(Text("UIResearchMain", dispatch + "/rtBuilt/imgProgress_B/texProgress"), "0/6");
    EXPECT_TRUE(Visible("UIResearchMain", dispatch + "/rtBuilt/btnResearch/objTips"));
    Click("UIResearchMain", dispatch + "/rtBuilt/btnResearch");
    Advance(0.8);
    EXPECT_EQ(Text("UIResearch", "texTitle"), "Dispatch Center");
    // Builds a tree node's path from its position, three cells to a row. Position 5 gives 5 / 3 =
    // 1 and 5 % 3 = 2, so "Row1/Cell2/Pos5".
    const auto node = [](int pos) {
        return "Bg/Tree/Row" + std::to_string(pos / 3) + "/Cell" + std::to_string(pos % 3) +
               "/Pos" + std::to_string(pos) + "/ResearchItemUI";
    };
    EXPECT_FALSE(Visible("UIResearch", "rtInfo"));  // nothing selected yet
    EXPECT_EQ(Text("UIResearch", node(1) + "/texNum"), "1");
    // Position 1 can be started at once, while position 4 is still locked.
    EXPECT_TRUE(Visible("UIResearch", node(1) + "/objReady2Unlock"));
    EXPECT_TRUE(Visible("UIResearch", node(4) + "/objLock"));
    EXPECT_TRUE(Visible("UIResearch", node(0) + "/imgLineTop"));
    EXPECT_TRUE(Visible("UIResearch", node(1) + "/imgLineDown"));

    // 收益1 (position 1): started from its page.
    Click("UIResearch", node(1));
    EXPECT_TRUE(Visible("UIResearch", "rtInfo"));
    EXPECT_TRUE(Visible("UIResearch", "rtLevelUp"));
    Click("UIResearch", "btnBuy");
    EXPECT_EQ(Item("接线区域收益1")["state"], "researching");
    EXPECT_TRUE(Visible("UIResearch", "rtDoing"));
    EXPECT_TRUE(Visible("UIResearch", node(1) + "/objReady2Unlock/rtProgress"));
    Advance(0.1);
    // Barely a tenth of a second of the 120 has gone, and a started minute counts whole, so the
    // price is two diamonds.
    EXPECT_EQ(Text("UIResearch", "Bg/rtInfo/rtReady/rtDoing/btnDiamond/texDiamond"), "2");

    // 效率2 (position 5) waits for 效率1: its unlock button selects that one.
    Click("UIResearch", node(5));
    EXPECT_TRUE(Visible("UIResearch", "rtLocked"));
    EXPECT_NE(Text("UIResearch", "texCondition").find("Dispatch Center: Efficiency I"),
              std::string::npos);
    Click("UIResearch", "btnUnlock");
    // The start section replaces the locked one, which shows that the selection has moved to an
    // item that can be started.
    EXPECT_TRUE(Visible("UIResearch", "rtLevelUp"));
    // A second start meets the busy dialog on the running item.
    Click("UIResearch", "btnBuy");
    Advance(0.8);
    EXPECT_EQ(Popups(), json::array({"UIResearchMain", "UIResearch", "UIResearchBusy"}));
    // The refused start must leave the second item as it was.
    EXPECT_EQ(Item("接线区域效率1")["state"], "ready");
    EXPECT_TRUE(Visible("UIResearchBusy", "btnNoDiamond"));
    const double barAt = Widget("UIResearchBusy", "imgTime_F")["fill"].get<double>();
    // About 0.9 of the 120 seconds have run since the start, so the bar stands near 119.1 / 120 =
    // 0.99.
    EXPECT_GT(barAt, 0.9);  // remaining over the duration: nearly all of it left

    // The item finishes by itself while the dialog is up: it closes and offers nothing more.
    Set("Diamond", "double", 5);
    // 200 seconds are more than the research has left, and the short advance then runs the frame
    // that completes it.
    engine::DeviceClock().Advance(200);
    Advance(0.2);
    EXPECT_EQ(Popups(), json::array({"UIResearchMain", "UIResearch"}));
    EXPECT_EQ(Item("接线区域收益1")["level"], 1);
    // The five diamonds were set just before, so a charge made by the closing dialog would show
    // here.
    EXPECT_EQ(Ok({{"cmd", "state"}})["diamond"], 5.0);
    Dismiss("UIResearch");
    Advance(0.2);
    // The list stayed open under the group's page and must count the finished item without being
    // reopened.
    EXPECT_EQ(Text("UIResearchMain", dispatch + "/rtBuilt/imgProgress_B/texProgress"), "1/6");
}

}  // namespace
