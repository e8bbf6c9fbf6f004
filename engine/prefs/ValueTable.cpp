/*
 * Maps string keys to values with two vectors: a dense list of entries and a slot array that
 * points into it by index. A lookup hashes the key, then walks the slots until it meets the key or
 * an empty slot. Inserting appends an entry and claims a slot; erasing repairs both vectors,
 * because probe runs must stay unbroken and entries gapless. At least half of the slots stay
 * empty, which is what ends a search for an absent key.
 */
#include "engine/prefs/ValueTable.h"

#include <algorithm>
#include <functional>

namespace engine::prefs {

namespace {
constexpr std::size_t kNpos = static_cast<std::size_t>(-1);
}

std::uint64_t ValueTable::HashOf(std::string_view key) {
    // Mixed so that both the low bits (position) and the high bits (tag) are well spread.
    std::uint64_t h = std::hash<std::string_view>{}(key);
    // With a 32-bit size_t the first shift changes nothing; the multiplication is what fills the
    // upper half used for the tag.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

std::size_t ValueTable::FindSlot(std::string_view key, std::uint64_t hash) const {
    if (slots_.empty()) return kNpos;
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t tag = hash & 0xFFFFFFFF00000000ull;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint64_t s = slots_[i];
        if (s == kEmpty) return kNpos;
        // Equal tags do not prove equal keys, so the string comparison decides.
        if ((s & 0xFFFFFFFF00000000ull) == tag && entries_[IndexOf(s)].key == key) return i;
    }
}

const Value* ValueTable::Find(std::string_view key) const {
    std::size_t slot = FindSlot(key, HashOf(key));
    return slot == kNpos ? nullptr : &entries_[IndexOf(slots_[slot])].value;
}

void ValueTable::PlaceSlot(std::uint64_t hash, std::size_t index) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i] != kEmpty) i = (i + 1) & mask;
    slots_[i] = MakeSlot(hash, index);
}

void ValueTable::Grow() {
    slots_.assign(std::max<std::size_t>(16, slots_.size() * 2), kEmpty);
    for (std::size_t i = 0; i < entries_.size(); ++i) PlaceSlot(entries_[i].hash, i);
}

void ValueTable::Set(std::string_view key, Value value) {
    const std::uint64_t hash = HashOf(key);
    if (std::size_t slot = FindSlot(key, hash); slot != kNpos) {
        entries_[IndexOf(slots_[slot])].value = std::move(value);
        return;
    }
    // With 16 slots the eighth key still fits (8 * 2 = 16) and the ninth doubles the array to 32.
    // Growing comes before the append because Grow places every entry present, and the new one
    // would otherwise get two slots.
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    entries_.push_back(Entry{std::string(key), std::move(value), hash});
    PlaceSlot(hash, entries_.size() - 1);
}

bool ValueTable::Erase(std::string_view key) {
    std::size_t hole = FindSlot(key, HashOf(key));
    if (hole == kNpos) return false;
    const std::size_t removed = IndexOf(slots_[hole]);
    const std::size_t mask = slots_.size() - 1;

    // Backward-shift deletion: pull later members of the probe run into the hole, so that no
    // lookup stops early at it.
    for (std::size_t j = (hole + 1) & mask; slots_[j] != kEmpty; j = (j + 1) & mask) {
        // In 16 slots with the hole at 14 and j at 1, a home of 15 keeps the entry where it is,
        // while a home of 14 lets it move.
        const std::size_t home = entries_[IndexOf(slots_[j])].hash & mask;
        // The entry at j may move to the hole unless its home lies cyclically in (hole, j].
        const bool homeAfterHole =
            hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (!homeAfterHole) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = kEmpty;

    // Keep entries dense: the last one takes the removed one's place.
    const std::size_t last = entries_.size() - 1;
    if (removed != last) {
        const std::uint64_t lastHash = entries_[last].hash;
        for (std::size_t i = lastHash & mask;; i = (i + 1) & mask) {
            if (slots_[i] != kEmpty && IndexOf(slots_[i]) == last) {
                // The moved entry keeps its probe position; only the index in its slot changes.
                slots_[i] = MakeSlot(lastHash, removed);
                break;
            }
        }
        entries_[removed] = std::move(entries_[last]);
    }
    entries_.pop_back();
    return true;
}

void ValueTable::Clear() {
    entries_.clear();
    std::fill(slots_.begin(), slots_.end(), kEmpty);
}

std::vector<std::string> ValueTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& e : entries_) keys.push_back(e.key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace engine::prefs
