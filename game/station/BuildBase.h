#pragma once
// The behaviour of one piece of equipment in the diorama: it shows the model of the equipment's
// level, plays the unlock and upgrade presentation (a grow-in or a bounce, on real time, so they
// play while the game is paused), previews a locked equipment in pulsing green while the building
// panel selects it, and plays the effects below it by name. The room-specific behaviours derive
// from it (RoomBuilds.h).
#include <string>
#include <vector>

#include "engine/time/Tweens.h"
#include "game/core/ConfigEnums.h"
#include "game/framework/EventAwareBase.h"
#include "game/station/StationComponents.h"

namespace engine {
class SceneObject;
}

namespace game {

struct EquipmentData;
class ParticleFx;
class AIComponent;

class BuildBase : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "BuildBase";
    // Settings: "b_ID" (room key), "e_ID" (equipment key).
    void Configure(const engine::TemplateSettings& settings) override;

    virtual void Init();
    virtual void RefreshModel();
    // Nothing calls it; kept for the family's shape.
    virtual void DoAction(AIComponent* agent) { (void)agent; }
    virtual void DoUpgrade();
    virtual void DoUnlock();
    virtual void OnSelect(bool value);
    // The empty name plays every effect below; a name plays those below an object of that name.
    virtual void PlayVFX(const std::string& vfxName = "");
    virtual void OnHire() {}
    virtual void OnFire() {}

    // The model of the current level, or nullptr when there are none.
    engine::SceneObject* GetObjLv() const;
    void StopVFX();
    void CheckParticles();

    // The class name the template gave it.
    virtual const char* TypeName() const { return kClassName; }
    bool IsUnlocked() const;
    // Whether the green preview of OnSelect(true) is showing.
    bool IsPreviewing() const { return previewing_; }

    std::string B_ID;
    std::string E_ID;
    BuildingID b_ID = BuildingID::None;
    EquipmentID e_ID = EquipmentID::None;
    const EquipmentData* e_Data = nullptr;
    // One per level, in level order; nullptr where the template lacks that level's model.
    std::vector<engine::SceneObject*> ObjLvs;
    station::MeshMaterial matGreenLight;
    std::vector<station::MeshMaterial> matSelf;
    std::vector<station::PrimitiveMeshData*> meshRenderer;
    std::vector<ParticleFx*> particles;

  protected:
    // A garage parking spot carries no level models.
    bool IsParkingSpot() const;
    // The grow-in of DoUnlock on the level-1 model (or its direct children).
    void GrowIn(engine::SceneObject& model);
    void StopPulse();

    bool particlesCollected_ = false;
    bool previewing_ = false;
};

// A station material by name ("mat_GreenLight", "Mat_ditu_01", "Mat_ditu_02", …); an unknown
// name logs an error and gives the default look.
station::MeshMaterial LoadStationMaterial(const std::string& name);

}  // namespace game
