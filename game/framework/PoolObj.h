#pragma once
// Base of every pooled scene object. An object is either handed out (active, owned by whoever
// asked for it) or idle (inactive, under its pool's recycle node). Subclasses extend OnCreate
// and OnRecycle to reset what their last user left, calling the base.
#include <string>

#include "game/framework/EventAwareBase.h"

namespace game {

class PoolObj : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "PoolObj";

    // Made in advance when its pool was created: the base deactivates the object.
    virtual void OnPreload();
    // Handed out by the pool `poolName`: the base remembers the name.
    virtual void OnCreate(const std::string& poolName);
    // Taken back by its pool: the base does nothing.
    virtual void OnRecycle();
    // Returns itself to the pool it came from. Returning an object twice hands it out twice
    // later: callers must not.
    virtual void RecycleSelf(bool includeChild = false);

    // The pool the object came from, set when it is handed out.
    std::string PoolName;
};

}  // namespace game
