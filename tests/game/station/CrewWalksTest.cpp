#include "game/station/CrewWalks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/core/EnumTable.h"

using game::BuildingID;
using game::CrewWalkRow;

namespace {

using RoomDestination = std::pair<BuildingID, int>;

// The destinations a crew's tree sets, each with the room of its branch (the JudgmentBuildID
// that opens the sequence it sits in).
void CollectDestinations(const nlohmann::json& node, BuildingID room,
                         std::set<RoomDestination>& out) {
    const std::string type = node.at("type").get<std::string>();
    if (type == "Go2Destination")
        out.insert({room, node.at("settings").at("destinationIndex").get<int>()});
    if (!node.contains("children")) return;
    BuildingID branch = room;
    for (const nlohmann::json& child : node["children"]) {
        if (child.at("type") == "JudgmentBuildID")
            branch =
                game::EnumFromName<BuildingID>(child.at("settings").at("b_ID").get<std::string>())
                    .value_or(BuildingID::None);
        CollectDestinations(child, branch, out);
    }
}

std::set<RoomDestination> TreeDestinations(const std::string& tree) {
    std::ifstream in(std::string(SIREN_DEFAULT_ASSETS) + "/Trees/" + tree + ".json");
    std::set<RoomDestination> out;
    CollectDestinations(nlohmann::json::parse(in).at("root"), BuildingID::None, out);
    return out;
}

struct Crew {
    const char* tree;
    const std::vector<CrewWalkRow>& walks;
};

}  // namespace

// The table and the trees name the same walks: every destination a tree sets in a room the table
// covers has its walk, and every walk of the table is one a tree asks for.
TEST(CrewWalksTest, TheTablesAndTheCrewTreesNameTheSameWalks) {
    for (const Crew& crew :
         {Crew{"FireNPC", game::FireWalks()}, Crew{"PoliceNpc", game::PoliceWalks()}}) {
        SCOPED_TRACE(crew.tree);
        const std::set<RoomDestination> asked = TreeDestinations(crew.tree);
        std::set<BuildingID> rooms;
        for (const CrewWalkRow& row : crew.walks) rooms.insert(row.room);
        int covered = 0;
        for (const auto& [room, destination] : asked) {
            if (!rooms.count(room)) continue;
            ++covered;
            EXPECT_NE(game::FindWalk(crew.walks, room, destination), nullptr)
                << game::EnumName(room) << " destination " << destination;
        }
        EXPECT_GE(covered, 6);
        for (const CrewWalkRow& row : crew.walks) {
            bool reached = false;
            for (const auto& [room, destination] : asked)
                reached = reached || (room == row.room &&
                                      (row.destination == 0 || row.destination == destination));
            EXPECT_TRUE(reached) << "walk " << static_cast<int>(row.walk) << " step " << row.step;
        }
    }
}

TEST(CrewWalksTest, EachWalkIsOneRowAndTheFirstRowOfItsDestinationWins) {
    for (const std::vector<CrewWalkRow>* table : {&game::FireWalks(), &game::PoliceWalks()}) {
        std::set<game::CrewWalk> seen;
        for (const CrewWalkRow& row : *table) {
            EXPECT_TRUE(seen.insert(row.walk).second) << static_cast<int>(row.walk);
            EXPECT_EQ(&game::WalkRow(*table, row.walk), &row);
        }
    }
    // The officers' lounge takes any destination; the firefighters' only the first.
    EXPECT_EQ(game::FindWalk(game::PoliceWalks(), BuildingID::PoliceLounge, 4)->walk,
              game::CrewWalk::ToLounge);
    EXPECT_EQ(game::FindWalk(game::FireWalks(), BuildingID::FireLounge, 2), nullptr);
    // Back from the car, the row without the criminal comes first; the officer takes the other
    // one by name when it brings a criminal.
    EXPECT_EQ(game::FindWalk(game::PoliceWalks(), BuildingID::PoliceEquipmentRoom, 6)->walk,
              game::CrewWalk::BackFromCar);
    EXPECT_EQ(game::FindWalk(game::PoliceWalks(), BuildingID::PoliceEquipmentRoom, 7), nullptr);
}

TEST(CrewWalksTest, NodeNamesFillTheirNumbersAndRangesExpandToEveryName) {
    const CrewWalkRow& truck = game::WalkRow(game::FireWalks(), game::CrewWalk::ToTruck);
    EXPECT_EQ(game::CrewNodeName(truck, 0, 3), "火警车位3火警出现点");
    EXPECT_EQ(game::CrewNodeName(truck, 1, 8, 2), "火警车位8火警上车点2");
    const std::vector<std::string> boarding = game::CrewNodeNames(truck.nodes[1]);
    ASSERT_EQ(boarding.size(), 16u);
    EXPECT_EQ(boarding.front(), "火警车位1火警上车点1");
    EXPECT_EQ(boarding.back(), "火警车位8火警上车点2");
    const CrewWalkRow& lounge = game::WalkRow(game::FireWalks(), game::CrewWalk::ToLounge);
    EXPECT_EQ(game::CrewNodeNames(lounge.nodes[0]), std::vector<std::string>{"火警休息室检测点"});
}
