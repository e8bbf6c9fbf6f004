/*
 * Declares leaf nodes for the station's behaviour trees: conditionals that answer a question about
 * the tree's owner, and actions that carry out a step and report on it. The tasks don't call one
 * another, so the tree alone decides their order. Values a tree may set per node are public fields
 * handed over in Settings, while the bound component is a private raw pointer that starts null and
 * is not owned. Tasks that override OnStart do work once on entry before OnUpdate is polled; the
 * others take their answer from OnUpdate alone.
 */
#pragma once
// The station's behaviour-tree tasks: thin adapters that bind an agent component of the tree's
// owner at wake, call one of its step operations at start and answer from the flags it keeps.
// A task whose component is missing logs at wake and answers Failure without touching it.
#include <random>
#include <string>

#include "engine/bt/SharedVar.h"
#include "engine/bt/Task.h"
#include "game/core/ConfigEnums.h"

namespace engine::bt {
// Only a reference to the factory is needed here, so callers of RegisterStationTasks don't have to
// include its header.
class TaskFactory;
}

namespace game {

// The tasks hold these components by pointer only; forward declarations keep the agent headers out
// of whatever includes this one.
class AIComponent;
class CarBase;
class CriminalNPC;
class FireNPC;
class InterrogatorNPC;
class NPCBase;
class OperatorNPC;
class SoldierAI;

// Registers every task below under its own name.
void RegisterStationTasks(engine::bt::TaskFactory& factory);

// Keeps two bindings to the owner, agent_ and soldier_. Each starts null by itself, so finding one
// says nothing about the other.
class Go2DestinationTask : public engine::bt::Action {
  public:
    // Starts at -1, which is no list index, until Settings supplies a value.
    int destinationIndex = -1;
    bool CanInterruption = false;
    void Settings(engine::bt::SettingVisitor& s) override;

  protected:
    void OnAwake() override;
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

  private:
    AIComponent* agent_ = nullptr;
    SoldierAI* soldier_ = nullptr;
};

class Go2InteractionTask : public engine::bt::Action {
  public:
    int interactionIndex = -1;
    void Settings(engine::bt::SettingVisitor& s) override;

  protected:
    void OnAwake() override;
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

  private:
    AIComponent* agent_ = nullptr;
};

// Takes no parameters: without a Settings override a tree can't tune it, and its behaviour depends
// on the bound NPC alone.
class Go2QueueTask : public engine::bt::Action {
  protected:
    void OnAwake() override;
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

  private:
    NPCBase* npc_ = nullptr;
};

// Carries its own timing state between updates, unlike tasks that only read the agent. Each node
// instance has its own copy, so two wander nodes in one tree don't share a clock.
class Go2WanderTask : public engine::bt::Action {
  public:
    // Shared by all instances and fixed at compile time, so a tree can't change it per node.
    static constexpr float kCheckSeconds = 0.5f;
    // These running values are public but not offered through a Settings override, so they start
    // from the defaults here.
    float curTime = 0.0f;
    bool wander = false;
    float wait2WanderTime = 0.0f;
    float curWanderTime = 0.0f;

  protected:
    void OnAwake() override;
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

  private:
    SoldierAI* soldier_ = nullptr;
};

class SetFreeTask : public engine::bt::Action {
  protected:
    void OnAwake() override;
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

  private:
    SoldierAI* soldier_ = nullptr;
};

// Has no OnStart, so nothing is latched on entry and the answer is worked out in OnUpdate each
// time it is asked.
class Judgment2DestinationTask : public engine::bt::Conditional {
  protected:
    void OnAwake() override;
    engine::bt::Status OnUpdate() override;

  private:
    AIComponent* agent_ = nullptr;
};

class Judgment2QueueTask : public engine::bt::Conditional {
  protected:
    void OnAwake() override;
    engine::bt::Status OnUpdate() override;

  private:
    NPCBase* npc_ = nullptr;
};

class JudgmentBuildIDTask : public engine::bt::Conditional {
  public:
    BuildingID b_ID = BuildingID::None;
    void Settings(engine::bt::SettingVisitor& s) override;

  protected:
    void OnAwake() override;
    engine::bt::Status OnUpdate() override;

  private:
    NPCBase* npc_ = nullptr;
};

class Judgment2PoliceTask : public engine::bt::Conditional {
  protected:
    void OnAwake() override;
    engine::bt::Status OnUpdate() override;

  private:
    NPCBase* npc_ = nullptr;
};

// An action without OnStart: it begins nothing itself, so the step it waits for has to be started
// elsewhere.
class Wait2InteractionTask : public engine::bt::Action {
  protected:
    void OnAwake() override;
    engine::bt::Status OnUpdate() override;

  private:
    NPCBase* npc_ = nullptr;
};

class Wait2NPCTask : public engine::bt::Action {
  protected:
    void OnAwake() override;
    engine::bt::Status OnUpdate() override;

  private:
    AIComponent* agent_ = nullptr;
};

// Binds no component and so has no OnAwake; the answer can't depend on a missing agent.
class JudgmentGuideTask : public engine::bt::Conditional {
  public:
    std::string key;
    void Settings(engine::bt::SettingVisitor& s) override;

  protected:
    engine::bt::Status OnUpdate() override;
};

// The work is done in OnStart and OnUpdate always succeeds, so the node never holds up a sequence
// and can't report a failed send to the tree.
class SendGuildEventTask : public engine::bt::Action {
  public:
    // A shared variable, so the value can come from the tree at run time, whereas defaulIndex is a
    // plain number belonging to this node.
    engine::bt::SharedVar<int> sharedInt;
    int defaulIndex = 0;
    void Settings(engine::bt::SettingVisitor& s) override;

  protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override { return engine::bt::Status::Success; }
};

// --- Vehicles and crews

class Wait2FreeCarTask : public engine::bt::Action {
  public:
    CarType type = CarType::None;
    void Settings(engine::bt::SettingVisitor& s) override;

  protected:
    void OnAwake() override;
    engine::bt::Status OnUpdate() override;

  private:
    AIComponent* agent_ = nullptr;
};

class Wait2GoTask : public engine::bt::Action {
  protected:
    void OnAwake() override;
    engine::bt::Status OnUpdate() override;

  private:
    CarBase* car_ = nullptr;
};

class JudgmentCarAreaTask : public engine::bt::Conditional {
  public:
    CarArea area = CarArea::None;
    void Settings(engine::bt::SettingVisitor& s) override;

  protected:
    void OnAwake() override;
    engine::bt::Status OnUpdate() override;

  private:
    CarBase* car_ = nullptr;
};

// Hands out the next lift place (1 to 4) while no trip is under way, then waits for the ride.
class Wait2LiftTask : public engine::bt::Action {
  protected:
    void OnAwake() override;
    engine::bt::Status OnUpdate() override;

  private:
    FireNPC* fire_ = nullptr;
};

// --- Partners

class Wait2GetOnTask : public engine::bt::Action {
  protected:
    void OnAwake() override;
    engine::bt::Status OnUpdate() override;

  private:
    InterrogatorNPC* interrogator_ = nullptr;
};

// Left only by an abort from elsewhere in the tree.
class Wait2ResultTask : public engine::bt::Action {
  protected:
    void OnAwake() override;
    engine::bt::Status OnUpdate() override;

  private:
    CriminalNPC* criminal_ = nullptr;
};

// Binds criminal_ in OnStart instead of OnAwake, so the pointer is null until the first start and
// is looked up on entry rather than once for the tree's lifetime.
class JudgmentResultTask : public engine::bt::Conditional {
  public:
    bool isInterrogator = false;
    void Settings(engine::bt::SettingVisitor& s) override;

  protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

  private:
    CriminalNPC* criminal_ = nullptr;
};

// True only for the first pass after a hire: the operator's flag is consumed at start.
class JudgmentHireTask : public engine::bt::Conditional {
  public:
    // The task's own copy of the answer. OnUpdate needs it because the operator's flag is already
    // cleared by then.
    bool hire = false;

  protected:
    void OnAwake() override;
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

  private:
    OperatorNPC* operator_ = nullptr;
};

}  // namespace game
