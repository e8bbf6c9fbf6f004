/*
 * Reads the tutorial flags in the save to tell whether a room is still closed; the key overload
 * resolves its text and defers to the enum one.
 */
#include "game/station/RoomGate.h"

#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"

namespace game::actions {

bool RoomHeldBack(BuildingID room) {
    const GameDataManager* save = GameEntry::GameData();
    if (!save) return false;
    const auto value = static_cast<int>(room);
    // Relies on the police rooms being contiguous in BuildingID, both ends included.
    if (value >= static_cast<int>(BuildingID::PoliceLounge) &&
        value <= static_cast<int>(BuildingID::PoliceGarage))
        return !UserData::BeginPoliceGuide.Get(*save);
    if (room == BuildingID::RepairBay)
        return !UserData::FixGuide.Get(*save) || !UserData::BeginFixGuide.Get(*save);
    return false;
}

bool RoomHeldBack(std::string_view roomKey) {
    auto id = FindEnumByKey<BuildingID>(roomKey);
    return id && RoomHeldBack(*id);
}

}  // namespace game::actions
