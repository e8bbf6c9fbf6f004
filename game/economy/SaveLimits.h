#pragma once
// The largest value an integer save key may hold, from the loaded tables: what a read clamps a
// stored count to, and what an imported save is checked against.
#include <optional>
#include <string_view>

namespace game {

class DataManager;

struct SaveCeiling {
    int max = 0;
    // A count (workers hired, pending jobs) is clamped to `max` when read; a level is clamped by
    // the lists it indexes (ClampedAt), so a read leaves it as stored.
    bool count = false;
};

// The ceiling of `key`: an equipment's "CurLevel" (its level count), a building's "CurLevel" (3),
// "EmployeeCount" + building ID (the places of work of its equipment list), and the pending-job
// counters capped at 99. nullopt for any other key, and while `data` is null or the key names no
// row.
std::optional<SaveCeiling> SaveCeilingOf(std::string_view key, const DataManager* data);

// Only for the keys SaveCeilingOf knows a count for: a cheap test on the name, for the hot
// read path.
bool MayBeCountKey(std::string_view key);

// What GameDataManager reads a count key as at most (the tables install it when they are made):
// SaveCeilingOf on the registry's tables, for the count keys only.
std::optional<int> CountCeilingOf(std::string_view key);

}  // namespace game
