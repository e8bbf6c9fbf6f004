#pragma once
// Base of every moving agent of the station (figures and vehicles): moves over the scene's
// navigation graphs through a NavAgent in the PointManager's batch, arrival callbacks, the
// speed-up for walking figures, animation states with clip-length callbacks, particle effects by
// group name and the head bubble. The step hooks (Go2Destination, Interaction,
// Judgment2Destination) are what the behaviour-tree tasks call; each agent kind overrides them.
// A move whose path fails is logged and counts as arrived, so no tree waits on it for ever.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/nav/NavAgent.h"
#include "engine/time/Timers.h"
#include "game/core/ConfigEnums.h"
#include "game/framework/PoolObj.h"

namespace game {

class Animator;
class CarBase;
class HeadTips;
class ParticleFx;
class PointManager;
class PointNode;

class AIComponent : public PoolObj {
  public:
    static constexpr const char* kClassName = "AIComponent";
    static constexpr float kSpeedUpFactor = 1.5f;
    static constexpr float kRunBonus = 2.0f;
    static constexpr double kSpeedUpFxDelay = 0.04;
    static constexpr const char* kSpeedUpFx = "TX_Pr_SpeedUp";
    static constexpr const char* kShadowChild = "Mod_shadow_juese";

    AIComponent();
    ~AIComponent() override;

    float MoveSpeed = 2.5f;
    bool IsReach = false;
    std::string Walk = "walk";
    std::string Idle = "idle";
    std::string Idle_1 = "idle_1";
    int destinationIndex = 0;
    int interactionIndex = 0;
    bool On2Destination = false;
    bool OnInteraction = false;
    int BuildIndex = 0;
    EquipmentID curEquipmentID = EquipmentID::None;
    int queueNum = -1;
    BuildingID curBuildingID = BuildingID::None;
    bool OnRestRoom = false;
    bool isNpc = false;
    bool isRun = false;
    // The vehicle whose seat this agent has reserved (none while walking or on board).
    CarBase* curCar = nullptr;

    // The batch slot of the path-following agent (-1 when not registered).
    int EntityIndex() const;
    engine::nav::NavAgent* Agent() const { return agent_.get(); }
    Animator* GetAnimator() const { return animator_; }
    HeadTips* GetHeadTips() const { return headTips_; }

    // Template settings: "MoveSpeed", "Walk", "Idle", "Idle_1".
    void Configure(const engine::TemplateSettings& settings) override;
    void OnCreate(const std::string& poolName) override;
    void OnRecycle() override;

    // Moves; `range` is the graph to use (PathRange::All: any). A null node moves nowhere.
    void SetPos(PointNode* node, PathRange range, std::function<void()> OnReach = {});
    void SetPos(engine::Vec3 position, PathRange range, std::function<void()> OnReach = {});
    // Stops at once and counts as arrived; the callback does not run.
    void SetStop();
    // The per-step arrival check (PointManager::OnMoveUpdate runs it for every agent).
    void CheckArrival();

    float GetSpeed() const;
    void ChangeMoveSpeed(float speed);
    void ChangeMoveSpeed(bool run);
    static bool SpeedUpActive();

    // Switches to the state; with onComplete, calls it after the clip's length in game time.
    virtual void PlayAnim(std::string_view clipName, std::function<void()> onComplete = {});
    float GetAnimatorLength(std::string_view name) const;
    virtual std::string GetAnimName() const { return Walk; }

    virtual void ShowPay(float value);
    void ShowImg(BuildingID b_ID);
    engine::TimerHandle ShowProgress(float time, std::function<void()> callback = {});

    void SetDestinationIndex(int index) {
        if (index != -1) destinationIndex = index;
    }
    void SetInteractionIndex(int index) {
        if (index != -1) interactionIndex = index;
    }
    // The digit that ends the key of curEquipmentID: -1 (error log) with none, 0 without digit.
    int GetEquipmentIndex() const;
    // Leaves the held equipment slot.
    void ExitRoom();
    virtual void SetCurrentEquip(EquipmentID e_ID) { curEquipmentID = e_ID; }

    // Keeps the vehicle and reserves one of its seats.
    virtual void SetCar(CarBase* car);
    // Stands on the node at once (no walk); a null node changes nothing.
    void StandOn(PointNode* node);
    void StandOn(std::string_view nodeName);
    // Turns about the vertical axis to `degrees` at once.
    void SetHeading(float degrees);

    // Step hooks for the behaviour trees.
    virtual void Go2Destination() {}
    virtual void Interaction() {}
    virtual bool Judgment2Destination() { return false; }
    virtual bool IsWaitNPC() const { return false; }

    // Effects: all systems (empty name) or those below an ancestor of that name.
    void InitEffects();
    void PlayVFX(std::string_view value = {});
    void StopVFX(std::string_view value = {});
    void PlayFVX(std::string_view name);
    void StopFVX();
    void CheckParticles();
    const std::vector<ParticleFx*>& Particles() const { return particles_; }

    // A game-time timer bound to this agent; every such timer is cancelled on recycling.
    engine::TimerHandle StartAgentTimer(double seconds, std::function<void()> done);
    void CancelAgentTimers();

  protected:
    void DoEvent(EventID eventID, const EventArgs& args) override;
    void OnDestroy() override;

  private:
    friend class PointManager;
    void Release();
    void ForGroup(std::string_view group, bool play);

    PointManager* pointManager_ = nullptr;
    std::unique_ptr<engine::nav::NavAgent> agent_;
    std::function<void()> onReach_;
    Animator* animator_ = nullptr;
    HeadTips* headTips_ = nullptr;
    std::vector<ParticleFx*> particles_;
};

}  // namespace game
