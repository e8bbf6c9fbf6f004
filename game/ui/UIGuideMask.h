#pragma once
// The tutorial's blocker (Top level): a full-screen, clear image that takes every touch meant
// for the station, the HUD and the pop-ups while a chapter runs. Only the finger and the
// dialog, opened above it, can be reached. GuideStart opens it and CompleteGuide closes it.
#include "game/ui/UIBase.h"

namespace game {

class UIGuideMaskData : public engine::ui::PanelData {};

class UIGuideMask : public UIPanel<UIGuideMaskData> {
  public:
    static constexpr const char* Name = "UIGuideMask";
};

}  // namespace game
