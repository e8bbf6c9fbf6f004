#pragma once
// The staff-card registry (registry member Staff): lookups over the "Staff" table in table
// order, the chest draw and the assignment of cards to rooms. Card state lives in the save
// (StaffData).
#include <string_view>
#include <vector>

#include "game/framework/EventAwareBase.h"

namespace game {

struct StaffData;
class ActionPass;

// The card the very first draw gives, whatever the rarity asked.
inline constexpr const char* kFirstDrawnStaff = "staff_9";

class StaffManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "StaffManager";
    static StaffManager* Instance();
    // Warns about every card the save names as working in a room while it is not owned: such a
    // card reads as unassigned (StaffData::WorkBuildingId).
    void OnInstanceInit();

    // Every card row, in table order (the manager's _staffDatas).
    static const std::vector<StaffData>& AllStaffDatas();
    // The card by key ("staff_3"), or nullptr with the not-found warning.
    static const StaffData* GetStaffData(std::string_view id);
    // The cards of rarity r, in table order.
    static std::vector<const StaffData*> GetStaffDatasByRarity(int r);
    // The owned cards that may work in room bid.
    static std::vector<const StaffData*> GetUnlockedStaff(std::string_view bid);
    static bool HasStaff(std::string_view bid);
    // The first card (table order) working in room id, or nullptr. Price, time and income
    // bonuses are read through it, so an unassigned card stops counting at once.
    static const StaffData* GetStaffDataByBuildingId(std::string_view id);
    static std::vector<const StaffData*> GetAllUnlockStaffDatas();

    // The card a chest gives for rarity r. The first draw ever (flag "EmployeeChestGuide" not
    // yet set) sets the flag and gives "staff_9". Otherwise a card of rarity r that has not
    // received all its fragments, uniformly at random (engine::Rng); when every card of r is
    // full (or r has none) the next rarity up is tried; nullptr once r is past 3 and nothing
    // was found.
    static const StaffData* GetRandomStaff(int r);

    // For the actions only (actions::AssignStaff, UnassignStaff). The assignment: the card working
    // in the room (if any) leaves it, the card leaves its former room and works here; sends
    // RefreshWorkStaff [card], then RefreshDataUI. A room holds one card and a card works in one
    // room.
    static void AssignStaff(const StaffData& card, std::string_view roomKey, const ActionPass&);
    // The card stops working; sends RefreshWorkStaff [card], then RefreshDataUI.
    static void UnassignStaff(const StaffData& card, const ActionPass&);
};

}  // namespace game
