// Staff cards: the stored card state, the level-indexed values and the fragment operations.
#include "game/economy/StaffData.h"

#include "game/core/ActionPass.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/LevelLists.h"
#include "game/framework/EventManager.h"

namespace game {
namespace {

GameDataManager& Save() {
    return *GameEntry::GameData();
}

// Entry CurLevel - 1 of a per-level list; nothing for a card not owned.
template <class T>
float LevelValue(const StaffData& card, const std::vector<T>& list, const char* field) {
    // Level 3 reads entry 2. Level 0 has to leave here, since it would ask for entry -1.
    int level = card.CurLevel();
    if (level <= 0) return 0.0f;
    return static_cast<float>(levels::At(list, level - 1LL, card, field));
}

}  // namespace

int StaffData::CurLevel() const {
    return UserData::StaffLevel.Get(Save(), ID);
}
void StaffData::SetCurLevel(int level) const {
    UserData::StaffLevel.Set(Save(), ID, level);
}
int StaffData::CurPatch() const {
    return UserData::StaffPatch.Get(Save(), ID);
}
void StaffData::SetCurPatch(int count) const {
    UserData::StaffPatch.Set(Save(), ID, count);
}
int StaffData::CumulativePatch() const {
    return UserData::Cumulative.Get(Save(), ID);
}
void StaffData::SetCumulativePatch(int count) const {
    UserData::Cumulative.Set(Save(), ID, count);
}
// The level is read only when a room is stored. Only the answer is cleared; the save keeps its
// room key.
std::string StaffData::WorkBuildingId() const {
    std::string room = StoredWorkBuildingId();
    if (!room.empty() && CurLevel() <= 0) room.clear();
    return room;
}
std::string StaffData::StoredWorkBuildingId() const {
    return UserData::WorkBuildingId.Get(Save(), ID);
}
void StaffData::SetWorkBuildingId(std::string_view roomKey) const {
    UserData::WorkBuildingId.Set(Save(), ID, std::string(roomKey));
}

// With Patches {10, 20, 30} the total is 60, so the fragments that unlock the card are counted
// too.
int StaffData::TotalPatch() const {
    int total = 0;
    for (int n : Patches) total += n;
    return total;
}

// Compares the fragments ever received, not those held, so spending fragments on a level does not
// put a full card back into the chest draw.
bool StaffData::IsFullPatch() const {
    return CumulativePatch() >= TotalPatch();
}
// A stored level above the length of Patches counts as the maximum too.
bool StaffData::IsMaxLevel() const {
    return CurLevel() >= static_cast<int>(Patches.size());
}

// The maximum test keeps the index inside Patches: with three entries, levels 0 to 2 read entries
// 0 to 2, and level 3 answers 0.
int StaffData::CurNeedPatch() const {
    if (IsMaxLevel()) return 0;
    return levels::At(Patches, CurLevel(), *this, "Patches");
}

// The index is one lower than in CurNeedPatch: going from level 1 to 2 costs Prices[0] and
// Patches[1].
int StaffData::CurPrice() const {
    int level = CurLevel();
    if (level <= 0) return 0;
    return levels::At(Prices, level - 1LL, *this, "Prices");
}

float StaffData::CurBuffValue() const {
    return LevelValue(*this, DefaValue, "DefaValue");
}
float StaffData::CurStrength() const {
    return LevelValue(*this, Strength, "Strength");
}
float StaffData::CurDamage() const {
    return LevelValue(*this, Damage, "Damage");
}
float StaffData::CurAttackRate() const {
    return LevelValue(*this, AttackRate, "AttackRate");
}
float StaffData::CurCritDamage() const {
    return LevelValue(*this, CritDamage, "CritDamage");
}
float StaffData::CurCritChance() const {
    return LevelValue(*this, CritChance, "CritChance");
}

// With Patches[0] at 10, 7 held and 5 added, the card holds 12, then unlocks at level 1 with 2
// left. The cumulative count grows by the full 5 and is not reduced by the unlock.
void StaffData::AddPatch(int count) const {
    SetCurPatch(CurPatch() + count);
    SetCumulativePatch(CumulativePatch() + count);
    if (CurLevel() == 0 && !Patches.empty() && CurPatch() >= Patches.front()) {
        SetCurPatch(CurPatch() - Patches.front());
        SetCurLevel(1);
    }
    GameEntry::Event()->Send(EventID::RefreshStaffUI);
}

// Price and fragment need both depend on the current level, so the level may rise only after both
// are spent; raising it first would take the fragments of the following step.
void StaffData::DoLevelUp(const ActionPass&) const {
    GameEntry::Data()->UseDiamond(CurPrice());
    SetCurPatch(CurPatch() - CurNeedPatch());
    SetCurLevel(CurLevel() + 1);
    GameEntry::Event()->Send(EventID::RefreshStaffUI);
}

}  // namespace game
