#pragma once
// The game's panel types, registered with the kit under their names.
namespace engine::ui {
class PanelKit;
}

namespace game {

void RegisterPanelTypes(engine::ui::PanelKit& kit);

}  // namespace game
