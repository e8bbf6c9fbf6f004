#pragma once
// Searches in the scene tree, and the small helpers for shuffles, delays and owned timers.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Timers.h"
#include "engine/time/Tweens.h"

namespace game {

namespace TransformHelper {
// Exact: a direct child named goName (never trans itself); with containName: trans itself when
// its name contains goName. Failing that, each child's subtree in order, depth first.
inline engine::SceneObject* FindChild(engine::SceneObject& trans, std::string_view goName,
                                      bool containName = false) {
    return trans.FindChild(goName, containName);
}
// trans and its subtree in pre-order: the T components of every object named goName (or whose
// name contains it).
template <class T>
std::vector<T*> FindChilds(engine::SceneObject& trans, std::string_view goName,
                           bool containName = false) {
    return trans.FindChildComponents<T>(goName, containName);
}
// The nearest ancestor named exactly goName; trans itself is not tested.
inline engine::SceneObject* FindParent(const engine::SceneObject& trans, std::string_view goName) {
    return trans.FindParent(goName);
}
}  // namespace TransformHelper

namespace ExtendTool {
// Shuffles in place, every order equally likely. Draws from the engine's generator, so a
// seeded run shuffles the same way every time.
template <class T>
void Shuffle(std::vector<T>& items) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        int j = engine::Rng().Range(i, n);
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
}
template <class T>
void ListShuffle(std::vector<T>& items) {
    Shuffle(items);
}
}  // namespace ExtendTool

namespace UtilExtension {
// Runs callback once after `delay` seconds of game time; the returned tween can stop it. The
// wait is bound to `owner` when one is given, so a destroyed owner's callback never runs.
engine::TweenHandle Delay2Do(engine::Component* owner, float delay, std::function<void()> callback);
}  // namespace UtilExtension

namespace TimerExtensions {
// A timer bound to owner: it stops when owner is destroyed. Logs "<object name>:添加一个Timer".
engine::TimerHandle AttachTimer(engine::Component& owner, float duration,
                                std::function<void()> onComplete,
                                std::function<void(float)> onUpdate = {}, bool isLooped = false,
                                bool useRealTime = false);
}  // namespace TimerExtensions

}  // namespace game
