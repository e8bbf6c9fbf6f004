// `siren sim` as a process: its options, the figures on stdout, the whole-station start, and a
// save file that holds the run when it ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/siren/Options.h"
#include "support/TempDir.h"

namespace sim_process {
namespace {

// Runs the game's sim command two ways: in process, by handing a built argument list to the option
// parser, and as a real child process started through the shell. The process tests each make a
// temporary folder that holds the child's stdin, stdout and stderr as files, then check the exit
// code before reading the output. The figures are parsed from stdout as JSON, while log lines and
// usage errors are looked for in stderr. Runs that share a folder must follow one another, since
// each overwrites the files of the last.
std::optional<siren::Options> ParseSim(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), {"siren", "sim"});
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not grow or change once this loop
    // has begun.
    for (std::string& a : args) argv.push_back(a.data());
    return siren::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

// The status is the raw value from std::system, not an exit code: read it through WEXITSTATUS. It
// stays -1 until a command has run.
struct SimRun {
    int status = -1;
    std::string out, err;
};

// The shell splits args at spaces and applies its own syntax, so arguments and paths must need no
// quoting. With no input given, the child reads an empty file and meets end of input at once.
SimRun Siren(const testsupport::TempDir& dir, const std::string& args,
             const std::string& input = "") {
    // The unnamed stream closes at the end of this statement, so the input is on disk before the
    // shell opens it.
    std::ofstream(dir / "in") << input;
    const std::string cmd = std::string(SIREN_APP_BINARY) + " " + args + " <" + (dir / "in") +
                            " >" + (dir / "out") + " 2>" + (dir / "err");
    SimRun r;
    r.status = std::system(cmd.c_str());
    r.out = testsupport::ReadFile(dir / "out");
    r.err = testsupport::ReadFile(dir / "err");
    return r;
}

TEST(SimOptions, MinutesAndStationAreReadAndBadOnesRefusedNamingTheOption) {
    std::string error;
    auto o = ParseSim({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->minutes, 60);
    EXPECT_FALSE(o->fullStation);
    o = ParseSim({"--minutes", "2.5", "--station", "full"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->minutes, 2.5);
    EXPECT_TRUE(o->fullStation);

    // 1441 is one minute more than a day (24 * 60 = 1440); the one-element entries leave out the
    // option's value.
    const std::vector<std::vector<std::string>> bad = {
        {"--minutes", "0"},  {"--minutes", "-1"}, {"--minutes", "1441"}, {"--minutes", "ten"},
        {"--minutes", "5m"}, {"--minutes"},       {"--station", "all"},  {"--station"},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(ParseSim(args, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(SimProcess, PrintsTheRunsFiguresAsOneJsonObject) {
    testsupport::TempDir dir("siren-sim-");
    const SimRun r = Siren(dir, "sim --memory --skip-tutorial --seed 3 --minutes 3");
    ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.err;
    const auto figures = nlohmann::json::parse(r.out);
    // 3 minutes are 3 * 60 = 180 game seconds, give or take 0.06.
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
    // The check above matches whatever the count is, so this one rules out a count of zero.
    EXPECT_EQ(r.err.find("sim: 0 record changes"), std::string::npos) << r.err;
}

TEST(SimProcess, TheWholeStationStartBuysEverythingFirst) {
    testsupport::TempDir dir("siren-sim-");
    const SimRun r = Siren(dir, "sim --memory --skip-tutorial --seed 3 --minutes 1 --station full");
    ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.err;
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
    SimRun r = Siren(dir, "sim --save " + save + " --skip-tutorial --seed 3 --minutes 2");
    ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.err;
    // No quit command is sent: the console must also exit with 0 when its input ends.
    r = Siren(dir, "console --save " + save, "{\"cmd\":\"records\"}\n");
    ASSERT_EQ(WEXITSTATUS(r.status), 0) << r.err;
    // Only the first line is parsed, as the answer to the single command; without a newline,
    // substr takes the whole output.
    const auto answer = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
    ASSERT_EQ(answer["ok"], true) << r.out;
    EXPECT_FALSE(answer["RecordNpc"]["records"].empty());
    EXPECT_FALSE(answer["RecordCar"]["records"].empty());
}

// Any command: an option it does not know is refused, never silently ignored.
TEST(SimProcess, AnUnknownOptionIsRefusedNamingIt) {
    testsupport::TempDir dir("siren-sim-");
    for (const char* command : {"sim", "console"}) {
        const SimRun r = Siren(dir, std::string(command) + " --memory --laps 3");
        EXPECT_EQ(WEXITSTATUS(r.status), 2) << command;
        EXPECT_TRUE(r.out.empty()) << command;
        EXPECT_NE(r.err.find("unknown option '--laps'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace sim_process
