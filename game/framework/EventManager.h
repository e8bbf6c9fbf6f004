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
        std::size_t dead = 0;  // tombstones not yet dropped
    };
    void Kill(List& list, Entry& e);
    // Drops a list's tombstones once they are half of it, so that each removal costs a constant
    // on average and never touches the other lists; never during a send.
    void MaybeCompact(std::int32_t id);
    void CompactPending();

    // A deque keeps references stable while handlers append during a send.
    std::unordered_map<std::int32_t, List> lists_;
    std::vector<std::int32_t> pendingCompact_;  // lists that filled with tombstones during a send
    std::uint64_t nextSerial_ = 1;
    int dispatchDepth_ = 0;
};

}  // namespace game
