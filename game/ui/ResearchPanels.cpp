#include "game/ui/ResearchPanels.h"

#include <memory>

#include "engine/ui/PanelKit.h"

namespace game {

void RegisterResearchPanels(engine::ui::PanelKit& kit) {
    kit.Register(UIResearchBusy::Name, [] { return std::make_unique<UIResearchBusy>(); });
}

}  // namespace game
