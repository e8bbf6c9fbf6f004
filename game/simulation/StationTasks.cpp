/*
 * Provides the behaviour-tree steps that drive crews, vehicles and other station figures. A task
 * typically finds its component on waking, starts an action once when entered, and then polls the
 * agent's state on each update, answering Running until it changes. The tasks hold little
 * themselves and meet through that state, such as On2Destination, OnInteraction and the vehicle
 * handed to SetCar. A component that is not found is logged, and the task then answers Failure.
 * RegisterStationTasks has to run before a tree naming these tasks is built.
 */
#include "game/simulation/StationTasks.h"

#include <vector>

#include "engine/bt/Settings.h"
#include "engine/bt/TaskFactory.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/core/EnumTable.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/sdk/SDKManager.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/CarBase.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/FireNPC.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/InterrogatorNPC.h"
#include "game/simulation/NPCBase.h"
#include "game/simulation/OperatorNPC.h"
#include "game/simulation/SoldierAI.h"

namespace game {

using engine::bt::Status;

namespace {

// The component of the owner, or nullptr with the task's missing-component line.
template <class T>
T* Bind(engine::SceneObject* owner, const char* missing) {
    T* found = owner ? owner->GetComponent<T>() : nullptr;
    if (!found) engine::log::Error(missing);
    return found;
}

// Asset names of an enumeration: its identifiers ("Canteen"), None included.
template <class E>
std::span<const engine::bt::EnumName> SettingNames() {
    // Built on first use, once per enumeration; being static, it keeps the returned span valid.
    static const std::vector<engine::bt::EnumName> names = [] {
        std::vector<engine::bt::EnumName> out{{"None", 0}};
        // None is entered by hand and the zero entry skipped, so it appears once whether or not
        // the table lists it.
        for (const auto& e : EnumTableOf(E{}).Entries())
            if (e.value != 0) out.push_back({e.name, e.value});
        return out;
    }();
    return names;
}

}  // namespace

void RegisterStationTasks(engine::bt::TaskFactory& factory) {
    // These strings are the names a tree uses for its tasks, so they have to stay as they are even
    // when a class is renamed.
    factory.Register<Go2DestinationTask>("Go2Destination");
    factory.Register<Go2InteractionTask>("Go2Interaction");
    factory.Register<Go2QueueTask>("Go2Queue");
    factory.Register<Go2WanderTask>("Go2Wander");
    factory.Register<SetFreeTask>("SetFree");
    factory.Register<Judgment2DestinationTask>("Judgment2Destination");
    factory.Register<Judgment2QueueTask>("Judgment2Queue");
    factory.Register<JudgmentBuildIDTask>("JudgmentBuildID");
    factory.Register<Judgment2PoliceTask>("Judgment2Police");
    factory.Register<Wait2InteractionTask>("Wait2Interaction");
    factory.Register<Wait2NPCTask>("Wait2NPC");
    factory.Register<JudgmentGuideTask>("JudgmentGuide");
    factory.Register<SendGuildEventTask>("SendGuildEvent");
    factory.Register<Wait2FreeCarTask>("Wait2FreeCar");
    factory.Register<Wait2GoTask>("Wait2Go");
    factory.Register<JudgmentCarAreaTask>("JudgmentCarArea");
    factory.Register<Wait2LiftTask>("Wait2Lift");
    factory.Register<Wait2GetOnTask>("Wait2GetOn");
    factory.Register<Wait2ResultTask>("Wait2Result");
    factory.Register<JudgmentResultTask>("JudgmentResult");
    factory.Register<JudgmentHireTask>("JudgmentHire");
}

// --- Go2Destination

void Go2DestinationTask::Settings(engine::bt::SettingVisitor& s) {
    s("destinationIndex", destinationIndex);
    s("CanInterruption", CanInterruption);
}

void Go2DestinationTask::OnAwake() {
    agent_ = Bind<AIComponent>(Owner(), "不存在NPCBase组件，无法使用Go2Destination行为");
    if (agent_ && CanInterruption) {
        // Only an interruptible walk needs the crew class. If the cast fails the error is logged
        // and the walk still runs, just without interruption.
        soldier_ = dynamic_cast<SoldierAI*>(agent_);
        if (!soldier_) engine::log::Error("不存在SoldierAI组件，无法使用Go2Destination行为");
    }
}

void Go2DestinationTask::OnStart() {
    if (!agent_) return;
    // Set before the walk starts, because Go2Destination chooses its legs by this index.
    agent_->SetDestinationIndex(destinationIndex);
    agent_->Go2Destination();
}

Status Go2DestinationTask::OnUpdate() {
    if (!agent_) return Status::Failure;
    // A call ends the task early: a member no longer free and not yet in the rest room succeeds
    // here even while On2Destination is true. The walk itself is not stopped by this.
    if (CanInterruption && soldier_ && !soldier_->IsFree() && !soldier_->OnRestRoom)
        return Status::Success;
    // A destination without a walk has already lowered the flag in OnStart, so the first update
    // succeeds.
    return agent_->On2Destination ? Status::Running : Status::Success;
}

// --- Go2Interaction

void Go2InteractionTask::Settings(engine::bt::SettingVisitor& s) {
    s("interactionIndex", interactionIndex);
}

void Go2InteractionTask::OnAwake() {
    agent_ = Bind<AIComponent>(Owner(), "不存在AIComponent组件，无法使用Go2Interaction行为");
}

void Go2InteractionTask::OnStart() {
    if (!agent_) return;
    // The index comes first, as Interaction may choose its action by it.
    agent_->SetInteractionIndex(interactionIndex);
    agent_->Interaction();
}

Status Go2InteractionTask::OnUpdate() {
    if (!agent_) return Status::Failure;
    return agent_->OnInteraction ? Status::Running : Status::Success;
}

// --- Go2Queue

void Go2QueueTask::OnAwake() {
    npc_ = Bind<NPCBase>(Owner(), "不存在NPCBase组件，无法使用Go2Queue行为");
}

void Go2QueueTask::OnStart() {
    if (!npc_) return;
    // The number is taken before SetQueuePos, which sends the member to its place in the queue.
    npc_->GetQueueNum();
    npc_->SetQueuePos();
}

Status Go2QueueTask::OnUpdate() {
    if (!npc_) return Status::Failure;
    // Leaving is tested before moving up, so a member that may go does not walk to another queue
    // place first.
    if (npc_->CanExitQueue()) return Status::Success;
    if (npc_->CanNextQueue()) npc_->SetQueuePos();
    return Status::Running;
}

// --- Go2Wander

void Go2WanderTask::OnAwake() {
    soldier_ = Bind<SoldierAI>(Owner(), "不存在SoldierAI组件，无法使用Go2Wander行为");
}

void Go2WanderTask::OnStart() {
    // Starting with true makes the first stroll begin without a pause.
    wander = true;
    curTime = 0.0f;
}

Status Go2WanderTask::OnUpdate() {
    if (!soldier_) return Status::Failure;
    if (!soldier_->IsFree()) return Status::Success;
    curTime += DeltaTime();
    // A lounge place is asked for once per kCheckSeconds instead of on each update, and a refusal
    // restarts the count as well.
    if (curTime >= kCheckSeconds) {
        if (soldier_->CanCameIn()) soldier_->Interaction();
        curTime = 0.0f;
    }
    // No stroll starts during an interaction, and the pause below begins to count only after the
    // last stroll has arrived.
    if (soldier_->OnInteraction || !soldier_->IsReach) return Status::Running;
    if (wander) {
        soldier_->Wander();
        wander = false;
        curWanderTime = 0.0f;
        // With a draw of 2.0 the member stands for about two seconds; the update that reaches the
        // limit sets wander, and the next one starts the stroll.
        wait2WanderTime = engine::Rng().Range(0.5f, 7.0f);
    } else {
        curWanderTime += DeltaTime();
        if (curWanderTime >= wait2WanderTime) wander = true;
    }
    return Status::Running;
}

// --- SetFree

void SetFreeTask::OnAwake() {
    soldier_ = Bind<SoldierAI>(Owner(), "不存在SoldierAI组件，无法使用SetFree行为");
}

void SetFreeTask::OnStart() {
    if (soldier_) soldier_->SetFree();
}

Status SetFreeTask::OnUpdate() {
    return soldier_ ? Status::Success : Status::Failure;
}

// --- conditionals

void Judgment2DestinationTask::OnAwake() {
    agent_ = Bind<AIComponent>(Owner(), "不存在AIComponent组件，无法使用Judgment2Destination行为");
}

Status Judgment2DestinationTask::OnUpdate() {
    return agent_ && agent_->Judgment2Destination() ? Status::Success : Status::Failure;
}

void Judgment2QueueTask::OnAwake() {
    npc_ = Bind<NPCBase>(Owner(), "不存在NPCBase组件，无法使用Judgment2Queue行为");
}

Status Judgment2QueueTask::OnUpdate() {
    if (!npc_) return Status::Failure;
    // Success means that the member has to queue. CanCameIn is more than a test: a crew member
    // granted the equipment room also records its step there.
    return npc_->CanCameIn() ? Status::Failure : Status::Success;
}

void JudgmentBuildIDTask::Settings(engine::bt::SettingVisitor& s) {
    s("b_ID", b_ID, SettingNames<BuildingID>());
}

void JudgmentBuildIDTask::OnAwake() {
    npc_ = Bind<NPCBase>(Owner(), "不存在NPCBase组件，无法使用JudgmentBuildID行为");
    if (b_ID == BuildingID::None) engine::log::Error("JudgmentBuildID ：BuildingID没有被赋值");
}

Status JudgmentBuildIDTask::OnUpdate() {
    return npc_ && npc_->curBuildingID == b_ID ? Status::Success : Status::Failure;
}

void Judgment2PoliceTask::OnAwake() {
    npc_ = Bind<NPCBase>(Owner(), "不存在NPCBase组件，无法使用Judgment2Police行为");
}

Status Judgment2PoliceTask::OnUpdate() {
    // Success means the member is on its way out; one coming back, or a missing component, gives
    // Failure.
    return npc_ && !npc_->goBack ? Status::Success : Status::Failure;
}

// --- waits

void Wait2InteractionTask::OnAwake() {
    npc_ = Bind<NPCBase>(Owner(), "不存在NPCBase组件，无法使用Wait2Interaction行为");
}

Status Wait2InteractionTask::OnUpdate() {
    if (!npc_) return Status::Failure;
    return npc_->IsWaitInteraction() ? Status::Running : Status::Success;
}

void Wait2NPCTask::OnAwake() {
    agent_ = Bind<AIComponent>(Owner(), "不存在AIComponent组件，无法使用Wait2NPC行为");
}

Status Wait2NPCTask::OnUpdate() {
    if (!agent_) return Status::Failure;
    return agent_->IsWaitNPC() ? Status::Running : Status::Success;
}

// --- tutorial

void JudgmentGuideTask::Settings(engine::bt::SettingVisitor& s) {
    s("key", key);
}

Status JudgmentGuideTask::OnUpdate() {
    const GameDataManager* save = GameEntry::GameData();
    // The key is the tree's: a tutorial tree may name a flag of its own, outside the save's
    // table, so it is read as it is named.
    const bool done = save && save->GetBool(key, false);
    // Success means the tutorial part is still to be done. Without a save the flag counts as not
    // set, so the part runs.
    return done ? Status::Failure : Status::Success;
}

void SendGuildEventTask::Settings(engine::bt::SettingVisitor& s) {
    s("sharedInt", sharedInt);
    s("defaulIndex", defaulIndex);
}

void SendGuildEventTask::OnStart() {
    // A non-zero defaulIndex restarts the count: 4 gives step 5 whatever sharedInt held. With 0
    // the shared value moves on, for example from 7 to 8. The new value is stored even without an
    // SDK, so the next such task continues from it.
    if (defaulIndex != 0) sharedInt.Set(defaulIndex);
    const int step = sharedInt.Get() + 1;
    sharedInt.Set(step);
    if (SDKManager* sdk = GameEntry::SDK())
        sdk->SendOnceEvent("Guide", {{"step", std::to_string(step)}});
}

// --- vehicles and crews

void Wait2FreeCarTask::Settings(engine::bt::SettingVisitor& s) {
    s("type", type, SettingNames<CarType>());
}

void Wait2FreeCarTask::OnAwake() {
    agent_ = Bind<AIComponent>(Owner(), "不存在AIComponent组件，无法使用Wait2FreeCar行为");
    if (type == CarType::None) engine::log::Error("Wait2FreeCar: 没有对type进行赋值");
}

Status Wait2FreeCarTask::OnUpdate() {
    if (!agent_) return Status::Failure;
    AIManager* ai = GameEntry::AI();
    // The search is repeated on each update until a vehicle turns up. It is handed over in the
    // same update, so no other task gets a turn between finding and taking it.
    CarBase* car = ai ? ai->SeekFreeCar(type) : nullptr;
    if (!car) return Status::Running;
    agent_->SetCar(car);
    return Status::Success;
}

void Wait2GoTask::OnAwake() {
    car_ = Bind<CarBase>(Owner(), "不存在CarBase组件，无法使用JWait2Go行为");
}

Status Wait2GoTask::OnUpdate() {
    if (!car_) return Status::Failure;
    return car_->IsReady2Go() ? Status::Success : Status::Running;
}

void JudgmentCarAreaTask::Settings(engine::bt::SettingVisitor& s) {
    s("area", area, SettingNames<CarArea>());
}

void JudgmentCarAreaTask::OnAwake() {
    car_ = Bind<CarBase>(Owner(), "不存在CarBase组件，无法使用JudgmentCarArea行为");
    if (area == CarArea::None) engine::log::Error("JudgmentCarArea，没有赋值area");
}

Status JudgmentCarAreaTask::OnUpdate() {
    return car_ && car_->curArea == area ? Status::Success : Status::Failure;
}

void Wait2LiftTask::OnAwake() {
    fire_ = Bind<FireNPC>(Owner(), "不存在FireNPC组件，无法使用Wait2Lift行为");
}

Status Wait2LiftTask::OnUpdate() {
    if (!fire_) return Status::Failure;
    InteractionManager* lift = GameEntry::Interaction();
    // The wait count belongs to the lift and is shared by all who wait for it. A member joins only
    // while it is not on the left side already, the lift is not going up and the count is below
    // the limit.
    if (lift && !fire_->isOnLeft && !lift->isLefttUping &&
        lift->leftWaitCount < InteractionManager::maxWaitCount) {
        ++lift->leftWaitCount;
        // The raised count is the place passed on. If it goes from 2 to 3 and leftOverload is 3,
        // that place is counted but not entered, and the next update can try for 4 if the limit
        // allows.
        if (lift->leftWaitCount != lift->leftOverload) fire_->EnterLeft(lift->leftWaitCount);
    }
    return fire_->isWait2Lift ? Status::Running : Status::Success;
}

// --- partners

void Wait2GetOnTask::OnAwake() {
    interrogator_ =
        Bind<InterrogatorNPC>(Owner(), "不存在InterrogatorNPC组件，无法使用Wait2GetOn行为");
}

Status Wait2GetOnTask::OnUpdate() {
    if (!interrogator_) return Status::Failure;
    // A partner not assigned yet counts as still on its way, so the task keeps waiting instead of
    // failing.
    return interrogator_->npc && interrogator_->npc->isGetOn ? Status::Success : Status::Running;
}

void Wait2ResultTask::OnAwake() {
    criminal_ = Bind<CriminalNPC>(Owner(), "不存在CriminalNPC组件，无法使用Wait2Result行为");
}

Status Wait2ResultTask::OnUpdate() {
    // Never succeeds by itself: it holds its branch while the component is there, so the wait has
    // to be ended from outside this task.
    return criminal_ ? Status::Running : Status::Failure;
}

void JudgmentResultTask::Settings(engine::bt::SettingVisitor& s) {
    s("isInterrogator", isInterrogator);
}

void JudgmentResultTask::OnStart() {
    // Looked up on each start rather than once on waking, because an interrogator's npc can be a
    // different one, or none, the next time.
    criminal_ = nullptr;
    engine::SceneObject* owner = Owner();
    if (owner && isInterrogator) {
        if (auto* interrogator = owner->GetComponent<InterrogatorNPC>())
            criminal_ = interrogator->npc;
    } else if (owner) {
        criminal_ = owner->GetComponent<CriminalNPC>();
    }
    // Also reached when the interrogator exists but has no partner at the moment.
    if (!criminal_) engine::log::Error("不存在CriminalNPC组件，无法使用JudgmentResult行为");
}

Status JudgmentResultTask::OnUpdate() {
    return criminal_ && criminal_->isCriminal ? Status::Success : Status::Failure;
}

void JudgmentHireTask::OnAwake() {
    operator_ = Bind<OperatorNPC>(Owner(), "不存在OperatorNPC组件，无法使用JudgmentHire行为");
}

void JudgmentHireTask::OnStart() {
    if (!operator_) return;
    // The flag is copied and then cleared, so one hire is answered by one run of this task.
    // OnUpdate has to read the copy, as the operator's own flag is already false.
    hire = operator_->isHire;
    operator_->isHire = false;
}

Status JudgmentHireTask::OnUpdate() {
    return operator_ && hire ? Status::Success : Status::Failure;
}

}  // namespace game
