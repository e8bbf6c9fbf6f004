// The console as a process, with a save file: an answer follows the write it reports (a kill
// right after an answer loses nothing), the stop signals end it in order, and without --now its
// clock still moves only with the frames.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/prefs/SqliteStore.h"
#include "engine/time/LocalClock.h"
#include "support/TempDir.h"

namespace {

// `siren console` with its standard input and output on pipes; standard error is dropped.
class ConsoleChild {
  public:
    // `errPath`: where standard error goes; empty drops it.
    explicit ConsoleChild(std::vector<std::string> args, const std::string& errPath = "") {
        // A pipe's end 0 reads and its end 1 writes: `in` carries the test's lines to the child's
        // standard input, `out` brings its answers back.
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            // The "w" mode truncates the file, so it holds this child's messages alone. On failure
            // the forked copy leaves by _exit, which skips the exit handlers and buffered output
            // it inherited from the test process.
            if (!freopen(errPath.empty() ? "/dev/null" : errPath.c_str(), "w", stderr)) _exit(126);
            // The child must not keep the write end of its own standard input, or it would never
            // see end of input after the parent closes its end.
            close(in[1]);
            close(out[0]);
            // argv holds pointers into binary, command and args, so these must stay alive and
            // unchanged until execv, which also needs the closing null pointer.
            std::vector<char*> argv;
            std::string binary = SIREN_APP_BINARY, command = "console";
            argv.push_back(binary.data());
            argv.push_back(command.data());
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails, since a successful one never returns. It keeps the
            // child from running on as a second copy of the test.
            _exit(127);
        }
        // With the parent's copies of the child's ends closed, a read in Ask meets end of file
        // once the child is gone, instead of blocking on a write end the parent holds itself.
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    // A test that stops early at an ASSERT still leaves no process behind: the child is killed and
    // reaped here. After Wait this is skipped, because the system may have given the pid to
    // another process.
    ~ConsoleChild() {
        if (to_ >= 0) close(to_);
        close(from_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Blocks until a whole line has come back. Reading one byte at a time takes nothing beyond the
    // newline, so no buffer has to be kept between calls. End of file before any text yields a
    // JSON null.
    nlohmann::json Ask(const nlohmann::json& line) {
        const std::string text = line.dump() + "\n";
        EXPECT_EQ(write(to_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        std::string answer;
        for (char c; read(from_, &c, 1) == 1 && c != '\n';) answer.push_back(c);
        return nlohmann::json::parse(answer.empty() ? "null" : answer);
    }
    void Signal(int signo) { kill(pid_, signo); }
    // Returns the raw wait status, to be read with WIFEXITED, WEXITSTATUS or WIFSIGNALED. Blocks
    // until the child ends, so the caller must first have given it a reason to.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return status;
    }
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    bool waited_ = false;
};

std::vector<std::string> SaveArgs(const std::string& save) {
    return {"--save",   save,
            "--seed",   "3",
            "--now",    "2026-12-23T10:00:00",
            "--assets", std::string(SIREN_TEST_FIXTURES) + "/boot"};
}

}  // namespace

TEST(ConsoleSaveProcess, AKillRightAfterAnAnswerLosesNothingItReported) {
    testsupport::TempDir dir;
    const std::string save = dir / "s.db";
    // Each round: a write, its answer, and at once a kill; the next round starts on that save.
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        ConsoleChild console(SaveArgs(save));
        const nlohmann::json answer = console.Ask(
            {{"cmd", "pref.set"}, {"key", "test.round"}, {"type", "int"}, {"value", round}});
        ASSERT_EQ(answer.value("ok", false), true) << answer.dump();
        // SIGKILL can't be caught, so no shutdown code gets to write the value: it must have been
        // in the file already.
        console.Signal(SIGKILL);
        const int status = console.Wait();
        ASSERT_TRUE(WIFSIGNALED(status));
        auto store = engine::prefs::SqliteStore::Open(save);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("test.round"), round);
    }
}

TEST(ConsoleSaveProcess, TermIntAndHupEndTheConsoleInOrderWithTheSaveWritten) {
    for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signo));
        // A new directory for each signal, so that a 9 saved in an earlier round can't satisfy the
        // check at the end.
        testsupport::TempDir dir;
        const std::string save = dir / "s.db";
        ConsoleChild console(SaveArgs(save));
        ASSERT_EQ(
            console.Ask({{"cmd", "pref.set"}, {"key", "test.kept"}, {"type", "int"}, {"value", 9}})
                .value("ok", false),
            true);
        console.Signal(signo);
        const int status = console.Wait();
        // Handled: an orderly exit saying which signal, not a death by it.
        ASSERT_TRUE(WIFEXITED(status)) << status;
        // The status follows the shell's custom for signals: SIGTERM, 15, gives 143, SIGINT, 2,
        // gives 130 and SIGHUP, 1, gives 129.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signo);
        auto store = engine::prefs::SqliteStore::Open(save);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("test.kept"), 9);
    }
}

TEST(ConsoleSaveProcess, WithoutNowTheClockStartsAtTheMachinesTimeAndMovesWithTheFrames) {
    ConsoleChild console(
        {"--memory", "--seed", "3", "--assets", std::string(SIREN_TEST_FIXTURES) + "/boot"});
    auto now = [&] {
        const nlohmann::json state = console.Ask({{"cmd", "state"}});
        double t = 0;
        EXPECT_TRUE(engine::LocalClock::ParseIso(state.value("now", ""), t)) << state.dump();
        return t;
    };
    const double start = now();
    // Started at the machine's time (the boot's frames are a few seconds at most).
    EXPECT_LT(std::abs(start - engine::LocalClock::SystemNow()), 120.0);
    // An hour of game time passes in far less real time, so a clock that followed the machine
    // would miss the next check.
    ASSERT_EQ(console.Ask({{"cmd", "advance"}, {"seconds", 3600}}).value("ok", false), true);
    EXPECT_NEAR(now() - start, 3600.0, 1.0);
    // With no frames between them, two reads agree.
    EXPECT_EQ(now(), now());
    console.Ask({{"cmd", "quit"}});
    EXPECT_EQ(WEXITSTATUS(console.Wait()), 0);
}

TEST(ConsoleSaveProcess, ASecondConsoleOnTheSaveIsRefusedNamingTheFirst) {
    testsupport::TempDir dir;
    const std::string save = dir / "s.db";
    ConsoleChild first(SaveArgs(save));
    // Waiting for an answer makes sure the first console is running before the second one starts.
    ASSERT_EQ(first.Ask({{"cmd", "state"}}).value("ok", false), true);
    const std::string err = dir / "err";
    ConsoleChild second(SaveArgs(save), err);
    // The second gets no input and no signal: it has to end by itself.
    const int status = second.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string message = testsupport::ReadFile(err);
    EXPECT_NE(message.find("siren: the save \"" + save + "\" is in use by another game (process " +
                           std::to_string(first.Pid()) + ")"),
              std::string::npos)
        << message;
    first.Ask({{"cmd", "quit"}});
    EXPECT_EQ(WEXITSTATUS(first.Wait()), 0);
}

TEST(ConsoleSaveProcess, TheDeveloperWipeAnswersEmptiesTheSaveAndExitsZero) {
    testsupport::TempDir dir;
    const std::string save = dir / "s.db";
    // The shipped assets: the developer panel's template is there.
    ConsoleChild console({"--save", save, "--seed", "3", "--now", "2026-12-23T10:00:00"});
    ASSERT_EQ(console.Ask({{"cmd", "gm"}, {"op", "money"}, {"text", "999"}}).value("ok", false),
              true);
    ASSERT_EQ(console.Ask({{"cmd", "advance"}, {"seconds", 2}}).value("ok", false), true);
    const nlohmann::json answer = console.Ask({{"cmd", "gm"}, {"op", "clear"}});
    EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
    EXPECT_EQ(answer.value("done", false), true) << answer.dump();
    // No quit is sent: the wipe itself must end the process, or this would block.
    const int status = console.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto store = engine::prefs::SqliteStore::Open(save);
    ASSERT_NE(store, nullptr);
    // No key at all may remain, so the exit after the wipe must not write the game's state back.
    EXPECT_EQ(store->Keys(), std::vector<std::string>{});
}
