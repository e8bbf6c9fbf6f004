/*
 * Answers level and effect queries by finding the research row for a key and reading it, with 0
 * where no row exists. The two-part lookup joins its texts and hands the result to the one-key
 * lookup.
 */
#include "game/progression/ResearchManager.h"

#include <string>

#include "game/boot/DataManager.h"
#include "game/boot/GameEntry.h"

namespace game {
namespace {

// Research rows are looked up quietly: a room without research keeps its base values.
const ResearchItemData* Item(std::string_view id) {
    return GameEntry::Data()->ResearchItemTable().FindQuiet(id);
}

}  // namespace

ResearchManager* ResearchManager::Instance() {
    return GameEntry::Research();
}

int ResearchManager::GetLevel(std::string_view itemId) {
    const ResearchItemData* item = Item(itemId);
    return item ? item->Level() : 0;
}

float ResearchManager::GetValue(std::string_view itemId) {
    const ResearchItemData* item = Item(itemId);
    return item ? item->GetValue() : 0.0f;
}

float ResearchManager::GetValue(std::string_view roomKey, std::string_view suffix) {
    // Each thread reuses its own buffer, so the capacity survives between calls; assign must come
    // before append to drop the previous key.
    thread_local std::string key;
    key.assign(roomKey);
    key.append(suffix);
    return GetValue(key);
}

}  // namespace game
