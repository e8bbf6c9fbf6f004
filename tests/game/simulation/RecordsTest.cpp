/*
 * Checks the saved sets of cars, NPCs and criminals: the exact JSON they write and read back,
 * which duplicates they accept, and what their operations log. Tests fill a set either through its
 * add calls or by pushing straight into the public vector, which bypasses the duplicate rule and
 * the log. A log Capture collects only lines written after it is declared, so its position in a
 * test decides what gets counted. JSON keys, enum numbers and log texts are compared literally, so
 * changing any of them breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "game/simulation/RecordCar.h"
#include "game/simulation/RecordCriminal.h"
#include "game/simulation/RecordNpc.h"

namespace {

using namespace game;
using engine::log::Level;

TEST(RecordCar, StoredTextMatchesTheSaveFormatAndReadsBack) {
    RecordCar cars;
    cars.records.push_back(
        {CarType::PatrolWagon, CarArea::StartPoint, EquipmentID::PoliceGarageSpot_1});
    // Enums are stored as their integer values, so renumbering one changes the meaning of existing
    // saves; PoliceGarageSpot_1, for instance, has to stay 140.
    EXPECT_EQ(cars.ToText(), R"({"records":[{"type":1,"area":1,"e_ID":140}]})");
    cars.records.push_back({CarType::EscortVehicle, CarArea::PickupPoint, EquipmentID::None});

    RecordCar back;
    ASSERT_TRUE(back.FromText(cars.ToText()));
    EXPECT_EQ(back, cars);
    // An empty set still writes its key with an empty array, not an empty object.
    EXPECT_EQ(RecordCar{}.ToText(), R"({"records":[]})");

    // Not an object: the set keeps what it had.
    EXPECT_FALSE(back.FromText("[1,2"));
    EXPECT_EQ(back, cars);
}

TEST(RecordCar, AddAndRemoveLogWhatHappened) {
    RecordCar cars;
    engine::log::Capture cap;
    cars.AddRecord(CarType::FireTruck, CarArea::StartPoint, EquipmentID::FireGarageSpot_1);
    // The count in the text is taken after the insertion, so the first record reports 1.
    EXPECT_TRUE(cap.Has(Level::Warning,
                        "RecordCar成功添加了type:FireTruck,type:FireTruck,CarArea:起点,"
                        "EquipmentID:火警车库_1,记录数量为:1"));
    // The same type, area and equipment again: the set refuses the second copy and logs the error
    // text instead of the success text.
    cars.AddRecord(CarType::FireTruck, CarArea::StartPoint, EquipmentID::FireGarageSpot_1);
    EXPECT_EQ(cars.records.size(), 1u);
    EXPECT_TRUE(
        cap.Has(Level::Warning,
                "RecordCar：AddRecord <color=red>发生错误</color>，重复添加数据type:FireTruck,"
                "CarArea:起点,EquipmentID:火警车库_1"));

    // Only the area differs from the stored record, and that alone makes the removal miss and
    // leave the set unchanged.
    cars.RemoveRecord(CarType::FireTruck, CarArea::EndPoint, EquipmentID::FireGarageSpot_1);
    EXPECT_EQ(cars.records.size(), 1u);
    EXPECT_TRUE(cap.Has(Level::Warning,
                        "RecordCar：RemoveRecord <color=red>发生错误</color>，删除不存在的数据"
                        "type:FireTruck,CarArea:终点,EquipmentID:火警车库_1"));
    cars.RemoveRecord(CarType::FireTruck, CarArea::StartPoint, EquipmentID::FireGarageSpot_1);
    EXPECT_TRUE(cars.records.empty());
    EXPECT_TRUE(cap.Has(Level::Warning,
                        "RecordCar成功删除了type:FireTruck,type:FireTruck,CarArea:起点,"
                        "EquipmentID:火警车库_1,记录数量为:0"));
    // Every line of the record sets is a warning.
    EXPECT_EQ(cap.Count(Level::Warning), cap.Lines().size());
}

TEST(RecordCar, AFourthCarAtTheRepairPointStaysWithAWarning) {
    RecordCar cars;
    // The ids run from 69 to 71, one per car, so none of the three is refused as a duplicate. The
    // capture is declared after this loop to keep their success lines out of the count below.
    for (int n = 1; n <= 3; ++n)
        cars.AddRecord(CarType::FireTruck, CarArea::RepairPoint, static_cast<EquipmentID>(68 + n));
    engine::log::Capture cap;
    cars.AddRecord(CarType::PatrolWagon, CarArea::RepairPoint, EquipmentID::PoliceGarageSpot_1);
    // The limit of three only warns: the fourth car is stored all the same, and the warning is the
    // single line logged, with no success line beside it.
    EXPECT_EQ(cars.records.size(), 4u);
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_EQ(cap.Lines()[0].text,
              "RecordCar：AddRecord <color=red>发生错误</color>，超过三辆车要去修车点");
}

TEST(RecordCar, RemovePoliceCarKeepsTheOtherVehiclesInOrder) {
    RecordCar cars;
    // The patrol wagons sit at indexes 0 and 2 with other vehicles after each, so a removal that
    // skipped an element or reordered the rest would show. The escort vehicle does not count as a
    // police car and stays.
    cars.records = {{CarType::PatrolWagon, CarArea::StartPoint, EquipmentID::PoliceGarageSpot_1},
                    {CarType::FireTruck, CarArea::EndPoint, EquipmentID::FireGarageSpot_2},
                    {CarType::PatrolWagon, CarArea::RepairPoint, EquipmentID::PoliceGarageSpot_2},
                    {CarType::EscortVehicle, CarArea::StartPoint, EquipmentID::None}};
    cars.RemovePoliceCar();
    ASSERT_EQ(cars.records.size(), 2u);
    EXPECT_EQ(cars.records[0].type, CarType::FireTruck);
    EXPECT_EQ(cars.records[1].type, CarType::EscortVehicle);
}

TEST(RecordNpc, StoredTextMatchesTheSaveFormatAndReadsBack) {
    RecordNpc npcs;
    npcs.records.push_back(
        {NPCType::Police, BuildingID::PoliceLounge, EquipmentID::None, false, 0});
    EXPECT_EQ(npcs.ToText(),
              R"({"records":[{"type":1,"b_ID":9,"e_ID":0,"goBack":false,"stallIndex":0}]})");
    npcs.records.push_back({NPCType::Fire, BuildingID::FireGarage, EquipmentID::None, true, 3});
    // An exact repeat of the previous record: reading must bring back both, because several crew
    // members may share identical data.
    npcs.records.push_back({NPCType::Fire, BuildingID::FireGarage, EquipmentID::None, true, 3});
    RecordNpc back;
    ASSERT_TRUE(back.FromText(npcs.ToText()));
    EXPECT_EQ(back, npcs);
    // Members the set does not know are ignored; missing ones keep their defaults.
    ASSERT_TRUE(back.FromText(R"({"records":[{"type":3,"x":1}],"other":true})"));
    // Reading replaces the contents instead of appending: the set held three records before this
    // text and holds one after it.
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_EQ(back.records[0],
              (S_RecordNpc{NPCType::Operator, BuildingID::None, EquipmentID::None, false, 0}));
}

// Adds the same record four times for each type. Crew types keep all four, while staff types keep
// one and refuse the other three.
TEST(RecordNpc, CrewRecordsRepeatButStaffRecordsAreUnique) {
    struct Case {
        NPCType type;
        // Records left after the four identical adds.
        std::size_t kept;
    };
    const Case cases[] = {{NPCType::Fire, 4},
                          {NPCType::Police, 4},
                          {NPCType::Criminal, 4},
                          {NPCType::Operator, 1},
                          {NPCType::Interrogator, 1}};
    for (const auto& c : cases) {
        RecordNpc npcs;
        S_RecordNpc last;
        for (int i = 0; i < 4; ++i)
            last = npcs.AddRecord(c.type, BuildingID::DispatchArea, EquipmentID::DispatchDesk_2,
                                  false, 0);
        EXPECT_EQ(npcs.records.size(), c.kept) << static_cast<int>(c.type);
        S_RecordNpc added{c.type, BuildingID::DispatchArea, EquipmentID::DispatchDesk_2, false, 0};
        // A refused add returns a default-constructed record, an accepted one returns the record
        // just stored. For staff types the fourth call is a refusal, so the default is expected.
        EXPECT_EQ(last, c.kept == 1 ? S_RecordNpc{} : added) << static_cast<int>(c.type);
        // Removal takes out one matching record, not all of them: crews go from 4 to 3, staff from
        // 1 to 0.
        npcs.RemoveRecord(c.type, BuildingID::DispatchArea, EquipmentID::DispatchDesk_2, false, 0);
        EXPECT_EQ(npcs.records.size(), c.kept - 1) << static_cast<int>(c.type);
    }
}

TEST(RecordNpc, LogLinesKeepTheirOwnPunctuation) {
    RecordNpc npcs;
    engine::log::Capture cap;
    npcs.AddRecord(NPCType::Operator, BuildingID::DispatchArea, EquipmentID::DispatchDesk_1, false,
                   0);
    npcs.AddRecord(NPCType::Operator, BuildingID::DispatchArea, EquipmentID::DispatchDesk_1, false,
                   0);
    npcs.RemoveRecord(NPCType::Operator, BuildingID::DispatchArea, EquipmentID::DispatchDesk_1,
                      true, 0);
    npcs.RemoveRecord(NPCType::Operator, BuildingID::DispatchArea, EquipmentID::DispatchDesk_1,
                      false, 0);
    // Listed in call order: add, repeated add, removal that misses, removal that succeeds.
    // Separators differ between the four texts and are matched character by character.
    const char* expected[] = {
        "RecordNpc成功添加了type:Operator,BuildingID:接线区域,EquipmentID:接线区域接线桌_1,"
        "goBack:False,,stallIndex:0 当前记录数量为:1",
        "RecordNpc：AddRecord "
        "<color=red>发生错误</color>，重复添加数据type:Operator,BuildingID:接线区域,"
        "EquipmentID:接线区域接线桌_1,goBackFalse},stallIndex;0",
        // goBack differs from the stored record: nothing is removed.
        "RecordNpc：RemoveRecord <color=red>发生错误</color>，删除不存在的数据type:Operator,"
        "BuildingID:接线区域,EquipmentID:接线区域接线桌_1,goBackTrue,stallIndex0",
        "RecordNpc成功删除了type:Operator,BuildingID:接线区域,EquipmentID:接线区域接线桌_1,"
        "goBack:False,stallIndex:0 当前记录数量为:0",
    };
    // Fatal on purpose: with fewer captured lines the loop below would index past the end.
    ASSERT_EQ(cap.Lines().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(cap.Lines()[i].text, expected[i]);
        EXPECT_EQ(cap.Lines()[i].level, Level::Warning);
    }
}

TEST(RecordNpc, CheckRecordComparesCrewsWithGarageEmployees) {
    RecordNpc npcs;
    // Four fire and eight police records match one fire and two police employees, that is four
    // records per employee. The operator record belongs to neither crew and must not affect the
    // result.
    for (int i = 0; i < 4; ++i) npcs.records.push_back({NPCType::Fire, BuildingID::FireLounge});
    for (int i = 0; i < 8; ++i) npcs.records.push_back({NPCType::Police, BuildingID::PoliceLounge});
    npcs.records.push_back({NPCType::Operator, BuildingID::DispatchArea});
    const std::string fire = "RecordNpc:CheckRecord <color=red>发生错误</color>，火警NPC人数对不上";
    const std::string police =
        "RecordNpc:CheckRecord <color=red>发生错误</color>，警察NPC人数对不上";
    struct Case {
        int fireEmployees;
        int policeEmployees;
        std::string warning;  // empty: none
    };
    // With {2, 2} fire would need 8 records but has 4; with {1, 1} police would need 4 but has 8.
    // In {0, 0} both crews are off, yet only the fire warning is expected, so at most one line
    // appears per check.
    const Case cases[] = {{1, 2, ""}, {2, 2, fire}, {0, 0, fire}, {1, 1, police}, {1, 3, police}};
    for (const auto& c : cases) {
        engine::log::Capture cap;
        // A copy taken before the call shows that the check only reports and never repairs the
        // records.
        RecordNpc before = npcs;
        npcs.CheckRecord(c.fireEmployees, c.policeEmployees);
        EXPECT_EQ(npcs, before);
        if (c.warning.empty()) {
            EXPECT_TRUE(cap.Lines().empty());
        } else {
            ASSERT_EQ(cap.Lines().size(), 1u) << c.fireEmployees << "," << c.policeEmployees;
            EXPECT_EQ(cap.Lines()[0].text, c.warning);
        }
    }
}

TEST(RecordNpc, RemovePoliceKeepsEveryoneElse) {
    RecordNpc npcs;
    npcs.records = {
        {NPCType::Police, BuildingID::PoliceLounge},
        {NPCType::Fire, BuildingID::FireLounge},
        {NPCType::Police, BuildingID::PoliceGarage, EquipmentID::None, true, 2},
        {NPCType::Interrogator, BuildingID::InterrogationRoom, EquipmentID::Interrogation1}};
    npcs.RemovePolice();
    ASSERT_EQ(npcs.records.size(), 2u);
    EXPECT_EQ(npcs.records[0].type, NPCType::Fire);
    EXPECT_EQ(npcs.records[1].type, NPCType::Interrogator);
    EXPECT_EQ(npcs.Count(NPCType::Police), 0);
}

TEST(RecordCriminal, StoredTextAndFirstOccurrenceRemoval) {
    RecordCriminal set;
    set.Add(static_cast<CriminalID>(3));
    set.Add(static_cast<CriminalID>(7));
    EXPECT_EQ(set.ToText(), R"({"criminals":[3,7]})");
    // Criminal ids may repeat: the list is now 3, 7, 3. Removing 3 drops the first occurrence
    // only, which leaves 7, 3 and not 3, 7.
    set.Add(static_cast<CriminalID>(3));
    EXPECT_TRUE(set.Remove(static_cast<CriminalID>(3)));
    EXPECT_EQ(set.ToText(), R"({"criminals":[7,3]})");
    EXPECT_FALSE(set.Remove(static_cast<CriminalID>(9)));

    RecordCriminal back;
    ASSERT_TRUE(back.FromText(set.ToText()));
    EXPECT_EQ(back, set);
    // A list with a value that is no number reads as empty rather than half a list.
    ASSERT_TRUE(back.FromText(R"({"criminals":[1,"x"]})"));
    // The read itself still counts as successful, and the earlier 7, 3 is gone as well.
    EXPECT_TRUE(back.criminals.empty());
}

}  // namespace
