/*
 * Turns a stored index into one that can be read from a list, and logs one warning whenever the
 * index could not be used as given.
 */
#include "game/core/ClampedAt.h"

#include <string>

#include "engine/log/Log.h"

namespace game {

namespace detail {

void LogClamped(std::string_view what, long long index, std::size_t size) {
    std::string text(what);
    if (size == 0) {
        text += ": the list is empty, index " + std::to_string(index) + " has no entry";
    } else {
        long long last = static_cast<long long>(size) - 1;
        long long to = index < 0 ? 0 : last;
        text += ": index " + std::to_string(index) + " is outside 0.." + std::to_string(last) +
                ", clamped to " + std::to_string(to);
    }
    engine::log::Warning(text);
}

}  // namespace detail

long long ClampIndex(long long index, std::size_t size, std::string_view what) {
    if (size == 0) {
        detail::LogClamped(what, index, size);
        return -1;
    }
    // The size is made signed first so that negative indexes compare correctly. With size 3, index
    // 7 returns 2 and index -4 returns 0.
    long long last = static_cast<long long>(size) - 1;
    if (index >= 0 && index <= last) return index;
    detail::LogClamped(what, index, size);
    return index < 0 ? 0 : last;
}

}  // namespace game
