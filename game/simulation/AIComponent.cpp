/*
 * Moves a pooled figure along paths and drives its animation, head tips and effects. OnCreate
 * gives it a navigation agent in the point manager's batch and registers it; OnRecycle unregisters
 * it but keeps the agent for the next use, and Release gives the agent up for good. SetPos starts
 * a move and CheckArrival ends it, with IsReach and onReach_ as the state between them. Delays run
 * on scene timers started under the component's Id, so recycling can cancel them together.
 */
#include "game/simulation/AIComponent.h"

#include <cmath>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/log/Log.h"
#include "engine/nav/NavBatch.h"
#include "game/core/EnumTable.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/simulation/CarBase.h"
#include "game/simulation/HeadTips.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"
#include "game/station/Animator.h"
#include "game/station/ParticleFx.h"

namespace game {

AIComponent::AIComponent() = default;

AIComponent::~AIComponent() {
    Release();
}

// Each present value is passed as the fallback, so a setting left out of the template keeps the
// member's default.
void AIComponent::Configure(const engine::TemplateSettings& settings) {
    PoolObj::Configure(settings);
    MoveSpeed = settings.GetFloat("MoveSpeed", MoveSpeed);
    Walk = settings.GetString("Walk", Walk);
    Idle = settings.GetString("Idle", Idle);
    Idle_1 = settings.GetString("Idle_1", Idle_1);
}

int AIComponent::EntityIndex() const {
    return agent_ ? agent_->EntityIndex() : -1;
}

void AIComponent::OnCreate(const std::string& poolName) {
    PoolObj::OnCreate(poolName);
    isRun = false;
    if (!pointManager_) {
        pointManager_ = GameEntry::Point();
        if (!pointManager_) pointManager_ = GetScene().FindComponent<PointManager>(true);
    }
    // The agent is made and attached once; when OnCreate runs again after a recycle, only the
    // registration below is repeated.
    if (pointManager_ && !agent_) {
        agent_ = std::make_unique<engine::nav::NavAgent>(pointManager_->Batch());
        agent_->BindTransform(&GetTransform());
        pointManager_->Attach(*this);
    }
    if (agent_) {
        // Set before registering, so that a reused agent does not enter with the position of its
        // former use.
        agent_->SetPosition(GetTransform().Position());
        pointManager_->Register(*this);
        agent_->SetMaxSpeed(MoveSpeed);
    } else {
        engine::log::Error(Object().Name() +
                           std::string("AIComponent:OnCreate 找不到PointManager"));
    }
    if (!animator_) animator_ = Object().GetComponentInChildren<Animator>(true);
    if (!headTips_) headTips_ = Object().GetComponentInChildren<HeadTips>(true);
    isNpc = Object().FindChild(kShadowChild) != nullptr;
    // Replaces the plain MoveSpeed set above with one that includes a speed-up already running.
    if (isNpc) ChangeMoveSpeed(GetSpeed());
}

// Whatever could still call back into the former use is cut here: registration, timers, head tips
// and the arrival callback. Without this, a reused figure could run an action meant for its
// earlier life.
void AIComponent::OnRecycle() {
    PoolObj::OnRecycle();
    if (pointManager_) pointManager_->Unregister(*this);
    CancelAgentTimers();
    if (headTips_) headTips_->CancelAll();
    onReach_ = {};
}

void AIComponent::OnDestroy() {
    Release();
    PoolObj::OnDestroy();
}

// Detach comes first because it needs the agent. Both OnDestroy and the destructor come here; the
// second call finds both pointers empty and does nothing.
void AIComponent::Release() {
    if (pointManager_ && agent_) pointManager_->Detach(*this);
    agent_.reset();
    pointManager_ = nullptr;
}

void AIComponent::SetPos(PointNode* node, PathRange range, std::function<void()> OnReach) {
    // With no node no move starts, and OnReach is dropped without being called.
    if (!node) return;  // FindNode has logged the missing marker
    SetPos(node->Position(), range, std::move(OnReach));
}

// A move still under way is replaced and its callback is never called. Without an agent the new
// callback is stored but does not run, as CheckArrival returns early.
void AIComponent::SetPos(engine::Vec3 position, PathRange range, std::function<void()> OnReach) {
    onReach_ = {};
    if (agent_) agent_->SetCanMove(true);
    IsReach = false;
    onReach_ = std::move(OnReach);
    if (agent_) {
        // The mask goes in before the destination, so the allowed graphs are already set when the
        // new target is given.
        agent_->SetGraphMask(engine::nav::MaskForRange(static_cast<int>(range)));
        agent_->SetDestination(position);
        agent_->SetStopped(false);
    }
    PlayAnim(GetAnimName());
    // Both conditions are tested when the timer fires, not now: a figure that has arrived by then,
    // or whose speed-up has run out, shows no effect.
    StartAgentTimer(kSpeedUpFxDelay, [this] {
        if (SpeedUpActive() && !IsReach) PlayFVX(kSpeedUpFx);
    });
}

// Setting IsReach keeps CheckArrival from treating the halt as an arrival, so the pending callback
// is not run.
void AIComponent::SetStop() {
    if (agent_) {
        agent_->SetCanMove(false);
        agent_->SetStopped(true);
    }
    IsReach = true;
}

void AIComponent::CheckArrival() {
    // Taken out of the batch in this step (say recycled by another agent's callback): no call.
    if (!agent_ || IsReach || !pointManager_ || !pointManager_->Batch().Contains(*agent_)) return;
    const engine::nav::MoveStatus status = agent_->Status();
    if (status == engine::nav::MoveStatus::Failed) {
        // Standing still for ever would stall the agent's tree: count it as arrived.
        std::string message = Object().Name();
        message += " AIComponent: no path (";
        message += engine::nav::PathStatusName(agent_->PathFailure());
        message += "), treated as arrived";
        engine::log::Warning(message);
    } else if (status != engine::nav::MoveStatus::Arrived) {
        return;
    }
    // The move is closed completely before the callback runs. If the callback calls SetPos, that
    // clears IsReach, starts the walk animation and lets the agent move; doing these three steps
    // afterwards would stop the new move at once.
    IsReach = true;
    PlayAnim(Idle);
    agent_->SetCanMove(false);
    if (onReach_) {
        // A copy: the callback may start the next move, which replaces the stored one.
        auto callback = onReach_;
        callback();
    }
    StopVFX(kSpeedUpFx);
}

bool AIComponent::SpeedUpActive() {
    const GameDataManager* save = GameEntry::GameData();
    return save && UserData::SpeedUpRemainTime.Get(*save) > 0;
}

float AIComponent::GetSpeed() const {
    // The run bonus is added before the factor, so a speed-up multiplies it as well. If MoveSpeed
    // were 2, the bonus 1 and the factor 2, the result would be 6, not 5.
    float speed = MoveSpeed + (isRun ? kRunBonus : 0.0f);
    if (SpeedUpActive()) speed *= kSpeedUpFactor;
    return speed;
}

// The float overload sets a speed while the bool overload switches running, so the argument's type
// decides. An int literal fits both equally and does not compile.
void AIComponent::ChangeMoveSpeed(float speed) {
    if (!agent_) return;
    if (!SpeedUpActive()) StopVFX(kSpeedUpFx);
    agent_->SetMaxSpeed(speed);
}

void AIComponent::ChangeMoveSpeed(bool run) {
    // Kept so that a later ChangeSpeedUp event works out the speed with the run bonus still in it.
    isRun = run;
    ChangeMoveSpeed(GetSpeed());
}

void AIComponent::DoEvent(EventID eventID, const EventArgs& args) {
    (void)args;
    // Only figures with the shadow child take up the change at once.
    if (eventID == EventID::ChangeSpeedUp && isNpc) ChangeMoveSpeed(GetSpeed());
}

void AIComponent::PlayAnim(std::string_view clipName, std::function<void()> onComplete) {
    // A figure placed in the map rather than taken from a pool finds its animator here.
    if (!animator_) animator_ = Object().GetComponentInChildren<Animator>(true);
    // Without an animator onComplete is dropped, so nothing may depend on it being called.
    if (!animator_) return;
    animator_->CrossFade(clipName, 0.0f, 0);
    if (!onComplete) return;
    const float speed = animator_->speed;
    // The end is timed, not reported by the animator: a 2 s clip at speed 2 completes after 1 s.
    // Speed 0 gives no wait, which also avoids dividing by zero.
    double wait = speed > 0.0f ? GetAnimatorLength(clipName) / speed : 0.0;
    StartAgentTimer(wait, std::move(onComplete));
}

float AIComponent::GetAnimatorLength(std::string_view name) const {
    return animator_ ? animator_->ClipLength(name) : 0.0f;
}

void AIComponent::ShowPay(float value) {
    if (!headTips_) return;
    // The fraction is cut off, not rounded: 12.9 shows as 12.
    headTips_->ShowPay(static_cast<int>(std::trunc(value)));
}

void AIComponent::ShowImg(BuildingID b_ID) {
    if (headTips_) headTips_->ShowImg(b_ID);
}

// Without head tips the handle is empty and the callback never runs.
engine::TimerHandle AIComponent::ShowProgress(float time, std::function<void()> callback) {
    return headTips_ ? headTips_->ShowProgress(time, std::move(callback)) : engine::TimerHandle{};
}

int AIComponent::GetEquipmentIndex() const {
    if (curEquipmentID == EquipmentID::None) {
        engine::log::Error("NPCBase:GetEquipmentIndex 发生错误");
        return -1;
    }
    // The index is the key's last character only: a key ending in 12 gives 2, and one without a
    // final digit gives 0.
    const std::string key = EnumKey(curEquipmentID);
    if (key.empty() || key.back() < '0' || key.back() > '9') return 0;
    return key.back() - '0';
}

void AIComponent::ExitRoom() {
    if (!OnInteraction) {
        std::string message = Object().Name();
        message += "ExitRoom:OnInteraction:发生错误";
        engine::log::Error(message);
        return;
    }
    if (curEquipmentID == EquipmentID::None) return;
    // The canteen's food and the showers' steam belong to the room buildings, which hide them
    // when the slot is freed.
    ShowProgress(0);
    if (InteractionManager* rooms = GameEntry::Interaction())
        rooms->ExitRoom(curEquipmentID, BuildIndex);
    // Cleared last, because the room is told which equipment to free through curEquipmentID.
    SetCurrentEquip(EquipmentID::None);
}

// Shares its list with CheckParticles, and whichever runs first fills it; a list that is not empty
// is never widened.
void AIComponent::InitEffects() {
    if (particles_.empty()) particles_ = Object().GetComponentsInChildren<ParticleFx>(false);
}

// An empty list is gathered again, inactive systems included: an agent whose effects were added
// after its first look-up still finds them.
void AIComponent::CheckParticles() {
    if (particles_.empty()) particles_ = Object().GetComponentsInChildren<ParticleFx>(true);
}

// Matches the name of any ancestor of the effect, not its own name, so effects nested deeper under
// a group object are included. An empty group matches every effect.
void AIComponent::ForGroup(std::string_view group, bool play) {
    for (ParticleFx* fx : particles_) {
        // The list is kept between calls, so it can still hold effects destroyed since it was
        // gathered.
        if (fx->IsDestroyed()) continue;
        bool match = group.empty();
        for (engine::SceneObject* o = fx->Object().Parent(); o && !match; o = o->Parent())
            match = o->Name() == group;
        if (!match) continue;
        if (play)
            fx->Play();
        else
            fx->Stop();
    }
}

void AIComponent::PlayVFX(std::string_view value) {
    InitEffects();
    ForGroup(value, true);
}

void AIComponent::StopVFX(std::string_view value) {
    InitEffects();
    ForGroup(value, false);
}

void AIComponent::PlayFVX(std::string_view name) {
    CheckParticles();
    ForGroup(name, true);
}

// Works on the list as gathered so far; if nothing has filled it, nothing is stopped.
void AIComponent::StopFVX() {
    ForGroup({}, false);
}

engine::TimerHandle AIComponent::StartAgentTimer(double seconds, std::function<void()> done) {
    return GetScene().GetTimers().Start(Id(), seconds, std::move(done));
}

// Takes in every timer under this Id, including animation ends and the delayed speed-up effect.
void AIComponent::CancelAgentTimers() {
    GetScene().GetTimers().CancelAll(Id());
}

}  // namespace game

namespace game {

// Only the new car is reserved; nullptr just forgets the current one, and no release call is made
// here.
void AIComponent::SetCar(CarBase* car) {
    curCar = car;
    if (car) car->Reserve();
}

void AIComponent::StandOn(PointNode* node) {
    if (!node) return;
    GetTransform().SetPosition(node->Position());
    // The agent keeps a position of its own and is bound to the transform, so both must be moved
    // together.
    if (agent_) agent_->SetPosition(node->Position());
}

void AIComponent::StandOn(std::string_view nodeName) {
    // Falls back to the registry for a figure whose OnCreate has not run.
    PointManager* points = pointManager_ ? pointManager_ : GameEntry::Point();
    if (points) StandOn(points->FindNode(nodeName));
}

void AIComponent::SetHeading(float degrees) {
    // Replaces the whole local rotation: the tilt about the other two axes becomes 0.
    GetTransform().SetLocalEuler(engine::Vec3{0.0f, degrees, 0.0f});
}

}  // namespace game
