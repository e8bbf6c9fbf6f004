#pragma once
// The ids of the game's event bus. Values are part of what tree assets and the string form of
// Send name, so they never change.
#include <array>
#include <cstdint>
#include <string_view>

namespace game {

enum class EventID : std::int32_t {
    None = 0,
    EnableTestMode = 1,
    LanguageChanged = 2,
    RefreshDataUI = 3,
    RefreshResearchItemUI = 4,
    RefreshTaskUI = 5,
    // 6 is not assigned.
    AddReward = 7,
    CompleteAllTask = 8,
    UnlockBuild = 9,
    UpgradeBuild = 10,
    SelectBuild = 11,
    RefreshDailyItem = 12,
    RefreshOnlineItem = 13,
    RefreshEmployee = 14,
    RefreshTaskCount = 15,
    RefreshPrestige = 16,
    RefreshCriminar = 17,
    CompleteNewTask = 18,
    NewOrderReady = 19,
    RefreshOrderProgress = 20,
    RefreshStaffUI = 21,
    RefreshWorkStaff = 22,
    RefreshCombat = 23,
    RefreshReport = 24,
    ChangeSpeedUp = 25,
};

// Every value in declaration order: what an event-aware component subscribes to.
inline constexpr std::array<EventID, 26> kAllEventIDs = {
    EventID::None,
    EventID::EnableTestMode,
    EventID::LanguageChanged,
    EventID::RefreshDataUI,
    EventID::RefreshResearchItemUI,
    EventID::RefreshTaskUI,
    EventID::AddReward,
    EventID::CompleteAllTask,
    EventID::UnlockBuild,
    EventID::UpgradeBuild,
    EventID::SelectBuild,
    EventID::RefreshDailyItem,
    EventID::RefreshOnlineItem,
    EventID::RefreshEmployee,
    EventID::RefreshTaskCount,
    EventID::RefreshPrestige,
    EventID::RefreshCriminar,
    EventID::CompleteNewTask,
    EventID::NewOrderReady,
    EventID::RefreshOrderProgress,
    EventID::RefreshStaffUI,
    EventID::RefreshWorkStaff,
    EventID::RefreshCombat,
    EventID::RefreshReport,
    EventID::ChangeSpeedUp,
};

std::string_view EventName(EventID id);

}  // namespace game
