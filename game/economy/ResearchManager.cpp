/*
 * Keeps one research item in progress and finishes it when its time is up or for diamonds.
 * _doingItems holds only the id; level, InBuilding flag and start date sit in the save behind
 * ResearchItemData, so slot and flag have to change together. Starting claims the slot and then
 * writes flag and date; finishing calls DoLevelUp, which clears the flag, and then RecycleItem.
 * OnInstanceInit rebuilds the slot from the stored flags and needs the tables loaded. The static
 * functions work out prices, list order and badges without touching the slot.
 */
#include "game/economy/ResearchManager.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "game/core/ActionPass.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"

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

// Clearing first lets a repeated call rebuild the slot; otherwise SetItem would refuse the very
// item already in it, and its flag would be dropped below.
void ResearchManager::OnInstanceInit() {
    _doingItems.clear();
    for (const ResearchItemData& item : GameEntry::Data()->GetAllResearchItemData()) {
        if (!item.InBuilding()) continue;
        if (!SetItem(item)) {
            // front() has an element here, because SetItem refuses only when the slot is filled.
            engine::log::Warning("research " + item.ID + " was under research beside " +
                                 _doingItems.front() + ": only one fits the slot, it stops");
            item.SetInBuilding(false);
            continue;
        }
        if (!item.HasBuildDate()) item.SetBuildDate(TimeTool::NowTime2Double());
    }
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
    // The buffer keeps its capacity between calls on a thread, so it grows only for a key longer
    // than those before.
    thread_local std::string key;
    key.assign(roomKey);
    key.append(suffix);
    return GetValue(key);
}

// The slot is claimed before the save is written, so a refusal leaves flag and date as they were.
// Price and prerequisite are not looked at here.
bool ResearchManager::DoResearch(const ResearchItemData& item, const ActionPass&, bool isInit) {
    if (!SetItem(item)) return false;
    if (!isInit) {
        item.SetInBuilding(true);
        item.SetBuildDate(TimeTool::NowTime2Double());
    }
    return true;
}

// The only place that adds an id; the test for empty is what limits the vector to one.
bool ResearchManager::SetItem(const ResearchItemData& item) {
    if (!_doingItems.empty()) return false;
    _doingItems.push_back(item.ID);
    return true;
}

void ResearchManager::RecycleItem(const ResearchItemData& item) {
    _doingItems.erase(std::remove(_doingItems.begin(), _doingItems.end(), item.ID),
                      _doingItems.end());
}

bool ResearchManager::CompleteByDiamond(const ResearchItemData& item, const ActionPass&) {
    // A dialog left open past the item's own finish must not level it a second time.
    if (!IsResearching(item) || !item.InBuilding()) return false;
    if (int cost = FinishCost(item); cost > 0) GameEntry::Data()->UseDiamond(cost);
    item.DoLevelUp();
    RecycleItem(item);
    // Sent last, when save and slot both already show the finish.
    GameEntry::Event()->Send(EventID::RefreshDataUI);
    return true;
}

// An id without a table row is skipped, so nullptr can come back even while IsBusy is true.
const ResearchItemData* ResearchManager::GetShortestItem() const {
    const ResearchItemData* best = nullptr;
    for (const std::string& id : _doingItems) {
        const ResearchItemData* item = Find(id);
        if (item && (!best || item->RemainingTime() < best->RemainingTime())) best = item;
    }
    return best;
}

bool ResearchManager::IsResearching(const ResearchItemData& item) const {
    return std::find(_doingItems.begin(), _doingItems.end(), item.ID) != _doingItems.end();
}

int ResearchManager::FinishCost(const ResearchItemData& item) {
    if (item.ID == kFreeItem) return 0;
    // RemainingTime goes below 0 once done (Duration 600 after 660 seconds gives -60); the clamp
    // keeps the cost from following it.
    return std::max(0, Util::Second2Diamond(item.RemainingTime()));
}

double ResearchManager::StartPrice(const ResearchItemData& item) {
    return item.ID == kFreeItem ? 0.0 : item.CurPrice();
}

void ResearchManager::Update(float) {
    for (std::size_t i = 0; i < _doingItems.size(); ++i) {
        const ResearchItemData* item = Find(_doingItems[i]);
        // Elapsed seconds are truncated: with Duration 60, 59.9 seconds leave 1 and the item
        // waits, 60 leave 0 and it finishes.
        if (!item || !item->InBuilding() || item->RemainingTime() > 0) continue;
        item->DoLevelUp();
        RecycleItem(*item);
        GameEntry::Event()->Send(EventID::RefreshDataUI);
        // RecycleItem has just erased from the vector being walked, so the loop must not go on.
        return;
    }
}

std::vector<const ResearchUIData*> ResearchManager::GroupsInListOrder() {
    std::vector<const ResearchUIData*> groups;
    for (const ResearchUIData& g : GameEntry::Data()->GetAllResearchUIData()) groups.push_back(&g);
    std::stable_sort(
        groups.begin(), groups.end(),
        [](const ResearchUIData* a, const ResearchUIData* b) { return a->StudyID > b->StudyID; });
    // The list's content starts with its header; each row is added last, then moved.
    std::vector<const ResearchUIData*> list{nullptr};
    // With StudyID 5 to 1 and rooms built for 5, 3 and 1, the list behind the header grows 5; 5 4;
    // 3 5 4; 3 5 4 2; 1 3 5 4 2.
    for (const ResearchUIData* g : groups) {
        if (IsGroupBuilt(*g))
            list.insert(list.begin() + 1, g);
        else
            list.push_back(g);
    }
    list.erase(list.begin());
    return list;
}

bool ResearchManager::IsGroupBuilt(const ResearchUIData& group) {
    const std::string& room = group.Conditions.ID;
    if (room.empty()) return true;
    const BuildingData* b = GameEntry::Data()->BuildingTable().FindQuiet(room);
    // A room key the building table does not know counts as built.
    return !b || b->IsUnlock();
}

std::vector<const ResearchItemData*> ResearchManager::ItemsOf(const ResearchUIData& group) {
    return GameEntry::Data()->GetResearchItemDatasByID(group.StudyID);
}

// Says nothing about the slot: an item stays ready while another one is under research.
bool ResearchManager::IsReady(const ResearchItemData& item) {
    return !item.IsUnlocked() && !item.InBuilding() && item.IsConditionMet();
}

bool ResearchManager::GroupBadge(const ResearchUIData& group) {
    if (!IsGroupBuilt(group)) return false;
    const ResearchItemData* last = nullptr;
    // No break, so a later ready item replaces an earlier one: with prices 100 then 500 and 300
    // money there is no badge.
    for (const ResearchItemData* item : ItemsOf(group))
        if (IsReady(*item)) last = item;
    return last && GameEntry::Data()->Money() >= StartPrice(*last);
}

const ResearchItemData* ResearchManager::Find(const std::string& id) const {
    return Item(id);
}

}  // namespace game
