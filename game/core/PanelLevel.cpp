/*
 * Picks a panel's level by exact, case-sensitive name; a name not listed falls through to Popup.
 */
#include "game/core/PanelLevel.h"

namespace game {

PanelLevel DefaultLevelOf(std::string_view name) {
    if (name == "UIMain") return PanelLevel::Common;
    for (const char* top : {"UISpeedUp", "UIDialog", "UIFinger", "UIGuideMask", "UIGM"})
        if (name == top) return PanelLevel::Top;
    return PanelLevel::Popup;
}

}  // namespace game
