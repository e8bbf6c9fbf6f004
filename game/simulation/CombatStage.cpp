/*
 * Borrows the fight's figures from the object pool, keeps them in two lists while the fight runs,
 * and hands them back afterwards. Begin fills the lists; Result only makes one side die and leaves
 * its figures listed, so HasFigures stays true until End or another Begin recycles them. The smoke
 * follows the same calls: it starts in Begin and is stopped by Result and again by End.
 */
#include "game/simulation/CombatStage.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameEntry.h"
#include "game/framework/PoolManager.h"
#include "game/simulation/CombatNpc.h"
#include "game/station/CameraManager.h"
#include "game/station/ParticleFx.h"

namespace game {

void CombatStage::Begin(std::size_t fighters) {
    // Figures of a fight that never reached End would otherwise stay in the lists beside the new
    // ones.
    ClearFigures();
    if (CameraManager* camera = GameEntry::Camera()) camera->EnableUiCamera(false);
    PlayParticles(true);
    PoolManager* pools = GameEntry::Pool();
    if (!pools) return;
    auto make = [&](NPCType type, int index, std::vector<CombatNpc*>& into) {
        if (CombatNpc* npc = pools->CreateObj<CombatNpc>(CombatNpc::kClassName)) {
            npc->Init(type, index);
            into.push_back(npc);
        }
    };
    // Points are numbered from 1, so two fighters stand on points 1 and 2.
    for (std::size_t i = 0; i < fighters; ++i)
        make(NPCType::Police, static_cast<int>(i) + 1, polices);
    for (int i = 1; i <= 3; ++i) make(NPCType::Criminal, i, enemies);
}

void CombatStage::Result(bool won) {
    PlayParticles(false);
    for (CombatNpc* npc : won ? enemies : polices) npc->Die();
}

void CombatStage::End() {
    ClearFigures();
    PlayParticles(false);
    if (CameraManager* camera = GameEntry::Camera()) {
        camera->EnableCombatCamera(false);
        camera->EnableUiCamera(true);
    }
}

void CombatStage::ClearFigures() {
    PoolManager* pools = GameEntry::Pool();
    for (auto* list : {&polices, &enemies}) {
        // Without a pool the pointers are just dropped from the lists.
        if (pools)
            for (CombatNpc* npc : *list) pools->Recycle(CombatNpc::kClassName, npc);
        list->clear();
    }
}

std::vector<ParticleFx*> CombatStage::Particles() const {
    engine::SceneObject* holder = scene_.Find("TX_Pr_waiwei");
    return holder ? holder->GetComponentsInChildren<ParticleFx>(true) : std::vector<ParticleFx*>{};
}

void CombatStage::PlayParticles(bool play) {
    for (ParticleFx* fx : Particles()) {
        if (play)
            fx->Play();
        else
            fx->Stop();
    }
}

}  // namespace game
