#pragma once
// The map registry (registry member Map), on the diorama's root: it indexes every building
// behaviour by its equipment, turns a tap on a room into a camera move and the building panel,
// forwards unlocks, upgrades, selection, hiring and dismissal to the behaviours, keeps one staff
// walker in each room that has a card, and plays a room's rank-up effects.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/input/PointerState.h"
#include "game/core/ConfigEnums.h"
#include "game/framework/EventAwareBase.h"
#include "game/station/StationProps.h"

namespace engine {
class SceneObject;
}

namespace game {

class BuildBase;
class LayerBase;
class ParticleFx;
class PoolObj;
struct StaffData;

// A staff walker (the pooled "StaffNPC"): shown in a room that has a card assigned.
class StaffWalker {
  public:
    virtual ~StaffWalker() = default;
    virtual void Init(const StaffData& card, const std::string& pointName) = 0;
};

class MapManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "MapManager";
    // Collects and initialises the room volumes and the building behaviours, then the walkers.
    void OnInstanceInit();

    void UnlockBuild(EquipmentID e);
    void UpgradeBuild(EquipmentID e);
    void OnHire(EquipmentID e);
    void OnFire(EquipmentID e);
    // The building panel's selection: camera and highlight (see the .cpp for the three cases).
    void OnSelect(EquipmentID e_ID, BuildingID b_ID, bool close);
    void RefreshWorkStaff();

    // The behaviour of e as a T; nullptr when it is another kind or (with an error) unknown.
    template <class T>
    T* GetBuildBase(EquipmentID e) const {
        BuildBase* b = Registered(e, "GetBuildBase:ID没有被找到");
        return b ? dynamic_cast<T*>(b) : nullptr;
    }
    // The behaviour whose equipment key is key, or nullptr (with an error).
    BuildBase* GetBuildBase(const std::string& key) const;
    // The room's rank-up effects.
    void PlayFVX(BuildingID room);

    // The room volume that a press at p would pick: the first layer-6 hit of the camera's ray.
    LayerBase* PickLayer(engine::input::ScreenPoint p) const;
    // A screen point where the room's volume is the first hit and no widget covers the screen;
    // nothing when the room shows nowhere on the screen.
    std::optional<engine::input::ScreenPoint> ScreenPointOf(BuildingID room) const;
    LayerBase* Layer(BuildingID room) const;

    const std::vector<BuildBase*>& BuildBases() const { return _buildBases; }
    const std::vector<LayerBase*>& Layers() const { return _layers; }
    engine::SceneObject* Root() const;
    const std::map<std::string, PoolObj*>& StaffMap() const { return staffMap; }
    station::TriggerWorld& Triggers() { return triggers_; }

    BuildBase* curBuild = nullptr;
    // The pending tap.
    bool _isHitLayer = false;
    engine::Vec3 _clickPos{};
    LayerBase* _curSelect = nullptr;
    // The room of the last building panel the registry opened, and how many it opened.
    BuildingID lastPanelRoom = BuildingID::None;
    int panelOpens = 0;
    // What the last release that ended a press on a room did: "moving" (the camera flies to the
    // room and the panel follows), "drag", "combat", "tutorial" (a room the tutorial holds back),
    // "guide" (the press came during the tutorial); empty before any.
    std::string lastTapResult;

  protected:
    void Update(float dt) override;
    void DoEvent(EventID eventID, const EventArgs& args) override;
    void OnDestroy() override;

  private:
    BuildBase* Registered(EquipmentID e, const char* what) const;
    void CheckTap();
    void OnTap(LayerBase& layer);
    // Opens the building panel for the room (the one place that names it).
    void OpenBuildingPanel(BuildingID room);
    // Answers the panels' requests of the station: a room's rank-up effects, screen points.
    void LinkPanels();
    void CheckParticles();

    std::vector<BuildBase*> _buildBases;
    std::map<EquipmentID, BuildBase*> _buildMap;
    std::vector<LayerBase*> _layers;
    std::map<std::string, PoolObj*> staffMap;
    std::vector<ParticleFx*> particles;
    bool particlesCollected_ = false;
    station::TriggerWorld triggers_;
    engine::SceneObject* root_ = nullptr;
};

}  // namespace game
