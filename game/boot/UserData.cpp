/*
 * Describes save keys from two constant tables: one generated from the header's list of fixed
 * keys, one of patterns for keys built around a config or value name. A lookup compares the fixed
 * names first, then tries the patterns in order. Both tables have static lifetime, so the pointers
 * and spans handed out stay valid.
 */
#include "game/boot/UserData.h"

namespace game {
namespace {

// Money, for example, becomes {"Money", SaveKind::Double, "500", SaveDefault::Value, false}.
#define SIREN_SAVE_KEY_SPEC(name, kind, def, rule) \
    SaveKeySpec{#name, SaveKind::kind, def, SaveDefault::rule, false},
constexpr SaveKeySpec kFixed[] = {SIREN_FIXED_SAVE_KEYS(SIREN_SAVE_KEY_SPEC)};
#undef SIREN_SAVE_KEY_SPEC

// A key built as prefix + name + suffix. With `maxIndex`, the name must be a number from 1 to
// it (the daily and online reward IDs).
struct Family {
    std::string_view prefix;
    std::string_view suffix;
    // 0 accepts any non-empty name.
    int maxIndex;
    SaveKeySpec spec;
};

// The first fitting row wins, so the order matters when a key matches both one row's prefix and
// another's suffix.
constexpr Family kFamilies[] = {
    // Equipment and building IDs are distinct config keys, so one family serves both.
    {"",
     "CurLevel",
     0,
     {"<equipment or building ID>CurLevel", SaveKind::Int, "1", SaveDefault::Value, true}},
    {"",
     "IsUnlock",
     0,
     {"<equipment or building ID>IsUnlock", SaveKind::Bool, "", SaveDefault::FromRow, true}},
    {"",
     "IsEmployed",
     0,
     {"<equipment ID>IsEmployed", SaveKind::Bool, "0", SaveDefault::Value, true}},
    {"EmployeeCount",
     "",
     0,
     {"EmployeeCount<building ID>", SaveKind::Int, "0", SaveDefault::Value, true}},
    {"ResearchLv",
     "",
     0,
     {"ResearchLv<research item ID>", SaveKind::Int, "0", SaveDefault::Value, true}},
    {"BuildDate",
     "",
     0,
     {"BuildDate<research item ID>", SaveKind::Date, "", SaveDefault::Now, true}},
    {"InBuilding",
     "",
     0,
     {"InBuilding<research item ID>", SaveKind::Bool, "0", SaveDefault::Value, true}},
    {"StaffLevel", "", 0, {"StaffLevel<staff ID>", SaveKind::Int, "0", SaveDefault::Value, true}},
    {"StaffPatch", "", 0, {"StaffPatch<staff ID>", SaveKind::Int, "0", SaveDefault::Value, true}},
    {"Cumulative", "", 0, {"Cumulative<staff ID>", SaveKind::Int, "0", SaveDefault::Value, true}},
    {"WorkBuildingId",
     "",
     0,
     {"WorkBuildingId<staff ID>", SaveKind::String, "", SaveDefault::Value, true}},
    {"TaskID", "", 0, {"TaskID<task ID>", SaveKind::Bool, "0", SaveDefault::Value, true}},
    {"TaskRecord", "", 0, {"TaskRecord<task ID>", SaveKind::Bool, "0", SaveDefault::Value, true}},
    {"",
     "IsCatchCriminal",
     0,
     {"<criminal ID>IsCatchCriminal", SaveKind::Bool, "0", SaveDefault::Value, true}},
    {"",
     "IsReceiveAward",
     0,
     {"<criminal ID>IsReceiveAward", SaveKind::Bool, "0", SaveDefault::Value, true}},
    {"GuideID",
     "",
     0,
     {"GuideID<chapter config key>", SaveKind::Int, "0", SaveDefault::Value, true}},
    {"daily_", "", 7, {"daily_<1-7>", SaveKind::Int, "0", SaveDefault::Value, true}},
    {"online_", "", 4, {"online_<1-4>", SaveKind::Int, "0", SaveDefault::Value, true}},
    {"",
     "ChestAdsTimes",
     0,
     {"<short date>ChestAdsTimes", SaveKind::Int, "5", SaveDefault::Value, true}},
    {"eventID_",
     "",
     0,
     {"eventID_<event name><argument>", SaveKind::Int, "", SaveDefault::None, true}},
};

bool IsIndex(std::string_view middle, int maxIndex) {
    // Two digits at most keeps n small, but also means a maxIndex above 99 could not be reached.
    // Refusing a leading zero leaves one spelling per number: "7" passes, "07" does not.
    if (middle.empty() || middle.size() > 2 || middle[0] == '0') return false;
    int n = 0;
    for (char c : middle) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= maxIndex;
}

bool Fits(const Family& f, std::string_view key) {
    // Also keeps prefix and suffix from overlapping and the substr length below from wrapping.
    if (key.size() <= f.prefix.size() + f.suffix.size()) return false;  // the name is not empty
    if (!key.starts_with(f.prefix) || !key.ends_with(f.suffix)) return false;
    if (f.maxIndex == 0) return true;
    // For "daily_7" the prefix takes 6 of 7 characters, leaving "7", which is within 1 to 7;
    // "daily_8" leaves 8 and fails.
    return IsIndex(key.substr(f.prefix.size(), key.size() - f.prefix.size() - f.suffix.size()),
                   f.maxIndex);
}

}  // namespace

std::span<const SaveKeySpec> FixedSaveKeys() {
    return kFixed;
}

const SaveKeySpec* FindSaveKey(std::string_view key) {
    for (const SaveKeySpec& s : kFixed)
        if (s.pattern == key) return &s;
    // The result describes the whole family, so its pattern is a shape such as "daily_<1-7>", not
    // the key asked for.
    for (const Family& f : kFamilies)
        if (Fits(f, key)) return &f.spec;
    return nullptr;
}

}  // namespace game
