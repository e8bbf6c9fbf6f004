#include "game/tutorial/GuideManager.h"

#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/boot/UserData.h"

namespace game {

bool GuideManager::IsGuideClear(GuideID id) {
    return UserData::GuideID.Get(*GameEntry::GameData(), EnumKey(id)) == 1;
}

void GuideManager::CompleteGuide(GuideID id) {
    UserData::GuideID.Set(*GameEntry::GameData(), EnumKey(id), 1);
}

}  // namespace game
