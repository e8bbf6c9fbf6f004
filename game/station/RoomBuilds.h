#pragma once
// The room-specific building behaviours: each adds its room's props and effects to BuildBase.
#include <string>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/Vec3.h"
#include "game/station/BuildBase.h"

namespace game {

class Animator;

// A vehicle that parks at a garage spot (the fleet's fire trucks and patrol wagons).
class SpotVehicle {
  public:
    virtual ~SpotVehicle() = default;
    virtual BuildingID Garage() const = 0;
    virtual EquipmentID Spot() const = 0;
    virtual void Select(bool value) = 0;
};

// A fixed worker standing at a counter or a repair point (receptionist or mechanic).
class FixedWorker {
  public:
    virtual ~FixedWorker() = default;
    virtual void Init(bool isReception) = 0;
    virtual void DoFix() = 0;
    virtual void FinishFix() = 0;
};

// Something a trigger volume counts: a figure ("NPC") or a vehicle ("Car").
class TriggerListener {
  public:
    virtual ~TriggerListener() = default;
    // Half extents of the box around the owner's position; zero: no volume.
    virtual engine::Vec3 TriggerHalfSize() const = 0;
    virtual const char* TriggerTag() const = 0;
    virtual void OnTriggerEnter(engine::SceneObject& other) = 0;
    virtual void OnTriggerExit(engine::SceneObject& other) = 0;
    // A counted collider went away while inside (destroyed or returned to its pool).
    virtual void OnTriggerLost() = 0;
};

#define SIREN_BUILD_TYPE(Name)                       \
    static constexpr const char* kClassName = #Name; \
    const char* TypeName() const override {          \
        return kClassName;                           \
    }

class CanteenBuild : public BuildBase {
  public:
    SIREN_BUILD_TYPE(CanteenBuild)
    void Init() override;
    void DoUnlock() override;
    void DoUpgrade() override;
    // Shows or hides the food on table seat i (0-based, in hierarchy order).
    void ChangeFoodModle(int i, bool v);
    std::vector<engine::SceneObject*> foodModles;
};

class EquipBuild : public BuildBase {
  public:
    SIREN_BUILD_TYPE(EquipBuild)
    void DoUnlock() override;
    void DoUpgrade() override;
    // The lift doors of the current level slide open, and close 4 s (game time) later.
    void OpenLeftDoor();

  private:
    const char* EffectName() const;
};

class GarageBuild : public BuildBase {
  public:
    SIREN_BUILD_TYPE(GarageBuild)
    void Init() override;
    void DoUnlock() override;
    void DoUpgrade() override;
    void OnSelect(bool value) override;
    bool IsSpot() const { return IsParkingSpot(); }
    // The vehicle parked at this spot, or nullptr.
    SpotVehicle* FindCar() const;

    engine::SceneObject* door = nullptr;
    station::PrimitiveMeshData* matParkingLine = nullptr;  // the marking's renderer
    engine::SceneObject* transParkingLine = nullptr;
    engine::SceneObject* car = nullptr;  // the preview vehicle "Modle"

  private:
    void PulseLine();
};

class HallBuild : public BuildBase {
  public:
    SIREN_BUILD_TYPE(HallBuild)
    void Configure(const engine::TemplateSettings& settings) override;
    void Init() override;
    void DoUnlock() override;
    void DoUpgrade() override;
    engine::SceneObject* npc = nullptr;

  private:
    std::string npcName_;
};

class InquestBuild : public BuildBase, public TriggerListener {
  public:
    SIREN_BUILD_TYPE(InquestBuild)
    void Configure(const engine::TemplateSettings& settings) override;
    void Init() override;
    void DoUnlock() override;
    void DoUpgrade() override;
    engine::Vec3 TriggerHalfSize() const override;
    const char* TriggerTag() const override { return "NPC"; }
    void OnTriggerEnter(engine::SceneObject& other) override;
    void OnTriggerExit(engine::SceneObject& other) override;
    void OnTriggerLost() override;
    bool IsRoom() const;

    int count = 0;
    engine::SceneObject* door = nullptr;
    engine::Vec3 firsteulerAngles{};

  private:
    engine::Vec3 trigger_{};
};

class LoungeBuild : public BuildBase {
  public:
    SIREN_BUILD_TYPE(LoungeBuild)
    void Configure(const engine::TemplateSettings& settings) override;
    void Init() override;
    void DoUnlock() override;
    void DoUpgrade() override;
    void ChangeBall(bool v);
    engine::SceneObject* ball = nullptr;

  private:
    std::string ballName_;
};

class OperatorBuild : public BuildBase {
  public:
    SIREN_BUILD_TYPE(OperatorBuild)
    void Init() override;
    void DoUnlock() override;
    void DoUpgrade() override;
    void CallPhone();
    void OnPhone();
    void PutPhone();
    std::vector<Animator*> animators;
    std::vector<engine::SceneObject*> modles;
};

class RepairBuild : public BuildBase {
  public:
    SIREN_BUILD_TYPE(RepairBuild)
    void Configure(const engine::TemplateSettings& settings) override;
    void Init() override;
    void DoUnlock() override;
    void DoUpgrade() override;
    void DoFix();
    void FinishFix();
    engine::SceneObject* npc = nullptr;

  private:
    std::string npcName_;
};

class TeaBuild : public BuildBase {
  public:
    SIREN_BUILD_TYPE(TeaBuild)
    void DoUnlock() override;
    void DoUpgrade() override;
};

class WashroomBuild : public BuildBase {
  public:
    SIREN_BUILD_TYPE(WashroomBuild)
    void DoUnlock() override;
    void DoUpgrade() override;
};

#undef SIREN_BUILD_TYPE

}  // namespace game
