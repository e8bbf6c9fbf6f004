#pragma once
// Identity of anything a timer, routine or tween can be bound to: scene objects, components,
// materials. Ids come from one process-wide counter and are never reused in a run, so a stale id
// can be looked up safely and simply finds nothing.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
    std::uint64_t value = 0;

    // 0 is "no object"; every id from Next() is valid.
    constexpr bool Valid() const { return value != 0; }
    // A fresh id, greater than every id handed out before.
    static ObjectId Next();

    friend constexpr auto operator<=>(ObjectId, ObjectId) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(engine::ObjectId id) const noexcept {
        return std::hash<std::uint64_t>{}(id.value);
    }
};
