/*
 * Turns an agent into its scene object's id and back. Setting stores only the id, and each read
 * looks it up in the current scene, so a missing scene, object or component reads as nullptr.
 */
#include "game/simulation/SharedAI.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameEntry.h"
#include "game/simulation/AIComponent.h"

namespace game {

SharedAI::SharedAI(AIComponent* agent) {
    Set(agent);
}

AIComponent* SharedAI::Get() const {
    const engine::ObjectId id = var_.Get();
    engine::Scene* scene = GameEntry::Scene();
    if (!id.Valid() || !scene) return nullptr;
    engine::SceneObject* o = scene->FindObject(id);
    return o && !o->IsDestroyed() ? o->GetComponent<AIComponent>() : nullptr;
}

void SharedAI::Set(AIComponent* agent) {
    var_.Set(agent ? agent->Object().Id() : engine::ObjectId{});
}

}  // namespace game
