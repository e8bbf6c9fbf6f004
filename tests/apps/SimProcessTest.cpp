// `siren sim` as a process: the figures on stdout, the whole-station start, and a
// save file that holds the run when it ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace sim_process {
namespace {

using testsupport::ProcessRun;

ProcessRun Siren(const testsupport::TempDir&, const std::string& args,
                 const std::string& input = "") {
    return testsupport::RunSiren(testsupport::Words(args), input);
}

TEST(SimProcess, PrintsTheRunsFiguresAsOneJsonObject) {
    testsupport::TempDir dir("siren-sim-");
    const ProcessRun r = Siren(dir, "sim --memory --skip-tutorial --seed 3 --minutes 3");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto figures = nlohmann::json::parse(r.out);
    EXPECT_NEAR(figures["gameSeconds"].get<double>(), 180.0, 0.06);
    EXPECT_GT(figures["wallSeconds"].get<double>(), 0.0);
    EXPECT_GT(figures["movingObjects"].get<int>(), 0);
    for (const char* name :
         {"callsAnswered", "missionsOut", "missionsBack", "repairs", "criminalsBooked",
          "interrogated", "takenAway", "released", "reportsOpened", "reportsPriced"})
        EXPECT_TRUE(figures[name].is_number_integer()) << name;
    EXPECT_GT(figures["callsAnswered"].get<int>(), 0);
    EXPECT_GT(figures["missionsOut"].get<int>(), 0);
    EXPECT_EQ(figures["reportsOpened"], figures["missionsOut"]);
    EXPECT_FALSE(figures.contains("station"));
    // The record sets' change lines are counted, not written out.
    EXPECT_EQ(r.err.find("RecordNpc成功"), std::string::npos);
    EXPECT_EQ(r.err.find("RecordCar成功"), std::string::npos);
    EXPECT_NE(r.err.find(" record changes logged, not shown here"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("sim: 0 record changes"), std::string::npos) << r.err;
}

TEST(SimProcess, TheWholeStationStartBuysEverythingFirst) {
    testsupport::TempDir dir("siren-sim-");
    const ProcessRun r =
        Siren(dir, "sim --memory --skip-tutorial --seed 3 --minutes 1 --station full");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto figures = nlohmann::json::parse(r.out);
    EXPECT_GT(figures["station"]["unlocked"].get<int>(), 100);
    EXPECT_GT(figures["station"]["hires"].get<int>(), 30);
    EXPECT_GT(figures["movingObjects"].get<int>(), 100);
    EXPECT_LE(figures["movingObjects"].get<int>(), 190);
}

// The save flushes at the end of the run: a console started on the same file finds the records.
TEST(SimProcess, ASaveFileHoldsTheRunWhenItEnds) {
    testsupport::TempDir dir("siren-sim-");
    const std::string save = dir / "prefs.sqlite3";
    ProcessRun r = Siren(dir, "sim --save " + save + " --skip-tutorial --seed 3 --minutes 2");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = Siren(dir, "console --save " + save, "{\"cmd\":\"records\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto answer = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
    ASSERT_EQ(answer["ok"], true) << r.out;
    EXPECT_FALSE(answer["RecordNpc"]["records"].empty());
    EXPECT_FALSE(answer["RecordCar"]["records"].empty());
}

// Any command: an option it does not know is refused, never silently ignored.
TEST(SimProcess, AnUnknownOptionIsRefusedNamingIt) {
    testsupport::TempDir dir("siren-sim-");
    for (const char* command : {"sim", "console"}) {
        const ProcessRun r = Siren(dir, std::string(command) + " --memory --laps 3");
        EXPECT_EQ(r.exitCode, 2) << command;
        EXPECT_TRUE(r.out.empty()) << command;
        EXPECT_NE(r.err.find("unknown option '--laps'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace sim_process
