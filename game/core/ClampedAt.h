#pragma once
// Reads of lists indexed by stored values (levels, counts, the prestige level): the save may
// hold anything, so an index outside the list is clamped to its first or last entry with a
// warning instead of being read out of bounds.
#include <cstddef>
#include <string_view>
#include <vector>

namespace game {

namespace detail {
// Logs the clamp of `index` into a list of `size` entries; `what` names the list.
void LogClamped(std::string_view what, long long index, std::size_t size);
}  // namespace detail

// The index clamped into [0, size - 1] (a warning when it had to move); -1 for an empty list.
long long ClampIndex(long long index, std::size_t size, std::string_view what);

// The entry at index, clamped; nullptr (with a warning) for an empty list.
template <class T>
const T* ClampedPtr(const std::vector<T>& list, long long index, std::string_view what) {
    long long i = ClampIndex(index, list.size(), what);
    return i < 0 ? nullptr : &list[static_cast<std::size_t>(i)];
}

// The entry at index, clamped; `fallback` for an empty list.
template <class T>
T ClampedAt(const std::vector<T>& list, long long index, std::string_view what, T fallback = T{}) {
    const T* p = ClampedPtr(list, index, what);
    return p ? *p : fallback;
}

}  // namespace game
