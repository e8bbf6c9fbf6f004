// Research items: the stored research state and the effect value other formulas read.
#include "game/boot/ResearchItemData.h"

#include <algorithm>
#include <cmath>

#include "game/boot/DataManager.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/economy/SaveKey.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"

namespace game {
namespace {

GameDataManager& Save() {
    return *GameEntry::GameData();
}

}  // namespace

// 0 is the default for an item without a saved level, which IsUnlocked reads as not researched.
int ResearchItemData::Level() const {
    thread_local std::string key;
    return Save().GetInt(ComposeKey(key, "ResearchLv", ID), 0);
}
void ResearchItemData::SetLevel(int level) const {
    // The level goes to the save, not into the row, which is why a const row can be changed this
    // way. The key buffer is one per thread, so threads never write to the same string.
    thread_local std::string key;
    Save().SetInt(ComposeKey(key, "ResearchLv", ID), level);
}
bool ResearchItemData::IsUnlocked() const {
    return Level() > 0;
}
bool ResearchItemData::InBuilding() const {
    thread_local std::string key;
    return Save().GetBool(ComposeKey(key, "InBuilding", ID), false);
}
void ResearchItemData::SetInBuilding(bool value) const {
    thread_local std::string key;
    Save().SetBool(ComposeKey(key, "InBuilding", ID), value);
}
double ResearchItemData::BuildDate() const {
    thread_local std::string key;
    // Without a saved date the start counts as now, so RemainingTime gives the full Duration;
    // HasBuildDate tells the two cases apart.
    return Save().GetDate(ComposeKey(key, "BuildDate", ID), TimeTool::NowTime2Double());
}
void ResearchItemData::SetBuildDate(double localSeconds) const {
    thread_local std::string key;
    Save().SetDate(ComposeKey(key, "BuildDate", ID), localSeconds);
}

bool ResearchItemData::HasBuildDate() const {
    thread_local std::string key;
    return Save().HasKey(ComposeKey(key, "BuildDate", ID));
}

int ResearchItemData::RemainingTime() const {
    // Whole seconds only: with a Duration of 600 and 90.7 s gone, 90 count and 510 are left. After
    // 700 s the answer is -100, so callers must expect a negative number once the time is over.
    double elapsed = std::trunc(TimeTool::Sub2DateTime(BuildDate()));
    // Kept inside the int range whatever the stored date says; a start in the future counts
    // as now.
    double remaining = static_cast<double>(Duration) - std::max(0.0, elapsed);
    if (remaining > 2147483647.0) return 2147483647;
    if (remaining < -2147483647.0) return -2147483647;
    return static_cast<int>(remaining);
}

bool ResearchItemData::IsConditionMet() const {
    const ConditionData* c = CurCondition();
    if (!c) return true;
    // The condition asks for levels by item id; an id the table lacks counts as level 0.
    return c->IsAchive([](std::string_view id) {
        const ResearchItemData* item = GameEntry::Data()->ResearchItemTable().FindQuiet(id);
        return item ? item->Level() : 0;
    });
}

float ResearchItemData::GetValue() const {
    // All or nothing: a Value of 10 is 10 at level 1 and still 10 at level 3.
    return Level() > 0 ? Value : 0.0f;
}

void ResearchItemData::DoLevelUp() const {
    // The level and the flag are saved before the event, so a listener that redraws reads the
    // finished state.
    SetLevel(Level() + 1);
    SetInBuilding(false);
    GameEntry::Event()->Send(EventID::RefreshResearchItemUI, {EventArg(ID)});
}

}  // namespace game
