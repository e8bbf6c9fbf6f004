// The task chain through the console from the start without the tutorial, as a new player
// meets it: stage 1 on the strip, a claim once its goal is raised, refusals for what no button
// offers, "go" with the panels it opened and the finger 0.75 s later, the tip of a room that
// cannot rank up yet.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "apps/console/ConsoleFixture.h"

using nlohmann::json;

namespace {

class TaskCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", 21); }
    json Tasks() { return Ok({{"cmd", "tasks"}}); }
    json Task(const std::string& id, const char* op) {
        return Ask({{"cmd", "task"}, {"id", id}, {"op", op}});
    }
    json Row(const json& tasks, const std::string& id) {
        for (const json& t : tasks["tasks"])
            if (t["id"] == id) return t;
        return nullptr;
    }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
};

TEST_F(TaskCommandsTest, StageOneShowsAndARaisedTargetIsClaimedOnce) {
    json tasks = Tasks();
    EXPECT_EQ(tasks["state"], 1);
    EXPECT_EQ(tasks["completedInState"], 0);
    EXPECT_TRUE(tasks["haveTask"].get<bool>());
    EXPECT_GT(tasks["maxState"].get<int>(), 1);
    ASSERT_EQ(tasks["tasks"].size(), 5u);
    ASSERT_EQ(tasks["strip"].size(), 3u);
    // The second row: an equipment the player has not bought yet.
    const std::string id = tasks["strip"][1];
    json row = Row(tasks, id);
    ASSERT_EQ(row["type"], 2);
    ASSERT_FALSE(row["ready"].get<bool>());
    EXPECT_EQ(row["text"].get<std::string>().find("**"), std::string::npos);
    EXPECT_FALSE(Task(id, "claim")["ok"].get<bool>());

    Ok({{"cmd", "pref.set"}, {"key", "Money"}, {"type", "double"}, {"value", 1e7}});
    ASSERT_TRUE(
        Ok({{"cmd", "equipment"}, {"id", row["target"]}, {"op", "unlock"}})["done"].get<bool>());
    row = Row(Tasks(), id);
    ASSERT_TRUE(row["ready"].get<bool>());
    const double money = Ok({{"cmd", "state"}})["money"];
    json claim = Task(id, "claim");
    ASSERT_TRUE(claim["ok"].get<bool>()) << claim.dump();
    EXPECT_TRUE(claim["done"].get<bool>());
    const json paid = json::array({{{"kind", row["rewardType"] == 1 ? "money" : "diamond"},
                                    {"amount", row["reward"].get<double>()}}});
    EXPECT_EQ(claim["paid"], paid);
    EXPECT_EQ(claim["opened"], json::array());
    if (row["rewardType"] == 1) {
        EXPECT_EQ(Ok({{"cmd", "state"}})["money"].get<double>(),
                  money + row["reward"].get<double>());
    }
    tasks = Tasks();
    EXPECT_EQ(tasks["completedInState"], 1);
    EXPECT_TRUE(Row(tasks, id)["completed"].get<bool>());
    for (const json& s : tasks["strip"]) EXPECT_NE(s, id);
    // Claimed already, not on the strip: no button asks for it.
    json again = Task(id, "claim");
    EXPECT_FALSE(again["ok"].get<bool>());
    EXPECT_NE(again["error"].get<std::string>().find(id), std::string::npos);
}

TEST_F(TaskCommandsTest, BadRequestsAnswerErrors) {
    for (const json& line : {json{{"cmd", "task"}, {"id", "task_9999"}, {"op", "claim"}},
                             json{{"cmd", "task"}, {"id", "task_1"}, {"op", "finish"}},
                             json{{"cmd", "task"}, {"op", "claim"}},
                             // stage 2's first task is on no row now
                             json{{"cmd", "task"}, {"id", "task_6"}, {"op", "go"}}})
        Fails(line);
}

TEST_F(TaskCommandsTest, GoOpensThePanelAndTheFingerFollowsOnItsButton) {
    const std::string id = Tasks()["strip"][0];
    json go = Task(id, "go");
    ASSERT_TRUE(go["ok"].get<bool>()) << go.dump();
    EXPECT_TRUE(go["done"].get<bool>());
    EXPECT_EQ(go["opened"], json::array({"UIBuilding"}));
    json finger = Ok({{"cmd", "finger"}});
    EXPECT_FALSE(finger["open"].get<bool>());
    Advance(0.8);
    finger = Ok({{"cmd", "finger"}});
    ASSERT_TRUE(finger["open"].get<bool>());
    EXPECT_EQ(finger["panel"], "UIBuilding");
    EXPECT_TRUE(finger["weak"].get<bool>());
    const std::string widget = finger["widget"];
    // The price button the panel shows for that equipment.
    const json tree = Ok({{"cmd", "ui.tree"}});
    bool visible = false;
    for (const json& p : tree["panels"])
        if (p["name"] == "UIBuilding")
            for (const json& w : p["widgets"])
                if (w["path"] == widget) visible = w["visible"].get<bool>();
    EXPECT_TRUE(visible) << widget;
}

TEST_F(TaskCommandsTest, GoOnARoomThatCannotRankUpShowsTheTipAndOpensNothing) {
    // Stage 4 holds the first room task; every other task of it claimed.
    Ok({{"cmd", "pref.set"}, {"key", "TaskStateID"}, {"type", "int"}, {"value", 4}});
    std::string room;
    const json stage = Tasks();
    for (const json& t : stage["tasks"]) {
        if (t["type"] == 1 && room.empty()) {
            room = t["id"];
            continue;
        }
        Ok({{"cmd", "pref.set"},
            {"key", "TaskID" + t["id"].get<std::string>()},
            {"type", "bool"},
            {"value", true}});
    }
    ASSERT_FALSE(room.empty());
    json go = Task(room, "go");
    ASSERT_TRUE(go["ok"].get<bool>()) << go.dump();
    EXPECT_FALSE(go["done"].get<bool>());
    EXPECT_EQ(go["reason"], "equipment");
    EXPECT_EQ(go["tipKey"], "需要升级满设备才能升级建筑");
    EXPECT_EQ(go["opened"], json::array());
    EXPECT_EQ(Ok({{"cmd", "state"}})["popups"], json::array());
}

}  // namespace

namespace {

class CountersTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", 5); }
    // The counters checked against the waiting counts the alarm loop reports.
    void ExpectFollowing() {
        const json alarm = Ok({{"cmd", "alarm"}});
        const json counters = Ok({{"cmd", "counters"}})["counters"];
        ASSERT_EQ(counters.size(), 3u);
        for (const json& c : counters) {
            SCOPED_TRACE(c.dump());
            const std::string room = c["room"];
            const int want = room == "接线区域"     ? alarm["AlarmCount"].get<int>()
                             : room == "警察休息室" ? alarm["PoliceTaskCount"].get<int>()
                                                    : alarm["FireTaskCount"].get<int>();
            EXPECT_EQ(c["text"], std::to_string(want));
            if (room == "接线区域") {
                EXPECT_TRUE(c["green"].is_null());
                continue;
            }
            EXPECT_EQ(c["green"].get<bool>(), want <= 0);
            EXPECT_EQ(c["red"].get<bool>(), want > 0);
        }
    }
};

TEST_F(CountersTest, TheCountersFollowTheAlarmLoop) {
    ExpectFollowing();
    const json start = Ok({{"cmd", "alarm"}});
    bool sawWaiting = false;
    bool sawNone =
        start["PoliceTaskCount"].get<int>() == 0 || start["FireTaskCount"].get<int>() == 0;
    Ok({{"cmd", "alarm.raise"}});
    ExpectFollowing();
    for (int minute = 0; minute < 6; ++minute) {
        Ok({{"cmd", "sim"}, {"minutes", 1}});
        ExpectFollowing();
        const json alarm = Ok({{"cmd", "alarm"}});
        const int jobs = alarm["PoliceTaskCount"].get<int>() + alarm["FireTaskCount"].get<int>();
        sawWaiting = sawWaiting || jobs > 0;
        sawNone = sawNone || alarm["PoliceTaskCount"].get<int>() == 0 ||
                  alarm["FireTaskCount"].get<int>() == 0;
    }
    // Both looks of the lights came up on the way.
    EXPECT_TRUE(sawWaiting);
    EXPECT_TRUE(sawNone);
}

}  // namespace
