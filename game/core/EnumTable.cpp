/*
 * Sorts the named values once, in the constructor, and builds three indexes over them for lookups
 * by value, key and identifier. The lookups return pointers into the sorted list, so a result
 * lasts only as long as its table.
 */
#include "game/core/EnumTable.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"

namespace game {

EnumTable::EnumTable(const char* typeName, std::vector<Entry> entries)
    : typeName_(typeName), entries_(std::move(entries)) {
    // The stable sort keeps entries of equal value in their listed order, so the first listed one
    // takes the slot below.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.value < b.value; });
    if (entries_.empty()) return;
    minValue_ = entries_.front().value;
    // One slot per value of the span, gaps included: values 3, 5 and 6 give four slots holding 0,
    // -1, 1 and 2.
    byValue_.assign(static_cast<std::size_t>(entries_.back().value - minValue_) + 1, -1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto& slot = byValue_[static_cast<std::size_t>(entries_[i].value - minValue_)];
        if (slot < 0) slot = static_cast<std::int32_t>(i);
        // The first spelling of a key or identifier wins.
        byKey_.emplace(entries_[i].key, i);
        byName_.emplace(entries_[i].name, i);
    }
}

const EnumTable::Entry* EnumTable::ByValue(std::int32_t value) const {
    if (byValue_.empty() || value < minValue_) return nullptr;
    // Widened to 64 bits because a large value minus a negative minimum would overflow 32 bits.
    auto offset = static_cast<std::size_t>(static_cast<std::int64_t>(value) - minValue_);
    if (offset >= byValue_.size() || byValue_[offset] < 0) return nullptr;
    return &entries_[static_cast<std::size_t>(byValue_[offset])];
}

const EnumTable::Entry* EnumTable::ByKey(std::string_view key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &entries_[it->second];
}

const EnumTable::Entry* EnumTable::ByName(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

namespace detail {

std::string DecimalDigits(std::int32_t value) {
    return std::to_string(value);
}

void LogUnknownKey(const EnumTable& table, std::string_view key) {
    engine::log::Error(std::string("string2Enum<") + table.TypeName() + ">: 没有名为\"" +
                       std::string(key) + "\"的枚举值");
}

}  // namespace detail
}  // namespace game
