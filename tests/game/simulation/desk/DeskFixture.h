#pragma once
// A booted station from the start without the tutorial (shipped assets), run in frames of
// 0.05 s of game time, with the desk loop's figures and a watch on every desk agent: how long
// it has spent in its current walk or timed action (waits for a partner, a call or a vehicle do
// not count).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/host/GameHost.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/DeskTasks.h"
#include "game/simulation/EscortCar.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/InterrogatorNPC.h"
#include "game/simulation/OperatorNPC.h"
#include "support/StoreCopy.h"

namespace desktest {

using namespace game;

class DeskFixture : public testing::Test {
  protected:
    static constexpr double kFrame = 0.05;

    void SetUp() override { engine::DeviceClock().SetManual(1.8e9); }
    void TearDown() override {
        host_.reset();
        engine::DeviceClock().UseSystem();
    }

    void Boot(std::uint64_t seed, std::unique_ptr<engine::prefs::Store> store = nullptr) {
        host_.reset();
        DeskStats::Reset();
        HostOptions options;
        options.seed = seed;
        options.skipTutorial = true;
        if (!store) store = std::make_unique<engine::prefs::MemoryStore>();
        host_ = std::make_unique<GameHost>(std::move(store), options);
        host_->Start();
        ASSERT_TRUE(host_->RunUntilBooted());
        watch_.clear();
    }
    void Restart() {
        auto copy = testsupport::CopyOf(host_->Store());
        host_.reset();
        Boot(seed_, std::move(copy));
    }

    AIManager& AI() { return *GameEntry::AI(); }
    InteractionManager& Rooms() { return *GameEntry::Interaction(); }
    double Now() { return host_->Scene().GetClock().Time(); }

    // Runs `seconds` of game time; every `criminalEvery` seconds a criminal gets off at stall 1
    // (as a returning patrol wagon drops one) while fewer than 16 are present.
    void Run(double seconds, double criminalEvery = 0) {
        const double end = Now() + seconds;
        while (Now() < end - 1e-9) {
            // The patrol wagons stay home (no police call is left to dispatch): the criminals
            // are the test's own, so every count below is known.
            Rooms().SetPoliceTaskCount(0);
            host_->RunFrame(frame_);
            if (criminalEvery > 0 && Now() >= nextCriminal_) {
                nextCriminal_ = Now() + criminalEvery;
                if (AI().criminalAI.size() < 16) AI().AddCriminal(false, 1);
            }
            Watch();
        }
    }

    // The longest stay allowed in one walk or timed action: the longest interaction time of the
    // rooms involved plus a walking margin.
    double Bound() const {
        double longest = 0;
        for (BuildingID b : {BuildingID::DispatchArea, BuildingID::TeaRoom, BuildingID::Hall,
                             BuildingID::InterrogationRoom})
            longest = std::max<double>(longest, InteractionManager::GetInteractionTime(b));
        return longest + 60.0;
    }

    struct Seen {
        std::string state;
        double since = 0;
    };
    // Busy state of a figure: the walk or action it is in, or "" while it waits.
    static std::string Busy(const AIComponent& a) {
        if (a.On2Destination) return "walk" + std::to_string(a.destinationIndex);
        if (a.OnInteraction) return "act" + std::to_string(a.interactionIndex);
        return "";
    }
    void Watch() {
        std::vector<const AIComponent*> all;
        for (auto* o : AI().operatorAI) all.push_back(o);
        for (auto* o : AI().interrogatorAI) all.push_back(o);
        for (auto* o : AI().criminalAI) all.push_back(o);
        if (EscortCar* e = AI().Escort()) all.push_back(e);
        for (const AIComponent* a : all) {
            const std::string state = Busy(*a);
            Seen& seen = watch_[a->Object().Id().value];
            if (seen.state != state) seen = {state, Now()};
            if (!state.empty()) longestStay_ = std::max(longestStay_, Now() - seen.since);
            if (!state.empty() && Now() - seen.since > Bound() && stuck_.empty())
                stuck_ = a->Object().Name() + " " + state;
        }
    }

    std::uint64_t seed_ = 1;
    // Frame length of Run (game seconds at time scale 1).
    double frame_ = kFrame;
    std::unique_ptr<GameHost> host_;
    std::map<std::uint64_t, Seen> watch_;
    double nextCriminal_ = 0;
    double longestStay_ = 0;
    std::string stuck_;
};

}  // namespace desktest
