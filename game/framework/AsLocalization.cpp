/*
 * Turns a localisation key into display text through the registry's manager, falling back to the
 * key itself.
 */
#include "game/framework/AsLocalization.h"

#include "game/core/GameEntry.h"
#include "game/framework/LocalizationManager.h"

namespace game::UtilExtension {

std::string AsLocalization(std::string_view key) {
    LocalizationManager* loc = GameEntry::Localization();
    return loc ? loc->GetValue(key) : std::string(key);
}

}  // namespace game::UtilExtension
