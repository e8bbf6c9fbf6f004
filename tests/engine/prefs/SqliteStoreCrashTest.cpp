// A writer killed with SIGKILL at random moments, over and over, on the same file: every reopen
// must find a valid store holding at least the last flush the writer reported, and each flush
// must be whole (all keys of one flush, never a mix of two).
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/SqliteStore.h"
#include "support/TempDir.h"

using engine::log::Level;
using engine::prefs::SqliteStore;

namespace {

constexpr int kKeysPerFlush = 40;

std::string IntKey(int k) {
    return "int" + std::to_string(k);
}
std::string TextKey(int k) {
    return "text" + std::to_string(k);
}
// Long enough that a flush spans several pages, so kills land inside writes too.
std::string TextValue(std::int32_t flush, int k) {
    return fmt::format("flush {} key {} {}", flush, k, std::string(300, '#'));
}

// The writer: continues from what the file holds, flushes batches and reports each completed
// flush number on the pipe. Never returns.
[[noreturn]] void Writer(const std::string& path, int reportFd) {
    auto store = SqliteStore::Open(path);
    if (!store) _exit(3);
    std::int32_t flush = store->GetInt("flush", 0);
    for (;;) {
        ++flush;
        store->SetInt("flush", flush);
        for (int k = 0; k < kKeysPerFlush; ++k) {
            store->SetInt(IntKey(k), flush);
            store->SetString(TextKey(k), TextValue(flush, k));
        }
        store->Flush();
        if (store->HasPendingChanges()) _exit(4);
        if (write(reportFd, &flush, sizeof flush) != sizeof flush) _exit(5);
    }
}

// Reads whatever reports are available within `timeoutMs` (-1: block for one); false at EOF.
bool ReadReports(int fd, int timeoutMs, std::int32_t& last, int& count) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return true;
    std::int32_t buf[64];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(std::int32_t)); ++i) {
        last = buf[i];
        ++count;
    }
    return true;
}

}  // namespace

TEST(SqliteStoreCrash, KilledWritersNeverLoseAReportedFlushOrCorruptTheFile) {
    constexpr int kRounds = 40;
    testsupport::TempDir dir;
    const std::string path = dir / "prefs.sqlite3";
    std::mt19937 rng(20261223);

    std::int32_t lastReported = 0;
    int totalReports = 0, beyondReport = 0, killedBeforeFirstReport = 0;
    const auto started = std::chrono::steady_clock::now();

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Writer(path, fds[1]);
        }
        close(fds[1]);

        // Let it report 0-3 flushes, then kill it within a further 0-3 ms.
        const int waitFor = static_cast<int>(rng() % 4);
        const auto window = std::chrono::microseconds(rng() % 3000);
        int reports = 0;
        bool alive = true;
        while (alive && reports < waitFor) alive = ReadReports(fds[0], -1, lastReported, reports);
        const auto killAt = std::chrono::steady_clock::now() + window;
        while (alive && std::chrono::steady_clock::now() < killAt) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                killAt - std::chrono::steady_clock::now());
            alive = ReadReports(fds[0], static_cast<int>(left.count()), lastReported, reports);
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Reports written before the kill are still in the pipe; EOF follows them.
        while (ReadReports(fds[0], -1, lastReported, reports)) {
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
        totalReports += reports;
        if (reports == 0) ++killedBeforeFirstReport;

        engine::log::Capture cap;
        auto store = SqliteStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->MovedAsideTo().empty());
        EXPECT_EQ(cap.Count(Level::Error), 0u);
        EXPECT_EQ(cap.Count(Level::Warning), 0u);
        const std::int32_t flush = store->GetInt("flush", 0);
        EXPECT_GE(flush, lastReported);
        if (flush > lastReported) ++beyondReport;
        if (flush > 0) {
            for (int k = 0; k < kKeysPerFlush; ++k) {
                ASSERT_EQ(store->GetInt(IntKey(k), -1), flush) << "key " << k;
                ASSERT_EQ(store->GetString(TextKey(k)), TextValue(flush, k)) << "key " << k;
            }
        }
    }

    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    std::printf(
        "[crash rounds] %d kills in %lld ms: %d flushes reported (last %d); %d rounds found a "
        "flush committed but not yet reported; %d kills came before the first report of their "
        "round\n",
        kRounds, static_cast<long long>(ms), totalReports, lastReported, beyondReport,
        killedBeforeFirstReport);
    EXPECT_GT(lastReported, 0);
}
