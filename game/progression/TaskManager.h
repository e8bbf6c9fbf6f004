#pragma once
// The task chain. Until tasks land it keeps only the stored count of tasks handed in.
#include "game/boot/EventAwareBase.h"

namespace game {

class TaskManager : public EventAwareBase {
public:
    static constexpr const char* kClassName = "TaskManager";
    static TaskManager* Instance();
    void OnInstanceInit() {}

    // "DealTaskCount": tasks handed in.
    static int DealTaskCount();
    static void SetDealTaskCount(int count);
};

}  // namespace game
