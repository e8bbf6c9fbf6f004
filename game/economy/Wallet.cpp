// The wallet and counters that DataManager carries beside the tables, each a save key.
#include "game/boot/DataManager.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"

namespace game {

int DataManager::PrestigeLevel() const { return GameEntry::GameData()->GetInt("PrestigeLevel", 1); }
void DataManager::SetPrestigeLevel(int level) const { GameEntry::GameData()->SetInt("PrestigeLevel", level); }

}  // namespace game
