/*
 * Turns a placement value into its name by using the value as an index into a fixed list.
 */
#include "game/sdk/AdsType.h"

#include <array>

namespace game {

std::string AdsTypeName(AdsType type) {
    // The order must follow the enum values: 11 gives "JL_CopperMan", while 12 and -1 fall outside
    // and come back as "12" and "-1".
    static constexpr std::array<const char*, 12> kNames = {
        "JL_Govt",        "JL_PoliceBonus", "JL_Diamonds",          "JL_Double",
        "JL_Chest",       "JL_ChestOrder",  "JL_DoubleOrderReward", "JL_NewOrder",
        "JL_DailyReward", "JL_Offline",     "JL_SpeedUp",           "JL_CopperMan",
    };
    auto i = static_cast<std::int32_t>(type);
    if (i >= 0 && i < static_cast<std::int32_t>(kNames.size()))
        return kNames[static_cast<std::size_t>(i)];
    return std::to_string(i);
}

}  // namespace game
