#pragma once
// Internal to the economy rows: reads of per-level lists at an index that comes from the save.
// The in-range case is a plain read; only a stored level outside the list builds the warning
// text (ClampedAt), so the formulas stay cheap on the income path.
#include <string>
#include <vector>

#include "game/core/ClampedAt.h"
#include "game/economy/BaseData.h"

namespace game::levels {

inline std::string What(const BaseData& row, const char* field) {
    std::string what(row.TypeName());
    what += ' ';
    what += row.ID;
    what += ' ';
    what += field;
    return what;
}

// list[index], clamped into the list with a warning; `fallback` for an empty list (quietly:
// a row without that list simply has nothing there).
template <class T>
T At(const std::vector<T>& list, long long index, const BaseData& row, const char* field,
     T fallback = T{}) {
    if (list.empty()) return fallback;
    if (index >= 0 && index < static_cast<long long>(list.size()))
        return list[static_cast<std::size_t>(index)];
    return ClampedAt(list, index, What(row, field), fallback);
}

// start + the first n entries, added in order in 32-bit floats; n beyond the list is clamped
// with a warning, n <= 0 adds nothing.
template <class T>
float SumFirst(float start, const std::vector<T>& list, long long n, const BaseData& row,
               const char* field) {
    if (n <= 0 || list.empty()) return start;
    if (n > static_cast<long long>(list.size()))
        n = ClampIndex(n - 1, list.size(), What(row, field)) + 1;
    float sum = start;
    for (long long i = 0; i < n; ++i) sum += static_cast<float>(list[static_cast<std::size_t>(i)]);
    return sum;
}

}  // namespace game::levels
