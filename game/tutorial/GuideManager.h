#pragma once
// The tutorial chapters. Each chapter has a start condition (its begin flag set, its done flag
// not) and a behaviour tree named by its config key (assets/Trees/新手引导.json …). The manager
// queues chapters whose condition holds on the fixed steps, runs one at a time once the HUD is
// up and no pop-up is open, and records completion. Trees reach the game through SetTarget (the
// tree's "target" variable) and DoAction (a numbered action for the player).
//
// Unlike a tree that silently hangs, a chapter whose tree cannot be loaded is logged, dropped
// for this run and leaves the station playable (IsInGuide false).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/core/ConfigEnums.h"
#include "game/core/GuideState.h"
#include "game/framework/EventAwareBase.h"

namespace engine {
class SceneObject;
}
namespace engine::bt {
class Tree;
class TreeRunner;
class TaskFactory;
}  // namespace engine::bt

namespace game {

class GuideManager : public EventAwareBase, public GuideState {
  public:
    static constexpr const char* kClassName = "GuideManager";
    // Seconds the HUD button reveal takes: the pop in the middle, the wait, the flight home.
    static constexpr double kRevealPop = 0.3;
    static constexpr double kRevealWait = 1.0;
    static constexpr double kRevealFly = 1.0;

    // Builds the start conditions of the chapters not yet complete. A chapter whose done flag
    // is 1 but whose completion key is missing (a game stopped between the two) is completed.
    void OnInstanceInit();

    // The manager of the running game (nullptr before it is made).
    static GuideManager* Instance();
    // A chapter is being prepared or runs.
    bool IsInGuide() const override { return isInGuide_; }
    using GuideState::IsGuideClear;
    // Records the chapter as complete (the key write, usable before the manager exists); with
    // the manager running, the chapter also leaves the queue and the next one may start.
    static void CompleteGuide(GuideID id);
    // The chapter's start condition.
    static bool ConditionHolds(GuideID id);
    // The chapter's begin and done flag names ("" for the beginner chapter's begin flag).
    static const char* BeginFlagOf(GuideID id);
    static const char* DoneFlagOf(GuideID id);

    // Queues the chapters whose condition holds (on every fixed step).
    void CheckGuide();
    // Starts preparing the next queued chapter if none runs.
    void DoGuide();
    void SetGuideID(GuideID id) { curGuidID = id; }

    // Points the tree's "target" variable at the numbered object of the current chapter
    // (nothing, with the warning or error, when there is none).
    void SetTarget(int targetIndex);
    void SetTarget(engine::SceneObject* target);
    // The numbered action of the current chapter for the player; false for an unknown pair.
    bool DoAction(int targetIndex);
    // Whether the chapter knows the index (what the tree check asks at load).
    static bool HasTarget(GuideID id, int targetIndex);
    static bool HasAction(GuideID id, int targetIndex);

    // The running chapter's tree (nullptr when none).
    engine::bt::Tree* RunningTree() const;
    // What runs right now: the deepest running task's type ("" when none).
    std::string CurrentTask() const;
    const std::deque<GuideID>& Queue() const { return _listGuides; }
    // The chapter the running tree belongs to (set by its GuideStart).
    GuideID curGuidID = GuideID::BeginnerGuide;

    // The task factory chapter trees are made with: the station's tasks and the tutorial's.
    static const engine::bt::TaskFactory& Factory();
    // Loads and checks a chapter's tree; nullptr with the error logged (and in *error) when it
    // is missing or rejected.
    static std::unique_ptr<engine::bt::Tree> LoadChapter(GuideID id, engine::SceneObject* owner,
                                                         std::string* error = nullptr);

  protected:
    void FixedUpdate(float dt) override;
    void OnDestroy() override;

  private:
    engine::Routine Ready2Guide();
    void Finished(GuideID id);
    void Reveal(const char* button);
    engine::SceneObject* TargetOf(int targetIndex);

    std::map<GuideID, std::function<bool()>> _dicGuides;
    std::deque<GuideID> _listGuides;
    std::set<GuideID> dropped_;  // trees that failed to load this run
    engine::bt::TreeRunner* _behavior = nullptr;
    bool isInGuide_ = false;
    bool built_ = false;
};

}  // namespace game
