#include "engine/prefs/WebStore.h"

#include <emscripten/emscripten.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

// localStorage throws when storage is disabled or full; every call catches and reports 0.
// clang-format off
// 1: readable; 0: no localStorage at all (disabled, forbidden).
EM_JS(int, siren_ls_readable, (), {
    try {
        var ls = window.localStorage;
        return typeof ls.length === "number" ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// 1: a small write goes through; 0: refused (the quota is full).
EM_JS(int, siren_ls_writable, (), {
    try {
        var probe = "__siren_probe__";
        window.localStorage.setItem(probe, "1");
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

// Every entry under the prefix, one line each: the JSON array [unprefixed key, text]. Each line
// is read on its own, so one bad entry (an unpaired UTF-16 half, which JSON.stringify writes as a
// lone escape) cannot take the others with it. In a malloc'd string.
EM_JS(char*, siren_ls_load, (const char* prefix), {
    var p = UTF8ToString(prefix);
    var lines = [];
    try {
        var ls = window.localStorage;
        for (var i = 0; i < ls.length; i++) {
            var k = ls.key(i);
            if (k !== null && k.lastIndexOf(p, 0) === 0)
                lines.push(JSON.stringify([k.substring(p.length), ls.getItem(k)]));
        }
    } catch (e) {
    }
    return allocateUTF8(lines.join("\n"));
});

// The text of one entry, in a malloc'd string; null when absent.
EM_JS(char*, siren_ls_get, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        return v === null ? 0 : allocateUTF8(v);
    } catch (e) {
        return 0;
    }
});

// Whether another tab of this page holds the save (save-page.js asked at start).
EM_JS(int, siren_ls_elsewhere, (), {
    return Module.sirenSaveElsewhere === true ? 1 : 0;
});

// The line the page shows about the save; empty hides it.
EM_JS(void, siren_ls_notice, (const char* text), {
    var t = UTF8ToString(text);
    if (typeof Module.sirenSaveNotice === "function") Module.sirenSaveNotice(t);
});

EM_JS(int, siren_ls_set, (const char* key, int keyLen, const char* value, int valueLen), {
    try {
        window.localStorage.setItem(UTF8ToString(key, keyLen), UTF8ToString(value, valueLen));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, siren_ls_remove, (const char* key, int keyLen), {
    try {
        // Removing an entry that does not exist is no error, so deleting a key that was never
        // stored still reports 1.
        window.localStorage.removeItem(UTF8ToString(key, keyLen));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, siren_ls_clear_prefix, (const char* prefix), {
    var p = UTF8ToString(prefix);
    try {
        var ls = window.localStorage;
        var doomed = [];
        for (var i = 0; i < ls.length; i++) {
            var k = ls.key(i);
            if (k !== null && k.lastIndexOf(p, 0) === 0) doomed.push(k);
        }
        // Removal waits until the scan is over: deleting inside the loop would shift the indexes
        // that ls.key uses and skip entries.
        doomed.forEach(function(k) { ls.removeItem(k); });
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine::prefs {

namespace {

int Len(std::string_view s) {
    return static_cast<int>(s.size());
}

}  // namespace

std::string WebStore::Encode(const Value& value) {
    switch (KindOfValue(value)) {
        case Kind::Int:
            // The first letter carries the kind, so the integer -5 becomes "i-5" and stays
            // distinct from the string "s-5".
            return "i" + std::to_string(std::get<std::int32_t>(value));
        case Kind::Float: {
            // max_digits10 (9) brings every float back bit for bit; inf and nan as C prints them.
            char buf[48];
            std::snprintf(buf, sizeof buf, "f%.9g", static_cast<double>(std::get<float>(value)));
            return buf;
        }
        case Kind::String:
            return "s" + std::get<std::string>(value);
    }
    return {};
}

bool WebStore::Decode(std::string_view text, Value& out) {
    if (text.empty()) return false;
    std::string body(text.substr(1));
    switch (text.front()) {
        case 'i': {
            if (body.empty() || body.front() == ' ' || body.front() == '+') return false;
            errno = 0;
            char* end = nullptr;
            long long v = std::strtoll(body.c_str(), &end, 10);
            // The end check refuses trailing text, as in "i12x", and also "i-", where no digits
            // are read.
            if (errno != 0 || end != body.c_str() + body.size()) return false;
            // 2147483648 fits a long long but not an int32, so it is refused here instead of
            // wrapping.
            if (v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max())
                return false;
            out = static_cast<std::int32_t>(v);
            return true;
        }
        case 'f': {
            if (body.empty() || body.front() == ' ') return false;
            char* end = nullptr;
            float v = std::strtof(body.c_str(), &end);
            // errno is not consulted: strtof may set it for tiny subnormal floats that Encode
            // wrote and that read back correctly.
            if (end != body.c_str() + body.size()) return false;
            out = v;
            return true;
        }
        case 's':
            // A lone "s" is a stored empty string, unlike empty text, which is refused at the top.
            out = std::move(body);
            return true;
        default:
            return false;
    }
}

std::unique_ptr<WebStore> WebStore::Open(std::string prefix, std::vector<std::string>* problems) {
    auto report = [problems](std::string text) {
        if (problems)
            problems->push_back(std::move(text));
        else
            log::Error(text);
    };
    if (prefix == kDefaultPrefix && siren_ls_readable()) {
        // After an import the save lives under the other prefix.
        if (char* active = siren_ls_get(std::string(kActiveEntry).c_str())) {
            if (active == kOtherPrefix) prefix = std::string(kOtherPrefix);
            std::free(active);
        }
    }
    std::unique_ptr<WebStore> store(new WebStore(std::move(prefix)));
    if (!siren_ls_readable()) {
        report("localStorage is not available: the save lives only as long as this page");
        return store;
    }
    char* raw = siren_ls_load(store->prefix_.c_str());
    std::size_t entries = store->Load(raw ? raw : "");
    std::free(raw);
    if (store->unreadable_ > 0)
        report(fmt::format("the save in localStorage had {} unreadable entries; they were left out",
                           store->unreadable_));

    if (entries > 0 && store->unreadable_ == entries) {
        // Nothing could be read: a fresh game writing over them would end that save for good.
        report(
            fmt::format("none of the {} entries of the save in localStorage could be read; "
                        "they are kept as they are and this game is not saved",
                        entries));
        store->Notice(kUnreadableNotice);
        return store;
    }
    if (siren_ls_elsewhere()) {
        report("the game is open in another tab: this tab does not save");
        store->Notice(kElsewhereNotice);
        return store;
    }
    store->persistent_ = true;
    if (!siren_ls_writable()) {
        // Reading works on a full quota: the save is loaded, and writes are tried every frame.
        report("localStorage is full: progress cannot be saved until space is freed");
        store->failing_ = true;
        store->Notice(kFullNotice);
    }
    return store;
}

std::size_t WebStore::Load(std::string_view lines) {
    std::size_t entries = 0;
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        std::string_view line = lines.substr(0, end);
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
        ++entries;
        nlohmann::json pair = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
        Value v;
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string() &&
            Decode(pair[1].get_ref<const std::string&>(), v))
            table_.Set(pair[0].get_ref<const std::string&>(), std::move(v));
        else
            ++unreadable_;
    }
    return entries;
}

void WebStore::Notice(std::string_view text) {
    if (notice_ == text) return;
    notice_ = std::string(text);
    siren_ls_notice(notice_.c_str());
}

WebStore::WebStore(std::string prefix) : prefix_(std::move(prefix)) {}

WebStore::~WebStore() {
    Flush();
}

void WebStore::MarkDirty(std::string_view key) {
    // The transparent lookup spares building a std::string for a key that is already dirty.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void WebStore::SetInt(std::string_view key, std::int32_t value) {
    table_.Set(key, value);
    MarkDirty(key);
}
void WebStore::SetFloat(std::string_view key, float value) {
    table_.Set(key, value);
    MarkDirty(key);
}
void WebStore::SetString(std::string_view key, std::string_view value) {
    table_.Set(key, std::string(value));
    MarkDirty(key);
}

std::int32_t WebStore::GetInt(std::string_view key, std::int32_t def) const {
    return table_.GetInt(key, def);
}
float WebStore::GetFloat(std::string_view key, float def) const {
    return table_.GetFloat(key, def);
}
std::string WebStore::GetString(std::string_view key, std::string_view def) const {
    return table_.GetString(key, def);
}
bool WebStore::HasKey(std::string_view key) const {
    return table_.Has(key);
}
bool WebStore::KindOf(std::string_view key, Kind& out) const {
    return table_.KindOf(key, out);
}
void WebStore::DeleteKey(std::string_view key) {
    // Also when it was not loaded: an unreadable entry under that key goes too.
    table_.Erase(key);
    MarkDirty(key);
}
void WebStore::DeleteAll() {
    table_.Clear();
    // Older pending changes are void once the whole prefix goes; keys set afterwards are marked
    // again and written after the clear.
    dirty_.clear();
    clearAll_ = true;
}
std::vector<std::string> WebStore::Keys() const {
    return table_.Keys();
}

void WebStore::Flush() {
    WritePending();
    if (!persistent_ || !HasPendingChanges()) return;
    bool ok = true;
    if (clearAll_) {
        if (siren_ls_clear_prefix(prefix_.c_str()))
            clearAll_ = false;
        else
            ok = false;
    }
    // After a refused clear, writing single keys would mix the old save with the new one.
    if (ok) {
        std::string entryKey;
        for (auto it = dirty_.begin(); it != dirty_.end();) {
            entryKey.assign(prefix_).append(*it);
            const Value* v = table_.Find(*it);
            bool written;
            if (v) {
                std::string text = Encode(*v);
                written = siren_ls_set(entryKey.data(), Len(entryKey), text.data(), Len(text)) != 0;
            } else {
                written = siren_ls_remove(entryKey.data(), Len(entryKey)) != 0;
            }
            if (written) {
                it = dirty_.erase(it);
            } else {
                ok = false;
                ++it;
            }
        }
    }
    if (!ok && !failing_)
        log::Error(
            "the save could not be written to localStorage (storage full or refused); "
            "it will be tried again");
    if (!ok) Notice(kFullNotice);
    // Rewriting keys in place may fit where nothing new does: the storage has room again only
    // once a new entry fits too.
    if (ok && failing_ && siren_ls_writable()) {
        log::Info("the save is written to localStorage again");
        Notice("");
        failing_ = false;
    }
    if (!ok) failing_ = true;
}

}  // namespace engine::prefs

namespace engine::prefs {

namespace {

// Writes every entry under `prefix`; false at the first refusal.
bool WriteEntries(const std::string& prefix,
                  const std::vector<std::pair<std::string, Value>>& entries) {
    std::string key;
    for (const auto& [name, value] : entries) {
        key.assign(prefix).append(name);
        const std::string text = WebStore::Encode(value);
        if (!siren_ls_set(key.data(), Len(key), text.data(), Len(text))) return false;
    }
    return true;
}

}  // namespace

bool WebStore::ReplaceAll(const std::vector<std::pair<std::string, Value>>& entries,
                          std::string& error) {
    if (!persistent_) {
        error = notice_.empty() ? "this page has no storage to import into" : notice_;
        return false;
    }
    Flush();
    const std::string old = prefix_;
    const std::string staging(old == kOtherPrefix ? kDefaultPrefix : kOtherPrefix);
    const std::string active(kActiveEntry);
    siren_ls_clear_prefix(staging.c_str());
    bool written = WriteEntries(staging, entries);
    if (!written) {
        // No room for both saves: the old one goes first, and comes back from memory if the
        // new one still does not fit.
        siren_ls_clear_prefix(staging.c_str());
        std::vector<std::pair<std::string, Value>> kept;
        for (const ValueTable::Entry& e : table_.Entries()) kept.emplace_back(e.key, e.value);
        siren_ls_clear_prefix(old.c_str());
        written = WriteEntries(staging, entries);
        if (!written) {
            siren_ls_clear_prefix(staging.c_str());
            WriteEntries(old, kept);
            error = "the browser's storage cannot hold the imported save";
            return false;
        }
    }
    // The switch: one entry names the save's prefix.
    if (!siren_ls_set(active.data(), Len(active), staging.data(), Len(staging))) {
        siren_ls_clear_prefix(staging.c_str());
        std::vector<std::pair<std::string, Value>> kept;
        for (const ValueTable::Entry& e : table_.Entries()) kept.emplace_back(e.key, e.value);
        WriteEntries(old, kept);
        error = "the browser's storage refused the switch to the imported save";
        return false;
    }
    siren_ls_clear_prefix(old.c_str());
    // The game still running here must not write its state over the imported save; what it
    // reads (and an export) is the imported save until the page reloads.
    persistent_ = false;
    dirty_.clear();
    clearAll_ = false;
    prefix_ = staging;
    table_.Clear();
    for (const auto& [name, value] : entries) table_.Set(name, value);
    return true;
}

}  // namespace engine::prefs
