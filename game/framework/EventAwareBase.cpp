/*
 * Subscribes a component to the bus in Awake and undoes that in OnDestroy; both loops walk
 * _events, so registrations and removals match.
 */
#include "game/framework/EventAwareBase.h"

#include "engine/core/SceneObject.h"
#include "game/core/GameEntry.h"
#include "game/framework/EventManager.h"

namespace game {

void EventAwareBase::RegisterEvent() {
    _events = kAllEventIDs;
}

void EventAwareBase::Awake() {
    RegisterEvent();
    EventManager* bus = GameEntry::Event();
    if (!bus) return;
    for (EventID id : _events)
        bus->Register(id, this, [this](int key, const EventArgs& args) { DoEvent(key, args); });
    // Set only once the handlers are registered, so OnDestroy skips the removal when Awake found
    // no bus.
    subscribed_ = true;
}

void EventAwareBase::OnDestroy() {
    EventManager* bus = GameEntry::Event();
    if (!bus || !subscribed_) return;
    for (EventID id : _events) bus->UnRegister(id, this);
    subscribed_ = false;
}

void EventAwareBase::DoEvent(int key, const EventArgs& args) {
    // Checked at delivery, because the subscription stays in place while the object is inactive.
    if (IsDestroyed() || !Object().ActiveInHierarchy()) return;
    DoEvent(static_cast<EventID>(key), args);
}

void EventAwareBase::DoEvent(EventID, const EventArgs&) {}

}  // namespace game
