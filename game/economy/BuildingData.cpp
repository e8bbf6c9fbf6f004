// Rooms: the stored state, the rank progress, hiring and dismissal, and the vehicle income.
#include "game/economy/BuildingData.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelHost.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/economy/ResearchManager.h"
#include "game/framework/EventManager.h"

namespace game {
namespace {

constexpr double kHireCooldown = 2.5;

const std::string& FireGarageKey() {
    static const std::string key = EnumKey(BuildingID::FireGarage);
    return key;
}
const std::string& PoliceGarageKey() {
    static const std::string key = EnumKey(BuildingID::PoliceGarage);
    return key;
}

// Every equipment row of the room, in table order.
template <class Fn>
void ForEachRow(const std::string& roomKey, Fn&& fn) {
    for (const EquipmentData& e : GameEntry::Data()->GetAllEquipmentData())
        if (e.BuidingID == roomKey) fn(e);
}

// The equipment of the room's list, in list order; keys without a row are skipped (the lookup
// has logged them).
template <class Fn>
void ForEachListed(const std::vector<std::string>& keys, Fn&& fn) {
    DataManager& data = *GameEntry::Data();
    for (const std::string& key : keys)
        if (const EquipmentData* e = data.GetEquipmentData(std::string_view(key))) fn(*e);
}

void SendEmployee(const EquipmentData* place, std::string_view spotKey, bool hired) {
    EquipmentID id = place ? place->GetEquipmentID()
                           : string2Enum<EquipmentID>(spotKey).value_or(EquipmentID::None);
    GameEntry::Event()->Send(EventID::RefreshEmployee,
                             {EventArg::Enum(id, EnumTypeName<EquipmentID>()), EventArg(hired)});
}

// The garage spot key of the k-th stall: "火警车库_" + k or "警察车库_" + k.
std::string SpotKey(const std::string& roomKey, int k) {
    std::string key = roomKey;
    key += '_';
    key += std::to_string(k);
    return key;
}

void ShowTips(std::string_view key) {
    // The rows run without panels in the table tests.
    if (GameEntry::Has(&Registry::Panels)) GameEntry::Panels()->ShowTips(key);
}

}  // namespace

int BuildingData::CurLevel() const {
    return UserData::CurLevel.Get(*GameEntry::GameData(), ID);
}
void BuildingData::SetCurLevel(int level) const {
    UserData::CurLevel.Set(*GameEntry::GameData(), ID, level);
}
bool BuildingData::IsUnlock() const {
    return UserData::IsUnlock.GetOr(*GameEntry::GameData(), ID, Built);
}
void BuildingData::SetIsUnlock(bool unlocked) const {
    UserData::IsUnlock.Set(*GameEntry::GameData(), ID, unlocked);
}
int BuildingData::EmployeeCount() const {
    return UserData::EmployeeCount.Get(*GameEntry::GameData(), ID);
}
void BuildingData::SetEmployeeCount(int count) const {
    UserData::EmployeeCount.Set(*GameEntry::GameData(), ID, count);
}

BuildingID BuildingData::GetBuildingID() const {
    return string2Enum<BuildingID>(ID).value_or(BuildingID::None);
}

bool BuildingData::IsGarage() const {
    return ID == FireGarageKey() || ID == PoliceGarageKey();
}

float BuildingData::GetRate() const {
    int rank = CurLevel();
    float levels = 0.0f;
    float maxLevels = 0.0f;
    ForEachRow(ID, [&](const EquipmentData& e) {
        if (e.UnlockRank > rank || e.CostType == 2) return;
        maxLevels += static_cast<float>(e.MaxLevel());
        if (e.IsUnlock()) levels += static_cast<float>(e.CurLevel());
    });
    // Nothing counts at this rank: no progress to show and no rank-up (not 0 / 0).
    if (maxLevels == 0.0f) return 0.0f;
    return levels / maxLevels;
}

bool BuildingData::CanUnlock() const {
    return GetRate() == 1.0f;
}

bool BuildingData::CanUpgrade() const {
    return ResearchManager::GetLevel(ID + (CurLevel() == 1 ? "Rank2" : "Rank3")) > 0;
}

// At or past rank 3: a save holding a higher rank must not rank up further.
bool BuildingData::IsMaxLevel() const {
    return CurLevel() >= 3;
}

int BuildingData::GetMaxEmployeeCount() const {
    int count = 0;
    ForEachListed(Equipments, [&](const EquipmentData& e) {
        if (e.IsUnlock()) count += e.Number;
    });
    return count;
}

bool BuildingData::IsFullEmployee() const {
    return EmployeeCount() == GetMaxEmployeeCount();
}

// Below capacity, not merely different from it: a save holding more workers than places must
// not hire past the last place.
bool BuildingData::CanHire() const {
    return EmployeeCount() < GetMaxEmployeeCount() &&
           GameEntry::Data()->Money() >= static_cast<double>(RecruitPrice);
}

bool BuildingData::CanFire() const {
    return EmployeeCount() > 1;
}

int BuildingData::GetSelfCount() const {
    int count = 0;
    ForEachRow(ID, [&](const EquipmentData& e) {
        if (e.IsUnlock() && std::find(e.Messages.begin(), e.Messages.end(), 4) != e.Messages.end())
            ++count;
    });
    return count;
}

int BuildingData::GetUnlockCarCount() const {
    if (!IsGarage()) return 1;
    int count = 0;
    ForEachListed(Equipments, [&](const EquipmentData& e) {
        if (e.IsUnlock() && e.ID.find('_') != std::string::npos) ++count;
    });
    return std::max(count, 1);
}

float BuildingData::GetCarMoney() const {
    float sum = 0.0f;
    ForEachRow(ID, [&](const EquipmentData& e) {
        if (e.IsUnlock()) sum += e.GetCarMoney();
    });
    if (InComeManager::IsIncome()) sum *= 2.0f;
    return sum * 2.0f * (1.0f + GameEntry::Data()->IncreaseRevenue());
}

void BuildingData::Hire(const ActionPass&) {
    if (!CanHire()) {
        ShowTips("当前不能招聘");
        return;
    }
    const DataManager& data = *GameEntry::Data();
    if (IsGarage()) {
        isHireCD = true;
        engine::Timers& timers = GameEntry::Scene()->GetTimers();
        timers.Cancel(hireTimer);
        // Looked up again when it fires: the row is found by key, never kept.
        hireTimer = timers.Start({}, kHireCooldown, [id = ID] {
            if (const BuildingData* room = GameEntry::Data()->BuildingTable().FindQuiet(id)) {
                room->isHireCD = false;
                room->hireTimer = {};
            }
        });
        int count = EmployeeCount();
        std::string spot = SpotKey(ID, count / 2 + 1);
        data.UseMoney(RecruitPrice);
        SetEmployeeCount(count + 1);
        SendEmployee(nullptr, spot, true);
        return;
    }
    // Only a place of work takes a worker: a room's list mixes desks with screens, plants and
    // decoration, which count no places (Number 0) and must never get somebody sent to them.
    for (const std::string& key : Equipments) {
        const EquipmentData* e = data.GetEquipmentData(std::string_view(key));
        if (!e || e->Number <= 0 || !e->IsUnlock() || e->IsEmployed()) continue;
        SetEmployeeCount(EmployeeCount() + 1);
        e->SetIsEmployed(true);
        SendEmployee(e, e->ID, true);
        data.UseMoney(RecruitPrice);
        return;
    }
    engine::log::Error("BuildingData: Hire发生错误，没有招聘到人");
}

void BuildingData::Fire(const ActionPass&) {
    int count = EmployeeCount();
    if (count <= 1) {
        ShowTips("剩余最后一位员工，不能解雇");
        return;
    }
    if (IsGarage()) {
        if (isHireCD) {
            ShowTips("还在招聘中，不能立马解雇");
            return;
        }
        // The spot is count / 3 + 1, as the population manager expects it.
        std::string spot = SpotKey(ID, count / 3 + 1);
        SetEmployeeCount(count - 1);
        SendEmployee(nullptr, spot, false);
        return;
    }
    DataManager& data = *GameEntry::Data();
    for (auto it = Equipments.rbegin(); it != Equipments.rend(); ++it) {
        const EquipmentData* e = data.GetEquipmentData(std::string_view(*it));
        if (!e || e->Number <= 0 || !e->IsUnlock() || !e->IsEmployed()) continue;
        SetEmployeeCount(count - 1);
        e->SetIsEmployed(false);
        SendEmployee(e, e->ID, false);
        return;
    }
    engine::log::Error("BuildingData: Fire发生错误，没有可以解除的人");
}

void BuildingData::DoUpgrade(const ActionPass&) {
    SetCurLevel(CurLevel() + 1);
    EventManager& bus = *GameEntry::Event();
    bus.Send(EventID::RefreshDataUI);
    bus.Send(EventID::RefreshTaskUI);
}

void BuildingData::DoUnlock(const ActionPass&) {
    SetIsUnlock(true);
    EventManager& bus = *GameEntry::Event();
    bus.Send(EventID::RefreshResearchItemUI);
    bus.Send(EventID::RefreshTaskUI);
}

}  // namespace game
