#pragma once
// The figures of a drill fight (pool "CombatNpc"): a card's fighter or one of the squad's
// criminals, standing on its point of the firing range and shooting in a loop until it dies.
// One template carries both look families (model/look_police_N, model/look_enemy_N); Init shows
// one look of its side at random. The shooting clips' "Shot" event (ShotEvent on the model)
// fires the muzzle flash "TX_Pr_qianghuo1".
#include <string>
#include <vector>

#include "game/core/ConfigEnums.h"
#include "game/simulation/AIComponent.h"

namespace game {

class ParticleFx;

class CombatNpc : public AIComponent {
  public:
    static constexpr const char* kClassName = "CombatNpc";
    static constexpr const char* kFlash = "TX_Pr_qianghuo1";
    static constexpr double kFlashSeconds = 0.12;  // the flash's flag stays up this long

    NPCType type = NPCType::None;
    int pointIndex = 0;
    std::vector<engine::SceneObject*> policeModles;
    std::vector<engine::SceneObject*> enenmyModles;
    // Muzzle flashes fired since Init.
    int shots = 0;

    // Police: a fighter on "警察战斗点_{pointIndex}", turned 180°, shooting "policeShot_2" at
    // point 3 and "policeShot_1" elsewhere. Criminal: an enemy on "敌人战斗点_{pointIndex}",
    // turned 0°, "enemyShot_1" at point 1 and "enemyShot_2" elsewhere. Any other type logs
    // "CombatNpc Init: type 参数错误" and leaves the figure unplaced with no look. A missing
    // point leaves the figure where it is (error).
    void Init(NPCType type, int pointIndex);
    // "policeDie" for a fighter, "enemyDie" for an enemy; it shoots no more.
    void Die();
    bool Dead() const { return dead_; }
    // The muzzle flash: its flag up for kFlashSeconds. Ignored once dead.
    void Shot();
    // The look shown; null when none is.
    engine::SceneObject* Shown() const;
    // The clip its Init chose (empty for a bad type).
    const std::string& ShotClip() const { return shotClip_; }

    void OnRecycle() override;

  private:
    void CollectLooks();

    std::string shotClip_;
    bool dead_ = false;
    ParticleFx* flash_ = nullptr;
    engine::TimerHandle flashTimer_;
};

// On a figure's model, next to its Animator: the shooting clips' event "Shot" lands here.
class ShotEvent : public engine::Component {
  public:
    static constexpr const char* kClassName = "ShotEvent";
    // The figure, found among the parents on the first shot.
    CombatNpc* npc = nullptr;
    void Shot();

  protected:
    void Awake() override;
};

}  // namespace game
