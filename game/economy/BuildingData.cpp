// The stored state of rooms; the rank-up, hiring and income operations build on it.
#include "game/boot/BuildingData.h"

#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"

namespace game {

int BuildingData::CurLevel() const { return GameEntry::GameData()->GetInt(ID + "CurLevel", 1); }
void BuildingData::SetCurLevel(int level) const { GameEntry::GameData()->SetInt(ID + "CurLevel", level); }
bool BuildingData::IsUnlock() const { return GameEntry::GameData()->GetBool(ID + "IsUnlock", Built); }
void BuildingData::SetIsUnlock(bool unlocked) const { GameEntry::GameData()->SetBool(ID + "IsUnlock", unlocked); }
int BuildingData::EmployeeCount() const { return GameEntry::GameData()->GetInt("EmployeeCount" + ID, 0); }
void BuildingData::SetEmployeeCount(int count) const {
    GameEntry::GameData()->SetInt("EmployeeCount" + ID, count);
}

}  // namespace game
