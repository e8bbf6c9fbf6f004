/*
 * Reads and writes the count of handled tasks directly in the save, under one key, with 0 as the
 * default.
 */
#include "game/progression/TaskManager.h"

#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"

namespace game {

TaskManager* TaskManager::Instance() { return GameEntry::Task(); }

int TaskManager::DealTaskCount() { return GameEntry::GameData()->GetInt("DealTaskCount", 0); }

void TaskManager::SetDealTaskCount(int count) { GameEntry::GameData()->SetInt("DealTaskCount", count); }

}  // namespace game
