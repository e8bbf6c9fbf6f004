// The wallet and counters that DataManager carries beside the tables, each a save key.
#include <memory>
#include <string>

#include "game/boot/DataManager.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/economy/InComeManager.h"
#include "game/framework/EventManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINewArea.h"

namespace game {
namespace {
GameDataManager& Save() {
    return *GameEntry::GameData();
}
void RefreshDataUI() {
    GameEntry::Event()->Send(EventID::RefreshDataUI);
}
}  // namespace

int DataManager::PrestigeLevel() const {
    return Save().GetInt("PrestigeLevel", 1);
}
void DataManager::SetPrestigeLevel(int level) const {
    Save().SetInt("PrestigeLevel", level);
}

double DataManager::Money() const {
    return Save().GetDouble("Money", 500);
}
void DataManager::SetMoney(double value) const {
    Save().SetDouble("Money", value);
}
double DataManager::Diamond() const {
    return Save().GetDouble("Diamond", 0);
}
void DataManager::SetDiamond(double value) const {
    Save().SetDouble("Diamond", value);
}
double DataManager::MoneyLimit() const {
    return Save().GetDouble("MoneyLimit", 5000);
}
void DataManager::SetMoneyLimit(double value) const {
    Save().SetDouble("MoneyLimit", value);
}
bool DataManager::IsFullMoney() const {
    return Money() >= MoneyLimit();
}

int DataManager::MediumChestCount() const {
    return Save().GetInt("MediumChestCount", 0);
}
void DataManager::SetMediumChestCount(int count) const {
    Save().SetInt("MediumChestCount", count);
}
int DataManager::HugeChestCount() const {
    return Save().GetInt("HugeChestCount", 0);
}
void DataManager::SetHugeChestCount(int count) const {
    Save().SetInt("HugeChestCount", count);
}
int DataManager::MegaChestCount() const {
    return Save().GetInt("MegaChestCount", 0);
}
void DataManager::SetMegaChestCount(int count) const {
    Save().SetInt("MegaChestCount", count);
}

// At or past the last area: a save holding a higher rank must not be offered another one.
bool DataManager::IsPrestigeMaxLevel() const {
    return PrestigeLevel() >= static_cast<int>(Map_.Rows().size());
}

int DataManager::OrderCount() const {
    return Save().GetInt("OrderCount", 0);
}
void DataManager::SetOrderCount(int count) const {
    Save().SetInt("OrderCount", count);
}
int DataManager::EventCount() const {
    return Save().GetInt("EventCount", 0);
}
void DataManager::SetEventCount(int count) const {
    Save().SetInt("EventCount", count);
}
int DataManager::MedalCount() const {
    return Save().GetInt("MedalCount", 0);
}

int DataManager::GetEquipmentCount() const {
    int count = 0;
    for (const EquipmentData& e : Equipment_.Rows())
        if (e.IsUnlock()) count += e.CurLevel();
    return count;
}

int DataManager::GetEmployeeCount() const {
    int count = 0;
    for (const StaffData& s : Staff_.Rows()) count += s.CurLevel();
    return count;
}

int DataManager::TaskCount() const {
    int count = 0;
    std::string key;
    for (const TaskData& t : Task_.Rows()) {
        key = "TaskID";
        key += t.ID;
        count += Save().GetBool(key) ? 1 : 0;
    }
    return count;
}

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

void DataManager::AddMoney(double value, bool needRefreshUI, bool canBreak) const {
    if (!canBreak) {
        double money = Money();
        double limit = MoneyLimit();
        if (money >= limit) return;
        if (money + value > limit) value = limit - money;
    }
    SetMoney(Money() + value);
    if (needRefreshUI) RefreshDataUI();
}

void DataManager::UseMoney(double value) const {
    SetMoney(Money() - value);
    RefreshDataUI();
}

void DataManager::AddDiamond(double value) const {
    SetDiamond(Diamond() + value);
    RefreshDataUI();
}

void DataManager::UseDiamond(double value) const {
    SetDiamond(Diamond() - value);
    RefreshDataUI();
}

MapID DataManager::NewAreaOf(int prestigeLevel) {
    std::string key = "板块";
    key += std::to_string(prestigeLevel);
    return FindEnumByKey<MapID>(key).value_or(MapID::None);
}

void DataManager::DoUpgrade_Prestige(const ActionPass&) {
    int level = PrestigeLevel() + 1;
    SetPrestigeLevel(level);
    auto area = std::make_shared<UINewAreaData>();
    area->m_ID = NewAreaOf(level);
    GameEntry::UI()->OpenUI(std::string_view(UINewArea::Name), PanelLevel::Popup, area);
    if (level == 2) Save().SetBool("BeginCriminalGuide", true);
    if (level == 3) Save().SetBool("BeginOrderGuide", true);
    RefreshDataUI();
}

}  // namespace game
