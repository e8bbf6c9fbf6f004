#pragma once
// What the two garage vehicles (patrol wagon, fire truck) share: one per stall, body and part
// models by the stall's level, the breakdown look.
#include <string>
#include <vector>

#include "game/simulation/CarBase.h"

namespace game {

class GarageCar : public CarBase {
  public:
    static constexpr const char* kClassName = "GarageCar";

    // Shown body model: the level's tier, moved by brokenOffset when broken down.
    int ShownBodyModel() const;
    int ShownPartModel() const;
    // The level of the stall's equipment (1 when it has none).
    int StallLevel() const;

    void RefreshModle() override;
    void DoUpgrade() override;
    // At the repair point: still more than 4 units from its repair node (a drive is needed).
    bool Judgment2Destination() override;

  protected:
    // Body tier of a level; the kinds differ.
    virtual int BodyTier(int level) const = 0;
    virtual int BrokenOffset() const = 0;
    virtual int BodyModelCount() const = 0;
    // The error line of Judgment2Destination outside the repair point.
    virtual const char* JudgmentError() const = 0;
    // The "车" and "部件" children, found on the first use of a pooled object.
    void FindModels();
    std::vector<engine::SceneObject*> modles;
    std::vector<engine::SceneObject*> parts;
    bool modelsFound_ = false;
};

}  // namespace game
