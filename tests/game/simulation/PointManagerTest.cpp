/*
 * Checks how a room, lane, figure type and equipment slot turn into the name of a waypoint marker,
 * and what a lookup by such a name returns and logs. The two name tables call the static builders
 * QueueNodeName and InteractionNodeName directly, so a row needs no marker of its name. The
 * remaining tests go through points_, which comes from the fixture, and read the error messages
 * through a log capture. Orders and slots count from 0 in the code, while the numbers in marker
 * names count from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"
#include "engine/log/Log.h"
#include "game/core/EnumTable.h"

namespace sim_test {
namespace {

using engine::log::Level;

class PointManagerTest : public SimFixture {};

struct QueueCase {
    BuildingID b;
    int order;
    bool goBack;
    NPCType type;
    const char* name;
};

// The number in the name is order + 1, so order 2 ends in 排队点3. The canteen picks its name by
// figure type, while the equipment rooms pick theirs by goBack: order 1 at the fire room is
// 火警更衣室排队点2 going out and 火警电梯排队点2 coming back.
TEST_F(PointManagerTest, QueueNamesFollowTheBuildingLaneAndFigure) {
    const std::vector<QueueCase> cases = {
        {BuildingID::TeaRoom, 0, false, NPCType::None, "茶水间交互点1排队点1"},
        {BuildingID::Canteen, 2, false, NPCType::Police, "餐厅警察排队点3"},
        {BuildingID::Canteen, 2, true, NPCType::Fire, "餐厅火警排队点3"},
        {BuildingID::FireEquipmentRoom, 1, false, NPCType::Fire, "火警更衣室排队点2"},
        {BuildingID::FireEquipmentRoom, 1, true, NPCType::Fire, "火警电梯排队点2"},
        {BuildingID::FireWashroom, 3, true, NPCType::None, "火警厕所排队点4"},
        {BuildingID::PoliceWashroom, 0, false, NPCType::None, "警察厕所排队点1"},
        {BuildingID::PoliceEquipmentRoom, 4, false, NPCType::None, "警察更衣室排队点5"},
        {BuildingID::PoliceEquipmentRoom, 4, true, NPCType::None, "警察更衣室卸装排队点5"},
        {BuildingID::Hall, 1, false, NPCType::None, "前台交互点1排队点2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointManager::QueueNodeName(c.b, c.order, c.goBack, c.type), c.name) << c.name;
}

// A combination without a name gives an empty string, which is still looked up: the last message
// has nothing between its colour tags. The caller gets null and the log tells why.
TEST_F(PointManagerTest, CanteenWithoutAFigureTypeAndOtherRoomsLogAndFail) {
    engine::log::Capture cap;
    EXPECT_EQ(points_->FindNode(BuildingID::Canteen, 0, false, NPCType::Operator), nullptr);
    EXPECT_TRUE(cap.Has(Level::Error, "FindNode type 参数为none  发生错误"));
    EXPECT_TRUE(cap.Has(Level::Error, "PointManager:FindNode:order 字符串为空"));
    EXPECT_TRUE(cap.Has(Level::Error, "找不到名为:<color=red></color>的路径节点"));

    // A fresh capture, so that the canteen's message above cannot satisfy or spoil the checks for
    // the garage, which reports the empty name but no bad type.
    engine::log::Capture other;
    EXPECT_EQ(points_->FindQueueNode(BuildingID::FireGarage), nullptr);
    EXPECT_FALSE(other.Has(Level::Error, "FindNode type 参数为none  发生错误"));
    EXPECT_TRUE(other.Has(Level::Error, "PointManager:FindNode:order 字符串为空"));
}

TEST_F(PointManagerTest, QueueNodeFindsTheMarkerAndTheLastSpotIsNumberFive) {
    PointNode* second = points_->FindNode(BuildingID::Hall, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Object().Name(), "前台交互点1排队点2");
    // The hall has no fifth marker here, so the name in the error message shows which spot
    // FindQueueNode asked for.
    engine::log::Capture cap;
    EXPECT_EQ(points_->FindQueueNode(BuildingID::Hall), nullptr);
    EXPECT_TRUE(
        cap.Has(Level::Error, "找不到名为:<color=red>前台交互点1排队点5</color>的路径节点"));
}

struct SlotCase {
    BuildingID b;
    const char* equipment;
    int slot;
    const char* name;
};

// Where a piece has several slots, the number is (piece - 1) * slots + slot + 1. Canteen table 2,
// slot 1 gives 1 * 2 + 1 + 1 = 4; locker 2, slot 3 gives 1 * 4 + 3 + 1 = 8. Washroom stalls and
// showers use the piece number itself.
TEST_F(PointManagerTest, InteractionNamesCountTwoOrFourSlotsPerPiece) {
    EquipmentData bed;
    bed.ID = "火警床_3";
    bed.BuidingID = "火警休息室";
    bed.Interactive = 2;
    EquipmentData policeBed = bed;
    policeBed.ID = "警察床_1";
    policeBed.BuidingID = "警察休息室";
    // Only these two beds get a row. They are expected under bed names with two slots each, while
    // 火警床_4 and 警察床_2 are expected under seat names numbered by piece.
    data_.EquipmentTable().Assign({bed, policeBed}, &EnumTableOf(EquipmentID{}));

    const std::vector<SlotCase> cases = {
        {BuildingID::DispatchArea, "接线区域接线桌_2", 0, "接线室交互点2"},
        {BuildingID::Canteen, "餐厅桌椅_2", 1, "餐厅交互点4"},
        {BuildingID::FireEquipmentRoom, "火警储物柜_2", 0, "火警更衣室交互点5"},
        {BuildingID::FireEquipmentRoom, "火警储物柜_2", 3, "火警更衣室交互点8"},
        {BuildingID::FireWashroom, "火警厕所单间_7", 0, "火警厕所间中间点7"},
        {BuildingID::FireWashroom, "火警洗澡间_3", 0, "火警厕所洗澡交互点3"},
        {BuildingID::FireLounge, "火警床_3", 0, "火警休息室床交互点5"},
        {BuildingID::FireLounge, "火警床_3", 1, "火警休息室床交互点6"},
        {BuildingID::FireLounge, "火警床_4", 0, "火警休息室座椅交互点4"},
        {BuildingID::PoliceLounge, "警察床_1", 1, "警察休息室床交互点2"},
        {BuildingID::PoliceLounge, "警察床_2", 0, "警察休息室座椅交互点2"},
        {BuildingID::PoliceWashroom, "警察厕所单间_5", 0, "警察厕所中间点5"},
        {BuildingID::PoliceWashroom, "警察洗澡间_1", 0, "警察厕所洗澡交互点1"},
        {BuildingID::PoliceEquipmentRoom, "警察储物柜_1", 2, "警察更衣室交互点3"},
    };
    for (const auto& c : cases) {
        auto e = string2Enum<EquipmentID>(c.equipment);
        // Stops the test on an ID the enum table does not know, before the empty result is
        // dereferenced below.
        ASSERT_TRUE(e.has_value()) << c.equipment;
        EXPECT_EQ(PointManager::InteractionNodeName(c.b, *e, c.slot), c.name) << c.equipment;
    }
    engine::log::Capture cap;
    EXPECT_EQ(points_->FindNode(BuildingID::Hall, EquipmentID::FireBed_1, 0), nullptr);
    EXPECT_TRUE(cap.Has(Level::Error, "PointManager:FindNode:buildIndex 字符串为空"));
}

TEST_F(PointManagerTest, LookUpsAreCachedAndMissesLogTheName) {
    PointNode* door = points_->FindNode("门口");
    ASSERT_NE(door, nullptr);
    // Renaming the marker does not matter once the name is cached.
    door->Object().SetName("改名");
    EXPECT_EQ(points_->FindNode("门口"), door);
    engine::log::Capture cap;
    EXPECT_EQ(points_->FindNode("没有"), nullptr);
    EXPECT_TRUE(cap.Has(Level::Error, "找不到名为:<color=red>没有</color>的路径节点"));
}

TEST_F(PointManagerTest, InactiveMarkersAreFoundAndABadGraphTextKeepsTheOldGraphs) {
    points_->FindNode("孤岛")->Object().SetActive(false);
    EXPECT_NE(points_->FindNode("孤岛"), nullptr);
    engine::log::Capture cap;
    // Well-formed JSON, but graphs is a number instead of a list of graphs. The load must report
    // failure with a single error and leave the four loaded graphs in place.
    EXPECT_FALSE(points_->LoadNav("{\"graphs\": 3}"));
    EXPECT_EQ(cap.Count(Level::Error), 1u);
    EXPECT_EQ(points_->World().GraphCount(), 4);
}

}  // namespace
}  // namespace sim_test
