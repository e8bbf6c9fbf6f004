#pragma once
// The integer-keyed publish/subscribe bus every manager and panel talks through.
// Sending is synchronous and re-entrant. A handler added during a send first runs on the next
// send; a handler removed during a send is not called again, even by the send in progress, so
// that a component destroyed mid-dispatch is never reached.
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/framework/EventArgs.h"
#include "game/framework/EventID.h"

namespace game {

using EventHandler = std::function<void(int eventId, const EventArgs& args)>;

class EventManager {
  public:
    struct Token {
        EventID id = EventID::None;
        std::uint64_t serial = 0;
    };

    static EventManager* Instance();
    void OnInstanceInit() {}

    // `owner` identifies the handler for UnRegister (a component registers with itself).
    Token Register(EventID id, const void* owner, EventHandler handler);
    // Removes the most recently added handler of that owner under the id; nothing if absent.
    void UnRegister(EventID id, const void* owner);
    void UnRegister(Token token);
    void UnRegister(EventID id);
    void UnRegisterAll();

    void Send(EventID id, const EventArgs& args = NoArgs());
    // Sends under the id whose decimal digits the text is; anything else is an error and
    // sends nothing (returns false).
    bool Send(std::string_view id, const EventArgs& args = NoArgs());

    std::size_t HandlerCount(EventID id) const;

  private:
    struct Entry {
        const void* owner;
        std::uint64_t serial;
        EventHandler handler;
        bool alive;
    };
    struct List {
        std::deque<Entry> entries;
        std::size_t dead = 0;  // tombstones not yet compacted away
    };
    struct OwnerKey {
        std::int32_t id;
        const void* owner;
        bool operator==(const OwnerKey&) const = default;
    };
    struct OwnerKeyHash {
        std::size_t operator()(const OwnerKey& k) const {
            return std::hash<const void*>()(k.owner) ^
                   (static_cast<std::size_t>(k.id) * 0x9E3779B97F4A7C15ull);
        }
    };

    // Tombstones the handler `serial` of list `id`; it is never called again.
    void Kill(std::int32_t id, List& list, std::uint64_t serial);
    // Drops a list's tombstones once they are at least half of it (so each removal costs a
    // constant on average), never during a send.
    void MaybeCompact(std::int32_t id, List& list);
    void Compact(std::int32_t id, List& list);
    void CompactPending();

    // A deque keeps references stable while handlers append during a send.
    std::unordered_map<std::int32_t, List> lists_;
    // Where each live handler sits in its list, by serial.
    std::unordered_map<std::uint64_t, std::size_t> slots_;
    // Each owner's live handlers under an id, oldest first.
    std::unordered_map<OwnerKey, std::vector<std::uint64_t>, OwnerKeyHash> owners_;
    // Lists that reached the compaction threshold during a send.
    std::vector<std::int32_t> pendingCompact_;
    std::uint64_t nextSerial_ = 1;
    int dispatchDepth_ = 0;
};

}  // namespace game
