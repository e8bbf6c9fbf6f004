#pragma once
// A room's management panel. The upgrade tab lists the room's equipment in Sequence order; the
// selected one shows its details, its information lines and exactly one price button — the one
// the player can use, or its "Un" look, whose press explains why not (the lack-of-money handler,
// the diamond bonus panel, or the research that the rank-up needs); above them the room's rank
// progress or rank-up button, below them the hiring section. The staff tab assigns a staff card
// to the room. Selections are told to the station through SelectBuild.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/time/Timers.h"
#include "game/actions/Action.h"
#include "game/core/ConfigEnums.h"
#include "game/ui/UIBase.h"

namespace game {

struct BuildingData;
struct StaffData;
class BuildingItem;
class CaptainItem;

class UIBuildingData : public engine::ui::PanelData {
  public:
    BuildingID b_ID = BuildingID::None;
};

class UIBuilding : public UIPanel<UIBuildingData> {
  public:
    static constexpr const char* Name = "UIBuilding";
    // Seconds before the research finger points at the research page.
    static constexpr double kFingerDelay = 0.75;

    const BuildingData* b_Data = nullptr;
    std::vector<BuildingItem*> items;
    BuildingItem* curItem = nullptr;
    bool isUpgreade = true;
    std::vector<CaptainItem*> _captainItems;
    const StaffData* _curStaffData = nullptr;

    // The upgrade tab's rows, header, details and hiring section (nothing on the staff tab).
    void RefreshUI();
    void SelectItem(BuildingItem* row);
    void SelectItem(std::string_view equipmentKey);
    BuildingItem* GetItem(std::string_view equipmentKey) const;

    // The buttons.
    void Buy();
    void UnBuy();
    void Upgrade();
    void UnUpgrade();
    void MaxLevel();
    void BuilidUpgrade();
    void Hire();
    void UnHire();
    void Fire();
    void ChangeUpgrade(bool on);
    void ChangeCaptain(bool on);
    void OnAssignStaffClick(const StaffData& card);
    void OnStaffUnassignClick();
    void OnBtnGoClick();
    void OnCloseClick();
    void RefreshStaffUI();

    // The answer of the latest button's action (what the console answers for the same state).
    actions::Result lastAnswer;

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    void BindButtons();
    void OpenRoom(const BuildingData& room);
    void RecycleRows();
    void RecycleCaptainRows();
    void RefreshItem();
    void RefreshBuildUI();
    void RefreshMessage();
    void RefreshEmployee();
    void LayoutMessageBar();
    void SendSelectBuild(const BuildingItem* row, bool deselect) const;

    engine::TimerHandle layoutTimer_;
};

}  // namespace game
