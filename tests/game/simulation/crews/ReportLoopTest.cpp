// The incident reports of the crews' missions on the shipped station from the start without the
// tutorial: a vehicle that drives out opens the next case of its kind, its
// return gives the oldest open case the garage's car money. The order of the stop actions shows
// at the moments the report changes (RefreshReport): the fire truck is already handed to its
// mission (pooled) when its case opens, the patrol wagon not yet; the patrol wagon's crew has
// already got off when its case is priced, the fire truck's crew not yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameEntry.h"
#include "game/economy/BuildingData.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/host/GameHost.h"
#include "game/progression/TaskManager.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/FireCar.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/Legs.h"
#include "game/simulation/PoliceCar.h"
#include "game/simulation/RecordReport.h"
#include "game/simulation/RecordStore.h"
#include "support/StoreCopy.h"
#include "tests/game/simulation/desk/DeskFixture.h"

namespace crews_test {
namespace {

using namespace game;
using engine::log::Level;

int CountIf(int policeType, bool (*pred)(const RecordReport_S&)) {
    std::vector<RecordReport_S> list = RecordReport::GetRecords(policeType);
    return static_cast<int>(std::count_if(list.begin(), list.end(), pred));
}
int Entries(int policeType) {
    return CountIf(policeType, [](const RecordReport_S&) { return true; });
}
int Priced(int policeType) {
    return CountIf(policeType, [](const RecordReport_S& r) { return r.price != -1; });
}
int CarMoney(BuildingID garage) {
    return static_cast<int>(std::trunc(GameEntry::Data()->GetBuildingData(garage)->GetCarMoney()));
}

class ReportLoopTest : public testing::TestWithParam<std::uint64_t> {
  protected:
    void SetUp() override {
        engine::DeviceClock().SetManual(1.8e9);
        CrewSteps::Clear();
        RecordReport::ResetCounts();
        Boot(std::make_unique<engine::prefs::MemoryStore>());
    }
    void Boot(std::unique_ptr<engine::prefs::Store> store) {
        if (host_)
            if (EventManager* events = GameEntry::Event())
                events->UnRegister(EventID::RefreshReport, this);
        host_.reset();
        HostOptions options;
        options.seed = GetParam();
        options.skipTutorial = true;
        host_ = std::make_unique<GameHost>(std::move(store), options);
        host_->Start();
        ASSERT_TRUE(host_->RunUntilBooted());
        GameEntry::Event()->Register(EventID::RefreshReport, this,
                                     [this](int, const EventArgs&) { OnRefreshReport(); });
    }
    int AwayCount(CarType type) const {
        int n = 0;
        for (const S_RecordCar& r : LoadRecordCar().records)
            if (r.type == type && r.area == CarArea::EndPoint) ++n;
        return n;
    }
    void TearDown() override {
        if (EventManager* events = GameEntry::Event())
            events->UnRegister(EventID::RefreshReport, this);
        host_.reset();
        engine::DeviceClock().UseSystem();
    }

    // What the report's change says about the stop action that made it.
    void OnRefreshReport() {
        AIManager& ai = *GameEntry::AI();
        const int departed =
            CrewSteps::Count("PatrolWagon", "departed") + CrewSteps::Count("FireTruck", "departed");
        const int parked =
            CrewSteps::Count("PatrolWagon", "parked") + CrewSteps::Count("FireTruck", "parked");
        for (int kind : {0, 1}) {
            const bool police = kind == 1;
            if (Entries(kind) > entries_[kind]) {
                ++opened_[kind];
                // Handed to its mission (DealTask counted it, the vehicle is out of its list)
                // before the fire case opens; after the police case opens.
                const int handed = ai.figures.missionsOut;
                bool inList = false;
                if (police) {
                    for (PoliceCar* car : ai.policeCars)
                        inList =
                            inList || (car->curArea == CarArea::EndPoint && car->lifeStep == "3");
                    if (handed != departed - 1 || !inList) ++outOfOrder_;
                } else {
                    for (FireCar* car : ai.fireCars)
                        inList =
                            inList || (car->curArea == CarArea::EndPoint && car->lifeStep == "3");
                    if (handed != departed || inList) ++outOfOrder_;
                }
            }
            if (Priced(kind) > priced_[kind]) {
                ++pricedSeen_[kind];
                // The crew has got off (GetOFF counted it) before the police case is priced;
                // the fire case is priced before its crew gets off.
                const int back = ai.figures.missionsBack;
                if (police ? back != parked : back != parked - 1) ++outOfOrder_;
                // The price is the garage's car money at that moment.
                const int money =
                    CarMoney(police ? BuildingID::PoliceGarage : BuildingID::FireGarage);
                for (const RecordReport_S& r : RecordReport::GetRecords(kind))
                    if (r.price != -1 && r.price != money && !Known(kind, r.key)) ++wrongPrice_;
                for (const RecordReport_S& r : RecordReport::GetRecords(kind))
                    if (r.price != -1 && !Known(kind, r.key)) known_[kind].push_back(r.key);
            }
            entries_[kind] = Entries(kind);
            priced_[kind] = Priced(kind);
        }
    }
    bool Known(int kind, int key) const {
        return std::find(known_[kind].begin(), known_[kind].end(), key) != known_[kind].end();
    }

    // Runs in 0.05 s frames; one police and one fire call every 30 s.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) {
            since_ += 0.05;
            if (since_ >= 30.0) {
                since_ = 0;
                InteractionManager* rooms = GameEntry::Interaction();
                rooms->SetPoliceTaskCount(rooms->PoliceTaskCount() + 1);
                rooms->SetFireTaskCount(rooms->FireTaskCount() + 1);
            }
            host_->RunFrame(0.05);
        }
    }

    std::unique_ptr<GameHost> host_;
    double since_ = 30.0;
    int entries_[2] = {0, 0};
    int priced_[2] = {0, 0};
    int opened_[2] = {0, 0};
    int pricedSeen_[2] = {0, 0};
    std::vector<int> known_[2];
    int outOfOrder_ = 0;
    int wrongPrice_ = 0;
};

TEST_P(ReportLoopTest, EachMissionOpensItsCaseAtDepartureAndPricesItAtReturn) {
    engine::log::Capture log;
    const int tasksBefore = TaskManager::DealTaskCount();
    for (int minute = 0; minute < 15; ++minute) {
        Run(60);
        if (pricedSeen_[0] >= 2 && pricedSeen_[1] >= 2) break;
    }
    for (int kind : {0, 1}) {
        const char* name = kind == 1 ? "PatrolWagon" : "FireTruck";
        SCOPED_TRACE(name);
        // One case per departure, one price per return (each return finds an open case: the
        // one its own departure opened, or an older one).
        EXPECT_GE(pricedSeen_[kind], 2);
        EXPECT_EQ(opened_[kind], CrewSteps::Count(name, "departed"));
        EXPECT_EQ(Entries(kind), CrewSteps::Count(name, "departed"));
        EXPECT_EQ(Priced(kind), CrewSteps::Count(name, "parked"));
        EXPECT_EQ(pricedSeen_[kind], CrewSteps::Count(name, "parked"));
        // Cases are numbered from 1 in the order the vehicles left; the oldest are priced first.
        std::vector<RecordReport_S> list = RecordReport::GetRecords(kind);
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].key, static_cast<int>(i) + 1);
            EXPECT_EQ(list[i].price != -1, static_cast<int>(i) < Priced(kind)) << list[i].key;
            if (list[i].price != -1) {
                EXPECT_GT(list[i].price, 0);
            }
        }
    }
    EXPECT_EQ(outOfOrder_, 0);
    EXPECT_EQ(wrongPrice_, 0);
    // The run figures the console's sim answers.
    EXPECT_EQ(RecordReport::OpenedCount(), Entries(0) + Entries(1));
    EXPECT_EQ(RecordReport::PricedCount(), Priced(0) + Priced(1));
    // Every return counts one handed-in task.
    EXPECT_EQ(TaskManager::DealTaskCount() - tasksBefore,
              CrewSteps::Count("PatrolWagon", "parked") + CrewSteps::Count("FireTruck", "parked"));
    EXPECT_FALSE(log.Contains(Level::Error, "RecordReport"));
    EXPECT_FALSE(log.Contains(Level::Warning, "RecordReport"));
}

// A vehicle away at a restart comes back after it and prices the oldest open case of its kind;
// case numbers go on from where they were, none repeated.
TEST_P(ReportLoopTest, AVehicleAwayAtARestartPricesTheOldestOpenCaseWhenItComesBack) {
    for (int i = 0;
         i < 600 && !(AwayCount(CarType::PatrolWagon) > 0 && AwayCount(CarType::FireTruck) > 0);
         ++i)
        Run(1.0);
    ASSERT_GT(AwayCount(CarType::PatrolWagon), 0);
    ASSERT_GT(AwayCount(CarType::FireTruck), 0);
    host_->Quit();
    const int entries[2] = {Entries(0), Entries(1)};
    const int priced[2] = {Priced(0), Priced(1)};
    ASSERT_GT(entries[0], priced[0]);
    ASSERT_GT(entries[1], priced[1]);

    engine::log::Capture log;
    Boot(testsupport::CopyOf(host_->Store()));
    CrewSteps::Clear();
    entries_[0] = entries[0];
    entries_[1] = entries[1];
    priced_[0] = priced[0];
    priced_[1] = priced[1];
    // No calls: only the vehicles that were away drive and park.
    since_ = -1e9;
    Run(90.0);
    for (int kind : {0, 1}) {
        const char* name = kind == 1 ? "PatrolWagon" : "FireTruck";
        SCOPED_TRACE(name);
        EXPECT_GE(CrewSteps::Count(name, "parked"), 1);
        EXPECT_EQ(Priced(kind), priced[kind] + CrewSteps::Count(name, "parked"));
        std::vector<RecordReport_S> list = RecordReport::GetRecords(kind);
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].key, static_cast<int>(i) + 1);
            EXPECT_EQ(list[i].price != -1, static_cast<int>(i) < Priced(kind)) << list[i].key;
        }
    }
    EXPECT_EQ(outOfOrder_, 0);
    EXPECT_FALSE(log.Contains(Level::Error, "RecordReport"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReportLoopTest, testing::Values(3u, 11u, 29u));

}  // namespace
}  // namespace crews_test
