// The building panel played through the console's taps alone, on the shipped tables from the
// start without the tutorial: buying, hiring, every explanation of an impossible action, the
// held upgrade and the room's rank-up once its research is done.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "apps/console/ConsoleFixture.h"

using nlohmann::json;

namespace {

constexpr const char* kRows = "Bg/UpgradeBg/rtUpgradeContent/BuildingItem";

class BuildingPanelTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        Boot("", 11);  // the shipped assets
        Ok({{"cmd", "ui.open"}, {"panel", "UIBuilding"}, {"data", {{"b_ID", "FireGarage"}}}});
        Advance(0.5);  // the sheet slides up
    }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
    json Click(const std::string& panel, const std::string& widget) {
        return Ok({{"cmd", "ui.click"}, {"panel", panel}, {"widget", widget}});
    }
    json Row(int i) {
        return Click("UIBuilding", std::string(kRows) + "[" + std::to_string(i) + "]");
    }
    // The panel's widget of that path (or name), from the tree.
    json Widget(const std::string& panel, const std::string& pathOrName) {
        const json tree = Ok({{"cmd", "ui.tree"}});
        for (const json& p : tree["panels"])
            if (p["name"] == panel)
                for (const json& w : p["widgets"])
                    if (w["path"] == pathOrName || w["name"] == pathOrName) return w;
        return nullptr;
    }
    bool Visible(const std::string& widget) {
        json w = Widget("UIBuilding", widget);
        return !w.is_null() && w["visible"].get<bool>();
    }
    std::string Text(const std::string& widget) {
        return Widget("UIBuilding", widget)["text"].get<std::string>();
    }
    json Popups() { return Ok({{"cmd", "state"}})["popups"]; }
    json Equipment(const char* id) {
        return Ok({{"cmd", "equipment"}, {"id", id}, {"op", "info"}});
    }
    json Garage() { return Ok({{"cmd", "building"}, {"id", "火警车库"}, {"op", "info"}}); }
    double Money() { return Ok({{"cmd", "state"}})["money"].get<double>(); }
    void Set(const std::string& key, const char* type, const json& value) {
        Ok({{"cmd", "pref.set"}, {"key", key}, {"type", type}, {"value", value}});
    }
    // Closes a stand-in through its button and lets its hide animation end.
    void Dismiss(const std::string& panel) {
        Advance(0.5);  // pop-ups that animate in take taps once they are in
        Click(panel, "btnClose");
        Advance(0.5);
    }
    // The price buttons shown: exactly one at a time.
    std::vector<std::string> ShownPriceButtons() {
        std::vector<std::string> shown;
        for (const char* b : {"btnUpgradeMoney", "btnUnUpgradeMoney", "btnBuyMoney",
                              "btnUnBuyMoney", "btnUpgradeDiamond", "btnUnUpgradeDiamond",
                              "btnBuyDiamond", "btnUnBuyDiamond", "btnMaxLevel"})
            if (Visible(b)) shown.push_back(b);
        return shown;
    }
};

TEST_F(BuildingPanelTest, TheRowsFollowSequenceAndTheFirstIsSelected) {
    json tree = Ok({{"cmd", "ui.tree"}});
    int rows = 0;
    for (const json& p : tree["panels"])
        if (p["name"] == "UIBuilding")
            for (const json& w : p["widgets"])
                if (w["name"] == "BuildingItem") ++rows;
    EXPECT_EQ(rows, 9);
    EXPECT_EQ(Text("texBuildNames"), "Fire Garage");
    EXPECT_EQ(Text("texEquipName"), "Fire Truck Stall 1");
    EXPECT_TRUE(Visible(std::string(kRows) + "[0]/imgSelect"));
    EXPECT_EQ(ShownPriceButtons(), std::vector<std::string>{"btnUpgradeMoney"});
    // The stall lines: vehicles, time and vehicle income.
    EXPECT_TRUE(Visible("rtSelf"));
    EXPECT_TRUE(Visible("rtTime"));
    EXPECT_TRUE(Visible("rtMoney"));
    EXPECT_FALSE(Visible("rtIncome"));
    EXPECT_TRUE(Visible("rtProgress"));
    EXPECT_EQ(Ok({{"cmd", "state"}})["cameraTouch"], false);

    Row(1);
    EXPECT_EQ(Text("texEquipName"), "Fire Truck Stall 2");
    EXPECT_FALSE(Visible(std::string(kRows) + "[0]/imgSelect"));
    EXPECT_EQ(Text("texSelfAdd"), "+ 1");  // a second vehicle once bought
    EXPECT_EQ(ShownPriceButtons(), std::vector<std::string>{"btnBuyMoney"});
    Row(8);
    EXPECT_EQ(Text("texEquipName"), "Garage Decorations");
    EXPECT_EQ(ShownPriceButtons(), std::vector<std::string>{"btnUnBuyDiamond"});

    Dismiss("UIBuilding");
    EXPECT_EQ(Popups(), json::array());
    EXPECT_EQ(Ok({{"cmd", "state"}})["cameraTouch"], true);
}

TEST_F(BuildingPanelTest, BuyHireAndDismissThroughTheButtons) {
    Row(1);
    const double price = Equipment("火警车库_2")["unlockPrice"].get<double>();
    const double money = Money();
    EXPECT_EQ(Text("Bg/UpgradeBg/btnBuyMoney/texPrice"),
              Ok({{"cmd", "format"}, {"fn", "Num2String"}, {"value", price}})["value"]);
    Click("UIBuilding", "btnBuyMoney");
    EXPECT_TRUE(Equipment("火警车库_2")["unlocked"].get<bool>());
    EXPECT_EQ(Money(), money - price);
    // The panel refreshed on the unlock: the stall now upgrades, and two more crews fit.
    EXPECT_EQ(ShownPriceButtons(), std::vector<std::string>{"btnUpgradeMoney"});
    EXPECT_EQ(Text("texHired"), "2/4");
    EXPECT_TRUE(Visible("btnHire"));
    EXPECT_FALSE(Visible("btnUnHire"));

    Click("UIBuilding", "btnHire");
    EXPECT_EQ(Garage()["employees"], 3);
    EXPECT_EQ(Text("texHired"), "3/4");
    // Dismissal waits for the garage's hire to settle.
    Click("UIBuilding", "btnFire");
    EXPECT_EQ(Garage()["employees"], 3);
    Advance(3);
    Click("UIBuilding", "btnFire");
    EXPECT_EQ(Garage()["employees"], 2);
    EXPECT_EQ(Text("texHired"), "2/4");
}

TEST_F(BuildingPanelTest, EveryImpossibleActionExplainsItself) {
    // Too little money for an upgrade: the lack-of-money handler.
    Set("Money", "double", 0);
    Row(0);
    EXPECT_EQ(ShownPriceButtons(), std::vector<std::string>{"btnUnUpgradeMoney"});
    Click("UIBuilding", "btnUnUpgradeMoney");
    EXPECT_EQ(Popups(), json::array({"UIBuilding", "UIGovtSubsidies"}));
    EXPECT_EQ(Equipment("火警车库_1")["level"], 1);
    Dismiss("UIGovtSubsidies");

    // Too few diamonds: the diamond bonus panel.
    Row(8);
    Click("UIBuilding", "btnUnBuyDiamond");
    EXPECT_EQ(Popups(), json::array({"UIBuilding", "UIDiamondBonus"}));
    Dismiss("UIDiamondBonus");

    // A rank too low: the line names the rank, and the buy button still speaks of money.
    Set("Money", "double", 1e9);
    Row(2);
    EXPECT_TRUE(Visible("texUnMessage"));
    EXPECT_EQ(Text("texUnMessage"), "Requires Level 2");
    EXPECT_FALSE(Visible("MessageBar/rtSelf"));
    EXPECT_EQ(ShownPriceButtons(), std::vector<std::string>{"btnUnBuyMoney"});
    Click("UIBuilding", "btnUnBuyMoney");
    EXPECT_EQ(Popups(), json::array({"UIBuilding", "UIGovtSubsidies"}));
    EXPECT_FALSE(Equipment("火警车库_3")["unlocked"].get<bool>());
    Dismiss("UIGovtSubsidies");

    // The rank research missing: the research list, the room's page, then the finger.
    for (const char* stall : {"火警车库_1", "火警车库_2"}) {
        Set(std::string(stall) + "IsUnlock", "bool", true);
        Set(std::string(stall) + "CurLevel", "int", Equipment(stall)["maxLevel"]);
    }
    Row(0);
    EXPECT_FALSE(Visible("rtProgress"));
    EXPECT_TRUE(Visible("rtUnUpgrade"));
    EXPECT_FALSE(Visible("rtUpgrade"));
    Click("UIBuilding", "btnUnUpgrade");
    EXPECT_EQ(Popups(), json::array({"UIBuilding", "UIResearchMain", "UIResearch"}));
    EXPECT_EQ(Garage()["rank"], 1);
    Advance(0.5);
    EXPECT_TRUE(Widget("UIFinger", "texTarget").is_null());  // not yet
    Advance(0.4);
    json target = Widget("UIFinger", "texTarget");
    ASSERT_FALSE(target.is_null());
    EXPECT_EQ(target["text"], "UIResearch/Bg/Items/ResearchItemUI[0]");
    // A weak finger: the next tap goes through and takes it away.
    Dismiss("UIResearch");
    EXPECT_TRUE(Widget("UIFinger", "texTarget").is_null());
    Dismiss("UIResearchMain");
    EXPECT_EQ(Popups(), json::array({"UIBuilding"}));
}

TEST_F(BuildingPanelTest, ARoomRanksUpOnceItsResearchIsDone) {
    for (const char* stall : {"火警车库_1", "火警车库_2"}) {
        Set(std::string(stall) + "IsUnlock", "bool", true);
        Set(std::string(stall) + "CurLevel", "int", Equipment(stall)["maxLevel"]);
    }
    Ok({{"cmd", "research"}, {"id", "火警车库Rank2"}, {"op", "setLevel"}, {"level", 1}});
    Row(0);
    EXPECT_TRUE(Visible("rtUpgrade"));
    EXPECT_FALSE(Visible("rtUnUpgrade"));
    Click("UIBuilding", "btnUpgrade");
    EXPECT_EQ(Garage()["rank"], 2);
    EXPECT_EQ(Popups(), json::array({"UIBuilding"}));
    // The next rank's stalls count now: the progress bar is back, the stall 3 row is buyable.
    Row(0);
    EXPECT_EQ(Text("texUpgradeLevel"), "Level 2");
    EXPECT_TRUE(Visible("rtProgress"));
    EXPECT_FALSE(Visible("rtUpgrade"));
    Row(2);
    EXPECT_FALSE(Visible("texUnMessage"));
    EXPECT_EQ(ShownPriceButtons(),
              std::vector<std::string>{"btnUnBuyMoney"});  // 41900 is more than is held
}

TEST_F(BuildingPanelTest, APriceButtonPressedThroughThePointerIsStillShownAfterwards) {
    // The price buttons are enabled at scale 0 and shown by scale: a press must return the
    // shown one to its shown size, not to 0.
    Set("Money", "double", 1e7);
    Row(0);
    Advance(0.1);
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        // Down and up at the button's centre, through the canvas's pointer.
        Ok({{"cmd", "ui.press"}, {"panel", "UIBuilding"}, {"widget", "btnUpgradeMoney"}});
        Advance(0.05);
        Ok({{"cmd", "ui.release"}});
        Advance(0.2);
        EXPECT_EQ(Equipment("火警车库_1")["level"], 1 + press);
        EXPECT_EQ(ShownPriceButtons(), std::vector<std::string>{"btnUpgradeMoney"});
    }
}

TEST_F(BuildingPanelTest, HoldingTheUpgradeRepeatsItUntilTheMoneyRunsOut) {
    // Enough for exactly three steps of stall 1.
    const json stall = Equipment("火警车库_1");
    ASSERT_EQ(stall["level"], 1);
    json row = Ok({{"cmd", "row"}, {"table", "Equipment"}, {"id", "火警车库_1"}})["row"];
    double three = 0;
    for (int i = 0; i < 3; ++i) three += row["UpgradePrice"][i].get<double>();
    Set("Money", "double", three);
    Row(0);
    Advance(0.1);  // a frame between the row's tap and the press
    Ok({{"cmd", "ui.press"}, {"panel", "UIBuilding"}, {"widget", "btnUpgradeMoney"}});
    json log = Ok({{"cmd", "log"}, {"level", "error"}});
    Advance(1.0);
    Ok({{"cmd", "ui.release"}});
    Advance(0.1);
    EXPECT_EQ(Equipment("火警车库_1")["level"], 4);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(ShownPriceButtons(), std::vector<std::string>{"btnUnUpgradeMoney"});
    // The repeats after the last affordable step asked for nothing.
    EXPECT_EQ(Ok({{"cmd", "log"}, {"level", "error"}, {"since", log["next"]}})["lines"],
              json::array());
}

TEST_F(BuildingPanelTest, TheStaffTabAssignsAndUnassignsTheRoomsCard) {
    Click("UIBuilding", "togCaptain");
    EXPECT_FALSE(Visible("UpgradeBg"));
    EXPECT_TRUE(Visible("HasStaff"));
    EXPECT_TRUE(Visible("StaffEmpty"));
    EXPECT_FALSE(Visible("CurStaff"));
    // The starter card may work here; its row assigns it.
    Click("UIBuilding", "Bg/CaptainBg/HasStaff/rtCaptainContent/CaptainItem/btnAssign");
    EXPECT_EQ(Ok({{"cmd", "staff"}, {"id", "staff_9"}, {"op", "info"}})["building"], "火警车库");
    EXPECT_TRUE(Visible("CurStaff"));
    EXPECT_EQ(Text("txtStaffLv"), "1");
    Click("UIBuilding", "btnUnassign");
    EXPECT_TRUE(Ok({{"cmd", "staff"}, {"id", "staff_9"}, {"op", "info"}})["building"].is_null());
    EXPECT_TRUE(Visible("StaffEmpty"));
    Click("UIBuilding", "togUpgrade");
    EXPECT_TRUE(Visible("UpgradeBg"));
    EXPECT_FALSE(Visible("CaptainBg"));
}

TEST_F(BuildingPanelTest, ARoomWithoutCardsSendsThePlayerToTheShop) {
    Dismiss("UIBuilding");
    Ok({{"cmd", "ui.open"}, {"panel", "UIBuilding"}, {"data", {{"b_ID", "警察厕所"}}}});
    Advance(0.5);
    Click("UIBuilding", "togCaptain");
    EXPECT_TRUE(Visible("NoStaff"));
    EXPECT_FALSE(Visible("HasStaff"));
    Click("UIBuilding", "btnGo");
    EXPECT_EQ(Popups(), json::array({"UIBuilding", "UIShop"}));
}

TEST_F(BuildingPanelTest, OpenTakesTheRoomByKeyOrNameAndRefusesTheRest) {
    Fails({{"cmd", "ui.open"}, {"panel", "UIBuilding"}, {"data", {{"b_ID", "Garage"}}}});
    Fails({{"cmd", "ui.open"}, {"panel", "UIBuilding"}, {"data", {{"b_ID", "None"}}}});
    Fails({{"cmd", "ui.open"}, {"panel", "UIBuilding"}, {"data", {{"b_ID", 3}}}});
    Fails({{"cmd", "ui.open"}, {"panel", "UIBuilding"}, {"data", {{"room", "火警车库"}}}});
    Dismiss("UIBuilding");
    Ok({{"cmd", "ui.open"}, {"panel", "UIBuilding"}, {"data", {{"b_ID", "接线区域"}}}});
    Advance(0.5);
    EXPECT_EQ(Text("texBuildNames"), "Dispatch Center");
}

}  // namespace
