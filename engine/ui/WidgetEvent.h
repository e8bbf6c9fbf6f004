#pragma once
// A widget's event (a button's click, a toggle's change): listeners run in the order they were
// added. Adding or removing listeners from inside a listener is safe; a listener removed while
// the event runs is not called after its removal, one added is called from the next Invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

using ListenerId = std::uint64_t;

template <class... Args>
class WidgetEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns the id that removes it again.
    ListenerId AddListener(Listener fn) {
        const ListenerId id = nextId_++;
        listeners_.push_back({id, std::move(fn), true});
        return id;
    }
    // False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        for (auto& l : listeners_)
            if (l.id == id && l.live) {
                l.live = false;
                dirty_ = true;
                if (depth_ == 0) Compact();
                return true;
            }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.live = false;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }
    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& l : listeners_) n += l.live ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        const std::size_t count = listeners_.size();
        ++depth_;
        for (std::size_t i = 0; i < count; ++i) {
            if (!listeners_[i].live) continue;
            Listener fn = listeners_[i].fn;  // a copy: the listener may remove itself
            fn(args...);
        }
        if (--depth_ == 0 && dirty_) Compact();
    }

  private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool live;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.live; });
        dirty_ = false;
    }

    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine::ui
