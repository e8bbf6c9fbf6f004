// The stored progression state of equipment; the prices, incomes and operations build on it.
#include "game/boot/EquipmentData.h"

#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"

namespace game {

int EquipmentData::CurLevel() const { return GameEntry::GameData()->GetInt(ID + "CurLevel", 1); }
void EquipmentData::SetCurLevel(int level) const { GameEntry::GameData()->SetInt(ID + "CurLevel", level); }
bool EquipmentData::IsUnlock() const { return GameEntry::GameData()->GetBool(ID + "IsUnlock", DefaultUnlock); }
void EquipmentData::SetIsUnlock(bool unlocked) const { GameEntry::GameData()->SetBool(ID + "IsUnlock", unlocked); }
bool EquipmentData::IsEmployed() const { return GameEntry::GameData()->GetBool(ID + "IsEmployed", false); }
void EquipmentData::SetIsEmployed(bool employed) const {
    GameEntry::GameData()->SetBool(ID + "IsEmployed", employed);
}

}  // namespace game
