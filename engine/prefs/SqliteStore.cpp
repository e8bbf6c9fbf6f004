#include "engine/prefs/SqliteStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"

namespace engine::prefs {
namespace fs = std::filesystem;

namespace {

// "SiRN": marks the file as this game's save, so another program's database is not taken for one.
constexpr std::int32_t kApplicationId = 0x5369524E;
// Bump with a migration step in Connection::Check when the table changes.
constexpr std::int32_t kSchemaVersion = 1;

// The value column has no declared type, so SQLite keeps a value in the form it was bound:
// integer, real, text or null. Load relies on that when it checks the stored type against kind.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// The files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kSiblings[] = {"-wal", "-shm", "-journal"};

// Owns one prepared statement and finalizes it on destruction. Copying is deleted because two
// owners would finalize the same handle; a null handle is a no-op.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt() = default;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt() { sqlite3_finalize(s); }
};

bool PrepareStmt(sqlite3* db, const char* sql, Stmt& out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out.s, nullptr) == SQLITE_OK;
}

// Runs a statement that returns no rows and makes it ready for the next use.
int Run(Stmt& st) {
    int rc = sqlite3_step(st.s);
    sqlite3_reset(st.s);
    // Bound text points at the caller's memory (SQLITE_STATIC), so the bindings are dropped before
    // that memory can go away.
    sqlite3_clear_bindings(st.s);
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

// One integer from a query such as "PRAGMA user_version"; the error code otherwise.
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    Stmt st;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st.s);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    out = sqlite3_column_int64(st.s, 0);
    return SQLITE_OK;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Stmt st;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st.s);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    const unsigned char* t = sqlite3_column_text(st.s, 0);
    out = t ? reinterpret_cast<const char*>(t) : "";
    return SQLITE_OK;
}

// An empty file is a new database; anything else must start with SQLite's header.
bool LooksLikeSqlite(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return true;
    // The literal has 15 characters and a terminating zero, which together are the 16 header bytes
    // compared. A file of 1 to 15 bytes fails on the count.
    return in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

bool IsBusy(int rc) {
    // Extended codes carry the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, SQLITE_BUSY.
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Codes that say the bytes are not a save; anything else (I/O, permissions, a full disk, memory)
// says only that the file cannot be used right now.
bool SaysDamaged(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_FORMAT || primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

// What a player can do about a failure to open: the cause in plain words.
std::string CauseOf(int rc, const std::string& detail) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "the disk is full (" + detail + ")";
        case SQLITE_IOERR:
            return "disk I/O error, the disk may be full or failing (" + detail + ")";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return "permission denied (" + detail + ")";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "locked by another program (" + detail + ")";
        case SQLITE_NOMEM:
            return "out of memory";
        default:
            return detail;
    }
}

const char* FileTypeName(const fs::file_status& st) {
    switch (st.type()) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        default:
            return "not a regular file";
    }
}

std::string CorruptTimestamp() {
    LocalDateTime t = LocalClock::ToCivil(DeviceClock().Now());
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

bool AnyExists(const std::string& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (const char* s : kSiblings)
        if (fs::exists(fs::symlink_status(base + s, ec))) return true;
    return false;
}

// Renames the file and its siblings to a free "<path>.corrupt-<timestamp>[-n]" name.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& why) {
    const std::string base = path + ".corrupt-" + CorruptTimestamp();
    std::string target = base;
    // Sibling names are checked too, because rename would silently replace a leftover "-wal" of an
    // earlier move. A taken base name leads to "-1", then "-2".
    for (int n = 1; AnyExists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    // Database first: if this fails, the siblings have not been touched and still sit beside it.
    fs::rename(path, target, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    for (const char* s : kSiblings) {
        std::error_code sec;
        if (fs::exists(fs::symlink_status(path + s, sec))) fs::rename(path + s, target + s, sec);
    }
    movedTo = target;
    return true;
}

}  // namespace

// Picks the data folder from XDG_DATA_HOME, then HOME, then the user database, then the current
// folder. HOME=/home/u without XDG_DATA_HOME gives /home/u/.local/share/siren/prefs.sqlite3. A
// relative XDG_DATA_HOME is ignored, as the XDG specification asks.
std::string DefaultSavePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path dataHome;
    if (xdg && xdg[0] == '/') {
        dataHome = xdg;
    } else {
        const char* home = std::getenv("HOME");
        std::string homeDir = home && home[0] ? home : "";
        if (homeDir.empty()) {
            if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
        }
        dataHome = fs::path(homeDir.empty() ? "." : homeDir) / ".local" / "share";
    }
    return (dataHome / "siren" / "prefs.sqlite3").string();
}

// One open database file and the statements the store reuses on it.
class SqliteStore::Connection {
  public:
    // Invalid: the file is not a save (moved aside). Refused: a save that cannot be used right
    // now (left as it is). Fatal: no file can be made at the path.
    enum class Result { Ok, Invalid, Refused, Busy, Fatal };

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        // Statements first, so that the close really closes (and checkpoints) the file.
        for (Stmt* s : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
            sqlite3_finalize(s->s);
            // Nulled because the Stmt members are destroyed after this body and would finalize the
            // same handle again.
            s->s = nullptr;
        }
        sqlite3_close_v2(db_);
    }

    // Opens and checks the file; on Ok, the rows are in `into` (when given).
    static Result Open(const std::string& path, ValueTable* into, std::unique_ptr<Connection>& out,
                       std::string& why) {
        std::error_code ec;
        auto st = fs::status(path, ec);
        bool existed = fs::exists(st);
        if (existed && !fs::is_regular_file(st)) {
            why = std::string("it is ") + FileTypeName(st) + ", not a save file";
            return Result::Refused;
        }
        if (existed && !LooksLikeSqlite(path)) {
            // Never handed to SQLite, which could delete or rewrite the files beside it.
            why = "not an SQLite file";
            return Result::Invalid;
        }
        auto c = std::make_unique<Connection>();
        int rc = sqlite3_open_v2(path.c_str(), &c->db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            why = CauseOf(rc, c->db_ ? sqlite3_errmsg(c->db_) : sqlite3_errstr(rc));
            return existed ? Result::Refused : Result::Fatal;
        }
        sqlite3_extended_result_codes(c->db_, 1);
        // Short: a flush runs inside a frame, and a lock held longer is retried next frame anyway.
        sqlite3_busy_timeout(c->db_, 250);
        if (sqlite3_db_readonly(c->db_, "main") == 1) {
            why = "permission denied (the file cannot be written)";
            return Result::Refused;
        }
        Result r = c->Check(into, why);
        if (r != Result::Ok) return r;
        struct stat sb {};
        if (::stat(path.c_str(), &sb) == 0) {
            c->dev_ = sb.st_dev;
            c->ino_ = sb.st_ino;
        }
        out = std::move(c);
        return Result::Ok;
    }

    // Whether `path` still names the file this connection writes to.
    bool StillAt(const std::string& path) const {
        // Device and inode together identify a file. The old inode number cannot be reused while
        // this connection holds the file open, so a file recreated under the same name compares as
        // different.
        struct stat sb {};
        return ::stat(path.c_str(), &sb) == 0 && sb.st_dev == dev_ && sb.st_ino == ino_;
    }

    std::string Error() const { return sqlite3_errmsg(db_); }

    int Begin() { return Run(begin_); }
    int Commit() { return Run(commit_); }
    void RollbackIfOpen() {
        // Autocommit is off only inside a transaction. Some errors make SQLite roll back by
        // itself, and a second ROLLBACK would then fail.
        if (sqlite3_get_autocommit(db_) == 0) Run(rollback_);
    }
    int DeleteAll() { return Run(deleteAll_); }
    int Delete(std::string_view key) {
        sqlite3_bind_text(delete_.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Run(delete_);
    }
    int Upsert(std::string_view key, const Value& v) {
        sqlite3_stmt* s = upsert_.s;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The stored kind is the variant index, and Load compares it with the Kind enumerators, so
        // the two orders must stay in step or existing saves are misread.
        sqlite3_bind_int(s, 2, static_cast<int>(v.index()));
        if (const auto* i = std::get_if<std::int32_t>(&v)) {
            sqlite3_bind_int(s, 3, *i);
        } else if (const auto* f = std::get_if<float>(&v)) {
            // SQLite turns NaN into NULL; NULL under the float kind reads back as NaN.
            if (std::isnan(*f))
                sqlite3_bind_null(s, 3);
            else
                sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            const std::string& str = std::get<std::string>(v);
            // data() of a std::string is not null even when it is empty, so "" is stored as empty
            // text rather than NULL.
            sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
        }
        return Run(upsert_);
    }

  private:
    Result Fail(int rc, std::string& why, const char* what) {
        why = fmt::format("{}: {}", what, CauseOf(rc, sqlite3_errmsg(db_)));
        if (IsBusy(rc)) return Result::Busy;
        return SaysDamaged(rc) ? Result::Invalid : Result::Refused;
    }

    // Validates the file before anything is written to it, then readies it for use.
    Result Check(ValueTable* into, std::string& why) {
        std::int64_t appId = 0, version = 0, objects = 0;
        int rc = QueryInt(db_, "PRAGMA application_id", appId);
        if (rc == SQLITE_OK) rc = QueryInt(db_, "PRAGMA user_version", version);
        if (rc == SQLITE_OK) rc = QueryInt(db_, "SELECT count(*) FROM sqlite_schema", objects);
        if (rc != SQLITE_OK) return Fail(rc, why, "reading the header");

        bool fresh = appId == 0 && version == 0 && objects == 0;
        if (!fresh && appId != kApplicationId) {
            why = fmt::format("not a save of this game (application_id {:#x}, user_version {})",
                              appId, version);
            return Result::Invalid;
        }
        if (!fresh && version > kSchemaVersion) {
            // Ours, from a newer game: this one would misread it, and moving it aside would lose
            // it.
            why = fmt::format(
                "it was written by a newer version of the game (save format {}, this game reads "
                "up to {}); update the game",
                version, kSchemaVersion);
            return Result::Refused;
        }
        if (!fresh) {
            std::string check;
            rc = QueryText(db_, "PRAGMA quick_check", check);
            if (rc != SQLITE_OK) return Fail(rc, why, "checking the file");
            if (check != "ok") {
                why = "damaged: " + check;
                return Result::Invalid;
            }
        }

        // Nothing is written before the file has passed the checks above, so a file that is
        // moved aside is moved exactly as it was found.
        if (!fresh && !PrepareStatements()) {
            int code = sqlite3_errcode(db_);
            if (IsBusy(code) || !SaysDamaged(code)) return Fail(code, why, "reading the table");
            why = fmt::format("unexpected table layout: {}", sqlite3_errmsg(db_));
            return Result::Invalid;
        }
        if (!fresh && version < kSchemaVersion) {
            Result r = Migrate(version, why);
            if (r != Result::Ok) return r;
        }

        std::string mode;
        rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode);
        if (rc != SQLITE_OK) return Fail(rc, why, "switching to WAL");
        if (mode != "wal")
            log::Warning(fmt::format("prefs: WAL is not available here (journal mode {})", mode));
        rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, why, "setting synchronous");

        if (fresh) {
            // One transaction: a kill in the middle leaves an empty file, which is fresh again.
            std::string sql = fmt::format(
                "BEGIN IMMEDIATE; {}; PRAGMA application_id={}; PRAGMA user_version={}; COMMIT",
                kCreateSchema, kApplicationId, kSchemaVersion);
            rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                Result r = Fail(rc, why, "creating the table");
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                return r;
            }
            if (!PrepareStatements())
                return Fail(sqlite3_errcode(db_), why, "preparing statements");
        }

        if (into) return Load(*into, why);
        return Result::Ok;
    }

    // Brings an older save of ours up to kSchemaVersion, one step at a time, in one transaction.
    // Format 0 is the first layout, from before the version was written; it is the same table.
    Result Migrate(std::int64_t from, std::string& why) {
        std::string sql = "BEGIN IMMEDIATE; ";
        // (Steps from one format to the next go here, in order, when the table changes.)
        sql += fmt::format("PRAGMA user_version={}; COMMIT", kSchemaVersion);
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Result r = Fail(rc, why, "updating the save format");
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            // A migration that failed for want of space or rights leaves an intact older save.
            return r == Result::Invalid ? Result::Refused : r;
        }
        log::Info(
            fmt::format("prefs: updated the save from format {} to {}", from, kSchemaVersion));
        return Result::Ok;
    }

    // Compiling checks the names against the real schema, so a missing table or column fails here.
    // On a fresh file this can run only after the table exists.
    bool PrepareStatements() {
        return PrepareStmt(db_, "BEGIN IMMEDIATE", begin_) && PrepareStmt(db_, "COMMIT", commit_) &&
               PrepareStmt(db_, "ROLLBACK", rollback_) &&
               PrepareStmt(
                   db_,
                   "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                   "DO UPDATE SET kind = excluded.kind, value = excluded.value",
                   upsert_) &&
               PrepareStmt(db_, "DELETE FROM prefs WHERE key = ?1", delete_) &&
               PrepareStmt(db_, "DELETE FROM prefs", deleteAll_);
    }

    Result Load(ValueTable& into, std::string& why) {
        Stmt st;
        int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st.s, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, why, "unexpected table layout");
        std::size_t skipped = 0, badKeys = 0;
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
            // A key stored as a BLOB (or a number) is no key the game wrote; it must not stand in
            // for the text key with the same bytes.
            if (sqlite3_column_type(st.s, 0) != SQLITE_TEXT) {
                ++badKeys;
                continue;
            }
            auto text = [&](int col) {
                const void* p = sqlite3_column_blob(st.s, col);
                int n = sqlite3_column_bytes(st.s, col);
                return std::string_view(static_cast<const char*>(p ? p : ""),
                                        static_cast<std::size_t>(n));
            };
            std::string_view key = text(0);
            std::int64_t kind = sqlite3_column_int64(st.s, 1);
            int type = sqlite3_column_type(st.s, 2);
            if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
                std::int64_t v = sqlite3_column_int64(st.s, 2);
                if (v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max()) {
                    into.Set(key, static_cast<std::int32_t>(v));
                    continue;
                }
            } else if (kind == static_cast<int>(Kind::Float) &&
                       (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
                into.Set(key, type == SQLITE_NULL
                                  ? std::numeric_limits<float>::quiet_NaN()
                                  : static_cast<float>(sqlite3_column_double(st.s, 2)));
                continue;
            } else if (kind == static_cast<int>(Kind::String) &&
                       (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
                into.Set(key, std::string(text(2)));
                continue;
            }
            ++skipped;
        }
        if (rc != SQLITE_DONE) return Fail(rc, why, "reading the keys");
        if (skipped) log::Warning(fmt::format("prefs: skipped {} unreadable entries", skipped));
        if (badKeys)
            log::Warning(fmt::format("prefs: ignored {} {} whose key is not text", badKeys,
                                     badKeys == 1 ? "row" : "rows"));
        return Result::Ok;
    }

    sqlite3* db_ = nullptr;
    Stmt begin_, commit_, rollback_, upsert_, delete_, deleteAll_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string* errorOut) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    std::string error;
    if (!store->Lock(error) || !store->Connect(true, error)) {
        log::Error(error);
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    return store;
}

std::string SqliteStore::LockPath(const std::string& path) {
    return path + ".lock";
}

// One game per save: an advisory lock on "<save>.lock" held for the store's life, with the
// holder's process id inside for the message the next one gives. The kernel drops the lock when
// the process ends however it ends, so a killed game never leaves the save locked.
bool SqliteStore::Lock(std::string& error) {
    std::error_code ec;
    auto st = fs::status(path_, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        // Checked before anything is made beside it: a device or a FIFO is never touched.
        error = fmt::format(
            "prefs: cannot open the save \"{}\": it is {}, not a save file; "
            "it was left untouched",
            path_, FileTypeName(st));
        return false;
    }
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            error = fmt::format("prefs: cannot create the folder \"{}\": {}", parent.string(),
                                ec.message());
            return false;
        }
    }
    const std::string lockPath = LockPath(path_);
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = fmt::format(
            "prefs: cannot open the save \"{}\": its lock file \"{}\" cannot be opened ({}); "
            "it was left untouched",
            path_, lockPath, std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        char buf[32] = {};
        ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        long holder = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
        if (err == EWOULDBLOCK)
            error = holder > 0 ? fmt::format(
                                     "prefs: the save \"{}\" is in use by another game "
                                     "(process {}); close it first",
                                     path_, holder)
                               : fmt::format(
                                     "prefs: the save \"{}\" is in use by another game; "
                                     "close it first",
                                     path_);
        else
            error =
                fmt::format("prefs: cannot lock the save \"{}\": {}", path_, std::strerror(err));
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds without the id; the message to a second game just names no process.
    }
    lockFd_ = fd;
    return true;
}

bool SqliteStore::Connect(bool load, std::string& error) {
    conn_.reset();
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) {
            error = fmt::format("prefs: cannot create the folder \"{}\": {}", parent.string(),
                                ec.message());
            return false;
        }
    }
    std::string why;
    ValueTable loaded;
    auto r = Connection::Open(path_, load ? &loaded : nullptr, conn_, why);
    if (r == Connection::Result::Invalid) {
        conn_.reset();
        std::string movedTo, moveWhy;
        if (!MoveAside(path_, movedTo, moveWhy)) {
            error =
                fmt::format("prefs: \"{}\" is not a valid save ({}) and cannot be moved aside: {}",
                            path_, why, moveWhy);
            return false;
        }
        movedAsideTo_ = movedTo;
        log::Error(fmt::format(
            "prefs: \"{}\" is not a valid save ({}); moved it aside as \"{}\" and started a "
            "fresh save",
            path_, why, movedTo));
        loaded = ValueTable();
        r = Connection::Open(path_, nullptr, conn_, why);
    }
    if (r != Connection::Result::Ok) {
        conn_.reset();
        error = r == Connection::Result::Fatal
                    ? fmt::format("prefs: cannot open the save \"{}\": {}", path_, why)
                    : fmt::format("prefs: cannot open the save \"{}\": {}; it was left untouched",
                                  path_, why);
        return false;
    }
    if (load) table_ = std::move(loaded);
    return true;
}

namespace {

// The closing's error line; never throws (it runs in a destructor).
void ReportUnsaved(const std::string& path, const char* why) noexcept {
    try {
        std::string line =
            fmt::format("prefs: changes to \"{}\" could not be saved before closing", path);
        if (why) line += std::string(": ") + why;
        log::Error(line);
    } catch (...) {
        // Out of memory while reporting: there is nothing left to tell it with.
    }
}

}  // namespace

SqliteStore::~SqliteStore() {
    // Nothing may escape a destructor: a pending writer that throws (out of memory, say) costs
    // its own value, not the other changes and not the process.
    try {
        WritePending();
    } catch (const std::exception& e) {
        ReportUnsaved(path_, e.what());
    } catch (...) {
        ReportUnsaved(path_, "a pending writer failed");
    }
    try {
        FlushChanges();
        if (HasPendingChanges()) ReportUnsaved(path_, nullptr);
    } catch (const std::exception& e) {
        ReportUnsaved(path_, e.what());
    } catch (...) {
        ReportUnsaved(path_, "the write failed");
    }
    conn_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);
}

void SqliteStore::MarkDirty(std::string_view key) {
    // A pending rewrite covers the entire table, so single keys need no record.
    if (rewriteAll_) return;
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
    // The table changes at once, so reads see the value before it reaches the file. Only the key
    // is recorded; setting it ten times before a flush writes the last value once.
    table_.Set(key, value);
    MarkDirty(key);
}
void SqliteStore::SetFloat(std::string_view key, float value) {
    table_.Set(key, value);
    MarkDirty(key);
}
void SqliteStore::SetString(std::string_view key, std::string_view value) {
    table_.Set(key, std::string(value));
    MarkDirty(key);
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t def) const {
    return table_.GetInt(key, def);
}
float SqliteStore::GetFloat(std::string_view key, float def) const {
    return table_.GetFloat(key, def);
}
std::string SqliteStore::GetString(std::string_view key, std::string_view def) const {
    return table_.GetString(key, def);
}
bool SqliteStore::HasKey(std::string_view key) const {
    return table_.Has(key);
}
bool SqliteStore::KindOf(std::string_view key, Kind& out) const {
    return table_.KindOf(key, out);
}

void SqliteStore::DeleteKey(std::string_view key) {
    // A recorded key missing from table_ is what makes WriteChanges delete its row. While
    // clearAll_ is set no mark is needed: old rows go with the full delete, and a key set since
    // then is already recorded.
    if (table_.Erase(key) && !clearAll_) MarkDirty(key);
}

void SqliteStore::DeleteAll() {
    table_.Clear();
    // Earlier marks are pointless once all rows go. Set a, DeleteAll, set b leaves just b
    // recorded, and the flush empties the table and inserts b.
    dirty_.clear();
    clearAll_ = true;
}

std::vector<std::string> SqliteStore::Keys() const {
    return table_.Keys();
}

bool SqliteStore::HasPendingChanges() const {
    return clearAll_ || rewriteAll_ || !dirty_.empty();
}

bool SqliteStore::WriteChanges() {
    // Later steps run only while rc is SQLITE_DONE, so the first failure skips the rest, commit
    // included. BEGIN IMMEDIATE takes the write lock at once, so another writer is met here and
    // not halfway through.
    int rc = conn_->Begin();
    if (rc == SQLITE_DONE && (clearAll_ || rewriteAll_)) rc = conn_->DeleteAll();
    if (rewriteAll_) {
        for (const ValueTable::Entry& e : table_.Entries()) {
            if (rc != SQLITE_DONE) break;
            rc = conn_->Upsert(e.key, e.value);
        }
    } else {
        for (const std::string& key : dirty_) {
            if (rc != SQLITE_DONE) break;
            const Value* v = table_.Find(key);
            rc = v ? conn_->Upsert(key, *v) : conn_->Delete(key);
        }
    }
    if (rc == SQLITE_DONE) rc = conn_->Commit();
    if (rc == SQLITE_DONE) return true;
    // Read before the rollback, which could overwrite the message.
    std::string error = conn_->Error();
    conn_->RollbackIfOpen();
    if (!failing_)
        log::Error(fmt::format("prefs: saving to \"{}\" failed ({}); will retry", path_, error));
    return false;
}

void SqliteStore::Flush() {
    WritePending();
    FlushChanges();
}

void SqliteStore::FlushChanges() {
    if (!HasPendingChanges()) return;
    if (!conn_ || !conn_->StillAt(path_)) {
        // The file was deleted or replaced under us: whatever it held is gone, so the new file
        // gets the whole store, not only what changed.
        if (!failing_ && !rewriteAll_)
            log::Error(fmt::format("prefs: the save \"{}\" disappeared; writing it again", path_));
        rewriteAll_ = true;
        dirty_.clear();
        std::string error;
        if (!Connect(false, error)) {
            if (!failing_) log::Error(error);
            failing_ = true;
            ++failedFlushes_;
            return;
        }
    }
    if (!WriteChanges()) {
        failing_ = true;
        ++failedFlushes_;
        return;
    }
    dirty_.clear();
    clearAll_ = false;
    rewriteAll_ = false;
    if (failing_)
        log::Info(fmt::format("prefs: saved to \"{}\" again after {} failed attempts", path_,
                              failedFlushes_));
    failing_ = false;
    failedFlushes_ = 0;
}

}  // namespace engine::prefs
