// The game as a process when its save cannot be written: the headless dashboard stopped by
// Ctrl-C, a flush that fails while the game runs (the game goes on, the error is logged once,
// the next flush retries), and a save that is read-only from the start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::ChildProcess;
using testsupport::ProcessOptions;
using testsupport::RunSiren;
using testsupport::TempDir;

const std::vector<std::string> kStart = {"--skip-tutorial", "--seed", "3", "--now",
                                         "2026-12-23T10:00:00"};

std::vector<std::string> With(std::vector<std::string> args) {
    args.insert(args.end(), kStart.begin(), kStart.end());
    return args;
}

std::vector<std::string> SirenArgs(const std::vector<std::string>& args) {
    std::vector<std::string> argv{SIREN_APP_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

// The whole save as its export writes it: key -> entry.
json Exported(const TempDir& dir, const std::string& save) {
    const std::string file = dir / "export.json";
    const auto r = RunSiren({"save", "export", file, "--save", save});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const json doc = json::parse(testsupport::ReadFile(file), nullptr, false);
    json keys = json::object();
    if (doc.is_object() && doc.contains("keys"))
        for (const json& item : doc["keys"]) keys[item["key"].get<std::string>()] = item;
    return keys;
}

json Ask(ChildProcess& game, const json& line) {
    game.Send(line.dump());
    const auto answer = game.ReadLine();
    EXPECT_TRUE(answer) << line.dump();
    return answer ? json::parse(*answer, nullptr, false) : json();
}

TEST(DashboardProcess, CtrlCStopsTheHeadlessGameAndItsSaveIsFlushed) {
    TempDir dir("siren-dash-");
    const std::string save = dir / "s.db";
    ProcessOptions o;
    o.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    o.env = {"XDG_STATE_HOME=" + dir.Path()};
    ChildProcess game(SirenArgs(With({"play", "--save", save})), o);
    ASSERT_TRUE(game.Started());
    // Its first status line comes with the first frame.
    const auto status = game.ReadLine();
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("money"), std::string::npos) << *status;
    EXPECT_NE(status->find("rank"), std::string::npos) << *status;
    game.Signal(SIGINT);
    const auto r = game.Wait();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("running the headless dashboard"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("saved, bye."), std::string::npos) << r.err;
    // The game's log goes to siren.log beside the save; the terminal keeps errors only.
    const std::string log = testsupport::ReadFile(dir / "siren.log");
    EXPECT_NE(log.find("[info]"), std::string::npos) << log;
    EXPECT_EQ(r.err.find("[info]"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[warning]"), std::string::npos) << r.err;
    // The lock is given back and the save holds the game: the start's money and the time the
    // game was left, which the pause on the way out writes.
    const json keys = Exported(dir, save);
    ASSERT_TRUE(keys.is_object()) << keys;
    EXPECT_TRUE(keys.contains("Money")) << keys;
    EXPECT_TRUE(keys.contains("OfflineDate")) << keys;
}

TEST(SaveOutageProcess, AFailedFlushLeavesTheGameRunningAndTheNextFlushWritesItAll) {
    TempDir dir("siren-outage-");
    const std::string folder = dir / "save";
    const std::string save = folder + "/s.db";
    ChildProcess game(SirenArgs(With({"console", "--save", save})));
    ASSERT_TRUE(game.Started());
    ASSERT_EQ(Ask(game, {{"cmd", "state"}})["ok"], true);

    // The save's folder gives way to a file: no flush can write until it is back.
    fs::remove_all(folder);
    testsupport::WriteFile(folder, "a file where the save folder was");
    const json set =
        Ask(game, {{"cmd", "pref.set"}, {"key", "Diamond"}, {"type", "double"}, {"value", 77}});
    EXPECT_EQ(set["ok"], true) << set;
    const json advanced = Ask(game, {{"cmd", "advance"}, {"seconds", 2}});
    EXPECT_EQ(advanced["ok"], true) << advanced;
    const json errors = Ask(game, {{"cmd", "log"}, {"level", "error"}});
    ASSERT_EQ(errors["ok"], true) << errors;
    int outages = 0;
    for (const json& line : errors["lines"])
        if (line.dump().find("cannot create the folder") != std::string::npos) ++outages;
    EXPECT_EQ(outages, 1) << errors;  // once per outage, not once per frame

    // Back: the next flush writes everything, the values set during the outage included.
    fs::remove(folder);
    EXPECT_EQ(Ask(game, {{"cmd", "state"}})["ok"], true);
    const json info = Ask(game, {{"cmd", "log"}, {"level", "info"}});
    EXPECT_NE(info.dump().find("again after"), std::string::npos) << info;
    EXPECT_EQ(Ask(game, {{"cmd", "quit"}})["ok"], true);
    const auto r = game.Wait();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const json keys = Exported(dir, save);
    ASSERT_TRUE(keys.contains("Diamond")) << keys;
    EXPECT_EQ(keys["Diamond"]["value"], "77") << keys["Diamond"];  // a double is stored as its text
}

TEST(SaveOutageProcess, AReadOnlySaveStopsTheGameNamingTheFileAndStaysAsItWas) {
    TempDir dir("siren-ro-");
    const std::string save = dir / "s.db";
    ASSERT_EQ(RunSiren(With({"console", "--save", save}), R"({"cmd":"quit"})").exitCode, 0);
    fs::remove(save + ".lock");
    ASSERT_EQ(chmod(save.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);  // the folder stays writable
    const std::string before = testsupport::ReadFile(save);
    // Root ignores file modes: the game runs as nobody.
    std::vector<std::string> argv = SirenArgs(With({"console", "--save", save}));
    if (geteuid() == 0)
        argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    ProcessOptions o;
    o.input = R"({"cmd":"state"})";
    const auto r = testsupport::RunProcess(argv, o);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.OutLines().empty()) << r.out;
    EXPECT_NE(r.err.find(save), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("permission denied"), std::string::npos) << r.err;
    EXPECT_EQ(testsupport::ReadFile(save), before);
}

}  // namespace
