// Equipment: the stored progression state, the price, income and time formulas, and the unlock
// and upgrade operations the building panel drives.
#include "game/economy/EquipmentData.h"

#include <cmath>

#include "engine/log/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/LevelLists.h"
#include "game/economy/StaffManager.h"
#include "game/framework/EventManager.h"

namespace game {
namespace {

// The ID is appended to the message so that the error line names the refused row.
void LogRefused(const char* what, const std::string& id) {
    std::string line = what;
    line += id;
    engine::log::Error(line);
}

// The money price factor of a type-1 staff card working in the room.
float StaffPriceFactor(const std::string& roomKey) {
    // A card worth 20 gives a factor of 0.8; a room without a card, or with a card of another
    // type, pays the full price.
    const StaffData* card = StaffManager::GetStaffDataByBuildingId(roomKey);
    if (card && card->StaffType == 1) return 1.0f - card->CurBuffValue() / 100.0f;
    return 1.0f;
}

}  // namespace

int EquipmentData::CurLevel() const {
    return UserData::CurLevel.Get(*GameEntry::GameData(), ID);
}
void EquipmentData::SetCurLevel(int level) const {
    UserData::CurLevel.Set(*GameEntry::GameData(), ID, level);
}
bool EquipmentData::IsUnlock() const {
    // Until an unlock state has been stored, the row's DefaultUnlock decides, so equipment marked
    // that way needs no save entry.
    return UserData::IsUnlock.GetOr(*GameEntry::GameData(), ID, DefaultUnlock);
}
void EquipmentData::SetIsUnlock(bool unlocked) const {
    UserData::IsUnlock.Set(*GameEntry::GameData(), ID, unlocked);
}
bool EquipmentData::IsEmployed() const {
    return UserData::IsEmployed.Get(*GameEntry::GameData(), ID);
}
void EquipmentData::SetIsEmployed(bool employed) const {
    UserData::IsEmployed.Set(*GameEntry::GameData(), ID, employed);
}

EquipmentID EquipmentData::GetEquipmentID() const {
    // None doubles as "not resolved yet", so a key that names no enumeration value is looked up
    // again on every call.
    if (resolvedId_ == EquipmentID::None)
        resolvedId_ = string2Enum<EquipmentID>(ID).value_or(EquipmentID::None);
    return resolvedId_;
}

int EquipmentData::MaxLevel() const {
    // Levels start at 1, so with four prices the upgrades from levels 1, 2 and 3 charge entries 0,
    // 1 and 2, and level 4 is the last.
    return static_cast<int>(UpgradePrice.size());
}
// At or past the maximum: a save holding a higher level must not keep upgrading.
bool EquipmentData::IsMaxLevel() const {
    return CurLevel() >= MaxLevel();
}

bool EquipmentData::IsUnlockRank() const {
    const BuildingData* room = GameEntry::Data()->GetBuildingData(BuidingID);
    return room && room->CurLevel() >= UnlockRank;
}

bool EquipmentData::IsBed() const {
    return Interactive == 2;
}

float EquipmentData::GetUpgradePrice() const {
    // Level 3 reads entry 2. Subtracting 1LL works in 64 bits, so even an extreme stored level
    // cannot overflow before At clamps it.
    float base = IsUnlock() ? levels::At(UpgradePrice, CurLevel() - 1LL, *this, "UpgradePrice")
                            : UnlockPrice;
    if (CostType == 2) return base;
    // A price of 250 with a 15 percent card comes to 212.5 and is charged as 212.
    return std::trunc(base * StaffPriceFactor(BuidingID));
}

float EquipmentData::GetUnlockPrice() const {
    if (CostType == 2) return UnlockPrice;
    return std::trunc(UnlockPrice * StaffPriceFactor(BuidingID));
}

namespace {
double BalanceFor(int costType) {
    const DataManager& data = *GameEntry::Data();
    return costType == 1 ? data.Money() : data.Diamond();
}
}  // namespace

bool EquipmentData::CanUnlock() const {
    // Only the balance is compared here; the room's rank and an unlock already stored play no
    // part.
    return BalanceFor(CostType) >= GetUnlockPrice();
}
bool EquipmentData::CanUpgrade() const {
    return BalanceFor(CostType) >= GetUpgradePrice();
}

float EquipmentData::GetIncome() const {
    if (AddInCome.empty() || !IsUnlock()) return 0.0f;
    // Level 1 adds no entry. With DefaultIncome 10 and steps 5 and 8, level 3 adds the first two
    // and earns 23.
    return levels::SumFirst(static_cast<float>(DefaultIncome), AddInCome, CurLevel() - 1LL, *this,
                            "AddInCome");
}

float EquipmentData::GetNextIncome() const {
    if (IsMaxLevel()) return 0.0f;
    if (!IsUnlock()) return static_cast<float>(DefaultIncome);
    // At level 2 this is entry 1, exactly what GetIncome gains on reaching level 3.
    return levels::At(AddInCome, CurLevel() - 1LL, *this, "AddInCome");
}

float EquipmentData::GetCarMoney() const {
    if (CarIncome.empty() || !IsUnlock()) return 0.0f;
    // There is no default amount for vehicles, so level 1 already counts entry 0: entries 20 and
    // 30 give 50 at level 2.
    return levels::SumFirst(0.0f, CarIncome, CurLevel(), *this, "CarIncome");
}

float EquipmentData::GetCarNestMoney() const {
    if (IsMaxLevel()) return 0.0f;
    long long level = CurLevel();
    // An unlocked vehicle at level 2 has entries 0 and 1 in its sum, so entry 2 comes next. A
    // locked one at level 1 still has to gain entry 0.
    return levels::At(CarIncome, IsUnlock() ? level : level - 1, *this, "CarIncome");
}

float EquipmentData::GetReduceTime() const {
    if (ReduceTime.empty() || !IsUnlock()) return 0.0f;
    return levels::SumFirst(0.0f, ReduceTime, CurLevel(), *this, "ReduceTime");
}

float EquipmentData::GetNextReduceTime() const {
    if (IsMaxLevel()) return 0.0f;
    long long level = CurLevel();
    // The index follows the same rule as in GetCarNestMoney, because GetReduceTime also sums one
    // entry per level.
    return levels::At(ReduceTime, IsUnlock() ? level : level - 1, *this, "ReduceTime");
}

namespace {
// The balance is not tested here, so both operations must call CanUnlock or CanUpgrade first.
void Charge(int costType, float price) {
    const DataManager& data = *GameEntry::Data();
    if (costType == 1)
        data.UseMoney(price);
    else
        data.UseDiamond(price);
}
}  // namespace

void EquipmentData::DoUnlock(const ActionPass&) {
    if (!CanUnlock()) {
        LogRefused("不能解锁：", ID);
        return;
    }
    Charge(CostType, GetUnlockPrice());
    // The unlock is stored before UnlockBuild is sent, so its handlers read the new state.
    SetIsUnlock(true);
    EventManager& bus = *GameEntry::Event();
    bus.Send(EventID::UnlockBuild, {EventArg::Enum(GetEquipmentID(), EnumTypeName<EquipmentID>())});
    // The third fire-garage spot opens the employee tutorial.
    if (ID == EnumKey(EquipmentID::FireGarageSpot_3))
        UserData::BeginEmployeeGuide.Set(*GameEntry::GameData(), true);
    bus.Send(EventID::RefreshTaskUI);
}

void EquipmentData::DoUpgrade(const ActionPass&) {
    // Affordability is tested first, so equipment at its last level with too small a balance logs
    // the price refusal, not the level one.
    if (!CanUpgrade()) {
        LogRefused("不能升级：", ID);
        return;
    }
    if (IsMaxLevel()) {
        LogRefused("已经是满级：", ID);
        return;
    }
    // The charge must precede the level change, since GetUpgradePrice reads CurLevel: going from
    // level 2 to 3 pays entry 1, and the reverse order would charge entry 2.
    Charge(CostType, GetUpgradePrice());
    SetCurLevel(CurLevel() + 1);
    EventManager& bus = *GameEntry::Event();
    bus.Send(EventID::UpgradeBuild,
             {EventArg::Enum(GetEquipmentID(), EnumTypeName<EquipmentID>())});
    bus.Send(EventID::RefreshTaskUI);
}

}  // namespace game
