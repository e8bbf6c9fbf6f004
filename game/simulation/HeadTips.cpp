/*
 * Keeps the state of the bubble's three parts and lets timers hide them again. Each show call
 * cancels its own part's timer before starting a new one, so an old timer cannot hide newer
 * content, and the three parts do not disturb one another. The client reads the result through the
 * getters.
 */
#include "game/simulation/HeadTips.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/framework/Util.h"

namespace game {

engine::Timers& HeadTips::GetTimers() const {
    return GetScene().GetTimers();
}

engine::TimerHandle HeadTips::ShowProgress(float time, std::function<void()> callback) {
    // A fill that is replaced is cancelled, so its callback does not run.
    GetTimers().Cancel(progressTimer_);
    progressTimer_ = {};
    if (time == 0.0f) {
        progressVisible_ = false;
        return {};
    }
    progressVisible_ = true;
    progress_ = 0.0f;
    const double duration = time;
    progressTimer_ = GetTimers().Start(
        Id(), duration,
        [this, callback = std::move(callback)] {
            // The state is closed and the handle cleared before the callback, so the callback may
            // start another fill without having it wiped afterwards.
            progress_ = 1.0f;
            progressVisible_ = false;
            progressTimer_ = {};
            if (callback) callback();
        },
        [this, duration](double elapsed) {
            // Halfway through a 3 s fill, at 1.5 s, this gives 0.5. The cap holds when the last
            // tick runs past the duration.
            progress_ = static_cast<float>(std::min(1.0, elapsed / duration));
        });
    return progressTimer_;
}

void HeadTips::ShowPay(int value) {
    std::string text(1, '+');
    text += Util::Num2String(value);
    payText_ = std::move(text);
    payVisible_ = true;
    GetTimers().Cancel(payTimer_);
    payTimer_ = GetTimers().Start(Id(), kPaySeconds, [this] {
        payVisible_ = false;
        payTimer_ = {};
    });
}

const char* HeadTips::GetIconName(BuildingID b_ID) {
    switch (b_ID) {
        case BuildingID::Canteen:
            return "Img_zy_shitang";
        case BuildingID::FireEquipmentRoom:
        case BuildingID::PoliceEquipmentRoom:
            return "Img_zy_zhuangbeishi";
        case BuildingID::FireWashroom:
        case BuildingID::PoliceWashroom:
            return "Img_zy_wc";
        case BuildingID::FireGarage:
        case BuildingID::PoliceGarage:
            return "Img_zy_zhaoche";
        default:
            return nullptr;
    }
}

void HeadTips::ShowImg(BuildingID b_ID) {
    const char* icon = GetIconName(b_ID);
    // A room without an icon leaves an icon already shown, and its timer, untouched.
    if (!icon) return;
    iconName_ = icon;
    iconVisible_ = true;
    GetTimers().Cancel(iconTimer_);
    iconTimer_ = GetTimers().Start(Id(), kIconSeconds, [this] {
        iconVisible_ = false;
        iconTimer_ = {};
    });
}

// A pending progress callback is dropped, not run early. Texts and the fill value keep their last
// content, so the visibility flags decide what counts.
void HeadTips::CancelAll() {
    engine::Timers& timers = GetTimers();
    timers.Cancel(progressTimer_);
    timers.Cancel(payTimer_);
    timers.Cancel(iconTimer_);
    progressTimer_ = payTimer_ = iconTimer_ = {};
    progressVisible_ = payVisible_ = iconVisible_ = false;
}

void HeadTips::LateUpdate(float dt) {
    (void)dt;
    GetTransform().SetLocalScale({kScale, kScale, kScale});
}

}  // namespace game
