// The wallet and counters that DataManager carries beside the tables, each a save key.
#include <memory>
#include <string>

#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelHost.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/framework/EventManager.h"

namespace game {
namespace {
// Dereferences the registry's save without a test, so the save must exist before any wallet call.
GameDataManager& Save() {
    return *GameEntry::GameData();
}
void RefreshDataUI() {
    GameEntry::Event()->Send(EventID::RefreshDataUI);
}
}  // namespace

int DataManager::PrestigeLevel() const {
    return UserData::PrestigeLevel.Get(Save());
}
void DataManager::SetPrestigeLevel(int level) const {
    UserData::PrestigeLevel.Set(Save(), level);
}

// No balance is kept in memory: each getter in this group reads the save, and each setter writes
// it without sending an event. The Add and Use methods below send the refresh.
double DataManager::Money() const {
    return UserData::Money.Get(Save());
}
void DataManager::SetMoney(double value) const {
    UserData::Money.Set(Save(), value);
}
double DataManager::Diamond() const {
    return UserData::Diamond.Get(Save());
}
void DataManager::SetDiamond(double value) const {
    UserData::Diamond.Set(Save(), value);
}
double DataManager::MoneyLimit() const {
    return UserData::MoneyLimit.Get(Save());
}
void DataManager::SetMoneyLimit(double value) const {
    UserData::MoneyLimit.Set(Save(), value);
}
// A balance pushed above the limit, which AddMoney allows with canBreak, counts as full too.
bool DataManager::IsFullMoney() const {
    return Money() >= MoneyLimit();
}

int DataManager::MediumChestCount() const {
    return UserData::MediumChestCount.Get(Save());
}
void DataManager::SetMediumChestCount(int count) const {
    UserData::MediumChestCount.Set(Save(), count);
}
int DataManager::HugeChestCount() const {
    return UserData::HugeChestCount.Get(Save());
}
void DataManager::SetHugeChestCount(int count) const {
    UserData::HugeChestCount.Set(Save(), count);
}
int DataManager::MegaChestCount() const {
    return UserData::MegaChestCount.Get(Save());
}
void DataManager::SetMegaChestCount(int count) const {
    UserData::MegaChestCount.Set(Save(), count);
}

// At or past the last area: a save holding a higher rank must not be offered another one.
bool DataManager::IsPrestigeMaxLevel() const {
    // The level is compared with the number of map rows: with four rows, level 4 is the last.
    return PrestigeLevel() >= static_cast<int>(Map_.Rows().size());
}

int DataManager::OrderCount() const {
    return UserData::OrderCount.Get(Save());
}
void DataManager::SetOrderCount(int count) const {
    UserData::OrderCount.Set(Save(), count);
}
int DataManager::EventCount() const {
    return UserData::EventCount.Get(Save());
}
void DataManager::SetEventCount(int count) const {
    UserData::EventCount.Set(Save(), count);
}
int DataManager::MedalCount() const {
    return UserData::MedalCount.Get(Save());
}

// Adds up levels, not pieces: two unlocked equipments at levels 3 and 5 give 8.
int DataManager::GetEquipmentCount() const {
    int count = 0;
    for (const EquipmentData& e : Equipment_.Rows())
        if (e.IsUnlock()) count += e.CurLevel();
    return count;
}

// Also a sum of levels: cards at levels 2, 1 and 0 give 3, so a card not owned adds nothing.
int DataManager::GetEmployeeCount() const {
    int count = 0;
    for (const StaffData& s : Staff_.Rows()) count += s.CurLevel();
    return count;
}

// Counts the task rows whose own save flag is set, so a flag for a task no longer in the table
// does not count.
int DataManager::TaskCount() const {
    int count = 0;
    for (const TaskData& t : Task_.Rows()) count += UserData::TaskID.Get(Save(), t.ID) ? 1 : 0;
    return count;
}

// This and the next two getters read the headquarters row of the current prestige level, so they
// change as soon as the level is stored. A level without a row gives 0.
float DataManager::IncreaseRevenue() const {
    const HeadquartersRankData* row = GetHeadquartersRankDataAtLevel(PrestigeLevel());
    return row ? row->Increase : 0.0f;
}
int DataManager::CallEfficiency() const {
    const HeadquartersRankData* row = GetHeadquartersRankDataAtLevel(PrestigeLevel());
    return row ? row->Call : 0;
}
int DataManager::AddOffline() const {
    const HeadquartersRankData* row = GetHeadquartersRankDataAtLevel(PrestigeLevel());
    return row ? row->AddOffline : 0;
}

double DataManager::MinuteGains() const {
    return InComeManager::GetAllIncome();
}

// With canBreak the limit is ignored. Without it, the gain is cut to the room left: 90 held, a
// limit of 100 and a gain of 25 add 10.
void DataManager::AddMoney(double value, bool needRefreshUI, bool canBreak) const {
    if (!canBreak) {
        double money = Money();
        double limit = MoneyLimit();
        // A balance already above the limit is kept as it is, not cut down; leaving here also
        // skips the refresh, whatever needRefreshUI says.
        if (money >= limit) return;
        if (money + value > limit) value = limit - money;
    }
    SetMoney(Money() + value);
    if (needRefreshUI) RefreshDataUI();
}

// The balance is not compared with the price here, so the caller must have checked that it is
// enough.
void DataManager::UseMoney(double value) const {
    SetMoney(Money() - value);
    RefreshDataUI();
}

// Unlike money, diamonds have no limit.
void DataManager::AddDiamond(double value) const {
    SetDiamond(Diamond() + value);
    RefreshDataUI();
}

// As with UseMoney, the caller checks the balance first; StaffData::DoLevelUp pays through here.
void DataManager::UseDiamond(double value) const {
    SetDiamond(Diamond() - value);
    RefreshDataUI();
}

// Level 2 looks up the enum key "板块2"; a level without such a key gives MapID::None.
MapID DataManager::NewAreaOf(int prestigeLevel) {
    std::string key = "板块";
    key += std::to_string(prestigeLevel);
    return FindEnumByKey<MapID>(key).value_or(MapID::None);
}

// The new level is stored before the area opens, so code reading PrestigeLevel from then on gets
// the new value. IsPrestigeMaxLevel is not tested here, so callers must do that.
void DataManager::DoUpgrade_Prestige(const ActionPass&) {
    int level = PrestigeLevel() + 1;
    SetPrestigeLevel(level);
    GameEntry::Ref(&Registry::Panels).OpenNewArea(NewAreaOf(level));
    // Each guide flag is set on reaching exactly that level: going from 1 to 2 sets the first,
    // from 2 to 3 the second.
    if (level == 2) UserData::BeginCriminalGuide.Set(Save(), true);
    if (level == 3) UserData::BeginOrderGuide.Set(Save(), true);
    RefreshDataUI();
}

}  // namespace game
