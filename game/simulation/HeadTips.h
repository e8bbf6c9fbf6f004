#pragma once
// The bubble over an agent's head, as data the client draws: a progress bar, a pay message and a
// room icon, each with its own visibility and timer on game time. All timers are bound to this
// component and cancelled by CancelAll (the agent calls it when it is recycled).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/time/Timers.h"
#include "game/core/ConfigEnums.h"

namespace game {

class HeadTips : public engine::Component {
  public:
    static constexpr const char* kClassName = "HeadTips";
    static constexpr float kScale = 0.015f;
    static constexpr double kPaySeconds = 2.0;
    static constexpr double kIconSeconds = 1.5;

    // time 0: stops the fill and hides the bar (invalid handle). Otherwise shows the bar, fills
    // it from 0 to 1 linearly over `time` seconds, then hides it and calls `callback`.
    engine::TimerHandle ShowProgress(float time, std::function<void()> callback = {});
    // "+" and the value in the short number format, hidden 2 s later.
    void ShowPay(int value);
    // The room's icon for 1.5 s (a new icon restarts the wait); nothing for a room without one.
    void ShowImg(BuildingID b_ID);
    static const char* GetIconName(BuildingID b_ID);
    // Stops every timer and hides all three parts.
    void CancelAll();

    bool ProgressVisible() const { return progressVisible_; }
    float Progress() const { return progress_; }
    bool PayVisible() const { return payVisible_; }
    const std::string& PayText() const { return payText_; }
    bool IconVisible() const { return iconVisible_; }
    const std::string& IconName() const { return iconName_; }

  protected:
    // Keeps the bubble at its world size; the client turns it to the camera.
    void LateUpdate(float dt) override;
    void OnDestroy() override { CancelAll(); }

  private:
    engine::Timers& GetTimers() const;

    bool progressVisible_ = false;
    float progress_ = 0.0f;
    engine::TimerHandle progressTimer_;
    bool payVisible_ = false;
    std::string payText_;
    engine::TimerHandle payTimer_;
    bool iconVisible_ = false;
    std::string iconName_;
    engine::TimerHandle iconTimer_;
};

}  // namespace game
