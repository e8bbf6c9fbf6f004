#pragma once
// The research service (registry member Research): the single research slot. The stored
// levels and effect values live on the research rows (ResearchItemData); the slot holds the one
// item under research, puts it back after a restart and finishes it once its time has run out.
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/EventAwareBase.h"

namespace game {

struct ResearchItemData;
struct ResearchUIData;
class ActionPass;

class ResearchManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "ResearchManager";
    // The item that costs nothing to start and nothing to finish.
    static constexpr std::string_view kFreeItem = "柜台1研究新刮刮乐1";

    static ResearchManager* Instance();
    // The restore: the first item the save has under research ("InBuilding") goes back into
    // the slot with its stored start. One without a stored start gets the current moment,
    // stored once (otherwise it would read "now" on every frame and never end); any further
    // one is a save the game never writes: it stops being under research, with a warning.
    void OnInstanceInit();

    // The stored level of research item itemId; 0 for a key that names no item.
    static int GetLevel(std::string_view itemId);
    // The item's effect in percent once researched (GetValue), else 0; 0 for a key that names
    // no item, so a room without research rows keeps its base time and income.
    static float GetValue(std::string_view itemId);
    // The same for the room's key followed by a suffix ("收益1", "效率2", …), without
    // allocating: what the income and time formulas read.
    static float GetValue(std::string_view roomKey, std::string_view suffix);

    // For the action only (actions::StartResearch): SetItem, then (unless isInit) marks the
    // item under research from now. False when the slot is taken.
    bool DoResearch(const ResearchItemData& item, const ActionPass&, bool isInit = false);
    // Puts the item into the slot; false when an item is already under research.
    bool SetItem(const ResearchItemData& item);
    // Takes the item out of the slot.
    void RecycleItem(const ResearchItemData& item);
    // For the action only (actions::FinishResearch): pays FinishCost in diamonds, levels the
    // item up, empties the slot and sends RefreshDataUI. Only the item in the slot can be
    // finished: anything else is false and changes nothing.
    bool CompleteByDiamond(const ResearchItemData& item, const ActionPass&);
    // The item under research with the least time left (the first on ties), or nullptr.
    const ResearchItemData* GetShortestItem() const;
    // Whether the item is the one in the slot.
    bool IsResearching(const ResearchItemData& item) const;
    bool IsBusy() const { return !_doingItems.empty(); }

    // Diamonds for finishing now: one per started minute of the time left, never below 0;
    // nothing for the free item.
    static int FinishCost(const ResearchItemData& item);
    // Money for starting: the price, nothing for the free item.
    static double StartPrice(const ResearchItemData& item);

    // The research groups as the group list shows them: taken in descending StudyID, a group
    // whose room is built (or that names none) goes to the second place of the list, behind its
    // first entry, and one whose room is not built to the end. Behind the list's header the
    // built rooms read in ascending StudyID, the rooms still to build after them, descending.
    static std::vector<const ResearchUIData*> GroupsInListOrder();
    // The group's room is built, or the group names no room.
    static bool IsGroupBuilt(const ResearchUIData& group);
    // The group's items, in table order.
    static std::vector<const ResearchItemData*> ItemsOf(const ResearchUIData& group);
    // The item can be started: not researched, not under research, its prerequisite met.
    static bool IsReady(const ResearchItemData& item);
    // The group row's badge: on a built room, whether the money covers the price of the last
    // ready item in table order (false when none is ready).
    static bool GroupBadge(const ResearchUIData& group);

  protected:
    // Finishes the first item in the slot whose time has run out; at most one per frame.
    void Update(float dt) override;

  private:
    const ResearchItemData* Find(const std::string& id) const;
    std::vector<std::string> _doingItems;  // the slot: ids, so that a table swap cannot dangle
};

}  // namespace game
