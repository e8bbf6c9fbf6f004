/*
 * Finds staff cards by scanning the table rows that DataManager holds, and decides which card a
 * chest gives and which card works in which room. It keeps no list of its own: the pointers it
 * returns lead to table rows, while ownership, fragments and rooms are read from the save through
 * StaffData. Assignments are written to the save before the events go out, so a listener reads the
 * new state.
 */
#include "game/economy/StaffManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"

namespace game {
namespace {

bool MayWorkIn(const StaffData& card, std::string_view bid) {
    return std::find(card.BuildingIds.begin(), card.BuildingIds.end(), bid) !=
           card.BuildingIds.end();
}

// The card travels as a BaseData pointer, so a listener needs a cast to reach the StaffData
// fields.
void SendWorkStaff(const StaffData& card) {
    EventManager& bus = *GameEntry::Event();
    bus.Send(EventID::RefreshWorkStaff, {EventArg(static_cast<const BaseData*>(&card))});
    bus.Send(EventID::RefreshDataUI);
}

}  // namespace

StaffManager* StaffManager::Instance() {
    return GameEntry::Staff();
}

void StaffManager::OnInstanceInit() {
    // The stored room is read here because WorkBuildingId answers empty for a card not owned and
    // would hide the mismatch.
    for (const StaffData& card : AllStaffDatas())
        if (card.CurLevel() <= 0 && card.StoredWorkBuildingId() != "")
            engine::log::Warning("staff card " + card.ID +
                                 " is not owned but the save has it working in " +
                                 card.StoredWorkBuildingId() + ": it works nowhere");
}

const std::vector<StaffData>& StaffManager::AllStaffDatas() {
    return GameEntry::Data()->GetAllStaffData();
}

const StaffData* StaffManager::GetStaffData(std::string_view id) {
    return GameEntry::Data()->GetStaffData(id);
}

std::vector<const StaffData*> StaffManager::GetStaffDatasByRarity(int r) {
    std::vector<const StaffData*> out;
    for (const StaffData& card : AllStaffDatas())
        if (card.Rarity == r) out.push_back(&card);
    return out;
}

std::vector<const StaffData*> StaffManager::GetUnlockedStaff(std::string_view bid) {
    std::vector<const StaffData*> out;
    for (const StaffData& card : AllStaffDatas())
        if (card.CurLevel() > 0 && MayWorkIn(card, bid)) out.push_back(&card);
    return out;
}

// Same test as GetUnlockedStaff, but it stops at the first match and builds no list.
bool StaffManager::HasStaff(std::string_view bid) {
    for (const StaffData& card : AllStaffDatas())
        if (card.CurLevel() > 0 && MayWorkIn(card, bid)) return true;
    return false;
}

const StaffData* StaffManager::GetStaffDataByBuildingId(std::string_view id) {
    // Unassigned cards hold the empty key; no room is called that.
    if (id.empty()) return nullptr;
    for (const StaffData& card : AllStaffDatas())
        if (card.WorkBuildingId() == id) return &card;
    return nullptr;
}

std::vector<const StaffData*> StaffManager::GetAllUnlockStaffDatas() {
    std::vector<const StaffData*> out;
    for (const StaffData& card : AllStaffDatas())
        if (card.CurLevel() > 0) out.push_back(&card);
    return out;
}

const StaffData* StaffManager::GetRandomStaff(int r) {
    GameDataManager& save = *GameEntry::GameData();
    // While the flag is unset, neither the rarity asked nor the card's fragment count is looked
    // at.
    if (!UserData::EmployeeChestGuide.Get(save)) {
        UserData::EmployeeChestGuide.Set(save, true);
        return GetStaffData(kFirstDrawnStaff);
    }
    // The limit is tested after the search, so r = 2 looks through rarities 2, 3 and 4 before
    // giving nullptr, and a start above 3 is still searched once.
    for (int rarity = r;; ++rarity) {
        std::vector<const StaffData*> open;
        for (const StaffData* card : GetStaffDatasByRarity(rarity))
            if (!card->IsFullPatch()) open.push_back(card);
        // Drawing among the open cards is the same as redrawing until an open one comes up.
        if (!open.empty())
            return open[static_cast<std::size_t>(
                engine::Rng().Range(0, static_cast<int>(open.size())))];
        if (rarity > 3) return nullptr;
    }
}

// The occupant is looked up before the new card is written; otherwise the lookup could meet the
// new card first and leave the old one in the room as well. The former room needs no step of its
// own, because a card stores a single room key. The event carries the new card, not the one that
// had to leave.
void StaffManager::AssignStaff(const StaffData& card, std::string_view roomKey, const ActionPass&) {
    if (const StaffData* current = GetStaffDataByBuildingId(roomKey); current && current != &card)
        current->SetWorkBuildingId("");
    card.SetWorkBuildingId(roomKey);
    SendWorkStaff(card);
}

// Both events go out even when the card had no room.
void StaffManager::UnassignStaff(const StaffData& card, const ActionPass&) {
    card.SetWorkBuildingId("");
    SendWorkStaff(card);
}

}  // namespace game
