/*
 * Runs a daily ladder of timed fights: the saved medal and level counters pick a table row, and
 * the line-up wears down that row's enemy health once a second. JoinStaff and ExitStaff build the
 * line-up, BeginStart marks the transition, and StartFire launches FightRoutine, which hands over
 * to ResultRoutine and finally EndFire. A win pays the row's reward and moves the counters, while
 * the line-up, health and clock live only in memory. Listeners follow through RefreshCombat
 * events, so state is set before each event is sent. Update separately watches for the change of
 * day.
 */
#include "game/progression/CombatManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelHost.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/framework/EventManager.h"

namespace game {
namespace {

GameDataManager& DrillSave() {
    return *GameEntry::GameData();
}

// 23:59:59 of the local day of `localSeconds`.
double EndOfDay(double localSeconds) {
    engine::LocalDateTime t = engine::LocalClock::ToCivil(localSeconds);
    t.hour = 23;
    t.minute = 59;
    t.second = 59;
    t.fraction = 0.0;
    return engine::LocalClock::FromCivil(t);
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 are two minutes apart but count as
// different days.
bool SameDate(double a, double b) {
    const engine::LocalDateTime x = engine::LocalClock::ToCivil(a);
    const engine::LocalDateTime y = engine::LocalClock::ToCivil(b);
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

// Without a panel host this answers false, so ResultRoutine's wait for the panel to close ends at
// once.
bool PanelOpen(const char* name) {
    PanelHost* ui = GameEntry::Panels();
    return ui && ui->GetUI(name) != nullptr;
}

}  // namespace

void CombatManager::OnInstanceInit() {
    // The day check comes first because LimitTimes is measured from the stored day, which the
    // check may replace.
    CheckIsNewDay();
    RefreshLimitTimes();
}

int CombatManager::MedalCount() const {
    return UserData::MedalCount.Get(DrillSave());
}

void CombatManager::SetMedalCount(int count) const {
    UserData::MedalCount.Set(DrillSave(), count);
}

int CombatManager::CurLevel() const {
    return UserData::CombatLevel.Get(DrillSave());
}

void CombatManager::SetCurLevel(int level) const {
    UserData::CombatLevel.Set(DrillSave(), level);
}

double CombatManager::Today() const {
    return UserData::CombatDataNow.Get(DrillSave());
}

// Medals beyond 10 keep counting in the save, but the tier stays at the eleventh: 14 medals give
// 10 here and "level11_" in the row name.
int CombatManager::LimitMedalCount() const {
    return std::clamp(MedalCount(), 0, kLastTier - 1);
}

// After the tenth win the counter is 10 while this stays 9, so GetLevelID still names a tenth
// level; IsCompeteCombat is what stops another fight.
int CombatManager::LimitLevel() const {
    return std::clamp(CurLevel(), 0, kLevelsPerTier - 1);
}

std::string CombatManager::GetLevelID() const {
    // Both counters start at 0 and the table's names at 1: 2 medals and 4 wins today give
    // "level3_5".
    return "level" + std::to_string(LimitMedalCount() + 1) + "_" + std::to_string(LimitLevel() + 1);
}

const CombatData* CombatManager::CurData() const {
    return GameEntry::Data()->GetCombatData(GetLevelID());
}

// Missing rows are skipped, so a row's index in the result equals its level minus one only when
// the table is complete.
std::vector<const CombatData*> CombatManager::TierRows() const {
    std::vector<const CombatData*> rows;
    const std::string tier = "level" + std::to_string(LimitMedalCount() + 1) + "_";
    for (int level = 1; level <= kLevelsPerTier; ++level)
        if (const CombatData* row = GameEntry::Data()->GetCombatData(tier + std::to_string(level)))
            rows.push_back(row);
    return rows;
}

int CombatManager::EnemyStrength() const {
    const CombatData* row = CurData();
    return row ? row->Strength : 0;
}

// JoinStaff does not check this limit, so whoever adds cards has to compare it with the line-up's
// size first.
int CombatManager::StaffLimit() const {
    const CombatData* row = CurData();
    return row ? row->StaffLimit : 0;
}

int CombatManager::SelfStrength() const {
    float sum = 0.0f;
    for (const StaffData* card : curStaffDatas) sum += card->CurStrength();
    // The upper bound lies below the largest int, which keeps the cast defined for huge sums.
    return static_cast<int>(std::clamp(sum, 0.0f, 2.0e9f));
}

bool CombatManager::IsChosen(const StaffData& card) const {
    // Cards are matched by address, and the line-up only borrows them, so each StaffData must stay
    // in place while it is chosen.
    return std::find(curStaffDatas.begin(), curStaffDatas.end(), &card) != curStaffDatas.end();
}

void CombatManager::JoinStaff(const StaffData& card, const ActionPass&) {
    if (!IsChosen(card)) curStaffDatas.push_back(&card);
    SendRefresh(true);
}

void CombatManager::ExitStaff(const StaffData& card, const ActionPass&) {
    curStaffDatas.erase(std::remove(curStaffDatas.begin(), curStaffDatas.end(), &card),
                        curStaffDatas.end());
    SendRefresh(true);
}

// Sends no event; EndFire sends its own once the rest of the state is reset.
void CombatManager::ExitChoose() {
    curStaffDatas.clear();
}

void CombatManager::BeginStart(const ActionPass&) {
    starting_ = true;
}

void CombatManager::StartFire() {
    // Cleared before the checks below, so a refused start also ends the transition that BeginStart
    // opened.
    starting_ = false;
    if (combating_) {
        engine::log::Warning("CombatManager StartFire: a fight is running already");
        return;
    }
    if (IsCompeteCombat()) {
        engine::log::Warning("CombatManager StartFire: the day's ten levels are won");
        return;
    }
    if (curStaffDatas.empty()) {
        engine::log::Warning("CombatManager StartFire: no card in the line-up");
        return;
    }
    combating_ = true;
    IsWin = false;
    wonLevelId_.clear();
    if (view_) {
        if (view_->HasFigures())
            engine::log::Error("CombatManager StartFire 开战之前没有清除掉战斗人员");
        view_->Begin(curStaffDatas.size());
    }
    // Health and time are filled in before the event, because EnemyCurLive already reads this
    // field now that combating_ is true. A strength of 50 gives 1000 health.
    enemyCurLive = EnemyLive();
    remainCombatTime = combatTime;
    SendRefresh(true);
    fight_ = StartRoutine(FightRoutine(), "Fight");
}

engine::Routine CombatManager::FightRoutine() {
    IsWin = false;
    remainCombatTime = combatTime;
    while (true) {
        // The wait comes first, so the first damage falls after one second and a 30 s fight has at
        // most 30 ticks. A win on the last tick still counts, since the result goes by IsWin and
        // not by the time left.
        co_await engine::Seconds(1.0);
        --remainCombatTime;
        UpdateCombat();
        if (IsWin || remainCombatTime <= 0) break;
    }
    co_await ResultRoutine();
}

void CombatManager::UpdateCombat() {
    enemyCurLive = std::max(0, enemyCurLive - GetHurtValue());
    if (enemyCurLive == 0) IsWin = true;
    SendRefresh(true);
}

int CombatManager::GetHurtValue() const {
    engine::Random& rng = engine::Rng();
    float sum = 0.0f;
    for (const StaffData* card : curStaffDatas) {
        const int r = rng.Range(0, 100);
        // The comparison is strict: a chance of 25 is met by draws 0 to 24, a chance of 0 never
        // and a chance of 100 always.
        const float hit = card->CurCritChance() > static_cast<float>(r) ? card->CurCritDamage()
                                                                        : card->CurDamage();
        const float rate = card->CurAttackRate();
        // Written as a negation so that NaN is turned away along with zero and negative rates
        // before the division.
        if (!(rate > 0.0f)) {
            engine::log::Warning("CombatManager GetHurtValue: " + card->ID +
                                 " has no attack rate and deals nothing");
            continue;
        }
        sum += hit / rate;
    }
    // Far past any enemy's health: the clamp keeps the cast defined.
    if (!(sum > 0.0f)) return 0;
    // Only the sum is truncated: two cards dealing 10.6 each take 21 health, not 20.
    return static_cast<int>(std::min(sum, 2.0e9f));
}

engine::Routine CombatManager::ResultRoutine() {
    // Reset before the result panel opens, so the value read after it closes belongs to this
    // fight.
    retry = false;
    // The losing side goes down while the result waits to open.
    if (view_) view_->Result(IsWin);
    const char* result = IsWin ? "UICombatVictory" : "UICombatFailure";
    co_await engine::Seconds(1.5);
    PanelHost* ui = GameEntry::Panels();
    if (IsWin) {
        // The won row is held before the counter moves, so the panel pays this level.
        wonLevelId_ = GetLevelID();
        if (ui) ui->OpenUI(result);
        // Does nothing if the panel already claimed the reward on opening, since the held level is
        // then empty; without a panel host the reward is paid here.
        GrantVictoryReward();
        const int before = CurLevel();
        SetCurLevel(before + 1);
        // Only the win that moves the counter from 9 to 10 earns the medal.
        if (before == kLevelsPerTier - 1) SetMedalCount(MedalCount() + 1);
    } else if (ui) {
        ui->OpenUI(result);
    }
    co_await engine::Until([result] { return !PanelOpen(result); });
    // The line-up and the fight state are cleared before the next screen opens, so a retry starts
    // choosing cards from scratch.
    EndFire();
    if (!ui) co_return;
    if (retry) {
        ui->OpenUI("UICombatChose");
    } else {
        ui->OpenCombatLoading(false);
    }
}

void CombatManager::EndFire() {
    if (view_) view_->End();
    ExitChoose();
    combating_ = false;
    starting_ = false;
    remainCombatTime = combatTime;
    // Sent last, when combating_ is already false and EnemyCurLive shows full health again.
    SendRefresh(false);
}

bool CombatManager::GrantVictoryReward() {
    if (wonLevelId_.empty()) return false;
    const CombatData* row = GameEntry::Data()->GetCombatData(wonLevelId_);
    // Emptied before the row is checked, so a second call pays nothing, and a level without a row
    // is used up too.
    wonLevelId_.clear();
    if (!row) return false;
    GrantReward(*row);
    return true;
}

double CombatManager::RewardAmount(const CombatData& row) {
    if (row.Reward == 4) return static_cast<double>(InComeManager::GetAllIncome()) * row.multiple;
    return row.multiple;
}

// Kinds 2 and 3 do not follow chest size: 2 fills the mega stock and 3 the huge one, and
// RewardIcon must keep the same pairing. Kinds 4 and 5 return early, so RefreshDataUI is sent from
// here for chests only.
double CombatManager::GrantReward(const CombatData& row) {
    DataManager& data = *GameEntry::Data();
    const double amount = RewardAmount(row);
    switch (row.Reward) {
        case 1:
            data.SetMediumChestCount(data.MediumChestCount() + row.multiple);
            break;
        case 2:
            data.SetMegaChestCount(data.MegaChestCount() + row.multiple);
            break;
        case 3:
            data.SetHugeChestCount(data.HugeChestCount() + row.multiple);
            break;
        case 4:
            data.AddMoney(amount);
            return amount;
        case 5:
            data.AddDiamond(amount);
            return amount;
        default:
            return 0;
    }
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshDataUI);
    return amount;
}

const char* CombatManager::RewardIcon(int kind) {
    switch (kind) {
        case 1:
            return "Bt_ty_box1";
        // Each chest as the stock it fills: kind 2 the epic (mega) chest, 3 the rare (huge).
        case 2:
            return "Bt_ty_box3";
        case 3:
            return "Bt_ty_box2";
        case 4:
            return "Img_ty_cash5";
        default:
            return "Img_ty_zuan6";
    }
}

void CombatManager::CheckIsNewDay() {
    GameDataManager& save = DrillSave();
    const double now = engine::DeviceClock().Now();
    // On the first run the day is stored just before the comparison, so the dates match and the
    // level counter is left alone.
    if (!UserData::CombatDataNow.Has(save)) UserData::CombatDataNow.Set(save, now);
    if (!SameDate(Today(), now)) {
        UserData::CombatDataNow.Set(save, now);
        SetCurLevel(0);
    }
}

void CombatManager::RefreshLimitTimes() {
    LimitTimes = EndOfDay(Today()) - engine::DeviceClock().Now();
}

void CombatManager::Update(float) {
    RefreshLimitTimes();
    if (LimitTimes <= 0) {
        CheckIsNewDay();
        // Measured again so that LimitTimes already counts towards the new day's end in the frame
        // that changed the day.
        RefreshLimitTimes();
    }
}

void CombatManager::SendRefresh(bool on) const {
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshCombat, {EventArg(on)});
}

}  // namespace game
