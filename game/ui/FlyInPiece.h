#pragma once
// A piece of the reward fly-in (pools "TX_AddMoney", "TX_AddDiamond", templates in Prefabs/): a
// pooled object that shows one sprite on the UI. Template settings "sprite" and "atlas".
#include <string>

#include "game/framework/PoolObj.h"

namespace game {

class FlyInPiece : public PoolObj {
  public:
    static constexpr const char* kClassName = "FlyInPiece";

    std::string sprite;
    std::string atlas = "UIAtlas";

    void Configure(const engine::TemplateSettings& settings) override;

  protected:
    void Awake() override;
};

}  // namespace game
