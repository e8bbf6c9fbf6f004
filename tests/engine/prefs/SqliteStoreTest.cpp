/*
 * Drives a SQLite-backed key/value store through real files in temporary folders and checks what a
 * later open finds there. Changes sit in memory until a flush or the destructor writes them, so
 * the tests set values, flush or close, then look again through a new store or through RawValue's
 * separate connection. Scenarios that need a process to die or run under a resource limit go
 * through InChild, whose exit status is the result. Captured log lines are part of the expected
 * behaviour too: how many errors an outage gives, and what is said on recovery.
 */
#include "engine/prefs/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::log::Level;
using engine::prefs::SqliteStore;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Runs `body` in a forked child and returns its exit status; the child leaves with _exit, so
// no destructor (and no flush) runs unless the body does it.
int InChild(const std::function<int()>& body) {
    // Failures recorded by gtest in the child would not reach the parent, so bodies report through
    // their return value. It has to fit in 0 to 255, as an exit status keeps just the low eight
    // bits.
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by signal becomes 128 plus the signal number, so an abort (6) gives 134 and cannot be
    // mistaken for the small codes the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads a key straight from the file through a second connection; nullopt when the row is absent.
std::optional<std::string> RawValue(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    // Read-only, so the probe cannot create the file it looks for. A failed open or prepare also
    // ends as nullopt, the same answer as an absent row.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            // Length -1 binds up to the first NUL, so a key with a NUL inside cannot be looked up
            // here.
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        // Finalizing a null statement does nothing, so this also covers a failed prepare.
        sqlite3_finalize(st);
    }
    // SQLite can hand out a handle even when opening fails, so the close stands outside the
    // success branch.
    sqlite3_close(db);
    return out;
}

// Creates the file if it is missing, which is how the tests below make foreign databases. ASSERT
// macros need a void function, and a failure returns from here but not from the caller.
void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// gtest builds a new fixture for each test, so no test sees another's files. `dir` must stay
// declared before `path`, whose initialiser uses it.
class SqliteStoreTest : public testing::Test {
  protected:
    TempDir dir;
    std::string path = dir / "prefs.sqlite3";
};

}  // namespace

TEST_F(SqliteStoreTest, CreatesMissingFoldersAndPersistsAcrossReopen) {
    // Neither `a` nor `b` exists yet, so Open has to create two levels of folders.
    path = dir / "a/b/prefs.sqlite3";
    {
        auto store = SqliteStore::Open(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("PrestigeLevel", 3);
        store->SetString("Money", "1234.5");
    }  // the destructor flushes
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("PrestigeLevel"), 3);
    EXPECT_EQ(store->GetString("Money"), "1234.5");
}

TEST_F(SqliteStoreTest, OnlyFlushedChangesReachTheFile) {
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetString("flushed", "yes");
    EXPECT_TRUE(store->HasPendingChanges());
    store->Flush();
    EXPECT_FALSE(store->HasPendingChanges());
    store->SetString("pending", "not yet");
    // The next flush must carry a deletion and an insertion together; until then both show up in
    // memory alone.
    store->DeleteKey("flushed");
    // Another connection sees the last flush, not the changes in memory since.
    EXPECT_EQ(RawValue(path, "flushed"), "yes");
    EXPECT_EQ(RawValue(path, "pending"), std::nullopt);
    store->Flush();
    EXPECT_EQ(RawValue(path, "flushed"), std::nullopt);
    EXPECT_EQ(RawValue(path, "pending"), "not yet");
}

TEST_F(SqliteStoreTest, AProcessThatDiesWithoutFlushingKeepsTheLastFlush) {
    // The store is opened inside the child and the parent opens its own afterwards, because a
    // SQLite connection must not be carried across fork.
    int status = InChild([&] {
        auto store = SqliteStore::Open(path);
        if (!store) return 10;
        store->SetInt("first", 1);
        store->Flush();
        store->SetInt("first", 2);
        store->SetInt("second", 2);
        store->DeleteAll();
        _exit(0);  // no destructor: like a kill between two frames
    });
    ASSERT_EQ(status, 0);
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->MovedAsideTo().empty());
    // Neither the later 2 nor the DeleteAll was flushed, so the value is 1 again rather than 2 or
    // missing.
    EXPECT_EQ(store->GetInt("first"), 1);
    EXPECT_FALSE(store->HasKey("second"));
}

TEST_F(SqliteStoreTest, AWriterThatThrowsAtTheClosingFlushCostsOnlyItsOwnValue) {
    // Out of memory while a record set is turned into text, at the last flush.
    struct Throwing : engine::prefs::PendingWriter {
        // Called by the store during a flush; here that is the one its destructor makes, as the
        // body never calls Flush.
        void WritePending(engine::prefs::Store&) override { throw std::runtime_error("no memory"); }
        void StoreClosed(engine::prefs::Store&) override {}
    } writer;
    // In a child: an exception out of the destructor would end the process.
    int status = InChild([&] {
        engine::log::Capture log;
        {
            // The block closes the store while `log` is still capturing. `writer` lives outside it
            // because the store uses the pointer up to its destructor.
            auto store = SqliteStore::Open(path);
            if (!store) return 10;
            store->SetInt("kept", 5);
            store->AddPendingWriter(&writer);
        }
        // An exception that escaped the destructor would terminate the child, and InChild would
        // return 134 instead of 0 or 11.
        return log.Contains(Level::Error, "could not be saved before closing: no memory") ? 0 : 11;
    });
    ASSERT_EQ(status, 0);
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    // Set but not flushed by hand, so it can only come from the closing flush, which must go on
    // after the writer has thrown.
    EXPECT_EQ(store->GetInt("kept"), 5);
}

TEST_F(SqliteStoreTest, InvalidFilesAreMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"truncated store",
         [](const std::string& p) {
             {
                 // The inner block closes the store so that its contents are in the file before it
                 // is read. 400 values of 200 bytes make 80,000 bytes, so cutting the file in half
                 // loses many pages.
                 auto s = SqliteStore::Open(p);
                 for (int i = 0; i < 400; ++i)
                     s->SetString("key" + std::to_string(i), std::string(200, 'v'));
             }
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 8192u);
             WriteFile(p, bytes.substr(0, bytes.size() / 2));
         }},
        {"cut inside the header", [](const std::string& p) { WriteFile(p, "SQLite format 3"); }},
        {"garbage bytes with a stray wal",
         [](const std::string& p) {
             // A fixed formula rather than random bytes keeps the case repeatable: the first
             // values are 0, 138 and 25.
             std::string junk;
             for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 7919) % 251));
             WriteFile(p, junk);
             WriteFile(p + "-wal", "not a wal either");
         }},
        {"another program's database",
         [](const std::string& p) { Exec(p, "CREATE TABLE users(id INTEGER, name TEXT)"); }},
        {"our id but a different table",
         [](const std::string& p) {
             Exec(p,
                  "PRAGMA application_id = 1399411278; PRAGMA user_version = 1; "
                  "CREATE TABLE prefs(name TEXT)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const std::string p = caseDir / "prefs.sqlite3";
        c.make(p);
        // The state before Open is recorded now, since Open moves the files away and puts a new
        // store at the same path.
        const bool wasFile = fs::is_regular_file(p);
        const std::string before = wasFile ? ReadFile(p) : "";
        const bool hadWal = fs::exists(p + "-wal");

        engine::log::Capture cap;
        auto store = SqliteStore::Open(p);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(cap.Contains(Level::Error, "is not a valid save"));
        const std::string moved = store->MovedAsideTo();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(moved.rfind(p + ".corrupt-", 0), 0u) << moved;
        ASSERT_TRUE(fs::exists(moved));
        if (wasFile) {
            // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary file.
            EXPECT_TRUE(ReadFile(moved) == before) << "the moved file was changed";
        }
        if (hadWal) {
            // The log must move along with its database under the matching name; left behind, it
            // would sit beside the fresh store as if it belonged to it.
            EXPECT_EQ(ReadFile(moved + "-wal"), "not a wal either");
        }
        EXPECT_TRUE(store->Keys().empty());

        store->SetInt("works", 1);
        // Closing flushes `works` and releases the file. The capture is then cleared so that the
        // error from the first open does not count against the second.
        store.reset();
        cap.Clear();
        store = SqliteStore::Open(p);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("works"), 1);
        EXPECT_TRUE(store->MovedAsideTo().empty());
        EXPECT_EQ(cap.Count(Level::Error), 0u);
    }
}

TEST_F(SqliteStoreTest, AnEmptyFileIsAFreshStoreNotACorruptOne) {
    // SQLite itself treats a zero-length file as an empty database, unlike the short header in the
    // cases above.
    WriteFile(path, "");
    engine::log::Capture cap;
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->MovedAsideTo().empty());
    EXPECT_EQ(cap.Count(Level::Error), 0u);
}

TEST_F(SqliteStoreTest, MovedAsideNamesCarryTheTimeAndNeverOverwrite) {
    double t = 0;
    ASSERT_TRUE(engine::LocalClock::ParseIso("2026-12-23T10:30:05", t));
    // The clock stands still for the three rounds, so they produce the same timestamp and the
    // names have to collide.
    engine::DeviceClock().SetManual(t);
    std::string moved[3];
    for (std::string& m : moved) {
        WriteFile(path, "garbage garbage garbage garbage garbage garbage garbage garbage");
        engine::log::Capture cap;
        auto store = SqliteStore::Open(path);
        ASSERT_NE(store, nullptr);
        m = store->MovedAsideTo();
        // The store is closed before its files are removed. The moved files stay, which pushes the
        // next rounds to the suffixes -1 and -2.
        store.reset();
        fs::remove(path);
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
    }
    // The device clock is shared by the whole process, so it goes back to system time before the
    // checks.
    engine::DeviceClock().UseSystem();
    EXPECT_EQ(moved[0], path + ".corrupt-20261223-103005");
    EXPECT_EQ(moved[1], path + ".corrupt-20261223-103005-1");
    EXPECT_EQ(moved[2], path + ".corrupt-20261223-103005-2");
}

TEST_F(SqliteStoreTest, NoStoreWhereNoFileCanBeMade) {
    // A regular file stands where the parent folder should be, so neither the folder nor the
    // database can be created.
    WriteFile(dir / "plainfile", "x");
    engine::log::Capture cap;
    EXPECT_EQ(SqliteStore::Open(dir / "plainfile/prefs.sqlite3"), nullptr);
    EXPECT_EQ(cap.Count(Level::Error), 1u);
}

TEST_F(SqliteStoreTest, AFailedFlushKeepsTheChangesForTheNextOne) {
    // A file-size limit stands in for a full disk: writes past it fail with EFBIG.
    int status = InChild([&] {
        // By default SIGXFSZ kills the process; ignored, the write returns an error that the store
        // can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        auto store = SqliteStore::Open(path);
        if (!store) return 10;
        store->SetInt("before", 1);
        store->Flush();
        if (store->HasPendingChanges()) return 11;

        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit tight = old;
        // Just the soft limit drops, to 65,536 bytes, far below the 300,000 of `big`. The hard
        // limit stays, so the old value can be restored without privileges.
        tight.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &tight);
        engine::log::Capture cap;
        store->SetString("big", std::string(300000, 'b'));
        store->SetInt("before", 2);
        store->Flush();
        if (!store->HasPendingChanges()) return 12;
        if (cap.Count(Level::Error) != 1 || !cap.Contains(Level::Error, "failed")) return 13;
        store->Flush();  // still failing: no second error line for the same outage
        if (!store->HasPendingChanges() || cap.Count(Level::Error) != 1) return 14;
        // Memory still holds the new values meanwhile.
        if (store->GetInt("before") != 2) return 15;

        setrlimit(RLIMIT_FSIZE, &old);
        store->Flush();
        if (store->HasPendingChanges()) return 16;
        // Two flushes failed under the limit, so the recovery line must count 2.
        if (!cap.Contains(Level::Info, "after 2 failed attempts")) return 17;
        _exit(0);
    });
    ASSERT_EQ(status, 0);
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("before"), 2);
    EXPECT_EQ(store->GetString("big").size(), 300000u);
}

TEST_F(SqliteStoreTest, AVanishedFileIsWrittenAgainWhole) {
    struct Case {
        const char* name;
        std::function<void(const std::string& dir, const std::string& path)> vanish;
    };
    // On Linux an open file stays writable after its name is removed, so writes to it can succeed
    // and still be lost. The store has to notice that its path no longer leads to that file.
    const Case cases[] = {
        {"file deleted",
         [](const std::string&, const std::string& p) {
             fs::remove(p);
             fs::remove(p + "-wal");
             fs::remove(p + "-shm");
         }},
        {"folder deleted", [](const std::string& d, const std::string&) { fs::remove_all(d); }},
        {"replaced by garbage",
         [](const std::string&, const std::string& p) {
             // Removing first makes the garbage a different file from the one the store has open,
             // instead of overwriting that one in place.
             fs::remove(p);
             WriteFile(p, "garbage that is not a database at all, not even close to one");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string d = dir / "save";
        const std::string p = d + "/prefs.sqlite3";
        auto store = SqliteStore::Open(p);
        ASSERT_NE(store, nullptr);
        // No longer pending when the file vanishes, so the next flush has to write the full
        // contents and not just `later`.
        store->SetInt("flushed", 1);
        store->Flush();
        c.vanish(d, p);

        engine::log::Capture cap;
        store->SetInt("later", 2);
        store->Flush();
        EXPECT_FALSE(store->HasPendingChanges());
        EXPECT_TRUE(cap.Contains(Level::Error, "disappeared"));
        store.reset();

        store = SqliteStore::Open(p);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("flushed"), 1);
        EXPECT_EQ(store->GetInt("later"), 2);
        store.reset();
        fs::remove_all(d);
    }
}

TEST_F(SqliteStoreTest, AFolderThatCannotBeMadeAgainIsRetriedQuietlyUntilItCan) {
    const std::string d = dir / "save";
    const std::string p = d + "/prefs.sqlite3";
    auto store = SqliteStore::Open(p);
    ASSERT_NE(store, nullptr);
    store->SetInt("flushed", 1);
    store->Flush();
    fs::remove_all(d);
    // A plain file now holds the folder's name, so creating the folder fails until it is removed.
    WriteFile(d, "a file where the save folder was");

    engine::log::Capture cap;
    store->SetInt("later", 2);
    store->Flush();
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_TRUE(cap.Contains(Level::Error, "cannot create the folder"));
    // The first failure may log more than one line, so the later flushes are compared with this
    // count, not with 1.
    const std::size_t errors = cap.Count(Level::Error);
    store->Flush();
    store->Flush();
    EXPECT_EQ(cap.Count(Level::Error), errors);  // one report per outage, not one per frame

    fs::remove(d);
    // One failed flush before the count and two after it make the 3 attempts named in the log.
    store->Flush();
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(cap.Contains(Level::Info, "after 3 failed attempts"));
    store.reset();
    store = SqliteStore::Open(p);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("flushed"), 1);
    EXPECT_EQ(store->GetInt("later"), 2);
}

TEST(SqliteStorePath, FollowsXdgDataHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    // An unset, empty or relative XDG_DATA_HOME falls back to HOME. The rows change the
    // environment within one process, so a path cached at the first call would fail from the
    // second row on.
    const Case cases[] = {
        {"/data", "/home/p", "/data/siren/prefs.sqlite3"},
        {nullptr, "/home/p", "/home/p/.local/share/siren/prefs.sqlite3"},
        {"", "/home/p", "/home/p/.local/share/siren/prefs.sqlite3"},
        {"relative/dir", "/home/p", "/home/p/.local/share/siren/prefs.sqlite3"},
    };
    // Copies the text, because a later setenv can invalidate the pointer from getenv. Unset and
    // empty stay distinct, so restore can bring back either.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    const auto oldXdg = saved("XDG_DATA_HOME"), oldHome = saved("HOME");
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        // A failed EXPECT lets the loop continue, so the restores below still run.
        EXPECT_EQ(engine::prefs::DefaultSavePath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    restore("XDG_DATA_HOME", oldXdg);
    restore("HOME", oldHome);
}
