// The crews' loop on the shipped station from the start without the tutorial, through the real
// save: calls send crews of four out, they dress, board, ride out and come back, hand in their
// equipment, eat or wash and rest; vehicles break down and are repaired. Checked on three seeds:
// the records match the staffing, every slot the crews and vehicles hold is held by someone,
// both kinds of vehicle leave and come back, and no agent stays in one walk or timed step for
// longer than the longest interaction plus a margin.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/actions/BuildingActions.h"
#include "game/actions/EquipmentActions.h"
#include "game/core/GameEntry.h"
#include "game/economy/BuildingData.h"
#include "game/economy/DataManager.h"
#include "game/economy/EquipmentData.h"
#include "game/host/GameHost.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/AgentTree.h"
#include "game/simulation/FireCar.h"
#include "game/simulation/FireNPC.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/Legs.h"
#include "game/simulation/PoliceCar.h"
#include "game/simulation/PoliceNpc.h"
#include "game/simulation/RecordStore.h"
#include "support/StoreCopy.h"

namespace crews_test {

using namespace game;
using engine::log::Level;

constexpr double kFrame = 0.05;

// The rooms whose slots the crews and vehicles use.
const std::vector<BuildingID>& CrewRooms() {
    static const std::vector<BuildingID> rooms{
        BuildingID::PoliceLounge,      BuildingID::FireLounge,     BuildingID::PoliceEquipmentRoom,
        BuildingID::FireEquipmentRoom, BuildingID::PoliceWashroom, BuildingID::FireWashroom,
        BuildingID::Canteen,           BuildingID::RepairBay};
    return rooms;
}

// The longest single interaction any crew member or vehicle waits for.
float LongestInteraction() {
    float longest = 0.0f;
    for (BuildingID b : CrewRooms())
        longest = std::max(longest, InteractionManager::GetInteractionTime(b));
    return longest;
}

std::string TaskOf(const AIComponent& agent) {
    auto* tree = agent.Object().GetComponent<AgentTree>();
    return tree ? tree->CurrentTask() : std::string{};
}

template <class Base>
class CrewLoopBase : public Base {
  protected:
    void SetUp() override {
        engine::DeviceClock().SetManual(1.8e9);
        CrewSteps::Clear();
    }
    void TearDown() override {
        host_.reset();
        engine::DeviceClock().UseSystem();
    }

    void Boot(std::unique_ptr<engine::prefs::Store> store, std::uint64_t seed) {
        host_.reset();
        HostOptions options;
        options.seed = seed;
        options.skipTutorial = true;
        host_ = std::make_unique<GameHost>(std::move(store), options);
        host_->Start();
        ASSERT_TRUE(host_->RunUntilBooted());
    }

    std::vector<AIComponent*> Agents() const {
        std::vector<AIComponent*> all;
        AIManager* ai = GameEntry::AI();
        if (!ai) return all;
        for (auto* a : ai->policesAI) all.push_back(a);
        for (auto* a : ai->firesAI) all.push_back(a);
        for (auto* a : ai->policeCars) all.push_back(a);
        for (auto* a : ai->fireCars) all.push_back(a);
        return all;
    }

    // Runs `seconds` of game time and watches every agent: the time it has spent in one tree
    // task and routine step without a change. Every `callEvery` seconds one police and one fire
    // call are answered (what the operators' desks do), so that crews keep being sent out.
    void Run(double seconds, double callEvery = 30.0) {
        const double bound = LongestInteraction() + 30.0;
        double sinceCall = callEvery;
        for (double t = 0; t < seconds; t += kFrame) {
            sinceCall += kFrame;
            if (callEvery > 0 && sinceCall >= callEvery) {
                sinceCall = 0;
                InteractionManager* rooms = GameEntry::Interaction();
                rooms->SetPoliceTaskCount(rooms->PoliceTaskCount() + 1);
                rooms->SetFireTaskCount(rooms->FireTaskCount() + 1);
            }
            host_->RunFrame(kFrame);
            std::map<engine::ObjectId, Watch> now;
            for (AIComponent* a : Agents()) {
                std::string step;
                if (auto* s = dynamic_cast<SoldierAI*>(a)) step = s->lifeStep;
                if (auto* c = dynamic_cast<CarBase*>(a)) step = c->lifeStep + EnumKey(c->curArea);
                Watch w{TaskOf(*a), step, 0.0};
                auto it = watch_.find(a->Id());
                if (it != watch_.end() && it->second.task == w.task && it->second.step == w.step)
                    w.seconds = it->second.seconds + kFrame;
                // Waits for a call, a crew, a vehicle or a queue partner are not limited.
                static const std::vector<std::string> waits{"Go2Wander", "Wait2FreeCar", "Wait2Go",
                                                            "Go2Queue"};
                bool exempt = std::find(waits.begin(), waits.end(), w.task) != waits.end();
                if (!exempt && w.seconds > bound && stuck_.empty())
                    stuck_ = a->Object().Name() + " in " + w.task + " at step " + w.step;
                now[a->Id()] = w;
            }
            watch_ = std::move(now);
        }
    }

    // Every slot taken in the crews' rooms is held by a crew member or a vehicle.
    void ExpectSlotsHeld() {
        DataManager* data = GameEntry::Data();
        InteractionManager* rooms = GameEntry::Interaction();
        std::map<EquipmentID, int> held;
        for (AIComponent* a : Agents())
            if (a->curEquipmentID != EquipmentID::None) ++held[a->curEquipmentID];
        for (const EquipmentData& e : data->GetAllEquipmentData()) {
            bool crewRoom = false;
            for (BuildingID b : CrewRooms()) crewRoom = crewRoom || e.BuidingID == EnumKey(b);
            if (!crewRoom) continue;
            EXPECT_EQ(rooms->TakenSlots(e.GetEquipmentID()), held[e.GetEquipmentID()])
                << EnumKey(e.GetEquipmentID());
        }
    }

    struct Watch {
        std::string task;
        std::string step;
        double seconds = 0.0;
    };
    std::map<engine::ObjectId, Watch> watch_;
    std::string stuck_;
    std::unique_ptr<GameHost> host_;
};

class CrewStepsTest : public CrewLoopBase<testing::Test> {
  protected:
    // Vehicles of the kind whose record says they are away on a job.
    int AwayCount(CarType type) const {
        int n = 0;
        for (const S_RecordCar& r : LoadRecordCar().records)
            if (r.type == type && r.area == CarArea::EndPoint) ++n;
        return n;
    }
};

class CrewLoopTest : public CrewLoopBase<testing::TestWithParam<std::uint64_t>> {};

TEST_P(CrewLoopTest, CrewsGoOutAndComeBackWithRecordsAndSlotsInOrder) {
    engine::log::Capture log;
    Boot(std::make_unique<engine::prefs::MemoryStore>(), GetParam());
    Run(2 * 60);
    // Hires on a second stall of each garage while crews are out, later a dismissal.
    const DataManager& data = *GameEntry::Data();
    data.AddMoney(1e12);
    for (EquipmentID stall : {EquipmentID::PoliceGarageSpot_2, EquipmentID::FireGarageSpot_2}) {
        actions::UnlockEquipment(*data.GetEquipmentData(stall)).Execute();
        ASSERT_TRUE(data.GetEquipmentData(stall)->IsUnlock()) << EnumKey(stall);
    }
    for (BuildingID garage : {BuildingID::PoliceGarage, BuildingID::FireGarage}) {
        const BuildingData& b = *data.GetBuildingData(garage);
        const int before = b.EmployeeCount();
        actions::HireWorker(b).Execute();
        ASSERT_EQ(b.EmployeeCount(), before + 1) << EnumKey(garage);
    }
    Run(3 * 60);
    actions::DismissWorker(*data.GetBuildingData(BuildingID::PoliceGarage)).Execute();
    Run(3 * 60);
    EXPECT_EQ(stuck_, "");
    EXPECT_GT(CrewSteps::Count("PatrolWagon", "departed"), 0);
    EXPECT_GT(CrewSteps::Count("FireTruck", "departed"), 0);
    EXPECT_GT(CrewSteps::Count("PatrolWagon", "parked"), 0);
    EXPECT_GT(CrewSteps::Count("FireTruck", "parked"), 0);
    // A vehicle that left is away, driving home or parking now, or has come back.
    for (const char* kind : {"PatrolWagon", "FireTruck"})
        EXPECT_LE(CrewSteps::Count(kind, "departed") - CrewSteps::Count(kind, "parked"),
                  AIManager::kStallCount)
            << kind;
    GameEntry::AI()->CheckRecord();
    EXPECT_FALSE(log.Contains(Level::Error, "NPC记录人数对不上"));
    EXPECT_FALSE(log.Contains(Level::Error, "NPCBase:CompleteAction :删除数据对不上"));
    EXPECT_FALSE(log.Contains(Level::Error, "Judgment2Destination"));
    EXPECT_FALSE(log.Contains(Level::Error, "InteractionManager.Room:ExitRoom"));
    EXPECT_FALSE(log.Contains(Level::Error, "ExitRoom:OnInteraction:发生错误"));
    EXPECT_FALSE(log.Contains(Level::Error, "EndShowImg:没有添加"));
    EXPECT_FALSE(log.Contains(Level::Error, "RecordCar"));
    ExpectSlotsHeld();
    // One record per vehicle.
    RecordCar cars = LoadRecordCar();
    std::map<EquipmentID, int> perStall;
    for (const S_RecordCar& r : cars.records) ++perStall[r.e_ID];
    for (const auto& [stall, n] : perStall) EXPECT_EQ(n, 1) << EnumKey(stall);
}

// Every step of the officers', firefighters' and garage vehicles' routines is reached, repairs
// included (the first repair bay is built for it).
TEST_F(CrewStepsTest, EveryStepOfTheRoutinesIsReached) {
    Boot(std::make_unique<engine::prefs::MemoryStore>(), 5);
    GameEntry::Data()->GetEquipmentData(EquipmentID::Repair1_Point_1)->SetIsUnlock(true);
    const std::map<std::string, std::vector<std::string>> steps{
        {"Police",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14a", "14b", "15"}},
        {"Fire",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15a", "15b",
          "16"}},
        {"PatrolWagon", {"1", "2", "3", "4", "5a", "5b", "6"}},
        {"FireTruck", {"1", "2", "3", "4", "5a", "5b", "6"}},
    };
    auto allReached = [&] {
        for (const auto& [kind, list] : steps)
            for (const std::string& step : list)
                if (!CrewSteps::WasReached(kind, step)) return false;
        return true;
    };
    // Breakdowns are random: run on, a minute at a time, until every step has been seen.
    for (int minute = 0; minute < 40 && !allReached(); ++minute) Run(60, 20.0);
    EXPECT_EQ(stuck_, "");
    for (const auto& [kind, list] : steps)
        for (const std::string& step : list)
            EXPECT_TRUE(CrewSteps::WasReached(kind, step)) << kind << " step " << step;
}

// A restart while crews are out and figures are busy restores every figure in its recorded room
// and every vehicle at its stop, with no record lost or doubled; the vehicles that were away
// come back and their crews get off.
TEST_F(CrewStepsTest, ARestartInTheMiddleRestoresFiguresAndVehicles) {
    Boot(std::make_unique<engine::prefs::MemoryStore>(), 13);
    // Until a patrol wagon and a fire truck are both away.
    for (int i = 0;
         i < 600 && !(AwayCount(CarType::PatrolWagon) > 0 && AwayCount(CarType::FireTruck) > 0);
         ++i)
        Run(1.0, 15.0);
    ASSERT_GT(AwayCount(CarType::PatrolWagon), 0);
    ASSERT_GT(AwayCount(CarType::FireTruck), 0);
    host_->Quit();
    const RecordNpc before = LoadRecordNpc();
    const RecordCar carsBefore = LoadRecordCar();
    const int parkedBefore =
        CrewSteps::Count("PatrolWagon", "parked") + CrewSteps::Count("FireTruck", "parked");

    engine::log::Capture log;
    Boot(testsupport::CopyOf(host_->Store()), 13);
    AIManager& ai = *GameEntry::AI();
    // The same records, each figure on stall 0 standing in the scene once.
    const RecordNpc after = LoadRecordNpc();
    for (NPCType kind : {NPCType::Police, NPCType::Fire})
        EXPECT_EQ(after.Count(kind), before.Count(kind)) << EnumKey(kind);
    auto onStall0 = [&](NPCType kind) {
        int n = 0;
        for (const S_RecordNpc& r : after.records)
            if (r.type == kind && r.stallIndex == 0) ++n;
        return n;
    };
    EXPECT_EQ(static_cast<int>(ai.policesAI.size()), onStall0(NPCType::Police));
    EXPECT_EQ(static_cast<int>(ai.firesAI.size()), onStall0(NPCType::Fire));
    EXPECT_EQ(LoadRecordCar().records.size(), carsBefore.records.size());
    ai.CheckRecord();
    EXPECT_FALSE(log.Contains(Level::Error, "NPC记录人数对不上"));

    // The vehicles that were away come back one by one and their crews get off.
    CrewSteps::Clear();
    Run(90.0, 0.0);
    EXPECT_GE(CrewSteps::Count("PatrolWagon", "parked") + CrewSteps::Count("FireTruck", "parked"),
              2)
        << parkedBefore;
    EXPECT_EQ(stuck_, "");
    ai.CheckRecord();
    EXPECT_FALSE(log.Contains(Level::Error, "NPC记录人数对不上"));
    EXPECT_FALSE(log.Contains(Level::Error, "NPCBase:CompleteAction :删除数据对不上"));
    std::map<EquipmentID, int> perStall;
    for (const S_RecordCar& r : LoadRecordCar().records) ++perStall[r.e_ID];
    for (const auto& [stall, n] : perStall) EXPECT_EQ(n, 1) << EnumKey(stall);
    ExpectSlotsHeld();
}

INSTANTIATE_TEST_SUITE_P(Seeds, CrewLoopTest, testing::Values(3u, 11u, 29u));

}  // namespace crews_test
