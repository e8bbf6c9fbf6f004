#pragma once
// A row of the HUD's task strip (pool "UITaskItem"): the task's icon and text, its progress and
// reward, and one of three looks — in progress, ready to claim, claimed (also the look of an
// empty row). Rows refresh on RefreshTaskUI. Its buttons btnGo, btnClaim and btnComplete are
// answered by the task chain.
#include "game/framework/PoolObj.h"

namespace game {

struct TaskData;

class UITaskItem : public PoolObj {
  public:
    static constexpr const char* kClassName = "UITaskItem";

    // The task shown, or none.
    void Init(const TaskData* task);
    void RefreshUI();
    const TaskData* Task() const { return _data; }

  protected:
    void DoEvent(EventID eventID, const EventArgs& args) override;
    void OnRecycle() override;

  private:
    const TaskData* _data = nullptr;
};

}  // namespace game
