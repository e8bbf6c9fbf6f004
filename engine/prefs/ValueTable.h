#pragma once
// Internal to the store back ends: the in-memory key/value map both of them read from.
//
// Gets are the hot path (many per frame, from every manager), so this is a flat open-addressing
// table rather than std::unordered_map: one probe into a dense slot array, whose 32-bit hash tag
// rejects most mismatches without touching the entry, then one entry read. Lookups take a
// string_view and never allocate.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/Store.h"

namespace engine::prefs {

// The alternatives are in `Kind` order, so `index()` is the kind.
using Value = std::variant<std::int32_t, float, std::string>;

inline Kind KindOfValue(const Value& v) {
    return static_cast<Kind>(v.index());
}

class ValueTable {
  public:
    struct Entry {
        std::string key;
        Value value;
        std::uint64_t hash = 0;
    };

    // nullptr when absent. The pointer is good until the next change to the table.
    const Value* Find(std::string_view key) const;

    void Set(std::string_view key, Value value);

    std::int32_t GetInt(std::string_view key, std::int32_t def) const {
        const Value* v = Find(key);
        const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
        return i ? *i : def;
    }
    float GetFloat(std::string_view key, float def) const {
        const Value* v = Find(key);
        const auto* f = v ? std::get_if<float>(v) : nullptr;
        return f ? *f : def;
    }
    std::string GetString(std::string_view key, std::string_view def) const {
        const Value* v = Find(key);
        const auto* s = v ? std::get_if<std::string>(v) : nullptr;
        return s ? *s : std::string(def);
    }
    bool KindOf(std::string_view key, Kind& out) const {
        const Value* v = Find(key);
        if (!v) return false;
        out = KindOfValue(*v);
        return true;
    }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // True when the key was there.
    bool Erase(std::string_view key);
    void Clear();

    // Sorted, so that listings are stable from run to run.
    std::vector<std::string> Keys() const;

    // Every entry, in no particular order.
    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

  private:
    static constexpr std::uint64_t kEmpty = 0;
    static std::uint64_t HashOf(std::string_view key);
    // A slot holds the hash's top 32 bits and the entry index + 1; 0 is empty.
    static std::uint64_t MakeSlot(std::uint64_t hash, std::size_t index) {
        return (hash & 0xFFFFFFFF00000000ull) | (static_cast<std::uint64_t>(index) + 1);
    }
    static std::size_t IndexOf(std::uint64_t slot) {
        return static_cast<std::size_t>((slot & 0xFFFFFFFFull) - 1);
    }
    // The slot position holding the key, or npos.
    std::size_t FindSlot(std::string_view key, std::uint64_t hash) const;
    void PlaceSlot(std::uint64_t hash, std::size_t index);
    void Grow();

    std::vector<Entry> entries_;
    std::vector<std::uint64_t> slots_;  // size is a power of two, at most half full
};

}  // namespace engine::prefs
