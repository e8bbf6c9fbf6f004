// The combat drill and the criminal collection through the console from the start without the
// tutorial: the drill's state, the picker's taps as player actions (refusals with their tips,
// what the start opened, no second start), and the collection after a headless run in which the
// escort vehicle took criminals away: the caught kind, its claim paid once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "apps/console/ConsoleFixture.h"

using nlohmann::json;

namespace {

class DrillCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", 5); }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
    void Click(const char* panel, const std::string& widget) {
        Ok({{"cmd", "ui.click"}, {"panel", panel}, {"widget", widget}});
    }
    // The drill's list → the current level → the picker, by taps.
    void OpenPicker() {
        Ok({{"cmd", "ui.open"}, {"panel", "UICombat"}});
        Advance(1.1);
        Click("UICombat", "Bg/rtCombat/List/rtContent/CombatItemUI[0]");
        Advance(0.6);
        Click("UICombatPopup", "btnStart");
        Advance(0.6);
    }
    json Select(const char* id) { return Ask({{"cmd", "combat.select"}, {"staff", id}}); }
};

TEST_F(DrillCommandsTest, ThePickersTapsAnswerAsPlayerActions) {
    json c = Ok({{"cmd", "combat"}});
    EXPECT_EQ(c["medalCount"], 0);
    EXPECT_EQ(c["curLevel"], 0);
    EXPECT_EQ(c["levelId"], "level1_1");
    EXPECT_EQ(c["staffLimit"], 2);
    EXPECT_EQ(c["enemyStrength"], 8);
    EXPECT_EQ(c["enemyLive"], 160);
    EXPECT_EQ(c["enemyCurLive"], 160);
    EXPECT_EQ(c["remainTime"], 30);
    EXPECT_EQ(c["complete"], false);
    EXPECT_EQ(c["combating"], false);
    EXPECT_EQ(c["lineup"], json::array());
    EXPECT_GT(c["limitSeconds"].get<double>(), 0.0);
    EXPECT_LE(c["limitSeconds"].get<double>(), 86400.0);
    EXPECT_TRUE(c["today"].is_string());
    // No picker open: no tap to make.
    Fails({{"cmd", "combat.select"}, {"staff", "staff_9"}});
    Fails({{"cmd", "combat.start"}});

    Ok({{"cmd", "staff"}, {"id", "staff_1"}, {"op", "addPatch"}, {"count", 10}});
    Ok({{"cmd", "staff"}, {"id", "staff_3"}, {"op", "addPatch"}, {"count", 10}});
    OpenPicker();
    json start = Ask({{"cmd", "combat.start"}});
    EXPECT_EQ(start["done"], false);
    EXPECT_EQ(start["reason"], "empty");
    EXPECT_EQ(start["tipKey"], "需要至少一个人才能作战");
    EXPECT_EQ(start["opened"], json::array());
    EXPECT_EQ(Select("staff_9")["lineup"], json::array({"staff_9"}));
    EXPECT_EQ(Select("staff_1")["lineup"], json::array({"staff_9", "staff_1"}));
    json full = Select("staff_3");
    EXPECT_EQ(full["done"], false);
    EXPECT_EQ(full["reason"], "full");
    EXPECT_EQ(full["tipKey"], "当前已经满员了");
    EXPECT_EQ(full["lineup"], json::array({"staff_9", "staff_1"}));
    Fails({{"cmd", "combat.select"}, {"staff", "staff_99"}});
    Fails({{"cmd", "combat.select"}, {"staff", "staff_2"}});  // not owned
    Fails({{"cmd", "combat.select"}});

    start = Ask({{"cmd", "combat.start"}});
    EXPECT_EQ(start["done"], true);
    EXPECT_EQ(start["opened"], json::array({"UICombatLoading"}));
    // The transition closed the picker: a second start has nothing to tap.
    Fails({{"cmd", "combat.start"}});
    Advance(3.1);
    c = Ok({{"cmd", "combat"}});
    EXPECT_EQ(c["combating"], true);
    EXPECT_EQ(c["lineup"], json::array({"staff_9", "staff_1"}));
    EXPECT_EQ(c["selfStrength"], 16);
    Advance(1.0);
    c = Ok({{"cmd", "combat"}});
    EXPECT_EQ(c["remainTime"], 29);
    EXPECT_LT(c["enemyCurLive"].get<int>(), 160);
}

TEST_F(DrillCommandsTest, ACriminalTakenAwayMarksItsKindCaughtAndItsClaimPaysOnce) {
    json entries = Ok({{"cmd", "collection"}})["entries"];
    ASSERT_EQ(entries.size(), 20u);
    for (const json& e : entries) {
        EXPECT_EQ(e["caught"], false) << e.dump();
        EXPECT_EQ(e["claimed"], false) << e.dump();
        EXPECT_EQ(e["unlocked"], e["unlockLevel"] == 1) << e.dump();
    }
    EXPECT_EQ(entries[6]["id"], "犯人7");
    Fails({{"cmd", "collection.claim"}, {"id", "犯人99"}});
    EXPECT_EQ(Ok({{"cmd", "collection.claim"}, {"id", "犯人1"}})["reason"], "notCaught");

    Ok({{"cmd", "station.full"}});
    const json run = Ok({{"cmd", "sim"}, {"minutes", 8}});
    ASSERT_GT(run["takenAway"].get<int>(), 0);
    entries = Ok({{"cmd", "collection"}})["entries"];
    // At rank 1 only the first kind arrives.
    EXPECT_EQ(entries[0]["caught"], true);
    for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_EQ(entries[i]["caught"], false);

    const double diamonds = Ok({{"cmd", "state"}})["diamond"];
    json claim = Ok({{"cmd", "collection.claim"}, {"id", "犯人1"}});
    EXPECT_EQ(claim["done"], true);
    EXPECT_EQ(claim["paid"], json::array({{{"kind", "diamond"}, {"amount", 5.0}}}));
    Advance(2.0);
    EXPECT_DOUBLE_EQ(Ok({{"cmd", "state"}})["diamond"].get<double>(), diamonds + 5);
    claim = Ok({{"cmd", "collection.claim"}, {"id", "犯人1"}});
    EXPECT_EQ(claim["done"], false);
    EXPECT_EQ(claim["reason"], "claimed");
    Advance(2.0);
    EXPECT_DOUBLE_EQ(Ok({{"cmd", "state"}})["diamond"].get<double>(), diamonds + 5);
    EXPECT_EQ(Ok({{"cmd", "collection"}})["entries"][0]["claimed"], true);
}

}  // namespace
