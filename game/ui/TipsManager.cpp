#include "game/ui/TipsManager.h"

#include "engine/log/Log.h"
#include "game/boot/GameEntry.h"
#include "game/boot/SingleInstance.h"
#include "game/ui/UIManager.h"

namespace game {

TipsManager* TipsManager::Instance() {
    Registry& r = GameEntry::Slots();
    if (!r.Tips) r.Tips = CreateManager<TipsManager>(*GameEntry::Scene());
    return r.Tips;
}

void TipsManager::ShowTips(std::string_view key) {
    // The bubble will show the key's text in the player's language (LocalizationManager); the
    // key is what is known here.
    lastKey_.assign(key);
    ++shown_;
    std::string line = "提示: ";
    line += key;
    engine::log::Info(line);
}

void TipsManager::ShowUnMoney() {
    ++unMoney_;
    GameEntry::UI()->OpenUI("UIGovtSubsidies");
}

void TipsManager::OnDestroy() {
    if (GameEntry::Tips() == this) GameEntry::Slots().Tips = nullptr;
}

}  // namespace game
