/*
 * Stages one figure of a shoot-out: Init shows a random look for its side, places the figure at a
 * numbered combat point and starts its shooting clip. Animation events named "Shot" then travel
 * from the Animator through ShotEvent to CombatNpc::Shot, which counts the shot and flashes the
 * effect until Die or recycling ends it.
 */
#include "game/simulation/CombatNpc.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/station/Animator.h"
#include "game/station/ParticleFx.h"

namespace game {

void CombatNpc::CollectLooks() {
    // The child pointers are kept across pool reuse, so the search ends once any look has been
    // found.
    if (!policeModles.empty() || !enenmyModles.empty()) return;
    engine::SceneObject* model = Object().FindChild("model");
    if (!model) return;
    for (std::size_t i = 0; i < model->ChildCount(); ++i) {
        engine::SceneObject* c = model->Child(i);
        if (c->Name().rfind("look_police", 0) == 0) policeModles.push_back(c);
        if (c->Name().rfind("look_enemy", 0) == 0) enenmyModles.push_back(c);
    }
    if (engine::SceneObject* fx = Object().FindChild(kFlash))
        flash_ = fx->GetComponentInChildren<ParticleFx>(true);
}

void CombatNpc::Init(NPCType npcType, int index) {
    CollectLooks();
    type = npcType;
    pointIndex = index;
    shots = 0;
    dead_ = false;
    shotClip_.clear();
    // Both sides are hidden because a reused figure may still show a look of the other side.
    for (engine::SceneObject* m : policeModles) m->SetActive(false);
    for (engine::SceneObject* m : enenmyModles) m->SetActive(false);
    const bool police = type == NPCType::Police;
    if (!police && type != NPCType::Criminal) {
        engine::log::Error("CombatNpc Init: type 参数错误");
        return;
    }
    std::vector<engine::SceneObject*>& looks = police ? policeModles : enenmyModles;
    if (!looks.empty())
        looks[static_cast<std::size_t>(engine::Rng().Range(0, static_cast<int>(looks.size())))]
            ->SetActive(true);
    const std::string point =
        std::string(police ? "警察战斗点_" : "敌人战斗点_") + std::to_string(index);
    if (engine::SceneObject* at = GetScene().Find(point)) {
        Object().SetParent(at, false);
        GetTransform().SetLocalPosition({});
        SetStop();
        if (engine::nav::NavAgent* agent = Agent()) agent->SetPosition(GetTransform().Position());
    } else {
        // Without its point the figure stays where it is, but still turns and plays its clip.
        engine::log::Error("CombatNpc Init: 找不到战斗点 " + point);
    }
    SetHeading(police ? 180.0f : 0.0f);
    // The clip depends on side and point: police use the second clip only at point 3, criminals
    // the first only at point 1.
    if (police)
        shotClip_ = index == 3 ? "policeShot_2" : "policeShot_1";
    else
        shotClip_ = index == 1 ? "enemyShot_1" : "enemyShot_2";
    PlayAnim(shotClip_);
}

void CombatNpc::Die() {
    if (type != NPCType::Police && type != NPCType::Criminal) return;
    // Shot events that still arrive after this are ignored.
    dead_ = true;
    PlayAnim(type == NPCType::Police ? "policeDie" : "enemyDie");
}

void CombatNpc::Shot() {
    if (dead_) return;
    // Finds the flash even if a shot comes before Init.
    CollectLooks();
    ++shots;
    if (!flash_) return;
    flash_->Play();
    // The previous stop timer has to go, or it would cut this flash short when shots follow within
    // kFlashSeconds.
    GetScene().GetTimers().Cancel(flashTimer_);
    ParticleFx* fx = flash_;
    flashTimer_ = StartAgentTimer(kFlashSeconds, [fx] { fx->Stop(); });
}

engine::SceneObject* CombatNpc::Shown() const {
    for (const auto* list : {&policeModles, &enenmyModles})
        for (engine::SceneObject* m : *list)
            if (m->ActiveSelf()) return m;
    return nullptr;
}

void CombatNpc::OnRecycle() {
    AIComponent::OnRecycle();
    if (flash_) flash_->Stop();
    flashTimer_ = {};
    dead_ = false;
    shots = 0;
    // With no type set, Die does nothing until the next Init.
    type = NPCType::None;
}

void ShotEvent::Awake() {
    if (Animator* animator = Object().GetComponent<Animator>())
        animator->AddListener([this](std::string_view function) {
            if (function == "Shot") Shot();
        });
}

void ShotEvent::Shot() {
    // The search starts at the parent and runs until an owner is found, which is then kept for
    // later shots.
    if (!npc)
        for (engine::SceneObject* p = Object().Parent(); p && !npc; p = p->Parent())
            npc = p->GetComponent<CombatNpc>();
    if (npc) npc->Shot();
}

}  // namespace game
