#pragma once
// What the folders below the panels ask of them: open a panel by its name (with the data it
// opens with), find an open one, close one, show a tip, the canvas the station tells touches on
// the panels by, whether the camera may follow touches, and the station's answers to the
// panels. `UIManager` (game/ui/) is the one implementation; `GameEntry::Panels()` is it once it
// is made.
#include <memory>
#include <string_view>

#include "game/core/ConfigEnums.h"
#include "game/core/PanelLevel.h"
#include "game/core/StationLink.h"

namespace engine::ui {
class Canvas;
class PanelData;
class PanelKit;
}  // namespace engine::ui

namespace game {

class UIBase;

class PanelHost {
  public:
    // Opens the named panel on `level` with `data`; nullptr on failure.
    virtual UIBase* OpenUI(std::string_view name, PanelLevel level,
                           std::shared_ptr<engine::ui::PanelData> data = {}) = 0;
    // By name on the panel's usual level.
    virtual void OpenUI(const char* panelName) = 0;
    // The open panel of that name, or nullptr.
    virtual UIBase* GetUI(std::string_view name) const = 0;
    // Closes the panel of that name; false when none was open.
    virtual bool CloseUI(std::string_view name) = 0;
    // The pop-ups that open with data of their own: the new area of a rank-up, a room's
    // building panel (nullptr on failure), the combat loading screen (going into a fight, or
    // coming back).
    virtual void OpenNewArea(MapID area) = 0;
    virtual UIBase* OpenRoomPanel(BuildingID room) = 0;
    virtual void OpenCombatLoading(bool policeTask) = 0;
    // The tip of that key (its text from the localisation table) floats up.
    virtual void ShowTips(std::string_view key) = 0;
    virtual engine::ui::Canvas& GetCanvas() const = 0;
    virtual engine::ui::PanelKit& Kit() const = 0;

    // Drag, zoom and picking of the station; pop-ups lower it, the last close raises it.
    bool cameraTouch = true;
    // The station's answers to the panels (set by the station's behaviours).
    StationLink station;

  protected:
    PanelHost() = default;
    PanelHost(const PanelHost&) = default;
    PanelHost& operator=(const PanelHost&) = default;
    ~PanelHost() = default;
};

}  // namespace game
