#pragma once
// A requirement row of the order panel (pool "OrderItem"): the icon of the vehicle whose runs
// count and the runs asked.
#include "game/framework/PoolObj.h"

namespace game {

struct OrderData;

class OrderItem : public PoolObj {
  public:
    static constexpr const char* kClassName = "OrderItem";
    void Init(const OrderData& data);
};

}  // namespace game
