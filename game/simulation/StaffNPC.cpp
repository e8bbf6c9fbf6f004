/*
 * Walks a staff figure back and forth between two named nodes, and switches the pose of a worker
 * that stays in place. Init picks the figure, stands it on its start node and sends it off; each
 * arrival then starts a pause whose end calls the opposite move, so the pacing keeps itself going
 * until a node is missing.
 */
#include "game/simulation/StaffNPC.h"

#include "engine/core/SceneObject.h"
#include "game/core/GameEntry.h"
#include "game/economy/StaffData.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"

namespace game {

void StaffNPC::Init(const StaffData& card, const std::string& start) {
    s_Data = card.ID;
    pointName = start;
    pointNameend = start + "终点";
    isNpc = true;
    legs = 0;
    // Init also runs on a figure already in use, and a pause left from before would start a second
    // round of pacing.
    CancelAgentTimers();
    // Collected once and kept, so a later Init only switches which figure is active.
    if (modles.empty())
        if (engine::SceneObject* figures = Object().FindChild("figures"))
            for (std::size_t i = 0; i < figures->ChildCount(); ++i)
                modles.push_back(figures->Child(i));
    for (engine::SceneObject* m : modles) m->SetActive(m->Name() == card.PrefabName);
    PlayAnim(Idle);
    if (pointName.empty()) {
        SetStop();
        return;
    }
    StandOn(pointName);
    Move2End();
}

engine::SceneObject* StaffNPC::Shown() const {
    for (engine::SceneObject* m : modles)
        if (m->ActiveSelf()) return m;
    return nullptr;
}

void StaffNPC::Pace(bool toEnd) {
    PointManager* points = GameEntry::Point();
    PointNode* node = points ? points->FindNode(toEnd ? pointNameend : pointName) : nullptr;
    auto arrived = [this, toEnd] {
        ++legs;
        PlayAnim(Idle);
        StartAgentTimer(kPauseSeconds, [this, toEnd] {
            if (toEnd)
                Move2Start();
            else
                Move2End();
        });
    };
    if (!node) {
        // No such node: it stays where it is.
        SetStop();
        return;
    }
    SetPos(node->Object().GetTransform().Position(), PathRange::Staff, arrived);
}

void StaffNPC::Move2End() {
    Pace(true);
}
void StaffNPC::Move2Start() {
    Pace(false);
}

void StaffNPC::OnRecycle() {
    AIComponent::OnRecycle();
    pointName.clear();
    pointNameend.clear();
    legs = 0;
}

void NormalNPC::Init(bool reception) {
    isReception = reception;
    look = reception ? 0 : 1;
    hammerShown = false;
    PlayAnim(reception ? "sit" : Idle);
}

void NormalNPC::DoFix() {
    PlayAnim("fix");
    hammerShown = true;
    // No end callback is passed: the animation and the hammer stay until FinishFix is called.
    ShowProgress(InteractionManager::GetInteractionTime(BuildingID::RepairBay));
}

void NormalNPC::FinishFix() {
    PlayAnim(Idle);
    hammerShown = false;
}

}  // namespace game
