// Every step of the desk agents' routines is reached (a handset desk and a headset desk, both
// verdicts, the escort vehicle's whole round), and a restart in the middle of the loop restores
// the operators, interrogators and criminals from their records with none lost or doubled.
#include <algorithm>
#include <set>

#include "engine/log/Log.h"
#include "game/economy/DataManager.h"
#include "game/simulation/RecordReport.h"
#include "tests/game/simulation/desk/DeskFixture.h"

namespace desktest {
namespace {

class DeskLifecycleTest : public DeskFixture {};

TEST_F(DeskLifecycleTest, EveryStepOfTheDeskRoutinesIsReached) {
    seed_ = 1;
    Boot(seed_);
    // Desk 2 works with a headset (tier 3); desk 1 keeps its handset.
    GameEntry::Data()->GetEquipmentData(EquipmentID::DispatchDesk_2)->SetCurLevel(9);
    Run(10 * 60, 40);
    const std::set<std::string> expected = {
        // operator: hired and seated, calls on both phones, the tea break and back
        "Operator:Go2Destination:1", "Operator:Interaction:1", "Operator:Call:0", "Operator:Call:3",
        "Operator:Break:0", "Operator:Go2Destination:0", "Operator:Interaction:0",
        "Operator:Go2Destination:2",
        // interrogator
        "Interrogator:Wait2NPC:0", "Interrogator:Interaction:1", "Interrogator:Go2Destination:1",
        "Interrogator:Go2Destination:2", "Interrogator:Interaction:2",
        "Interrogator:Go2Destination:3", "Interrogator:Go2Destination:4",
        // criminal: reception, chair, interrogation, both verdicts
        "Criminal:Go2Destination:1", "Criminal:Go2Queue:0", "Criminal:Go2Destination:2",
        "Criminal:Interaction:1", "Criminal:Go2Destination:3", "Criminal:Interaction:2",
        "Criminal:Go2Destination:4", "Criminal:Interaction:3", "Criminal:Go2Destination:5",
        "Criminal:Go2Destination:6", "Criminal:Interaction:5",
        // escort vehicle: StartPoint 1, PickupPoint 4, EndPoint 2
        "EscortCar:Go2Destination:1", "EscortCar:Interaction:1", "EscortCar:Go2Destination:4",
        "EscortCar:Interaction:4", "EscortCar:Go2Destination:2", "EscortCar:Interaction:2"};
    std::vector<std::string> missing;
    std::set_difference(expected.begin(), expected.end(), DeskStats::Get().steps.begin(),
                        DeskStats::Get().steps.end(), std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
    EXPECT_EQ(stuck_, "");
}

TEST_F(DeskLifecycleTest, ARestartInTheMiddleRestoresTheDeskFiguresAndCriminals) {
    seed_ = 5;
    Boot(seed_);
    Run(4 * 60, 20);
    auto deskRecords = [this] {
        std::multiset<std::string> out;
        for (const S_RecordNpc& r : AI().GetRecordNpc().records)
            if (r.type == NPCType::Operator || r.type == NPCType::Interrogator)
                out.insert(EnumKey(r.type) + "/" + EnumKey(r.b_ID) + "/" + EnumKey(r.e_ID));
        return out;
    };
    const auto records = deskRecords();
    const std::size_t operators = AI().operatorAI.size();
    const std::size_t interrogators = AI().interrogatorAI.size();
    const auto criminals = AI().GetRecordCriminal().criminals;
    ASSERT_FALSE(criminals.empty());
    const std::string reports = GameEntry::GameData()->GetString(RecordReport::kStoreKey.Name());

    Restart();
    EXPECT_EQ(deskRecords(), records);
    EXPECT_EQ(AI().operatorAI.size(), operators);
    EXPECT_EQ(AI().interrogatorAI.size(), interrogators);
    EXPECT_EQ(AI().criminalAI.size(), criminals.size());
    EXPECT_EQ(AI().GetRecordCriminal().criminals.size(), criminals.size());
    EXPECT_EQ(GameEntry::GameData()->GetString(RecordReport::kStoreKey.Name()), reports);
    // With the first counter open, restored criminals sit down at once, one to a chair.
    int taken = 0;
    for (int i = 0; i < 16; ++i) taken += Rooms().ChairTaken(i) ? 1 : 0;
    EXPECT_EQ(taken, static_cast<int>(std::min<std::size_t>(criminals.size(), 16)));

    Run(4 * 60);
    EXPECT_GT(DeskStats::Get().callsAnswered, 0);
    EXPECT_GT(DeskStats::Get().interrogated, 0);
    EXPECT_EQ(DeskStats::Get().criminalsBooked, 0);  // nobody went through the counters again
    engine::log::Capture log;
    AI().CheckRecord();
    EXPECT_FALSE(log.Contains(engine::log::Level::Error, "对不上"));
    EXPECT_EQ(deskRecords().size(), records.size());
    EXPECT_EQ(stuck_, "");
}

}  // namespace
}  // namespace desktest
