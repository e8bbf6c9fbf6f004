#include "game/ui/StandInPanels.h"

#include "engine/ui/PanelKit.h"

namespace game {

// Every screen has its own panel by now; a screen still to come registers a TitlePanel here.
void RegisterStandInPanels(engine::ui::PanelKit&) {}

}  // namespace game
