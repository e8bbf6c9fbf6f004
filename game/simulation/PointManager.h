#pragma once
// The waypoint registry of a scene: finds PointNode markers below its own object by name (with a
// cache), composes the names of queue and interaction points from building and equipment ids, and
// owns the scene's navigation graphs and the per-fixed-step batch every agent moves in. The map
// hands it the graphs (LoadNav with the text of "Scenes/MapNav.json", or SetWorld); until then
// every plan fails and agents treat their moves as arrived.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavBatch.h"
#include "engine/nav/NavWorld.h"
#include "game/core/ConfigEnums.h"

namespace game {

class AIComponent;
class PointNode;

class PointManager : public engine::Component {
  public:
    static constexpr const char* kClassName = "PointManager";
    PointManager();
    ~PointManager() override;

    void OnInstanceInit() {}

    // Display settings for drawing the markers while editing; nothing depends on them.
    float Size = 1.0f;
    std::array<float, 4> Color{1.0f, 0.0f, 0.0f, 1.0f};

    // Every marker below this object, inactive ones included; gathered again when empty.
    // Markers destroyed since are left out (the list keeps ids, so it never dangles).
    std::vector<PointNode*> Nodes();

    PointNode* FindNode(std::string_view name);
    // The last queue spot of a building (node number 5).
    PointNode* FindQueueNode(BuildingID b_ID, bool goBack = false, NPCType type = NPCType::None);
    // Queue spot `order` (0-based; node number order + 1).
    PointNode* FindNode(BuildingID b_ID, int order, bool goBack = false,
                        NPCType type = NPCType::None);
    // Interaction point of slot `buildIndex` of an equipment piece.
    PointNode* FindNode(BuildingID b_ID, EquipmentID e_ID, int buildIndex = 0);

    // The composed names alone ("" with the same error logs when there is none).
    static std::string QueueNodeName(BuildingID b_ID, int order, bool goBack, NPCType type);
    static std::string InteractionNodeName(BuildingID b_ID, EquipmentID e_ID, int buildIndex);

    // Graphs in PathRange order. A template may name the asset ("nav": "Scenes/MapNav.json"),
    // loaded from the asset store at Awake. False (and an error log naming the fault) on a bad
    // text; the old graphs stay.
    bool LoadNav(std::string_view json);
    void SetWorld(engine::nav::NavWorld world);
    const engine::nav::NavWorld& World() const { return *world_; }
    engine::nav::NavBatch& Batch() { return batch_; }

    // Agents made on this registry (Attach at creation, Detach at destruction); Register and
    // Unregister put them in and out of the batch, whose handler runs the arrival check.
    void Attach(AIComponent& agent);
    void Detach(AIComponent& agent);
    void Register(AIComponent& agent);
    void Unregister(AIComponent& agent);
    void OnMoveUpdate(std::span<AIComponent* const> components, int count);

  protected:
    void Configure(const engine::TemplateSettings& settings) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnBatch(std::span<engine::nav::NavAgent* const> agents);

    PointNode* Resolve(engine::ObjectId object) const;

    std::vector<engine::ObjectId> nodes_;  // the markers' scene objects
    std::unordered_map<std::string, engine::ObjectId> cache_;
    std::unique_ptr<engine::nav::NavWorld> world_;
    engine::nav::NavBatch batch_;
    std::string navAsset_;
    std::unordered_map<const engine::nav::NavAgent*, AIComponent*> agents_;
    std::vector<AIComponent*> scratch_;
};

}  // namespace game
