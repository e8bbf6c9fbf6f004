#pragma once
// The rooms the tutorial has not opened yet: the police rooms before "BeginPoliceGuide", the
// repair bay before "FixGuide" and "BeginFixGuide". A tap on such a room is ignored, so none of
// its panel's actions can be asked for; the console answers them with the reason "tutorial".
// The room's own operations do not test it (the whole-station builder does not tap).
#include <string_view>

#include "game/core/ConfigEnums.h"

namespace game::actions {

bool RoomHeldBack(BuildingID room);
// By config key; false for a key naming no room.
bool RoomHeldBack(std::string_view roomKey);

}  // namespace game::actions
