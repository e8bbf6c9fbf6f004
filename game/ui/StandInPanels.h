#pragma once
// The stand-ins that carry data already: the shop's scroll position and the research page of a
// room, whose item the building panel's finger points at. Their full screens come later.
#include <string_view>

#include "game/ui/TitlePanel.h"

namespace engine::ui {
class PanelKit;
}

namespace game {

struct ResearchUIData;
struct ResearchItemData;

class UIShopData : public engine::ui::PanelData {
  public:
    int Posy = 0;
};

class UIResearchData : public engine::ui::PanelData {
  public:
    const ResearchUIData* data = nullptr;
    const ResearchItemData* Default = nullptr;
};

// One room's research items, first and second; the title is the room's research name.
class UIResearch : public TitlePanelOf<UIResearchData> {
  public:
    static constexpr const char* Name = "UIResearch";
    // The item the tutorial points at: the second when the first is researched, else the first.
    engine::SceneObject* GetItemUI() const;

  protected:
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override;
};

// Registers every stand-in with the kit.
void RegisterStandInPanels(engine::ui::PanelKit& kit);

}  // namespace game
