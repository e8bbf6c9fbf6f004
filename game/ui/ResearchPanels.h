#pragma once
// The research screens: the list of research groups (UIResearchMain), one group's items
// (UIResearch, in StandInPanels.h until it lands here) and the busy dialog of the research slot
// (UIResearchBusy).
#include "game/ui/TitlePanel.h"

namespace engine::ui {
class PanelKit;
}

namespace game {

struct ResearchItemData;

class UIResearchBusyData : public engine::ui::PanelData {
  public:
    const ResearchItemData* r_data = nullptr;  // the item under research
};

// The busy dialog: the item under research, its time left and its diamond finish.
class UIResearchBusy : public TitlePanelOf<UIResearchBusyData> {
  public:
    static constexpr const char* Name = "UIResearchBusy";
};

// Registers the research screens with the kit.
void RegisterResearchPanels(engine::ui::PanelKit& kit);

}  // namespace game
