#include "game/progression/TaskManager.h"

#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/boot/UserData.h"

namespace game {

TaskManager* TaskManager::Instance() { return GameEntry::Task(); }

int TaskManager::DealTaskCount() { return UserData::DealTaskCount.Get(*GameEntry::GameData()); }

void TaskManager::SetDealTaskCount(int count) { UserData::DealTaskCount.Set(*GameEntry::GameData(), count); }

}  // namespace game
