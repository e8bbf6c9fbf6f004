#pragma once
// The stand-ins that carry data already: the shop's scroll position. Its full screen comes later.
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
