#pragma once
// The title panels, and the shop's scroll position (the shop is a title panel that keeps it).
#include <string_view>

#include "game/ui/TitlePanel.h"

namespace engine::ui {
class PanelKit;
}

namespace game {

class UIShopData : public engine::ui::PanelData {
  public:
    int Posy = 0;
};

// Registers every stand-in with the kit.
void RegisterStandInPanels(engine::ui::PanelKit& kit);

}  // namespace game
