/*
 * Keeps chapter completion in the save as an int; an absent key reads 0, so not clear until
 * CompleteGuide stores 1.
 */
#include "game/core/GuideState.h"

#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"

namespace game {

bool GuideState::IsGuideClear(GuideID id) {
    return UserData::GuideID.Get(*GameEntry::GameData(), EnumKey(id)) == 1;
}

void GuideState::CompleteGuide(GuideID id) {
    UserData::GuideID.Set(*GameEntry::GameData(), EnumKey(id), 1);
}

}  // namespace game
