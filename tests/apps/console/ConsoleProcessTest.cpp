// The console as a process: answers on stdout only, one per line, quit and end of input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ProcessResult {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;
};

ProcessResult RunConsole(const std::string& input, const std::string& extraArgs = "") {
    char dir[] = "/tmp/siren-console-XXXXXX";
    EXPECT_NE(mkdtemp(dir), nullptr);
    std::string in = std::string(dir) + "/in", out = std::string(dir) + "/out",
                err = std::string(dir) + "/err";
    std::ofstream(in, std::ios::binary) << input;
    std::string cmd = std::string(SIREN_APP_BINARY) +
                      " console --memory --seed 3 --now 2026-12-23T10:00:00 --assets " +
                      SIREN_TEST_FIXTURES + "/boot " + extraArgs + " <" + in + " >" + out + " 2>" +
                      err;
    ProcessResult r;
    r.status = std::system(cmd.c_str());
    std::ifstream o(out);
    for (std::string line; std::getline(o, line);) r.lines.push_back(line);
    std::stringstream e;
    e << std::ifstream(err).rdbuf();
    r.err = e.str();
    std::system((std::string("rm -rf ") + dir).c_str());
    return r;
}

}  // namespace

TEST(ConsoleProcess, EveryLineGetsOneAnswerAndALastLineNeedsNoNewline) {
    ProcessResult r = RunConsole(
        "{\"cmd\":\"state\"}\nbad\n{\"cmd\":\"format\",\"fn\":\"Num2String\",\"value\":1000}");
    ASSERT_EQ(WEXITSTATUS(r.status), 0);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(r.lines[0])["ok"], true);
    EXPECT_EQ(nlohmann::json::parse(r.lines[1])["ok"], false);
    EXPECT_EQ(nlohmann::json::parse(r.lines[2])["value"], "1K");
    // The log went to standard error, not among the answers.
    EXPECT_NE(r.err.find("游戏开始"), std::string::npos);
}

TEST(ConsoleProcess, QuitAnswersAndStops) {
    ProcessResult r = RunConsole("{\"cmd\":\"quit\"}\n{\"cmd\":\"state\"}\n");
    EXPECT_EQ(WEXITSTATUS(r.status), 0);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], "{\"ok\":true}");
}

TEST(ConsoleProcess, BadOptionsAreRefusedWithAReason) {
    ProcessResult r = RunConsole("", "--now tomorrow");
    EXPECT_EQ(WEXITSTATUS(r.status), 2);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_NE(r.err.find("--now"), std::string::npos);
}
