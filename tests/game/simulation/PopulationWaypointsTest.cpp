// Every waypoint the figures and vehicles stand on when they are created, restored or set down
// exists on the shipped station's graphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopulationFixture.h"

namespace population_test {
namespace {

class PopulationWaypointsTest : public PopulationFixture {};

TEST_F(PopulationWaypointsTest, TheShippedGraphsHoldEveryPlacementNode) {
    // The names are gathered first and checked in one loop, so a single run reports all the
    // missing nodes and not just the first.
    std::vector<std::string> names = {"警察出生点",       "火警出生点",   "警察休息室检测点",
                                      "火警休息室检测点", "接线员生成点", "茶水间交互点1排队点5",
                                      "警察等车点",       "警察出现点",   "火警出现点",
                                      "押运车出现点",     "押运车消失点", "警察更衣室卸装排队点5"};
    // Adds base1 up to and including the given number, as the station's names count from 1:
    // numbered("修车点", 3) gives three names. It appends to the list above by reference.
    auto numbered = [&](const char* base, int to) {
        for (int i = 1; i <= to; ++i) names.push_back(base + std::to_string(i));
    };
    numbered("审讯室站立点", 5);
    numbered("犯人座位点", 16);
    numbered("修车点", 3);
    numbered("火警更衣室电梯站位下", 4);
    numbered("火警更衣室电梯站位上", 4);
    // Eleven names per stall: five single ones, four places where officers get out and two where
    // firefighters get in, so eight stalls give 88.
    for (int s = 1; s <= 8; ++s) {
        const std::string n = std::to_string(s);
        names.push_back("警察车位" + n);
        names.push_back("火警车位" + n);
        names.push_back("警察车位" + n + "下车点");
        names.push_back("警察车位" + n + "回来下车点");
        names.push_back("火警车位" + n + "火警出现点");
        for (int p = 1; p <= 4; ++p)
            names.push_back("警察车位" + n + "警察下车点" + std::to_string(p));
        for (int p = 1; p <= 2; ++p)
            names.push_back("火警车位" + n + "火警上车点" + std::to_string(p));
    }
    // Asks the graphs directly, not the manager, whose lookup keeps a cache.
    const auto& world = GameEntry::Point()->World();
    for (const std::string& name : names) EXPECT_TRUE(world.FindNode(name).Valid()) << name;
    // The composed queue and desk nodes the restore places figures on.
    PointManager& points = *GameEntry::Point();
    // Order 4 is spot five, the last of a queue. The names are built by the function the game
    // uses, so a change in its wording shows up here as a missing node.
    for (BuildingID room :
         {BuildingID::PoliceEquipmentRoom, BuildingID::PoliceWashroom, BuildingID::Canteen})
        EXPECT_TRUE(
            world.FindNode(PointManager::QueueNodeName(room, 4, false, NPCType::Police)).Valid());
    for (BuildingID room :
         {BuildingID::FireEquipmentRoom, BuildingID::FireWashroom, BuildingID::Canteen})
        EXPECT_TRUE(
            world.FindNode(PointManager::QueueNodeName(room, 4, false, NPCType::Fire)).Valid());
    // The fire equipment room has a second lane for the way back, with nodes of its own.
    EXPECT_TRUE(world
                    .FindNode(PointManager::QueueNodeName(BuildingID::FireEquipmentRoom, 4, true,
                                                          NPCType::Fire))
                    .Valid());
    // Steps through nine desks by adding to the first one's value, which needs their enumerators
    // to stay consecutive and in order.
    for (int d = 0; d < 9; ++d) {
        auto desk = static_cast<EquipmentID>(static_cast<int>(EquipmentID::DispatchDesk_1) + d);
        EXPECT_NE(points.FindNode(BuildingID::DispatchArea, desk, 0), nullptr) << d;
    }
}

// The station map does not have these yet: the lounges' stroll points and the fire trucks' doors
// 3 and 4. Enable once the map gives them.
TEST_F(PopulationWaypointsTest, TheShippedGraphsHoldTheStrollPointsAndEveryFireTruckDoor) {
    const auto& world = GameEntry::Point()->World();
    for (int i = 1; i <= 7; ++i) {
        EXPECT_TRUE(world.FindNode("警察休息室散步点" + std::to_string(i)).Valid()) << i;
        EXPECT_TRUE(world.FindNode("火警休息室散步点" + std::to_string(i)).Valid()) << i;
    }
    // Doors 1 and 2 are checked with the placement nodes above, which leaves two doors for each of
    // eight stalls, 16 names.
    for (int s = 1; s <= 8; ++s)
        for (int p = 3; p <= 4; ++p)
            EXPECT_TRUE(
                world.FindNode("火警车位" + std::to_string(s) + "火警上车点" + std::to_string(p))
                    .Valid())
                << s << " " << p;
}

}  // namespace
}  // namespace population_test
