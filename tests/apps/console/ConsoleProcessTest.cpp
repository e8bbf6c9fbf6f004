// The console as a process: answers on stdout only, one per line, quit and end of input.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Process.h"

namespace {

using testsupport::ProcessRun;

ProcessRun RunConsole(const std::string& input, const std::vector<std::string>& extraArgs = {}) {
    std::vector<std::string> args = testsupport::Words(
        "console --memory --seed 3 --now 2026-12-23T10:00:00 --assets " SIREN_TEST_FIXTURES
        "/boot");
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return testsupport::RunSiren(args, input);
}

}  // namespace

TEST(ConsoleProcess, EveryLineGetsOneAnswerAndALastLineNeedsNoNewline) {
    ProcessRun r = RunConsole(
        "{\"cmd\":\"state\"}\nbad\n{\"cmd\":\"format\",\"fn\":\"Num2String\",\"value\":1000}");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.OutLines().size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(r.OutLines()[0])["ok"], true);
    EXPECT_EQ(nlohmann::json::parse(r.OutLines()[1])["ok"], false);
    EXPECT_EQ(nlohmann::json::parse(r.OutLines()[2])["value"], "1K");
    // The log went to standard error, not among the answers.
    EXPECT_NE(r.err.find("游戏开始"), std::string::npos);
}

TEST(ConsoleProcess, QuitAnswersAndStops) {
    ProcessRun r = RunConsole("{\"cmd\":\"quit\"}\n{\"cmd\":\"state\"}\n");
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.OutLines().size(), 1u);
    EXPECT_EQ(r.OutLines()[0], "{\"ok\":true}");
}

TEST(ConsoleProcess, BadOptionsAreRefusedWithAReasonBeforeAnyAnswer) {
    // The runs are --memory ones: a --save joins the refused values.
    const std::vector<std::vector<std::string>> bad = {
        {"--now", "tomorrow"}, {"--seed", "-1"}, {"--lang", "fr"}, {"--save", "x.db"}, {"--bogus"},
    };
    for (const auto& args : bad) {
        ProcessRun r = RunConsole("{\"cmd\":\"state\"}\n", args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_TRUE(r.OutLines().empty()) << args[0];
        EXPECT_NE(r.err.find(args[0]), std::string::npos) << r.err;
    }
}
