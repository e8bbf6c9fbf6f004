/*
 * Starts delayed callbacks and timers in the scene, passing the owner's id rather than a pointer
 * to it.
 */
#include "game/framework/TransformHelper.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/core/GameEntry.h"

namespace game {

namespace UtilExtension {
engine::TweenHandle Delay2Do(engine::Component* owner, float delay,
                             std::function<void()> callback) {
    // Without an owner the wait gets a default id, so it is tied to no component.
    engine::ObjectId target = owner ? owner->Id() : engine::ObjectId{};
    return GameEntry::Scene()->GetTweens().Wait(delay, target).OnComplete(std::move(callback));
}
}  // namespace UtilExtension

namespace TimerExtensions {
engine::TimerHandle AttachTimer(engine::Component& owner, float duration,
                                std::function<void()> onComplete,
                                std::function<void(float)> onUpdate, bool isLooped,
                                bool useRealTime) {
    engine::log::Info(owner.Object().Name() + ":添加一个Timer");
    // An empty onUpdate must leave update empty too: wrapped, it would look callable and throw
    // std::bad_function_call when run.
    std::function<void(double)> update;
    if (onUpdate)
        update = [fn = std::move(onUpdate)](double elapsed) { fn(static_cast<float>(elapsed)); };
    return owner.GetScene().GetTimers().Start(owner.Id(), duration, std::move(onComplete),
                                              std::move(update), isLooped, useRealTime);
}
}  // namespace TimerExtensions

}  // namespace game
