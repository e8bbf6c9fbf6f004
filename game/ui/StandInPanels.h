#pragma once
// The stand-ins of screens whose own logic comes later.
#include <string_view>

#include "game/ui/TitlePanel.h"
#include "game/ui/UIShop.h"

namespace engine::ui {
class PanelKit;
}

namespace game {

// Registers every stand-in with the kit.
void RegisterStandInPanels(engine::ui::PanelKit& kit);

}  // namespace game
