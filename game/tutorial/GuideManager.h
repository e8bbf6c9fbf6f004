#pragma once
// The tutorial chapters. Until the tutorial is built this holds only what other code asks of
// it: the stored completion of each chapter (GuideState). No chapter is ever started, so
// IsInGuide stays false and nothing can be left half-run.
#include "game/core/ConfigEnums.h"
#include "game/core/GuideState.h"
#include "game/framework/EventAwareBase.h"

namespace game {

class GuideManager : public EventAwareBase, public GuideState {
  public:
    static constexpr const char* kClassName = "GuideManager";
    void OnInstanceInit() {}

    // A chapter is running.
    bool IsInGuide() const override { return false; }
};

}  // namespace game
