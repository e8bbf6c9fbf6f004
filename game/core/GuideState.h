#pragma once
// What the folders below the tutorial ask of it: whether a chapter is running now, and each
// chapter's stored completion. `GuideManager` (game/tutorial/) runs the chapters and is the one
// implementation; `GameEntry::Guide()` is it once it is made.
#include "game/core/ConfigEnums.h"

namespace game {

class GuideState {
  public:
    // A chapter is running.
    virtual bool IsInGuide() const = 0;
    // The chapter's completion key is 1.
    static bool IsGuideClear(GuideID id);
    // Records the chapter as complete.
    static void CompleteGuide(GuideID id);

  protected:
    GuideState() = default;
    GuideState(const GuideState&) = default;
    GuideState& operator=(const GuideState&) = default;
    ~GuideState() = default;
};

}  // namespace game
