#pragma once
// The rewarded placements: each a button or offer that grants a bonus. Values are stable; the
// value's name is the placement name written in the request log.
#include <cstdint>
#include <string>

namespace game {

enum class AdsType : std::int32_t {
    JL_Govt = 0,               // government subsidy panel
    JL_PoliceBonus = 1,        // police bonus panel
    JL_Diamonds = 2,           // diamond bonus panel
    JL_Double = 3,             // income multiplier panel
    JL_Chest = 4,              // free common chest in the shop
    JL_ChestOrder = 5,         // accepting a chest order
    JL_DoubleOrderReward = 6,  // doubling an order reward
    JL_NewOrder = 7,           // skipping the wait for new orders
    JL_DailyReward = 8,        // doubling the daily reward
    JL_Offline = 9,            // offline earnings bonus
    JL_SpeedUp = 10,           // agent speed-up
    JL_CopperMan = 11,         // first tap on the bonus character
};

// "JL_Govt" …; a value outside the list is its number.
std::string AdsTypeName(AdsType type);

}  // namespace game
