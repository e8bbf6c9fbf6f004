/*
 * Creates the managers that need the station map and puts each in its registry slot, where the
 * rest of the game looks them up.
 */
#include "game/host/GameplayManagers.h"

#include <memory>

#include "game/core/GameEntry.h"
#include "game/core/SingleInstance.h"
#include "game/economy/InComeManager.h"
#include "game/economy/ResearchManager.h"
#include "game/economy/StaffManager.h"
#include "game/progression/CombatManager.h"
#include "game/progression/OrderManager.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/CombatStage.h"
#include "game/simulation/InteractionManager.h"
#include "game/station/MapManager.h"
#include "game/tutorial/GuideManager.h"

namespace game {

void CreateGameplayManagers(engine::Scene& scene) {
    Registry& r = GameEntry::Slots();
    r.Research = CreateManager<ResearchManager>(scene);
    r.Guide = CreateManager<GuideManager>(scene);
    r.Order = CreateManager<OrderManager>(scene);
    r.Staff = CreateManager<StaffManager>(scene);
    r.Interaction = CreateManager<InteractionManager>(scene);
    r.Map = CreateManager<MapManager>(scene);
    r.InCome = CreateManager<InComeManager>(scene);
    r.AI = CreateManager<AIManager>(scene);
    // Runs once the slots above are filled, so restoring the population can use the map, staff and
    // income managers; the combat slot is not yet set.
    r.AI->Init();
    // The manager takes ownership of its stage, which is built on the same scene.
    r.Combat = CreateManager<CombatManager>(scene);
    // The fight is acted on the map's firing range.
    r.Combat->SetView(std::make_unique<CombatStage>(scene));
}

}  // namespace game
