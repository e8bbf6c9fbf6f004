#pragma once
// The web build's save store: the browser's localStorage, read wholly into memory when it opens.
//
// Each key is one localStorage entry, `prefix` + key, holding the kind and the value as text
// ("i" + decimal integer, "f" + float with every digit it needs, "s" + the string). Sets and
// deletes only change memory and mark the key dirty; `Flush` writes the dirty entries. The page
// flushes once per frame and when it is hidden or closed, so closing the tab loses nothing.
//
// Each entry is read on its own: one that cannot be read is left out (and left in localStorage)
// and never costs the others. When the browser refuses storage (disabled, a private window that
// forbids it) the game still runs, with the save in memory only, after an error line. Three
// cases keep the save readable but stop this page from writing over it, each said on the page
// (`Notice`) and in the log: entries exist and none of them can be read (they stay untouched);
// another tab holds the save (`Module.sirenSaveElsewhere`, apps/web/save-page.js). When a write is
// refused (the quota is full, also at start) the change stays dirty and is tried again on every
// flush; the page says progress cannot be saved until space is freed, and the line goes once a
// flush succeeds. The error is logged once per run of failures.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/prefs/Store.h"
#include "engine/prefs/ValueTable.h"

namespace engine::prefs {

class WebStore final : public Store {
  public:
    static constexpr std::string_view kDefaultPrefix = "siren/";
    static constexpr std::string_view kOtherPrefix = "siren~/";

    // Loads every entry under `prefix`. An entry whose text is not a stored value is left out
    // (one error line counts them) and is replaced the next time the game writes that key.
    // With `problems`, the error lines go there instead of the log, for a host that logs them
    // once its log listeners exist.
    // With the default prefix, the save is under the prefix "siren:active" names, if it names
    // one of the two save prefixes ("siren/" and "siren~/").
    static std::unique_ptr<WebStore> Open(std::string prefix = std::string(kDefaultPrefix),
                                          std::vector<std::string>* problems = nullptr);

    ~WebStore() override;
    WebStore(const WebStore&) = delete;
    WebStore& operator=(const WebStore&) = delete;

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

    // Writes the changes since the last successful flush; nothing when nothing changed.
    void Flush() override;

    // False when this page does not write the save (no storage, nothing readable, another tab
    // holds it): the save then lives only as long as the page.
    bool Persistent() const { return persistent_; }
    bool HasPendingChanges() const { return clearAll_ || !dirty_.empty(); }
    // Entries under the prefix that could not be read at open.
    std::size_t UnreadableEntries() const { return unreadable_; }
    // What the page says about the save now; empty when all is well.
    const std::string& NoticeText() const { return notice_; }

    static constexpr std::string_view kFullNotice =
        "Progress cannot be saved: the browser's storage is full. Free some space; the game keeps "
        "trying.";
    static constexpr std::string_view kElsewhereNotice =
        "The game is open in another tab: progress in this tab is not saved.";
    static constexpr std::string_view kUnreadableNotice =
        "The saved game could not be read. It is kept as it is; this game is not saved.";

    // Replaces the whole save with `entries` (the page reloads right after, so the game restarts
    // on it): written under the other of the two prefixes first, then switched to by one
    // pointer entry ("siren:active"), and the old entries removed. When the storage cannot hold
    // both, the old entries are removed first and, should the new ones still not fit, written
    // back from memory. From then on this page writes nothing (the save is no longer its own).
    // False with the reason when it cannot be done; the save is then as it was.
    bool ReplaceAll(const std::vector<std::pair<std::string, Value>>& entries, std::string& error);
    const std::string& Prefix() const { return prefix_; }
    // The localStorage entry naming the prefix the save lives under ("siren/" when absent).
    static constexpr std::string_view kActiveEntry = "siren:active";

    // The text an entry holds for a value, and back; false for text that is not a stored value.
    static std::string Encode(const Value& value);
    static bool Decode(std::string_view text, Value& out);

  private:
    explicit WebStore(std::string prefix);
    void MarkDirty(std::string_view key);
    // Reads the loader's lines into the table; the number of entries, readable or not.
    std::size_t Load(std::string_view lines);
    void Notice(std::string_view text);

    std::string prefix_;
    ValueTable table_;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
    bool clearAll_ = false;
    bool persistent_ = false;
    bool failing_ = false;
    std::size_t unreadable_ = 0;
    std::string notice_;
};

}  // namespace engine::prefs
