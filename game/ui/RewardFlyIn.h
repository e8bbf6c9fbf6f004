#pragma once
// The reward fly-in: objNum pieces from the pool `assetName` burst from the centre of the UI,
// 0.04 s of game time apart, spread for 0.5 s, then fly to `target` in 1.4 s (real time).
// callback (and a "RefreshDataUI" event) runs once, when the first piece lands; callback_1
// runs once per piece, 1 s of game time after it set off for the target. A target destroyed
// meanwhile still gets its callback, so what the fly-in stands for is never dropped.
#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

namespace game {

struct RewardFlyIn {
    static void My_DoRewardAnim(const std::string& assetName, engine::SceneObject& target,
                                std::function<void()> callback = {},
                                std::function<void()> callback_1 = {}, int objNum = 10);
};

}  // namespace game
