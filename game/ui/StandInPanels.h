#pragma once
// The title panels (the shop's data class lives with the shop, UIShop.h).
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
