/*
 * Hands out increasing ids from an atomic counter, starting at 1.
 */
#include "engine/core/ObjectId.h"

#include <atomic>

namespace engine {

ObjectId ObjectId::Next() {
    static std::atomic<std::uint64_t> counter{0};
    return ObjectId{++counter};
}

}  // namespace engine
