// The population commands from the start without the tutorial, and the same station after a
// restart on the same save.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>

#include "apps/console/ConsoleFixture.h"
#include "engine/prefs/MemoryStore.h"
#include "game/core/GameEntry.h"
#include "game/host/GameHost.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/DeskTasks.h"

using nlohmann::json;

namespace {

// Checks the station's staff, vehicles and calls by comparing separate views of them: stored
// records against hire counts, live figures by kind, and vehicles by stall. Each test boots with
// seed 3, and the helpers ask the console anew on every call, so a result kept in a variable is
// the picture before a change. Restart replaces host_ and session_ with new ones on a copied save,
// so nothing that points into the old host may be used after it.
class SimCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", 3); }

    // Boots again on a copy of the current save, as a second launch would.
    void Restart() {
        // The store is reached through host_, so the copy has to be complete before host_ is reset
        // below.
        auto copy = std::make_unique<engine::prefs::MemoryStore>();
        engine::prefs::Store& store = host_->Store();
        for (const std::string& key : store.Keys()) {
            engine::prefs::Kind kind;
            store.KindOf(key, kind);
            // Each value is copied under its own type, and any kind other than Int or Float goes
            // through the string calls.
            if (kind == engine::prefs::Kind::Int)
                copy->SetInt(key, store.GetInt(key));
            else if (kind == engine::prefs::Kind::Float)
                copy->SetFloat(key, store.GetFloat(key));
            else
                copy->SetString(key, store.GetString(key));
        }
        // The session is built on a reference to the host, so it goes first, and the new pair is
        // made in the opposite order.
        session_.reset();
        host_.reset();
        game::HostOptions options;
        // The same seed as in SetUp, so the save is the only thing carried over and the settings
        // do not differ.
        options.seed = 3;
        options.skipTutorial = true;
        host_ = std::make_unique<game::GameHost>(std::move(copy), options);
        session_ = std::make_unique<siren::ConsoleSession>(*host_);
        host_->Start();
        // ASSERT_TRUE returns without a value on failure, so Restart has to stay a void function.
        ASSERT_TRUE(host_->RunUntilBooted());
    }

    std::map<std::string, int> KindCounts() {
        std::map<std::string, int> counts;
        // The answer needs a name: before C++23, looping directly over an element of the returned
        // temporary would read it after its destruction.
        const json answer = Ok({{"cmd", "agents"}});
        for (const json& a : answer["agents"]) ++counts[a["kind"].get<std::string>()];
        return counts;
    }
    // Builds entries such as "PatrolWagon@警察车库_1", with "-" for a vehicle without a stall. A
    // multiset keeps duplicates, so two vehicles of one type without stalls count as two.
    std::multiset<std::string> Stalls() {
        std::multiset<std::string> stalls;
        const json answer = Ok({{"cmd", "cars"}});
        for (const json& c : answer["cars"])
            stalls.insert(c["type"].get<std::string>() + "@" +
                          (c["stall"].is_null() ? "-" : c["stall"].get<std::string>()));
        return stalls;
    }
    int EmployeeCount(const char* room) {
        return Ok({{"cmd", "pref.get"},
                   {"key", std::string("EmployeeCount") + room},
                   {"type", "int"}})["value"]
            .get<int>();
    }
};

TEST_F(SimCommandsTest, TheStarterStationHasFourRecordsPerGarageHireAndAVehiclePerStall) {
    json records = Ok({{"cmd", "records"}});
    std::map<int, int> byType;
    for (const json& r : records["RecordNpc"]["records"]) ++byType[r["type"].get<int>()];
    // The two garages, types 1 and 2, keep four records per hire; the two rooms after them keep
    // one per hire.
    EXPECT_EQ(byType[1], 4 * EmployeeCount("警察车库"));
    EXPECT_EQ(byType[2], 4 * EmployeeCount("火警车库"));
    EXPECT_EQ(byType[3], EmployeeCount("接线区域"));
    EXPECT_EQ(byType[4], EmployeeCount("警察审讯室"));
    EXPECT_TRUE(records["RecordCriminal"].contains("criminals"));

    EXPECT_EQ(Stalls(), (std::multiset<std::string>{"PatrolWagon@警察车库_1",
                                                    "FireTruck@火警车库_1", "EscortVehicle@-"}));
    const json cars = Ok({{"cmd", "cars"}});
    for (const json& c : cars["cars"]) {
        EXPECT_TRUE(c["live"].get<bool>());
        EXPECT_EQ(c["area"], "StartPoint");
    }
    // The stored car records as saved, enumerations as integers.
    ASSERT_EQ(records["RecordCar"]["records"].size(), 2u);
    // The cars answer gives the area as a name, while the stored record holds a number. The save
    // has two car records although three vehicles are listed.
    EXPECT_EQ(records["RecordCar"]["records"][0]["area"], 1);

    std::map<std::string, int> kinds = KindCounts();
    // At four figures per hire, eight stand for two hires in each garage.
    EXPECT_EQ(kinds["Police"], 8);
    EXPECT_EQ(kinds["Fire"], 8);
    EXPECT_EQ(kinds["Operator"], 3);
    EXPECT_EQ(kinds["Interrogator"], 1);
    // Only the presence of the fields is checked, as contains also accepts a field whose value is
    // null.
    json agent = Ok({{"cmd", "agents"}})["agents"][0];
    for (const char* field :
         {"kind", "pool", "building", "equipment", "goBack", "stallIndex", "isFree", "queueNum",
          "position", "anim", "onDestination", "onInteraction"})
        EXPECT_TRUE(agent.contains(field)) << field;
}

TEST_F(SimCommandsTest, ARestartRestoresEveryFigureAndVehicle) {
    // Let the pending fire task send out a crew first, so some figures are in another room.
    Ok({{"cmd", "advance"}, {"seconds", 2}});
    json before = Ok({{"cmd", "records"}})["RecordNpc"];
    std::map<std::string, int> kinds = KindCounts();
    std::multiset<std::string> stalls = Stalls();
    Restart();
    EXPECT_EQ(KindCounts(), kinds);
    EXPECT_EQ(Stalls(), stalls);
    json after = Ok({{"cmd", "records"}})["RecordNpc"];
    // Comparing dumped records as multisets ignores their order but still requires every field to
    // match and equal records to come back in equal number.
    std::multiset<std::string> a, b;
    for (const json& r : before["records"]) a.insert(r.dump());
    for (const json& r : after["records"]) b.insert(r.dump());
    EXPECT_EQ(a, b);
}

TEST_F(SimCommandsTest, AStallBoughtGetsItsTruckAndAHireThereBringsFourFirefighters) {
    json unlocked = Ok({{"cmd", "equipment"}, {"id", "火警车库_2"}, {"op", "unlock"}});
    ASSERT_TRUE(unlocked["done"].get<bool>()) << unlocked.dump();
    EXPECT_EQ(Stalls().count("FireTruck@火警车库_2"), 1u);

    // Taken before the hire, so the checks below measure the change and not a fixed total.
    const int fire = KindCounts()["Fire"];
    json hired = Ok({{"cmd", "building"}, {"id", "火警车库"}, {"op", "hire"}});
    ASSERT_TRUE(hired["done"].get<bool>()) << hired.dump();
    Ok({{"cmd", "advance"}, {"seconds", 3}});
    EXPECT_EQ(KindCounts()["Fire"], fire + 4);
    auto fireRecords = [&] {
        const json records = Ok({{"cmd", "records"}});
        int n = 0;
        for (const json& r : records["RecordNpc"]["records"]) n += r["type"] == 2 ? 1 : 0;
        return n;
    };
    // Both sides are read again here and after the firing, so the four-to-one rule is tested with
    // the hire count raised and then lowered.
    EXPECT_EQ(fireRecords(), 4 * EmployeeCount("火警车库"));
    json fired = Ok({{"cmd", "building"}, {"id", "火警车库"}, {"op", "fire"}});
    ASSERT_TRUE(fired["done"].get<bool>()) << fired.dump();
    // No time is advanced after the firing: the four figures must be gone once the command has
    // answered, whereas the hire was given three seconds.
    EXPECT_EQ(KindCounts()["Fire"], fire);
    EXPECT_EQ(fireRecords(), 4 * EmployeeCount("火警车库"));
}

TEST_F(SimCommandsTest, MinutesOfPlayKeepFourRecordsPerHireWhileCallsComeIn) {
    const json before = Ok({{"cmd", "alarm"}});
    const int answeredBefore = game::DeskStats::Get().callsAnswered;
    Ok({{"cmd", "advance"}, {"seconds", 120}});
    const json after = Ok({{"cmd", "alarm"}});
    // Every call that came in still waits or was answered by an operator (one may be on the line).
    const int calls = static_cast<int>(120.0 / before["AlarmTime"].get<double>());
    // The counter is shared through a static accessor, so only its growth during this test is
    // used.
    const int answered = game::DeskStats::Get().callsAnswered - answeredBefore;
    EXPECT_GT(answered, 0);
    // With an AlarmTime of 30 s, 120 s bring 4 calls; starting from 2 waiting, the sum must reach
    // 2 + 4 - 1 = 5. The operators are added because a call being taken may be in neither count.
    EXPECT_GE(after["AlarmCount"].get<int>() + answered +
                  static_cast<int>(game::GameEntry::AI()->operatorAI.size()),
              before["AlarmCount"].get<int>() + calls - 1);
    // The upper bound leaves the operators out, since one without a call would inflate the sum. In
    // the same example, waiting and answered calls may total at most 7.
    EXPECT_LE(after["AlarmCount"].get<int>() + answered,
              before["AlarmCount"].get<int>() + calls + 1);
    const json records = Ok({{"cmd", "records"}});
    std::map<int, int> byType;
    for (const json& r : records["RecordNpc"]["records"]) ++byType[r["type"].get<int>()];
    EXPECT_EQ(byType[1], 4 * EmployeeCount("警察车库"));
    EXPECT_EQ(byType[2], 4 * EmployeeCount("火警车库"));
}

TEST_F(SimCommandsTest, AlarmStateAndARaisedCall) {
    json alarm = Ok({{"cmd", "alarm"}});
    for (const char* field :
         {"AlarmCount", "PoliceTaskCount", "FireTaskCount", "AlarmTime", "nextAlarmIn"})
        EXPECT_TRUE(alarm.contains(field)) << field;
    EXPECT_GT(alarm["AlarmTime"].get<double>(), 0.0);
    EXPECT_LE(alarm["nextAlarmIn"].get<double>(), alarm["AlarmTime"].get<double>());
    json raised = Ok({{"cmd", "alarm.raise"}});
    // No time is advanced between the two answers, so the single extra call comes from the raise.
    EXPECT_EQ(raised["AlarmCount"].get<int>(), alarm["AlarmCount"].get<int>() + 1);
}

}  // namespace
