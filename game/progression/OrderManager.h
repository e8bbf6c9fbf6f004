#pragma once
// The phone orders. A shell until orders land: no order is ever offered or accepted.
#include <cstdint>

#include "game/boot/EventAwareBase.h"

namespace game {

// What an order's requirement counts: patrol-wagon runs (config key "警车") or fire-truck runs
// (config key "消防车").
enum class OrderTaskType : std::int32_t { None = 0, PoliceCarTask = 1, FireTruckTask = 2 };

class OrderManager : public EventAwareBase {
public:
    static constexpr const char* kClassName = "OrderManager";
    void OnInstanceInit() {}

    // An accepted order is counting runs. Orders are not offered yet, so nothing is ever
    // accepted and this stays false.
    bool needRrefreshProgress = false;

    // A vehicle of that kind came back from a job (`num` runs). Runs count only while
    // needRrefreshProgress is true; with no order offered that never holds, so a run counts
    // nothing here (no order is made up to count it).
    void AddOrder(OrderTaskType type, int num) {
        if (!needRrefreshProgress) return;
        (void)type;
        (void)num;
    }
    bool IsReady2Complete() const { return false; }
};

}  // namespace game
