#pragma once
// One loaded config table: the rows in file order plus indexes for the lookups that run many
// times per frame. The first row of a duplicated ID is the one every lookup finds.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/EnumTable.h"

namespace engine::assets {
class AssetStore;
}

namespace game {

namespace detail {
// "找不到ID为<color=red>" + id + "</color>的" + typeName + "数据", as a warning.
void LogRowNotFound(std::string_view id, std::string_view typeName);
}  // namespace detail

// The shared lookup: the first row whose ID equals `ID` exactly, in table order; otherwise the
// not-found warning and nullptr. A linear scan; the tables' own lookups use their index.
template <class T>
const T* GetData(std::string_view ID, const std::vector<T>& rows) {
    for (const T& row : rows)
        if (row.ID == ID) return &row;
    detail::LogRowNotFound(ID, T::kTypeName);
    return nullptr;
}

template <class T>
class ConfigTable {
  public:
    // Reads "JsonData/<name>.json". A file that is missing or does not parse leaves the table
    // empty and logs an error. `keys` (optional) is the key enumeration whose values the
    // enumeration lookups index.
    void Load(const engine::assets::AssetStore& assets, std::string_view name,
              const EnumTable* keys);
    // Replaces the rows (tests and tools) and rebuilds the indexes.
    void Assign(std::vector<T> rows, const EnumTable* keys);

    const std::vector<T>& Rows() const { return rows_; }
    // Changes whenever the rows are replaced (unique across tables), so that what keeps
    // pointers to rows can tell that they went away.
    std::uint64_t Generation() const { return generation_; }

    // First row with that ID, or the not-found warning and nullptr.
    const T* Find(std::string_view id) const;
    // The row whose ID is the key of enumeration value `value`; the not-found warning (with the
    // key, or the value's digits) and nullptr when there is none.
    const T* FindByValue(std::int32_t value) const;
    // As Find, without the warning.
    const T* FindQuiet(std::string_view id) const;

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    void Reindex(const EnumTable* keys);

    std::vector<T> rows_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> byId_;
    const EnumTable* keys_ = nullptr;
    std::int32_t minValue_ = 0;
    std::vector<std::int32_t> byValue_;  // value - minValue_ -> row index, -1 for none
    std::uint64_t generation_ = 0;
};

namespace detail {
std::uint64_t NextTableGeneration();
}

}  // namespace game
