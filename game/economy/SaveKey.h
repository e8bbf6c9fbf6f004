#pragma once
// Internal to the row accessors: a row's save key (ID + suffix or prefix + ID) composed in a
// buffer the accessor owns (a thread_local string), so that the hundreds of reads one income
// evaluation makes do not allocate. The view is good until that buffer is used again.
#include <string>
#include <string_view>

namespace game {

inline std::string_view ComposeKey(std::string& buffer, std::string_view a, std::string_view b) {
    buffer.assign(a);
    buffer.append(b);
    return buffer;
}

}  // namespace game
