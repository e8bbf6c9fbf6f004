#pragma once
// A staff walker: the figure of the staff card assigned to a building, pacing on the staff graph
// between the building's walker node and its end node, with a 3 s pause at each end. Created,
// re-initialised and pooled by the map manager; without a start node it just stands.
#include <string>
#include <vector>

#include "game/simulation/AIComponent.h"
#include "game/station/MapManager.h"

namespace game {

class StaffNPC : public AIComponent, public StaffWalker {
  public:
    static constexpr const char* kClassName = "StaffNPC";
    static constexpr double kPauseSeconds = 3.0;

    // One figure per card, matched by object name to the card's PrefabName.
    std::vector<engine::SceneObject*> modles;
    std::string s_Data;
    std::string pointName;
    std::string pointNameend;
    // Legs walked since Init (each end reached counts one).
    int legs = 0;

    void Init(const StaffData& card, const std::string& pointName) override;
    void Move2End();
    void Move2Start();
    void OnRecycle() override;
    // The figure shown (null when the template has none of that name).
    engine::SceneObject* Shown() const;

  private:
    void Pace(bool toEnd);
};

// A fixed figure inside a building: the receptionist at the hall (look 0, sitting) or the
// mechanic of a repair bay (look 1, hammering while a vehicle is repaired).
class NormalNPC : public AIComponent, public FixedWorker {
  public:
    static constexpr const char* kClassName = "NormalNPC";
    bool isReception = false;
    bool hammerShown = false;
    // 0 receptionist, 1 mechanic.
    int look = 0;

    void Init(bool isReception) override;
    void DoFix() override;
    void FinishFix() override;
};

}  // namespace game
