#pragma once
// Base of every scene component that listens to the event bus: on creation it subscribes one
// handler to every event id, on destruction it unsubscribes it, and it forwards an event to
// DoEvent only while its object is active in the hierarchy (otherwise the event is dropped, not
// queued).
#include <array>

#include "engine/core/Component.h"
#include "game/framework/EventArgs.h"
#include "game/framework/EventID.h"

namespace game {

class EventAwareBase : public engine::Component {
  public:
    // Fills _events with every event id in declaration order.
    void RegisterEvent();
    // The bus handler: forwards to the virtual DoEvent while the object is active.
    void DoEvent(int key, const EventArgs& args);

    std::array<EventID, 26> _events{};

  protected:
    // Subclasses that extend these call the base first.
    void Awake() override;
    void OnDestroy() override;
    // Overridden by listeners; the base ignores every event.
    virtual void DoEvent(EventID eventID, const EventArgs& args);

  private:
    bool subscribed_ = false;
};

}  // namespace game
