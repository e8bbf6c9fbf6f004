#pragma once
namespace engine {
class Scene;
}
namespace game {
// Creates and registers the gameplay managers, once the station map is in the scene:
// research, guide, orders, staff, interactions, map, income, population (which then restores
// the saved population), combat.
void CreateGameplayManagers(engine::Scene& scene);
}  // namespace game
