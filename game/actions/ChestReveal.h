#pragma once
// The panels' side of a chest the player opened (UIManager implements it): the reveal of the
// pages the action rolled and credited. The chest actions find it on the registry's panels.
#include <vector>

namespace game {

struct ChestReward;

class ChestReveal {
  public:
    virtual void RevealChest(int level, const std::vector<ChestReward>& pages) = 0;

  protected:
    ChestReveal() = default;
    ChestReveal(const ChestReveal&) = default;
    ChestReveal& operator=(const ChestReveal&) = default;
    ~ChestReveal() = default;
};

}  // namespace game
