#include "game/economy/BaseData.h"

namespace game {

// Out of line so that the vtable lives in one object file.
BaseData::~BaseData() = default;

}  // namespace game
