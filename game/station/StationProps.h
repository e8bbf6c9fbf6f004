#pragma once
// The diorama's small pieces: the land tinted by prestige ("Map"), the barrier arms that lift for
// vehicles ("Handrail") and the colliders that trigger volumes count ("BoxCollider").
#include <set>
#include <string>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/Vec3.h"
#include "game/framework/EventAwareBase.h"
#include "game/station/RoomBuilds.h"
#include "game/station/StationComponents.h"

namespace game::station {

// The land around the station: renderer i belongs to prestige level i + 1 and is light once that
// level is reached, dark before; the effects below the current level's tile play.
class Map : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "Map";
    void RefreshUI();
    std::vector<PrimitiveMeshData*> renderers;
    MeshMaterial light_Mat;
    MeshMaterial dark_Mat;
    bool Loaded() const { return loaded_; }

  protected:
    void Awake() override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    bool loaded_ = false;
};

// A barrier at a garage exit: the arm lifts when the first vehicle enters its volume and lowers
// when the last has left.
class Handrail : public engine::Component, public TriggerListener {
  public:
    static constexpr const char* kClassName = "Handrail";
    // Settings: "size" (the trigger box), "arm" (the arm's child name, default "handrail").
    void Configure(const engine::TemplateSettings& settings) override;
    engine::Vec3 TriggerHalfSize() const override { return size_ * 0.5f; }
    const char* TriggerTag() const override { return "Car"; }
    void OnTriggerEnter(engine::SceneObject& other) override;
    void OnTriggerExit(engine::SceneObject& other) override;
    void OnTriggerLost() override;

    engine::SceneObject* handrail = nullptr;
    int count = 0;
    engine::Vec3 firsteulerAngles{};

  protected:
    void Awake() override;

  private:
    engine::Vec3 size_{};
    std::string armName_ = "handrail";
};

// Marks a figure or a vehicle as something the trigger volumes count (by its tag).
// While enabled it is known to the map registry's trigger pass.
class BoxCollider : public engine::Component {
  public:
    static constexpr const char* kClassName = "BoxCollider";
    void Configure(const engine::TemplateSettings& settings) override;
    engine::Vec3 size{1.0f, 2.0f, 1.0f};

  protected:
    void OnEnable() override;
};

// Tells each trigger volume which colliders came in and went out since the last pass. The map
// registry runs one pass per frame.
class TriggerWorld {
  public:
    void Add(TriggerListener* listener, engine::Component* owner);
    // Colliders register when enabled (by object id, so one that goes away is simply dropped);
    // Gather picks up those enabled before the registry existed.
    void AddCollider(BoxCollider* collider);
    void Gather(engine::Scene& scene);
    void Clear() {
        volumes_.clear();
        colliders_.clear();
    }
    // Without a registry (a test's own pass) every enabled collider of the scene counts.
    void Step(engine::Scene& scene);
    std::size_t VolumeCount() const { return volumes_.size(); }
    std::size_t ColliderCount() const { return colliders_.size(); }

  private:
    struct Volume {
        TriggerListener* listener;
        engine::ObjectId owner;
        std::set<engine::ObjectId> inside;
    };
    std::vector<Volume> volumes_;
    std::vector<engine::ObjectId> colliders_;
    bool gathered_ = false;
};

}  // namespace game::station
