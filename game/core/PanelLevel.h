#pragma once
#include <string_view>

// The canvas levels panels open on; a higher level draws above a lower one.
namespace game {

enum class PanelLevel {
    Common = 0,  // the main HUD only
    Popup = 2,   // pop-up windows: listed in AllPopUI, they block camera touch
    Top = 100,   // tutorial finger, mask, dialog, the speed-up hint
};

// The level a panel of that name opens on when the caller names none.
PanelLevel DefaultLevelOf(std::string_view panelName);

}  // namespace game
