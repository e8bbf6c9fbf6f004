// The whole station as a long-time player has it (every room, stall and desk bought, at the top
// level, fully staffed), run for hours of game time on several seeds with dismissals and hires
// mixed in: the records keep matching the staffing, every slot taken is held by a figure or a
// vehicle, each crew that left comes back, and nobody stays in one walk or timed action longer
// than the longest interaction plus a margin. And the fast-forward's 0.05 s frames against the
// 1/60 s frames of play over an hour of the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/actions/BuildingActions.h"
#include "game/core/GameEntry.h"
#include "game/economy/BuildingData.h"
#include "game/economy/DataManager.h"
#include "game/economy/EquipmentData.h"
#include "game/host/FullStation.h"
#include "game/host/GameHost.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/AgentTree.h"
#include "game/simulation/CarBase.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/DeskTasks.h"
#include "game/simulation/EscortCar.h"
#include "game/simulation/FireCar.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/InterrogatorNPC.h"
#include "game/simulation/Legs.h"
#include "game/simulation/OperatorNPC.h"
#include "game/simulation/PoliceCar.h"
#include "game/simulation/RecordStore.h"
#include "game/simulation/SoldierAI.h"

namespace station_hours {
namespace {

using namespace game;
using engine::log::Level;

class StationHoursBase {
  protected:
    void Boot(std::uint64_t seed) {
        host_.reset();
        DeskStats::Reset();
        CrewSteps::Clear();
        HostOptions options;
        options.seed = seed;
        options.skipTutorial = true;
        host_ = std::make_unique<GameHost>(std::make_unique<engine::prefs::MemoryStore>(), options);
        host_->Start();
        ASSERT_TRUE(host_->RunUntilBooted());
        built_ = BuildFullStation(*host_);
        watch_.clear();
        stuck_.clear();
    }

    double Now() { return host_->Scene().GetClock().Time(); }
    AIManager& AI() { return *GameEntry::AI(); }

    std::vector<AIComponent*> Agents() {
        std::vector<AIComponent*> all;
        for (auto* a : AI().policesAI) all.push_back(a);
        for (auto* a : AI().firesAI) all.push_back(a);
        for (auto* a : AI().policeCars) all.push_back(a);
        for (auto* a : AI().fireCars) all.push_back(a);
        for (auto* a : AI().operatorAI) all.push_back(a);
        for (auto* a : AI().interrogatorAI) all.push_back(a);
        for (auto* a : AI().criminalAI) all.push_back(a);
        if (EscortCar* e = AI().Escort()) all.push_back(e);
        return all;
    }

    int Moving() {
        int n = 0;
        for (AIComponent* a : Agents())
            if (a->Object().ActiveInHierarchy()) ++n;
        return n;
    }

    // The longest interaction of any room plus a margin for the longest walk: a fetched
    // criminal's way from the far chairs round the corners to an interrogation room takes the
    // slow handcuffed walk about two minutes.
    static double Bound() {
        double longest = 0;
        for (const BuildingData& b : GameEntry::Data()->GetAllBuildingData())
            longest = std::max<double>(longest, InteractionManager::GetInteractionTime(b));
        return longest + 180.0;
    }

    // What a figure or vehicle is doing, as far as a time limit applies: its tree task and
    // step, or "" while it waits for a call, a crew, a vehicle, a partner or a queue.
    static std::string Busy(const AIComponent& a) {
        static const std::vector<std::string> waits{
            "Go2Wander",        "Wait2FreeCar", "Wait2Go",    "Go2Queue",  "Wait2NPC",
            "Wait2Interaction", "Wait2Result",  "Wait2GetOn", "Wait2Lift", "JudgmentHire"};
        const auto* tree = a.Object().GetComponent<AgentTree>();
        const std::string task = tree ? tree->CurrentTask() : std::string();
        if (std::find(waits.begin(), waits.end(), task) != waits.end()) return "";
        std::string step;
        if (const auto* s = dynamic_cast<const SoldierAI*>(&a)) step = s->lifeStep;
        if (const auto* c = dynamic_cast<const CarBase*>(&a))
            step = c->lifeStep + std::string(EnumKey(c->curArea));
        if (a.On2Destination)
            return task + "/" + step + "/walk" + std::to_string(a.destinationIndex);
        if (a.OnInteraction) return task + "/" + step + "/act";
        return task.empty() ? "" : task + "/" + step;
    }

    void Watch() {
        // A pooled figure comes back as somebody new: only those in play are watched.
        std::map<std::uint64_t, Seen> watched;
        for (AIComponent* a : Agents()) {
            if (!a->Object().ActiveInHierarchy()) continue;
            if (auto it = watch_.find(a->Object().Id().value); it != watch_.end())
                watched.insert(*it);
        }
        watch_ = std::move(watched);
        for (AIComponent* a : Agents()) {
            if (!a->Object().ActiveInHierarchy()) continue;
            const std::string state = Busy(*a);
            Seen& seen = watch_[a->Object().Id().value];
            if (seen.state != state) seen = {state, Now()};
            if (!state.empty() && Now() - seen.since > bound_ && stuck_.empty())
                stuck_ = Describe(*a, seen.state, seen.since);
        }
    }

    // Who is stuck, where, since when, and what its mover holds.
    std::string Describe(const AIComponent& a, const std::string& state, double since) {
        const engine::Vec3 p = a.GetTransform().Position();
        std::string text = a.Object().Name() + " " + state + " at (" + std::to_string(p.x) + ", " +
                           std::to_string(p.z) + ") since " + std::to_string(since) + " s (now " +
                           std::to_string(Now()) + " s)";
        if (const engine::nav::NavAgent* nav = a.Agent())
            text += "; mover status " + std::to_string(static_cast<int>(nav->Status())) + ", " +
                    std::to_string(nav->RemainingDistance()) + " to go";
        return text;
    }

    void RunFor(double seconds, double frame = 0.05) {
        bound_ = Bound();
        const double end = Now() + seconds;
        // Looked at every half second of game time: the bound is minutes.
        double nextWatch = Now();
        while (Now() < end - 1e-9) {
            host_->RunFrame(frame);
            if (Now() >= nextWatch) {
                nextWatch = Now() + 0.5;
                Watch();
            }
        }
    }

    // Every slot taken is held by an agent that stands at (or walks to) that equipment.
    void ExpectSlotsHeld() {
        std::map<EquipmentID, int> held;
        for (AIComponent* a : Agents())
            if (a->Object().ActiveInHierarchy() && a->curEquipmentID != EquipmentID::None)
                ++held[a->curEquipmentID];
        for (const EquipmentData& e : GameEntry::Data()->GetAllEquipmentData())
            EXPECT_LE(GameEntry::Interaction()->TakenSlots(e.GetEquipmentID()),
                      held[e.GetEquipmentID()])
                << e.ID;
    }

    struct Seen {
        std::string state;
        double since = 0;
    };
    std::unique_ptr<GameHost> host_;
    FullStationFigures built_;
    std::map<std::uint64_t, Seen> watch_;
    double bound_ = 0;
    std::string stuck_;
};

class StationHoursTest : public StationHoursBase, public testing::TestWithParam<std::uint64_t> {
  protected:
    void SetUp() override { engine::DeviceClock().SetManual(1.8e9); }
    void TearDown() override {
        host_.reset();
        engine::DeviceClock().UseSystem();
    }
};

class StationHourSteppingTest : public StationHoursBase, public testing::Test {
  protected:
    void SetUp() override { engine::DeviceClock().SetManual(1.8e9); }
    void TearDown() override {
        host_.reset();
        engine::DeviceClock().UseSystem();
    }
};

TEST_P(StationHoursTest, RecordsSlotsAndCrewsStayInOrderForHours) {
    engine::log::Capture log;
    Boot(GetParam());
    const DataManager& data = *GameEntry::Data();

    // Built through the panel's operations: everything bought, at the top, staffed.
    for (const EquipmentData& e : data.GetAllEquipmentData()) {
        EXPECT_TRUE(e.IsUnlock()) << e.ID;
        EXPECT_TRUE(e.IsMaxLevel()) << e.ID;
    }
    for (const BuildingData& b : data.GetAllBuildingData()) {
        EXPECT_TRUE(b.IsMaxLevel()) << b.ID;
        if (b.NeedEmployee) {
            EXPECT_EQ(b.EmployeeCount(), b.GetMaxEmployeeCount()) << b.ID;
        }
    }
    const int moving = Moving();
    EXPECT_GT(moving, 100);
    EXPECT_LE(moving, 190);

    // Two hours in twenty-minute stretches; after each, one room loses a worker and the one
    // dismissed the time before is hired back.
    std::vector<const BuildingData*> staffed;
    for (const BuildingData& b : data.GetAllBuildingData())
        if (b.NeedEmployee) staffed.push_back(&b);
    const BuildingData* dismissed = nullptr;
    std::string history;
    for (int stretch = 0; stretch < 6; ++stretch) {
        RunFor(20 * 60);
        data.AddMoney(1e12);
        if (dismissed) {
            while (dismissed->isHireCD) host_->RunFrame(0.05);
            EXPECT_TRUE(game::actions::HireWorker(*dismissed).Execute().done) << dismissed->ID;
        }
        dismissed = staffed[engine::Rng().Range(0, static_cast<int>(staffed.size()))];
        while (dismissed->isHireCD) host_->RunFrame(0.05);
        const int before = dismissed->EmployeeCount();
        history += dismissed->ID + " dismissed at " + std::to_string(Now()) + "; ";
        game::actions::DismissWorker(*dismissed).Execute();
        EXPECT_EQ(dismissed->EmployeeCount(), before - 1) << dismissed->ID;
    }
    RunFor(10 * 60);

    std::set<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level == Level::Error && errors.size() < 20) errors.insert(std::string(line.text));
    std::string errorText;
    for (const std::string& e : errors) errorText += e + "\n";
    EXPECT_EQ(stuck_, "") << history << "\n" << errorText;
    AI().CheckRecord();
    EXPECT_FALSE(log.Contains(Level::Error, "NPC记录人数对不上"));
    EXPECT_FALSE(log.Contains(Level::Error, "删除数据对不上"));
    EXPECT_FALSE(log.Contains(Level::Error, "InteractionManager.Room:ExitRoom"));
    EXPECT_FALSE(log.Contains(Level::Error, "RecordCar"));
    ExpectSlotsHeld();
    // Every chair taken has its criminal.
    int seated = 0;
    std::string chairs;
    for (CriminalNPC* c : AI().criminalAI)
        if (c->Object().ActiveInHierarchy() && c->HoldsChair()) {
            ++seated;
            chairs += std::to_string(c->chairIndex) + " ";
        }
    int taken = 0;
    for (int i = 0; i < InteractionManager::kChairCount; ++i)
        taken += GameEntry::Interaction()->ChairTaken(i) ? 1 : 0;
    EXPECT_EQ(taken, seated) << "criminals' chairs: " << chairs;
    // One car record per garage vehicle; crews that left are away, on the way home or back.
    std::map<EquipmentID, int> perStall;
    for (const S_RecordCar& r : LoadRecordCar().records) ++perStall[r.e_ID];
    for (const auto& [stall, n] : perStall) EXPECT_EQ(n, 1) << EnumKey(stall);
    for (const char* kind : {"PatrolWagon", "FireTruck"}) {
        EXPECT_GT(CrewSteps::Count(kind, "parked"), 10) << kind;
        EXPECT_LE(CrewSteps::Count(kind, "departed") - CrewSteps::Count(kind, "parked"),
                  AIManager::kStallCount)
            << kind;
    }
    const DeskStats& desk = DeskStats::Get();
    EXPECT_GT(desk.callsAnswered, 50);
    EXPECT_GT(desk.criminalsBooked, 10);
    EXPECT_GT(desk.interrogated, 10);
    EXPECT_GT(desk.takenAway + desk.released, 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StationHoursTest, testing::Values(5u, 17u, 31u));

TEST_F(StationHourSteppingTest, AFastForwardedHourAndAPlayedHourEndAlike) {
    struct Figures {
        std::size_t npcRecords = 0, carRecords = 0, criminalRecords = 0;
        AIManager::RunFigures fleet;
        DeskStats desk;
    };
    auto hour = [&](double frame) {
        Boot(23);
        const AIManager::RunFigures fleet0 = AI().figures;
        RunFor(60 * 60, frame);
        Figures f;
        f.npcRecords = LoadRecordNpc().records.size();
        f.carRecords = LoadRecordCar().records.size();
        f.criminalRecords = LoadRecordCriminal().criminals.size();
        f.fleet = AI().figures;
        f.fleet.missionsOut -= fleet0.missionsOut;
        f.fleet.missionsBack -= fleet0.missionsBack;
        f.fleet.repairs -= fleet0.repairs;
        f.desk = DeskStats::Get();
        return f;
    };
    const Figures fast = hour(0.05);
    const Figures play = hour(1.0 / 60.0);
    EXPECT_EQ(fast.npcRecords, play.npcRecords);
    EXPECT_EQ(fast.carRecords, play.carRecords);
    auto near = [](int a, int b) { return std::abs(a - b) <= std::max(3, (a + b) / 10); };
    EXPECT_PRED2(near, static_cast<int>(fast.criminalRecords),
                 static_cast<int>(play.criminalRecords));
    EXPECT_PRED2(near, fast.fleet.missionsOut, play.fleet.missionsOut);
    EXPECT_PRED2(near, fast.fleet.missionsBack, play.fleet.missionsBack);
    EXPECT_PRED2(near, fast.fleet.repairs, play.fleet.repairs);
    EXPECT_PRED2(near, fast.desk.callsAnswered, play.desk.callsAnswered);
    EXPECT_PRED2(near, fast.desk.criminalsBooked, play.desk.criminalsBooked);
    EXPECT_PRED2(near, fast.desk.interrogated, play.desk.interrogated);
    EXPECT_GT(fast.fleet.missionsBack, 20);
    EXPECT_GT(fast.desk.interrogated, 5);
}

}  // namespace
}  // namespace station_hours
