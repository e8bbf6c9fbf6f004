#pragma once
// The drill's fight acted on the firing range of the map (docs/station.md): a CombatNpc fighter
// per card on "警察战斗点_1" … in line-up order, three enemies on "敌人战斗点_1" … "_3", the
// smoke under "TX_Pr_waiwei", the interface camera off for the fight; at the result the losing
// side falls; at the end the figures go back to their pool and the combat camera hands the view
// back to the station's.
#include <cstddef>
#include <vector>

#include "game/progression/CombatManager.h"

namespace engine {
class Scene;
}

namespace game {

class CombatNpc;
class ParticleFx;

class CombatStage : public CombatView {
  public:
    explicit CombatStage(engine::Scene& scene) : scene_(scene) {}

    bool HasFigures() const override { return !polices.empty() || !enemies.empty(); }
    void Begin(std::size_t fighters) override;
    void Result(bool won) override;
    void End() override;

    // The figures of the running fight, in line-up order and point order.
    std::vector<CombatNpc*> polices;
    std::vector<CombatNpc*> enemies;
    // The fight's ambient effects: every effect under "TX_Pr_waiwei".
    std::vector<ParticleFx*> Particles() const;

  private:
    void ClearFigures();
    void PlayParticles(bool play);

    engine::Scene& scene_;
};

}  // namespace game
