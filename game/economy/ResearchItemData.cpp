// Research items: the stored research state and the effect value other formulas read.
#include "game/economy/ResearchItemData.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"

namespace game {
namespace {

GameDataManager& Save() {
    return *GameEntry::GameData();
}

}  // namespace

int ResearchItemData::Level() const {
    return UserData::ResearchLv.Get(Save(), ID);
}
void ResearchItemData::SetLevel(int level) const {
    UserData::ResearchLv.Set(Save(), ID, level);
}
bool ResearchItemData::IsUnlocked() const {
    return Level() > 0;
}
bool ResearchItemData::InBuilding() const {
    return UserData::InBuilding.Get(Save(), ID);
}
void ResearchItemData::SetInBuilding(bool value) const {
    UserData::InBuilding.Set(Save(), ID, value);
}
// Absent: now (the table's rule for a research date).
double ResearchItemData::BuildDate() const {
    return UserData::BuildDate.Get(Save(), ID);
}
void ResearchItemData::SetBuildDate(double localSeconds) const {
    UserData::BuildDate.Set(Save(), ID, localSeconds);
}

bool ResearchItemData::HasBuildDate() const {
    return UserData::BuildDate.Has(Save(), ID);
}

int ResearchItemData::RemainingTime() const {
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
    return c->IsAchive([](std::string_view id) {
        const ResearchItemData* item = GameEntry::Data()->ResearchItemTable().FindQuiet(id);
        return item ? item->Level() : 0;
    });
}

float ResearchItemData::GetValue() const {
    return Level() > 0 ? Value : 0.0f;
}

void ResearchItemData::DoLevelUp() const {
    SetLevel(Level() + 1);
    SetInBuilding(false);
    GameEntry::Event()->Send(EventID::RefreshResearchItemUI, {EventArg(ID)});
}

}  // namespace game
