#pragma once
// Names of the keyed enumerations. Every value can carry two names:
// - its config key, the name the tables and save keys use ("火警车库_3"), and
// - its identifier, the C++ enumerator name the console shows and accepts ("FireGarageSpot_3").
// For enumerations whose keys are plain words (NPCType, CarType, the rule-built IDs) the two
// are the same text. A value without a name is written as its decimal digits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace game {

class EnumTable {
  public:
    struct Entry {
        std::int32_t value = 0;
        std::string key;
        std::string name;
    };

    EnumTable(const char* typeName, std::vector<Entry> entries);

    // The enumeration's C++ name, e.g. "BuildingID".
    const char* TypeName() const { return typeName_; }
    // Every named value, in value order.
    const std::vector<Entry>& Entries() const { return entries_; }

    // The entry of a value, key or identifier; nullptr when there is none. Exact matches only.
    const Entry* ByValue(std::int32_t value) const;
    const Entry* ByKey(std::string_view key) const;
    const Entry* ByName(std::string_view name) const;

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Index = std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>>;

    const char* typeName_;
    std::vector<Entry> entries_;
    std::int32_t minValue_ = 0;
    std::vector<std::int32_t> byValue_;  // value - minValue_ -> entry index, -1 for none
    Index byKey_;
    Index byName_;
};

// An enumeration is keyed when an overload `const EnumTable& EnumTableOf(E)` exists for it
// (found by argument-dependent lookup; see ConfigEnums.h).
template <class E>
concept KeyedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumTableOf(e) } -> std::same_as<const EnumTable&>;
};

namespace detail {
std::string DecimalDigits(std::int32_t value);
void LogUnknownKey(const EnumTable& table, std::string_view key);
}  // namespace detail

// "BuildingID".
template <KeyedEnum E>
const char* EnumTypeName() {
    return EnumTableOf(E{}).TypeName();
}

// The config key of a value: EnumKey(BuildingID::FireGarage) == "火警车库"; a value without
// a name gives its decimal digits, which match no row.
template <KeyedEnum E>
std::string EnumKey(E value) {
    const auto* e = EnumTableOf(E{}).ByValue(static_cast<std::int32_t>(value));
    return e ? e->key : detail::DecimalDigits(static_cast<std::int32_t>(value));
}

// The identifier of a value, "FireGarage"; decimal digits for a value without a name.
template <KeyedEnum E>
std::string EnumName(E value) {
    const auto* e = EnumTableOf(E{}).ByValue(static_cast<std::int32_t>(value));
    return e ? e->name : detail::DecimalDigits(static_cast<std::int32_t>(value));
}

// Whether the value has a name at all.
template <KeyedEnum E>
bool EnumIsNamed(E value) {
    return EnumTableOf(E{}).ByValue(static_cast<std::int32_t>(value)) != nullptr;
}

// Key -> value, exact and case-sensitive; empty when no value has that key. Quiet.
template <KeyedEnum E>
std::optional<E> FindEnumByKey(std::string_view key) {
    const auto* e = EnumTableOf(E{}).ByKey(key);
    if (!e) return std::nullopt;
    return static_cast<E>(e->value);
}

// Key -> value, exact and case-sensitive. A key that names no value logs an error and gives
// nothing; the caller ends its operation there.
template <KeyedEnum E>
std::optional<E> string2Enum(std::string_view key) {
    auto v = FindEnumByKey<E>(key);
    if (!v) detail::LogUnknownKey(EnumTableOf(E{}), key);
    return v;
}

// Identifier -> value, exact and case-sensitive; empty when unknown. Quiet (the console
// reports its own errors).
template <KeyedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto* e = EnumTableOf(E{}).ByName(name);
    if (!e) return std::nullopt;
    return static_cast<E>(e->value);
}

}  // namespace game
