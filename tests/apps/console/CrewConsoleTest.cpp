// agents and cars answer each crew member's and garage vehicle's tree task and routine step:
// resting officers wander in step 3, a crew called out leaves the lounge, a vehicle waiting for
// its crew waits in Wait2Go, and one away on its job answers step 4 without a task.
#include <map>
#include <string>

#include "tests/apps/console/ConsoleFixture.h"

namespace {

class CrewConsoleTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", 3); }
};

TEST_F(CrewConsoleTest, AgentsAndCarsAnswerTheirTaskAndStep) {
    Ok({{"cmd", "advance"}, {"seconds", 20}});
    bool wandering = false;
    const json agents = Ok({{"cmd", "agents"}})["agents"];
    for (const json& a : agents) {
        ASSERT_TRUE(a.contains("task")) << a.dump();
        ASSERT_TRUE(a.contains("step")) << a.dump();
        const std::string kind = a["kind"];
        if (kind == "Police" || kind == "Fire") {
            EXPECT_TRUE(a["task"].is_string()) << a.dump();
            EXPECT_TRUE(a["step"].is_string()) << a.dump();
            if (a["task"] == "Go2Wander" && a["step"] == "3" && a["isFree"] == true)
                wandering = true;
        } else {
            EXPECT_TRUE(a["step"].is_null()) << a.dump();
        }
    }
    EXPECT_TRUE(wandering);

    // The new game's pending fire task has sent a crew: its truck leaves and is away a while.
    bool sawWaiting = false, sawAway = false;
    for (int i = 0; i < 240 && !(sawWaiting && sawAway); ++i) {
        const json cars = Ok({{"cmd", "cars"}})["cars"];
        for (const json& c : cars) {
            ASSERT_TRUE(c.contains("task")) << c.dump();
            ASSERT_TRUE(c.contains("step")) << c.dump();
            if (c["type"] == "EscortVehicle") continue;
            if (c["live"] == true && c["area"] == "StartPoint" && c["task"] == "Wait2Go")
                sawWaiting = true;
            if (c["live"] == false) {
                EXPECT_TRUE(c["task"].is_null()) << c.dump();
                EXPECT_EQ(c["step"], "4") << c.dump();
                sawAway = true;
            }
        }
        Ok({{"cmd", "advance"}, {"seconds", 1}});
    }
    EXPECT_TRUE(sawWaiting);
    EXPECT_TRUE(sawAway);
}

TEST_F(CrewConsoleTest, ACrewWaitingForASeatIsAtStepEightFromTheStartOfTheWait) {
    // Fire jobs pile up with one truck: the next crew out waits for a free seat.
    Ok({{"cmd", "pref.set"}, {"key", "FireTaskCount"}, {"type", "int"}, {"value", 5}});
    int waiting = 0;
    for (int i = 0; i < 600 && waiting == 0; ++i) {
        Ok({{"cmd", "advance"}, {"seconds", 0.5}});
        const json agents = Ok({{"cmd", "agents"}})["agents"];
        for (const json& a : agents) {
            if (a["task"] != "Wait2FreeCar") continue;
            ++waiting;
            EXPECT_EQ(a["step"], "8") << a.dump();
        }
    }
    EXPECT_GT(waiting, 0) << "no crew member waited for a seat";
}

}  // namespace
