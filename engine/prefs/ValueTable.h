#pragma once
// Internal to the store back ends: the in-memory key/value map both of them read from.
// Lookups take a string_view without building a std::string, so int and float gets allocate
// nothing.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

    const Value* Find(std::string_view key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }

    template <typename T>
    void Set(std::string_view key, T&& value) {
        auto it = map_.find(key);
        if (it == map_.end())
            map_.emplace(std::string(key), Value(std::forward<T>(value)));
        else
            it->second = std::forward<T>(value);
    }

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
    bool Has(std::string_view key) const { return map_.find(key) != map_.end(); }

    // True when the key was there.
    bool Erase(std::string_view key) {
        auto it = map_.find(key);
        if (it == map_.end()) return false;
        map_.erase(it);
        return true;
    }
    void Clear() { map_.clear(); }

    // Sorted, so that listings are stable from run to run.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        keys.reserve(map_.size());
        for (const auto& [k, v] : map_) keys.push_back(k);
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    const Map& Entries() const { return map_; }
    std::size_t Size() const { return map_.size(); }

private:
    Map map_;
};

}  // namespace engine::prefs
