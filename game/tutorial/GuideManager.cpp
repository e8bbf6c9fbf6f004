/*
 * Stores each chapter's completion as an integer in the game data; a key never written reads as
 * not complete.
 */
#include "game/tutorial/GuideManager.h"

#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"

namespace game {

bool GuideManager::IsGuideClear(GuideID id) {
    return GameEntry::GameData()->GetInt(GuideCompletionKey(id), 0) == 1;
}

void GuideManager::CompleteGuide(GuideID id) { GameEntry::GameData()->SetInt(GuideCompletionKey(id), 1); }

}  // namespace game
