// Research across real launches of the console on one save file: started, quit mid-research,
// launched again with the clock past its end: done on the first frame, and the room's income
// and work time use the new value.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// One launch: the lines in, the answers out (one per line).
std::vector<json> Launch(const testsupport::TempDir& dir, const std::string& now,
                         const std::vector<json>& lines) {
    {
        std::ofstream in(dir / "in", std::ios::binary);
        for (const json& l : lines) in << l.dump() << "\n";
        in << json{{"cmd", "quit"}}.dump() << "\n";
    }
    const auto run = testsupport::RunSiren(
        {"console", "--skip-tutorial", "--seed", "4", "--save", dir / "save.db", "--now", now},
        testsupport::ReadFile(dir / "in"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> answers;
    for (const std::string& line : run.OutLines()) answers.push_back(json::parse(line));
    EXPECT_EQ(answers.size(), lines.size() + 1);
    return answers;
}

json Research(const char* id, const char* op) {
    return {{"cmd", "research"}, {"id", id}, {"op", op}};
}
const json kDispatch = {{"cmd", "building"}, {"id", "接线区域"}, {"op", "info"}};

TEST(ResearchRelaunch, AResearchThatEndedWhileClosedIsDoneOnTheFirstFrame) {
    testsupport::TempDir dir;
    // 收益1: 120 s; 效率1: 60 s.
    auto first =
        Launch(dir, "2026-12-23T10:00:00",
               {{{"cmd", "pref.set"}, {"key", "Money"}, {"type", "double"}, {"value", 5000}},
                kDispatch,
                Research("接线区域收益1", "start")});
    ASSERT_EQ(first.size(), 4u);
    EXPECT_TRUE(first[2]["done"].get<bool>());
    const double income = first[1]["income"].get<double>();
    const double time = first[1]["interactionTime"].get<double>();

    // A minute later: still running.
    auto second = Launch(dir, "2026-12-23T10:01:00", {Research("接线区域收益1", "info")});
    ASSERT_GE(second.size(), 1u);
    EXPECT_EQ(second[0]["state"], "researching");
    EXPECT_LE(second[0]["remaining"].get<int>(), 60);

    // Past its end: done before the first answer; the income counts it; the next one starts.
    auto third =
        Launch(dir, "2026-12-23T10:03:00",
               {Research("接线区域收益1", "info"), kDispatch, Research("接线区域效率1", "start")});
    ASSERT_EQ(third.size(), 4u);
    EXPECT_EQ(third[0]["state"], "researched");
    EXPECT_GT(third[1]["income"].get<double>(), income);
    EXPECT_TRUE(third[2]["done"].get<bool>());

    auto fourth =
        Launch(dir, "2026-12-23T10:05:00", {Research("接线区域效率1", "info"), kDispatch});
    ASSERT_EQ(fourth.size(), 3u);
    EXPECT_EQ(fourth[0]["state"], "researched");
    EXPECT_LT(fourth[1]["interactionTime"].get<double>(), time);
}

}  // namespace
