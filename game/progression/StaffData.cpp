// The stored state of staff cards; drawing, levelling and assigning build on it.
#include "game/boot/StaffData.h"

#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"

namespace game {

int StaffData::CurLevel() const { return GameEntry::GameData()->GetInt("StaffLevel" + ID, 0); }
void StaffData::SetCurLevel(int level) const { GameEntry::GameData()->SetInt("StaffLevel" + ID, level); }

}  // namespace game
