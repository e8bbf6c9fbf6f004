// Chests and the shop through the console and the shop's buttons: the free chests of a day,
// chests from stock and bought (rare and epic through their info panel), the reveal tap by tap,
// the cards and money credited when the chest opens, and the money rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "apps/console/ConsoleFixture.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameEntry.h"
#include "game/station/StationComponents.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOpenChest.h"

using nlohmann::json;

namespace {

// 2027-01-15 08:00 on the device's clock.
constexpr double kMorning = 1.8e9;
constexpr const char* kFreeKey = "2027-01-15ChestAdsTimes";

class ChestCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", 41, kMorning); }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
    json Chest(const char* op, int level = 1) {
        return Ask({{"cmd", "chest"}, {"op", op}, {"level", level}});
    }
    json Tap() { return Ok({{"cmd", "chest"}, {"op", "tap"}}); }
    void SetInt(const std::string& key, int value) {
        Ok({{"cmd", "pref.set"}, {"key", key}, {"type", "int"}, {"value", value}});
    }
    void SetDiamond(double value) {
        Ok({{"cmd", "pref.set"}, {"key", "Diamond"}, {"type", "double"}, {"value", value}});
    }
    json State() { return Ok({{"cmd", "state"}}); }
    int Fragments(const std::string& id) {
        const json card = Ok({{"cmd", "staff"}, {"id", id}, {"op", "info"}});
        return card["cumulative"];
    }
    double MinuteGains() { return State()["income"]; }
    // Every page, then the summary, then the close, a second apart.
    void RevealAll() {
        for (int i = 0; i < 10 && !Tap()["closed"].get<bool>(); ++i) Advance(1.05);
    }
};

TEST_F(ChestCommandsTest, TheFirstChestHoldsStaffNineAndIsCreditedBeforeItIsShown) {
    Ok({{"cmd", "pref.set"}, {"key", "EmployeeChestGuide"}, {"type", "int"}, {"value", 0}});
    Ok({{"cmd", "pref.set"}, {"key", "FinishChest"}, {"type", "int"}, {"value", 0}});
    const int before = Fragments("staff_9");
    const double money = State()["money"];
    const json open = Chest("free");
    ASSERT_TRUE(open["done"].get<bool>()) << open.dump();
    ASSERT_EQ(open["pages"].size(), 2u) << open.dump();
    EXPECT_EQ(open["pages"][0]["kind"], "staff");
    EXPECT_EQ(open["pages"][0]["id"], "staff_9");
    EXPECT_EQ(open["pages"][0]["patch"], 10);
    EXPECT_EQ(open["pages"][1]["kind"], "money");
    EXPECT_EQ(open["opened"], json::array({"UIOpenChest"}));
    EXPECT_EQ(Ok({{"cmd", "chests"}})["freeLeft"], 4);
    // Everything is in the save before the first page has been looked at: a game stopped now
    // has lost nothing.
    const double paid = open["pages"][1]["amount"];
    EXPECT_DOUBLE_EQ(paid, open["paid"][0]["amount"].get<double>());
    Relaunch(41, kMorning + 60);
    EXPECT_EQ(Fragments("staff_9"), before + 10);
    EXPECT_GE(State()["money"].get<double>(), money + paid);
    EXPECT_EQ(Ok({{"cmd", "pref.get"}, {"key", "FinishChest"}, {"type", "int"}})["value"], 0);
}

TEST_F(ChestCommandsTest, TheRevealShowsAPageATapThenTheSummaryThenCloses) {
    SetInt("MediumChestCount", 1);
    SetInt("FinishChest", 0);
    const json open = Chest("open", 1);
    ASSERT_TRUE(open["done"].get<bool>()) << open.dump();
    EXPECT_EQ(Ok({{"cmd", "chests"}})["common"], 0);
    // The first page shows as it opens; taps within the second after it do nothing.
    json tap = Tap();
    EXPECT_TRUE(tap["locked"].get<bool>());
    EXPECT_TRUE(tap["page"].is_null());
    std::size_t shown = 1;
    for (;;) {
        Advance(1.05);
        tap = Tap();
        if (tap["summary"].get<bool>()) break;
        ASSERT_FALSE(tap["page"].is_null()) << tap.dump();
        EXPECT_EQ(tap["page"], open["pages"][shown]);
        ++shown;
    }
    EXPECT_EQ(shown, open["pages"].size());
    EXPECT_EQ(State()["popups"], json::array({"UIOpenChest"}));
    // The 3D chest under the reveal's view: the level's material on its body, opened by the
    // last page.
    const json chest = Ok({{"cmd", "scene.find"}, {"name", "UIChest"}});
    EXPECT_TRUE(chest["active"].get<bool>());
    EXPECT_NE(chest["path"].get<std::string>().find("UIOpenChest/ChestView/UIChest"),
              std::string::npos)
        << chest.dump();
    EXPECT_EQ(Ok({{"cmd", "scene.find"}, {"name", "model"}})["animatorState"], "baoxian");
    game::UIOpenChest* reveal = game::GameEntry::UI()->GetUI<game::UIOpenChest>();
    ASSERT_NE(reveal, nullptr);
    ASSERT_NE(reveal->Chest(), nullptr);
    for (auto* mesh : reveal->Chest()
                          ->FindChild("MeshBoxes")
                          ->GetComponentsInChildren<game::station::PrimitiveMeshData>(true))
        EXPECT_EQ(mesh->material.name, "mat_tex_blackk1");
    for (auto* mesh : reveal->Chest()
                          ->FindChild("Trim")
                          ->GetComponentsInChildren<game::station::PrimitiveMeshData>(true))
        EXPECT_EQ(mesh->material.name, "");  // the bands and the lock keep their own look
    Advance(1.05);
    EXPECT_TRUE(Tap()["closed"].get<bool>());
    EXPECT_EQ(State()["popups"], json::array());
    EXPECT_EQ(Ok({{"cmd", "pref.get"}, {"key", "FinishChest"}, {"type", "int"}})["value"], 1);
    // The chest went back to its pool (the first "UIChest" found is the pool's node).
    const json pooled = Ok({{"cmd", "scene.find"}, {"name", "UIChest"}});
    EXPECT_EQ(pooled["path"], "PoolManager/UIChest");
    EXPECT_EQ(pooled["children"], json::array({"UIChest"}));
    // None left in stock: no button offers it.
    Fails({{"cmd", "chest"}, {"op", "open"}, {"level", 1}});
    Fails({{"cmd", "chest"}, {"op", "tap"}});
}

// The reveal's widget of that name in ui.tree (null when the reveal is not open).
json RevealWidget(const json& tree, const std::string& name) {
    for (const json& panel : tree["panels"]) {
        if (panel["name"] != "UIOpenChest") continue;
        for (const json& w : panel["widgets"])
            if (w["name"] == name) return w;
    }
    return nullptr;
}

TEST_F(ChestCommandsTest, AHeldPointerPagesThroughTheChestUntilTheStaffTutorialIsDone) {
    SetInt("EmployeeGuide", 0);
    SetInt("MediumChestCount", 2);
    SetInt("FinishChest", 0);
    const json open = Chest("open", 1);
    ASSERT_TRUE(open["done"].get<bool>()) << open.dump();
    const int pages = static_cast<int>(open["pages"].size());
    auto left = [&] {
        const json w = RevealWidget(Ok({{"cmd", "ui.tree"}}), "txtTimes");
        return w.is_null() ? -1 : std::stoi(w["text"].get<std::string>());
    };
    const json rect = RevealWidget(Ok({{"cmd", "ui.tree"}}), "btnTap")["rect"];
    const double x = rect[0].get<double>() + rect[2].get<double>() / 2;
    const double y = rect[1].get<double>() + rect[3].get<double>() / 2;
    auto pointer = [&](const char* phase) {
        return Ok({{"cmd", "pointer"}, {"phase", phase}, {"x", x}, {"y", y}});
    };
    EXPECT_EQ(left(), pages - 1);  // the first page shows as it opens
    EXPECT_TRUE(pointer("down")["ui"].get<bool>());
    Advance(0.5);
    EXPECT_EQ(left(), pages - 1);  // the second's lock still holds
    Advance(0.55);
    EXPECT_EQ(left(), pages - 2);  // held: the next page, without a release
    // A page a second, then the summary, then the close, all while held.
    for (int s = 0; s < pages + 1 && left() >= 0; ++s) Advance(1.0);
    EXPECT_EQ(left(), -1);
    EXPECT_EQ(State()["popups"], json::array());
    EXPECT_EQ(Ok({{"cmd", "pref.get"}, {"key", "FinishChest"}, {"type", "int"}})["value"], 1);
    pointer("up");
    Advance(0.1);

    // Once the staff tutorial is done, holding does nothing; the release is one tap.
    SetInt("EmployeeGuide", 1);
    ASSERT_TRUE(Chest("open", 1)["done"].get<bool>());
    const int first = left();
    pointer("down");
    Advance(3.0);
    EXPECT_EQ(left(), first);
    pointer("up");
    Advance(0.1);
    EXPECT_EQ(left(), first - 1);
}

TEST_F(ChestCommandsTest, TwoPartsOfOneCardShowAsOnePage) {
    // Every card full but staff_10: both parts of a common chest fall to it.
    for (int n = 1; n <= 12; ++n)
        if (n != 10) SetInt("Cumulativestaff_" + std::to_string(n), 100000);
    SetInt("MediumChestCount", 1);
    const json open = Chest("open", 1);
    ASSERT_TRUE(open["done"].get<bool>()) << open.dump();
    ASSERT_EQ(open["pages"].size(), 2u) << open.dump();
    EXPECT_EQ(open["pages"][0]["id"], "staff_10");
    EXPECT_EQ(open["pages"][0]["patch"], 10);
    EXPECT_EQ(Fragments("staff_10"), 10);
}

TEST_F(ChestCommandsTest, FiveFreeChestsADayTheSixthIsRefused) {
    SetInt(kFreeKey, 1);
    ASSERT_TRUE(Chest("free")["done"].get<bool>());
    RevealAll();
    const json sixth = Chest("free");
    EXPECT_EQ(sixth["ok"], true);
    EXPECT_FALSE(sixth["done"].get<bool>());
    EXPECT_EQ(sixth["reason"], "freeLeft");
    EXPECT_EQ(sixth["opened"], json::array());
    // The shop shows the count, its button greyed.
    Ok({{"cmd", "ui.open"}, {"panel", "UIShop"}, {"data", {{"Posy", 0}}}});
    Advance(0.5);
    const json tree = Ok({{"cmd", "ui.tree"}});
    json remain;
    for (const json& p : tree["panels"])
        if (p["name"] == "UIShop")
            for (const json& w : p["widgets"])
                if (w["name"] == "texRemainCount") remain = w;
    EXPECT_EQ(remain["text"], "(0/5)");
    // The next day brings five again.
    Relaunch(41, kMorning + 86400);
    EXPECT_EQ(Ok({{"cmd", "chests"}})["freeLeft"], 5);
}

TEST_F(ChestCommandsTest, RareAndEpicAreBoughtOnTheirInfoPanelLegendaryAtOnce) {
    SetDiamond(59);
    json buy = Chest("buy", 2);
    EXPECT_FALSE(buy["done"].get<bool>());
    EXPECT_EQ(buy["reason"], "diamond");
    EXPECT_EQ(buy["opened"], json::array({"UIChestInfo"}));
    EXPECT_EQ(State()["diamond"], 59.0);
    Ok({{"cmd", "ui.close"}, {"panel", "UIChestInfo"}});
    SetDiamond(60);
    const double gains = MinuteGains();
    buy = Chest("buy", 2);
    ASSERT_TRUE(buy["done"].get<bool>()) << buy.dump();
    EXPECT_EQ(buy["opened"], json::array({"UIChestInfo", "UIOpenChest"}));
    EXPECT_EQ(State()["diamond"], 0.0);
    EXPECT_EQ(State()["popups"], json::array({"UIOpenChest"}));
    int patches = 0;
    for (const json& page : buy["pages"])
        if (page["kind"] == "staff") patches += page["patch"].get<int>();
    EXPECT_LE(patches, 15);
    EXPECT_DOUBLE_EQ(buy["pages"].back()["amount"].get<double>(), gains * 15);
    RevealAll();
    SetDiamond(500);
    buy = Chest("buy", 4);
    ASSERT_TRUE(buy["done"].get<bool>()) << buy.dump();
    EXPECT_EQ(buy["opened"], json::array({"UIOpenChest"}));
    ASSERT_EQ(buy["pages"].size(), 2u);
    EXPECT_EQ(buy["pages"][0]["id"], "staff_12");
    EXPECT_EQ(buy["pages"][0]["patch"], 20);
    EXPECT_DOUBLE_EQ(buy["pages"][1]["amount"].get<double>(), gains * 120);
    // What no button offers.
    Fails({{"cmd", "chest"}, {"op", "buy"}, {"level", 1}});
    Fails({{"cmd", "chest"}, {"op", "open"}, {"level", 4}});
    Fails({{"cmd", "chest"}, {"op", "open"}, {"level", 9}});
    Fails({{"cmd", "chest"}, {"op", "peek"}});
}

TEST_F(ChestCommandsTest, AMoneyRowWithExactlyItsPriceLeavesNoDiamonds) {
    Fails({{"cmd", "shop"}});
    Ok({{"cmd", "ui.click"}, {"panel", "UIMain"}, {"widget", "btnShop"}});
    Advance(0.5);
    json rows = Ok({{"cmd", "shop"}})["rows"];
    ASSERT_GE(rows.size(), 2u);
    const int price = rows[1]["diamond"];
    const double reward = rows[1]["reward"];
    EXPECT_DOUBLE_EQ(reward, MinuteGains() * rows[1]["minutes"].get<int>());
    // The rows look at the diamonds when the shop opens (and on RefreshDataUI).
    Ok({{"cmd", "ui.close"}, {"panel", "UIShop"}});
    SetDiamond(price);
    // Scrolled down to the money rows.
    Ok({{"cmd", "ui.open"}, {"panel", "UIShop"}, {"data", {{"Posy", 1000}}}});
    Advance(0.5);
    Ok({{"cmd", "ui.click"},
        {"panel", "UIShop"},
        {"widget", "Bg/Scroll/Content/Cash/Rows/MoneyRow2/btnBuy"}});
    Advance(0.1);
    const json state = State();
    EXPECT_EQ(state["diamond"], 0.0);
    rows = Ok({{"cmd", "shop"}})["rows"];
    for (const json& row : rows) EXPECT_FALSE(row["enabled"].get<bool>()) << row.dump();
    // Without the diamonds the row's buy is refused.
    const json again = Ask({{"cmd", "shop"}, {"op", "buy"}, {"row", 1}});
    EXPECT_FALSE(again["done"].get<bool>());
    EXPECT_EQ(again["reason"], "diamond");
    Fails({{"cmd", "shop"}, {"op", "buy"}, {"row", 9}});
}

}  // namespace
