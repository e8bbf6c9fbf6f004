#pragma once
// A row of the HUD's task strip (pool "UITaskItem"): the task's icon and text, its progress and
// reward, and one of three looks — in progress, ready to claim, claimed (also the look of an
// empty row). Rows refresh on RefreshTaskUI. btnClaim claims the task and btnGo goes to it, each
// through its player action; btnComplete does nothing.
#include <string>

#include "game/actions/Action.h"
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
    // The row's icon and its text in the player's language.
    static std::string IconOf(const TaskData& task);
    static std::string DescriptionOf(const TaskData& task);
    void OnClaimClick();
    void OnMoveClick();
    // The answer of the latest button's action.
    actions::Result lastAnswer;

  protected:
    void DoEvent(EventID eventID, const EventArgs& args) override;
    void OnCreate(const std::string& poolName) override;
    void OnRecycle() override;

  private:
    const TaskData* _data = nullptr;
    bool bound_ = false;
};

}  // namespace game
