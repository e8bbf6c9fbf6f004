#pragma once
// The native save store: one SQLite file, read wholly into memory when it opens.
//
// Every set or delete only changes memory and marks the key dirty; `Flush` writes all dirty
// keys (and a `DeleteAll`) in one transaction. The host flushes once per frame and on pause and
// quit, so a kill loses at most the changes of the last frame, and the WAL journal guarantees
// that the file is never left half-written.
//
// Journal: WAL with synchronous=NORMAL. A committed transaction is in the OS once `Flush`
// returns, so a killed process loses nothing it flushed; only a power cut can drop the last few
// commits, and WAL still rolls the file back to a consistent earlier state. FULL would add an
// fsync to every per-frame flush for no gain against the crashes a game actually suffers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/prefs/Store.h"
#include "engine/prefs/ValueTable.h"

namespace engine::prefs {

// "$XDG_DATA_HOME/siren/prefs.sqlite3", or "~/.local/share/siren/prefs.sqlite3" when
// XDG_DATA_HOME is unset, empty or not an absolute path.
std::string DefaultSavePath();

class SqliteStore final : public Store {
  public:
    // Opens (or creates) the store at `path`, creating missing parent folders.
    // A file there that is not a save (not SQLite, damaged, another program's database or
    // table) is renamed "<path>.corrupt-<timestamp>" together with its -wal/-shm files, logged
    // as an error, and a fresh empty store starts in its place. A save of an older format is
    // updated in place.
    // Returns nullptr, after an error line naming the file and the cause (also in `error`),
    // leaving whatever is at `path` untouched, when the save cannot be used right now: another
    // game holds it (the line names that process), it was written by a newer version, the disk
    // is full or failing, it cannot be written, it is locked, or the path names something other
    // than a regular file (a folder, a device, a FIFO, a socket); also when no store can be
    // created at `path` at all (an unwritable folder).
    //
    // While open, the store holds an exclusive lock on "<path>.lock" (see LockPath), so a second
    // game on the same save, in this process or another, is refused instead of mixing writes.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string* error = nullptr);
    // The lock file beside a save.
    static std::string LockPath(const std::string& path);

    // Flushes; changes that still cannot be written are reported as an error.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view def = {}) const override;

    bool HasKey(std::string_view key) const override;
    bool KindOf(std::string_view key, Kind& out) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;

    // Writes every change since the last successful flush in one transaction; does nothing
    // when nothing changed. On failure (disk full, file gone) it logs an error once per run of
    // failures, rolls back and keeps everything dirty for the next call. If the file was deleted
    // or replaced while open, it is created again and the whole store written into it.
    void Flush() override;

    // Whether changes are waiting to be written (also after a failed flush).
    bool HasPendingChanges() const;
    const std::string& Path() const { return path_; }
    // Where an invalid file found at open was moved to; empty when none was.
    const std::string& MovedAsideTo() const { return movedAsideTo_; }

  private:
    class Connection;
    explicit SqliteStore(std::string path);
    // Opens the file at path_, moving an invalid one aside (logged); loads its rows when `load`.
    // False with the reason in `error` when no usable file can be had.
    bool Connect(bool load, std::string& error);
    // Takes the save's lock; false with the message when another game holds it.
    bool Lock(std::string& error);
    void MarkDirty(std::string_view key);
    // Flush without the pending writers: what is dirty now goes to the file.
    void FlushChanges();
    bool WriteChanges();

    std::string path_;
    std::string movedAsideTo_;
    std::unique_ptr<Connection> conn_;
    int lockFd_ = -1;
    ValueTable table_;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    // Keys set or deleted since the last successful flush.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
    // DeleteAll since the last flush: the next flush empties the table first.
    bool clearAll_ = false;
    // The file was lost: the next flush writes every key, not just the dirty ones.
    bool rewriteAll_ = false;
    // In a run of failed flushes: the error was logged once already.
    bool failing_ = false;
    std::uint64_t failedFlushes_ = 0;
};

}  // namespace engine::prefs
