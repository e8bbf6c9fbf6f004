// The criminal collection's state of a row: unlock by rank, the stored catch and claim.
#include "game/economy/CriminalData.h"

#include "game/core/ActionPass.h"
#include "game/core/ConfigEnums.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"

namespace game {

// A key that names no CriminalID gives 0, which IsUnlock refuses at every rank.
int CriminalData::UnlockLevel() const {
    const auto id = string2Enum<CriminalID>(ID);
    return id ? static_cast<int>(*id) : 0;
}

// The rank picks a map row, and that row's Criminal is the highest place unlocked: with Criminal
// 5, places 1 to 5 pass and 6 does not. No map row means locked.
bool CriminalData::IsUnlock() const {
    const DataManager& data = *GameEntry::Data();
    const MapData* map = data.GetMapDataAtLevel(data.PrestigeLevel());
    return map && UnlockLevel() > 0 && map->Criminal >= UnlockLevel();
}

bool CriminalData::IsCatchCriminal() const {
    return UserData::IsCatchCriminal.Get(*GameEntry::GameData(), ID);
}

void CriminalData::SetIsCatchCriminal(bool caught) const {
    UserData::IsCatchCriminal.Set(*GameEntry::GameData(), ID, caught);
    // Sent after the save is written, so a listener that reads IsCatchCriminal back gets the new
    // value. Without an event bus the catch is still stored.
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshDataUI);
}

bool CriminalData::IsReceiveAward() const {
    return UserData::IsReceiveAward.Get(*GameEntry::GameData(), ID);
}

void CriminalData::SetIsReceiveAward(bool claimed, const ActionPass&) const {
    UserData::IsReceiveAward.Set(*GameEntry::GameData(), ID, claimed);
}

}  // namespace game
