// The economy commands of the console on the shipped tables, from the start without the
// tutorial: the panel's tests before the model, refusals as done:false, impossible asks as errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include "apps/console/ConsoleFixture.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/host/GameHost.h"

using nlohmann::json;

namespace {

// Drives one booted game through JSON commands: a test sends a request with Ok or Fails, reads the
// answer, then often confirms the effect with a second command such as info or state. SetMoney and
// pref.set write saved values directly, which puts the game at an exact balance, level or flag
// without playing up to it. The steps inside a test share that one game, so the money, levels and
// employees left by an earlier step are the preconditions of the later ones and their order
// matters.
class EconomyCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", 5); }  // the shipped assets
    double Money() { return Ok({{"cmd", "state"}})["money"].get<double>(); }
    // Replaces the balance and adds nothing to it; Money() then reads it back through the state
    // command, as the game reports it.
    void SetMoney(double value) {
        Ok({{"cmd", "pref.set"}, {"key", "Money"}, {"type", "double"}, {"value", value}});
    }
    static json Equipment(const char* id, const char* op) {
        return {{"cmd", "equipment"}, {"id", id}, {"op", op}};
    }
    static json Building(const char* id, const char* op) {
        return {{"cmd", "building"}, {"id", id}, {"op", op}};
    }
};

TEST_F(EconomyCommandsTest, EquipmentUnlockAndUpgradeApplyThePanelsTests) {
    json info = Ok(Equipment("火警车库_2", "info"));
    for (const char* field :
         {"level", "maxLevel", "unlocked", "unlockRank", "rankOk", "employed", "costType",
          "upgradePrice", "unlockPrice", "income", "nextIncome", "carMoney", "reduceTime"})
        EXPECT_TRUE(info.contains(field)) << field;
    EXPECT_FALSE(info["unlocked"].get<bool>());
    Fails(Equipment("火警车库_2", "upgrade"));  // locked equipment has no upgrade button

    double money = Money();
    // One below the price is the tightest balance that must still be refused. The price comes from
    // info, so a changed table does not break the test.
    SetMoney(info["unlockPrice"].get<double>() - 1);
    json refused = Ok(Equipment("火警车库_2", "unlock"));
    EXPECT_FALSE(refused["done"].get<bool>());
    EXPECT_EQ(refused["reason"], "money");
    EXPECT_EQ(refused["panel"], "UIGovtSubsidies");
    // A refusal must leave nothing behind: the stall is still locked afterwards.
    EXPECT_FALSE(Ok(Equipment("火警车库_2", "info"))["unlocked"].get<bool>());

    // Back to the starting balance, which has to cover both the unlock and the upgrade that
    // follows.
    SetMoney(money);
    json done = Ok(Equipment("FireGarageSpot_2", "unlock"));  // identifiers work too
    EXPECT_TRUE(done["done"].get<bool>());
    // Compared without tolerance: the price that info showed is exactly what was charged, even
    // though the unlock named the stall by its other id.
    EXPECT_EQ(Money(), money - info["unlockPrice"].get<double>());
    Fails(Equipment("火警车库_2", "unlock"));  // unlocking what is unlocked

    json up = Ok(Equipment("火警车库_2", "upgrade"));
    EXPECT_TRUE(up["done"].get<bool>());
    EXPECT_EQ(up["level"], 2);
    // Jumps to the top level through the saved key, the id followed by CurLevel, without paying
    // for the steps between. At the maximum the upgrade answers done:false with a reason, while on
    // locked equipment it was an error.
    Ok({{"cmd", "pref.set"},
        {"key", "火警车库_2CurLevel"},
        {"type", "int"},
        {"value", info["maxLevel"]}});
    json max = Ok(Equipment("火警车库_2", "upgrade"));
    EXPECT_FALSE(max["done"].get<bool>());
    EXPECT_EQ(max["reason"], "maxLevel");

    Fails(Equipment("火警车库_99", "info"));
    Fails(Equipment("火警车库_2", "sell"));
}

TEST_F(EconomyCommandsTest, EquipmentAboveTheRoomsRankIsRefusedWithTheRank) {
    // The first rank-2 stall of the fire garage.
    json info = Ok(Equipment("火警车库_3", "info"));
    // Stops here if the table ever makes this a rank-1 stall, since the refusal below would then
    // have no cause.
    ASSERT_GT(info["unlockRank"].get<int>(), 1);
    EXPECT_FALSE(info["rankOk"].get<bool>());
    // Plenty of money, so that rank is the only thing left to refuse for.
    SetMoney(1e9);
    json refused = Ok(Equipment("火警车库_3", "unlock"));
    EXPECT_FALSE(refused["done"].get<bool>());
    EXPECT_EQ(refused["reason"], "rank");
    EXPECT_FALSE(Ok(Equipment("火警车库_3", "info"))["unlocked"].get<bool>());
}

TEST_F(EconomyCommandsTest, RoomsTheTutorialHasNotOpenedIgnoreTheTap) {
    // With both begin flags cleared, the police and repair rooms count as not opened, whatever the
    // start without the tutorial had set.
    Ok({{"cmd", "pref.set"}, {"key", "BeginPoliceGuide"}, {"type", "bool"}, {"value", false}});
    Ok({{"cmd", "pref.set"}, {"key", "BeginFixGuide"}, {"type", "bool"}, {"value", false}});
    SetMoney(1e6);
    // Two rooms' equipment and two buildings, with unlock, hire and upgrade among them: the
    // tutorial test has to hold for both commands, not just for one operation.
    for (const json& ask :
         {Equipment("警察车库_2", "unlock"), Building("警察车库", "hire"),
          Equipment("修车位1_修车点_1", "upgrade"), Building("警察审讯室", "upgrade")}) {
        json a = Ok(ask);
        EXPECT_FALSE(a["done"].get<bool>()) << ask.dump();
        EXPECT_EQ(a["reason"], "tutorial") << ask.dump();
    }
    EXPECT_FALSE(Ok(Equipment("警察车库_2", "info"))["unlocked"].get<bool>());
    // Rooms of the fire station stay open.
    EXPECT_TRUE(Ok(Equipment("火警车库_2", "unlock"))["done"].get<bool>());
}

TEST_F(EconomyCommandsTest, HiringAndDismissingShowTheTipsTheRoomRaises) {
    json garage = Ok(Building("火警车库", "info"));
    for (const char* field : {"rank", "unlocked", "employees", "maxEmployees", "rate", "salary",
                              "income", "carMoney", "interactionTime", "hireCooldown"})
        EXPECT_TRUE(garage.contains(field)) << field;
    EXPECT_EQ(garage["employees"], 2);
    // The starter hires cooled down while the loading screen filled.
    EXPECT_FALSE(garage["hireCooldown"].get<bool>());

    // Both places are taken at the start, so hiring is refused before any dismissal has made room.
    json full = Ok(Building("火警车库", "hire"));
    EXPECT_FALSE(full["done"].get<bool>());
    EXPECT_EQ(full["reason"], "full");

    json fired = Ok(Building("火警车库", "fire"));
    EXPECT_TRUE(fired["done"].get<bool>());
    EXPECT_EQ(fired["employees"], 1);
    EXPECT_FALSE(fired.contains("tip"));
    // One employee is left now, and the room keeps its last one. tipKey holds the text's key,
    // while tip holds the translated text.
    json last = Ok(Building("火警车库", "fire"));
    EXPECT_FALSE(last["done"].get<bool>());
    EXPECT_EQ(last["tipKey"], "剩余最后一位员工，不能解雇");

    double money = Money();
    json hired = Ok(Building("火警车库", "hire"));
    EXPECT_TRUE(hired["done"].get<bool>());
    EXPECT_LT(Money(), money);
    EXPECT_TRUE(Ok(Building("火警车库", "info"))["hireCooldown"].get<bool>());

    // The room has two employees again, so the last-employee rule cannot be the cause; only the
    // cooldown started by the hire is.
    json cooling = Ok(Building("火警车库", "fire"));
    EXPECT_FALSE(cooling["done"].get<bool>());
    EXPECT_EQ(cooling["tipKey"], "还在招聘中，不能立马解雇");
    // The text the player reads, in the device language (English here).
    EXPECT_EQ(cooling["tip"], "Still hiring, so no one can be dismissed yet");
    EXPECT_EQ(cooling["log"], json::array({"提示: 还在招聘中，不能立马解雇"}));

    // Dismissing needs no money, only the end of the cooldown, which three seconds cover. It also
    // frees a place, so the next hire fails for money and not because the room is full.
    SetMoney(0);
    Ok({{"cmd", "advance"}, {"seconds", 3}});
    EXPECT_TRUE(Ok(Building("火警车库", "fire"))["done"].get<bool>());
    EXPECT_EQ(Ok(Building("火警车库", "hire"))["reason"], "money");

    Fails(Building("茶水间", "hire"));  // nobody works there
    Fails(Building("茶水间", "fire"));
}

TEST_F(EconomyCommandsTest, RankUpAndBuildingFollowTheirPanels) {
    json up = Ok(Building("接线区域", "upgrade"));
    EXPECT_FALSE(up["done"].get<bool>());
    EXPECT_EQ(up["reason"], "equipment");
    Fails(Building("接线区域", "unlock"));  // built from the start

    // Every counted equipment at its maximum: the rank research is what is missing.
    json rows = Ok({{"cmd", "row"}, {"table", "Building"}, {"id", "警察审讯室"}})["row"];
    for (const auto& key : rows["Equipments"]) {
        json e = Ok({{"cmd", "equipment"}, {"id", key}, {"op", "info"}});
        // Equipment above rank 1 or with costType 2 is left alone. The room still reaches a rate
        // of 1.0 below, so neither kind counts towards this rank-up.
        if (e["unlockRank"].get<int>() > 1 || e["costType"].get<int>() == 2) continue;
        std::string k = key.get<std::string>();
        Ok({{"cmd", "pref.set"}, {"key", k + "IsUnlock"}, {"type", "bool"}, {"value", true}});
        Ok({{"cmd", "pref.set"},
            {"key", k + "CurLevel"},
            {"type", "int"},
            {"value", e["maxLevel"]}});
    }
    // A full rate means the equipment test is met, so the refusal moves on from "equipment", as
    // seen in the first room, to "research".
    EXPECT_EQ(Ok(Building("警察审讯室", "info"))["rate"], 1.0);
    json research = Ok(Building("警察审讯室", "upgrade"));
    EXPECT_FALSE(research["done"].get<bool>());
    EXPECT_EQ(research["reason"], "research");
    EXPECT_EQ(research["panel"], "UIResearch");
    // Sets the research level directly; the same upgrade request then succeeds, which shows that
    // nothing else was missing.
    Ok({{"cmd", "research"}, {"id", "警察审讯室Rank2"}, {"op", "setLevel"}, {"level", 1}});
    json ranked = Ok(Building("警察审讯室", "upgrade"));
    EXPECT_TRUE(ranked["done"].get<bool>());
    EXPECT_EQ(ranked["rank"], 2);

    // A room that is not built yet is bought for its price in money.
    Ok({{"cmd", "pref.set"}, {"key", "大厅IsUnlock"}, {"type", "bool"}, {"value", false}});
    SetMoney(10);
    EXPECT_EQ(Ok(Building("大厅", "unlock"))["reason"], "money");
    SetMoney(1e6);
    double price = Ok({{"cmd", "row"}, {"table", "Building"}, {"id", "大厅"}})["row"]["UnlockPrice"]
                       .get<double>();
    EXPECT_TRUE(Ok(Building("大厅", "unlock"))["done"].get<bool>());
    EXPECT_EQ(Money(), 1e6 - price);
    Fails(Building("禁闭室", "info"));
}

TEST_F(EconomyCommandsTest, IncomeAndStateAgree) {
    json income = Ok({{"cmd", "income"}});
    json state = Ok({{"cmd", "state"}});
    // No time is advanced between the two commands, so both must report the same figures exactly.
    EXPECT_EQ(income["all"], state["income"]);
    EXPECT_EQ(income["salary"], state["salary"]);
    EXPECT_EQ(income["really"].get<double>(),
              income["all"].get<double>() - income["salary"].get<double>());
    EXPECT_FALSE(income["boost"].get<bool>());
    EXPECT_EQ(income["rooms"].size(), 14u);
    EXPECT_EQ(income["rooms"]["火警车库"]["salary"], 8.0);  // two crews of four
    EXPECT_GT(income["really"].get<double>(), 0);
}

TEST_F(EconomyCommandsTest, AStaffCardsDiscountIsTheShownTestedAndChargedPrice) {
    json card = Ok({{"cmd", "staff"}, {"id", "staff_9"}, {"op", "info"}});
    EXPECT_EQ(card["level"], 1);  // the starter fragments own it
    EXPECT_EQ(card["type"], 1);
    EXPECT_TRUE(card["building"].is_null());
    double full = Ok(Equipment("火警车库_2", "info"))["unlockPrice"].get<double>();

    json assigned =
        Ok({{"cmd", "staff"}, {"id", "staff_9"}, {"op", "assign"}, {"building", "火警车库"}});
    EXPECT_EQ(assigned["building"], "火警车库");
    double shown = Ok(Equipment("火警车库_2", "info"))["unlockPrice"].get<double>();
    // The discount is a percentage and the result loses its fraction: with a full price of 999 and
    // a value of 5, 999 * 0.95 = 949.05 is shown as 949.
    EXPECT_EQ(shown, std::trunc(full * (1 - card["value"].get<double>() / 100)));
    // If truncation or a zero value left the price unchanged, the purchase below would prove
    // nothing about the discount.
    ASSERT_LT(shown, full);
    SetMoney(shown);  // enough for the discounted price only
    EXPECT_TRUE(Ok(Equipment("火警车库_2", "unlock"))["done"].get<bool>());
    // Ending at exactly zero ties the charged price to the shown one; charging the full price
    // would not fit this balance.
    EXPECT_EQ(Money(), 0);

    Fails({{"cmd", "staff"},
           {"id", "staff_9"},
           {"op", "assign"},
           {"building", "接线区域"}});  // not its room
    Fails({{"cmd", "staff"},
           {"id", "staff_1"},
           {"op", "assign"},
           {"building", "火警车库"}});  // not owned
    Fails({{"cmd", "staff"}, {"id", "staff_9"}, {"op", "addPatch"}, {"count", 0}});
    Fails({{"cmd", "staff"}, {"id", "staff_99"}, {"op", "info"}});
    json unassigned = Ok({{"cmd", "staff"}, {"id", "staff_9"}, {"op", "assign"}, {"building", ""}});
    EXPECT_TRUE(unassigned["building"].is_null());
    // The card is already off its room, so taking it off again is an error and not a silent
    // success.
    Fails({{"cmd", "staff"}, {"id", "staff_9"}, {"op", "assign"}, {"building", ""}});

    // Fragments can be added to a card that is not owned yet; the total of 3 shows that it started
    // with none.
    json more = Ok({{"cmd", "staff"}, {"id", "staff_1"}, {"op", "addPatch"}, {"count", 3}});
    EXPECT_EQ(more["fragments"], 3);
}

TEST_F(EconomyCommandsTest, ResearchLevelsRaiseTheirRoomsValues) {
    // Read before the research level changes, as the later comparison needs the untouched income.
    json before = Ok({{"cmd", "income"}})["rooms"]["接线区域"]["income"];
    json item = Ok({{"cmd", "research"}, {"id", "接线区域收益1"}, {"op", "info"}});
    EXPECT_EQ(item["level"], 0);
    EXPECT_EQ(item["value"], 0.0);
    json done =
        Ok({{"cmd", "research"}, {"id", "接线区域收益1"}, {"op", "setLevel"}, {"level", 1}});
    EXPECT_GT(done["value"].get<double>(), 0);
    // The room's income rises as soon as the level is set, with no time advanced in between.
    EXPECT_GT(Ok({{"cmd", "income"}})["rooms"]["接线区域"]["income"].get<double>(),
              before.get<double>());
    Fails({{"cmd", "research"}, {"id", "接线区域收益1"}, {"op", "setLevel"}, {"level", -1}});
    Fails({{"cmd", "research"}, {"id", "没有"}, {"op", "info"}});
}

}  // namespace
