/*
 * Starts one endless scale sequence in Awake, tied to the object's id.
 */
#include "game/ui/TipAnimation1.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"

namespace game {

void TipAnimation1::Awake() {
    engine::Sequence s = GetScene().GetTweens().NewSequence(Object().Id());
    s.Append(
        engine::TransformTweens::LocalScale(Object(), 0.8f, 0.15).SetEase(engine::Ease::Linear));
    s.Append(
        engine::TransformTweens::LocalScale(Object(), 1.2f, 0.15).SetEase(engine::Ease::Linear));
    // -1 repeats without end; Restart begins each 0.3 s pass anew instead of playing it backwards.
    s.SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game
