#pragma once
// Shown when the headquarters rank grows: the picture of the area the new rank opens and its
// call rate. Closing it tells the station to light the new land (RefreshPrestige).
#include "game/core/ConfigEnums.h"
#include "game/ui/UIBase.h"

namespace game {

class UINewAreaData : public engine::ui::PanelData {
  public:
    MapID m_ID = MapID::None;
};

class UINewArea : public UIPanel<UINewAreaData> {
  public:
    static constexpr const char* Name = "UINewArea";

    void OnCloseClick();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;
};

}  // namespace game
