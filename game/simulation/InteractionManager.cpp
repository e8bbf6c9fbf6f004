#include "game/simulation/InteractionManager.h"

#include "game/boot/DataManager.h"
#include "game/boot/GameEntry.h"
#include "game/progression/ResearchManager.h"
#include "game/progression/StaffManager.h"

namespace game {

InteractionManager* InteractionManager::Instance() {
    return GameEntry::Interaction();
}

float InteractionManager::GetInteractionTime(BuildingID id) {
    const BuildingData* room = GameEntry::Data()->GetBuildingData(id);
    return room ? GetInteractionTime(*room) : 0.0f;
}

float InteractionManager::GetInteractionTime(const BuildingData& room) {
    DataManager& data = *GameEntry::Data();
    float t = room.DefaultTime;
    for (const std::string& key : room.Equipments)
        if (const EquipmentData* e = data.GetEquipmentData(std::string_view(key)))
            t -= e->GetReduceTime();
    float r1 = ResearchManager::GetValue(room.ID, "效率1");
    float r2 = ResearchManager::GetValue(room.ID, "效率2");
    float s = 1.0f;
    const StaffData* card = StaffManager::GetStaffDataByBuildingId(room.ID);
    if (card && card->StaffType == 2) s = 1.0f - card->CurBuffValue() / 100.0f;
    return s * (t * (100.0f - r1 - r2) / 100.0f);
}

}  // namespace game
