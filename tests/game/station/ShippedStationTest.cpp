// The shipped station diorama and its navigation graphs: the boot instantiates the map quietly,
// every equipment row has its one object with its level models, every room its volume, and the
// composed waypoints exist with the walks that use them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/nav/NavWorld.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/host/GameHost.h"
#include "game/station/BuildBase.h"
#include "game/station/LayerBase.h"

using engine::log::Level;
using BuildingBehaviourData = game::BuildBase;
using LayerVolumeData = game::LayerBase;

namespace {

class ShippedStation : public testing::Test {
  protected:
    void SetUp() override { engine::DeviceClock().SetManual(1.8e9); }
    void TearDown() override { engine::DeviceClock().UseSystem(); }
};

engine::SceneObject* DirectChild(const engine::SceneObject& o, const std::string& name) {
    for (engine::SceneObject* c : o.Children())
        if (c->Name() == name) return c;
    return nullptr;
}

}  // namespace

TEST_F(ShippedStation, BootsTheMapWithOneObjectPerEquipmentAndOneVolumePerRoom) {
    engine::log::Capture log;
    game::HostOptions options;
    options.seed = 1;
    options.skipTutorial = true;
    game::GameHost host(std::make_unique<engine::prefs::MemoryStore>(), options);
    host.Start();
    ASSERT_TRUE(host.RunUntilBooted());

    // No warning or error at all during the boot of the shipped assets (the capture saw it).
    EXPECT_TRUE(log.Has(Level::Info, "游戏开始"));
    // The population record sets report every successful change as a warning line too.
    for (const auto& line : log.Lines()) {
        if (line.text.starts_with("RecordNpc成功") || line.text.starts_with("RecordCar成功"))
            continue;
        EXPECT_LT(line.level, Level::Warning) << line.text;
    }

    engine::Scene& scene = host.Scene();
    engine::SceneObject* map = scene.FindRoot("Map");
    ASSERT_NE(map, nullptr);

    game::DataManager& data = *game::GameEntry::Slots().Data;

    std::map<std::string, int> perEquipment;
    for (BuildingBehaviourData* b : map->GetComponentsInChildren<BuildingBehaviourData>(true)) {
        ++perEquipment[b->E_ID];
        // Named by the key; an interrogation room's name also holds "房间" for its door.
        const std::string& name = b->Object().Name();
        if (std::string(b->TypeName()) == "InquestBuild" && b->E_ID != "审讯室环境物") {
            EXPECT_EQ(name, b->E_ID + "房间");
            EXPECT_NE(DirectChild(b->Object(), "Mod_JC_shenwenshi_men"), nullptr) << name;
        } else {
            EXPECT_EQ(name, b->E_ID);
        }
    }
    std::size_t rows = 0;
    for (const auto& row : data.EquipmentTable().Rows()) {
        ++rows;
        EXPECT_EQ(perEquipment[row.ID], 1) << row.ID;
        const BuildingBehaviourData* b = nullptr;
        for (BuildingBehaviourData* c : map->GetComponentsInChildren<BuildingBehaviourData>(true))
            if (c->E_ID == row.ID) b = c;
        ASSERT_NE(b, nullptr) << row.ID;
        EXPECT_EQ(b->B_ID, row.BuidingID) << row.ID;
        const bool spot = !row.CarIncome.empty();
        const int maxLevel = static_cast<int>(row.UpgradePrice.size());
        for (int n = 1; n <= maxLevel + 1; ++n) {
            const bool wanted = !spot && n <= maxLevel;
            EXPECT_EQ(DirectChild(b->Object(), "Lv" + std::to_string(n)) != nullptr, wanted)
                << row.ID << " Lv" << n;
        }
        if (spot) {
            EXPECT_NE(DirectChild(b->Object(), "Modle"), nullptr) << row.ID;
            EXPECT_NE(DirectChild(b->Object(), "chewei"), nullptr) << row.ID;
        } else {
            // Each level model shows more than the one below it.
            auto parts = [&](int n) {
                return DirectChild(b->Object(), "Lv" + std::to_string(n))->ChildCount();
            };
            for (int n = 2; n <= maxLevel; ++n)
                EXPECT_GT(parts(n), parts(n - 1)) << row.ID << " Lv" << n;
        }
    }
    EXPECT_EQ(rows, 154u);
    EXPECT_EQ(perEquipment.size(), rows);

    std::map<std::string, int> perRoom;
    for (LayerVolumeData* l : map->GetComponentsInChildren<LayerVolumeData>(true)) {
        ++perRoom[l->b_ID];
        EXPECT_EQ(l->Object().Layer(), 6) << l->b_ID;
        EXPECT_GT(l->size.x * l->size.y * l->size.z, 0.0f) << l->b_ID;
        // Every room lies in the view of the rig's home at the boot's zoom-out of 70 on the
        // portrait 540 x 960 screen (half sizes 70 * 540 / 960 across and 70 up and down).
        const engine::Vec3 p = l->GetTransform().Position();
        EXPECT_LE(std::abs(p.x) + l->size.x / 2, 70.0f * 540.0f / 960.0f) << l->b_ID;
        EXPECT_LE(std::abs(p.z) + l->size.z / 2, 70.0f) << l->b_ID;
    }
    std::size_t rooms = 0;
    for (const auto& row : data.BuildingTable().Rows()) {
        ++rooms;
        EXPECT_EQ(perRoom[row.ID], 1) << row.ID;
    }
    EXPECT_EQ(rooms, 14u);
    EXPECT_EQ(perRoom.size(), rooms);
}

TEST(ShippedStationNav, HoldsTheComposedWaypointsOnWalkableGraphs) {
    engine::assets::AssetStore assets;
    std::string text, error;
    ASSERT_TRUE(assets.ReadText(engine::assets::AssetPath("Scenes", "MapNav"), text, &error))
        << error;
    std::optional<engine::nav::NavWorld> world = engine::nav::NavWorld::FromJson(text, &error);
    ASSERT_TRUE(world) << error;
    ASSERT_EQ(world->GraphCount(), 4);
    EXPECT_EQ(world->FindGraph("Outdoor"), 0);
    EXPECT_EQ(world->FindGraph("Indoor"), 1);
    EXPECT_EQ(world->FindGraph("Vehicle"), 2);
    EXPECT_EQ(world->FindGraph("Staff"), 3);

    auto walk = [&](int graph, const std::string& from, const std::string& to,
                    engine::nav::NavMask mask) {
        engine::nav::NodeRef a = world->FindNode(graph, from), b = world->FindNode(graph, to);
        EXPECT_TRUE(a.Valid()) << from;
        EXPECT_TRUE(b.Valid()) << to;
        if (!a.Valid() || !b.Valid()) return;
        EXPECT_TRUE(world->FindPath(a, b, mask).Ok()) << from << " -> " << to;
    };
    const auto indoor = engine::nav::MaskOf(1);
    const auto both = engine::nav::MaskOf(0) | engine::nav::MaskOf(1);
    // Queues, orders 1 to 5, walked from the last spot to the first.
    for (const char* fmt : {"茶水间交互点1排队点", "餐厅警察排队点", "餐厅火警排队点",
                            "火警更衣室排队点", "火警电梯排队点", "火警厕所排队点",
                            "警察厕所排队点", "警察更衣室排队点", "警察更衣室卸装排队点"})
        walk(1, std::string(fmt) + "5", std::string(fmt) + "1", indoor);
    for (int c = 1; c <= 3; ++c)
        walk(0, "前台交互点" + std::to_string(c) + "排队点5", "前台交互点" + std::to_string(c),
             engine::nav::MaskOf(0));
    // Slot nodes, reached from a room's queue or door.
    for (int a = 1; a <= 8; ++a) {
        walk(1, "火警厕所排队点1", "火警厕所间中间点" + std::to_string(a), indoor);
        walk(1, "警察厕所排队点1", "警察厕所中间点" + std::to_string(a), indoor);
    }
    for (int c = 1; c <= 16; ++c) {
        walk(1, "警察更衣室排队点1", "警察更衣室交互点" + std::to_string(c), indoor);
        walk(1, "犯人交互点" + std::to_string(c),
             "审讯室" + std::to_string((c - 1) % 5 + 1) + "犯人交互点", indoor);
    }
    // Indoor legs that cross rooms: officers from their equipment room to the washroom queue,
    // firefighters from upstairs to the canteen queue.
    walk(1, "警察更衣室检测点", "警察厕所排队点5", indoor);
    walk(1, "火警更衣室检测点", "餐厅火警排队点5", indoor);
    // The upper floor on foot from the road side, and the lift between the floors.
    walk(0, "火警出生点", "火警休息室检测点", both);
    walk(1, "火警更衣室检测点", "火警更衣室滑杆交互点上4", indoor);
    for (int k = 1; k <= 4; ++k) {
        const std::string up = "火警更衣室电梯站位上" + std::to_string(k),
                          down = "火警更衣室电梯站位下" + std::to_string(k);
        walk(1, "火警电梯排队点5", down, indoor);
        walk(1, down, up, indoor);
        EXPECT_NEAR(world->Position(world->FindNode(1, up)).y, 6.7f, 1e-4f);
        EXPECT_NEAR(world->Position(world->FindNode(1, down)).y, 0.0f, 1e-4f);
    }
    // Police crews from the equipment room to a stall and back; fire crews onto a truck.
    walk(0, "警察更衣室检测点", "警察车位6警察下车点3", both);
    walk(0, "火警车位8火警出现点", "火警车位8火警上车点2", engine::nav::MaskOf(0));
    // Vehicles: out from every stall, home again, and to and from every repair point.
    const auto road = engine::nav::MaskOf(2);
    for (const char* dept : {"警察", "火警"})
        for (int s = 1; s <= 8; ++s) {
            const std::string n = std::to_string(s), d = dept;
            walk(2, d + "车位" + n, d + "出发中间点" + n, road);
            walk(2, d + "出发中间点" + n, d + "出发点", road);
            walk(2, d + "出发点", d + "消失点", road);
            walk(2, d + "出现点", d + "回来点", road);
            walk(2, d + "回来点", d + "出发中间点" + n, road);
            for (int k = 1; k <= 3; ++k) {
                walk(2, d + "回来点", "火警修车点中间点" + std::to_string(k), road);
                walk(2, "火警修车点中间点" + std::to_string(k), "修车点" + std::to_string(k), road);
                walk(2, "火警修车点中间点" + std::to_string(k), d + "出发中间点" + n, road);
            }
        }
    walk(2, "警察出发点", "警察镜头停止点", road);
    walk(2, "警察镜头跟踪点", "警察回来点", road);
    walk(2, "镜头停止点", "火警回来点", road);
    walk(2, "押运车出现点", "押运车等待点", road);
    walk(2, "押运车等待点", "押运车消失点", road);
    // Staff walkers reach every room's staff point, upstairs included.
    for (const char* room : {"接线区域", "火警休息室", "警察车库", "大厅"}) {
        walk(3, "大厅员工点", std::string(room) + "员工点", engine::nav::MaskOf(3));
        walk(3, std::string(room) + "员工点", std::string(room) + "员工点终点",
             engine::nav::MaskOf(3));
    }
    // Washroom cubicles by number, officers out of a wagon back to the interrogation corner.
    walk(1, "警察厕所中间点8", "警察厕所间交互点8", indoor);
    walk(1, "火警厕所间中间点3", "火警厕所间交互点3", indoor);
    walk(0, "警察车位2回来下车点", "警察回去拐点1", engine::nav::MaskOf(0));
    walk(0, "警察回去拐点1", "警察拐角点1", engine::nav::MaskOf(0));
    walk(0, "警察更衣室检测点", "警察等车点", engine::nav::MaskOf(0));
}

// Every slot of every equipment row has the interaction node the waypoint registry composes for
// it (the last digit of the key, two slots per piece in the canteen and on beds, four per locker).
TEST(ShippedStationNav, EverySlotOfEveryRowHasItsInteractionNode) {
    engine::assets::AssetStore assets;
    std::string text, error;
    ASSERT_TRUE(assets.ReadText(engine::assets::AssetPath("Scenes", "MapNav"), text, &error))
        << error;
    std::optional<engine::nav::NavWorld> world = engine::nav::NavWorld::FromJson(text, &error);
    ASSERT_TRUE(world) << error;
    ASSERT_TRUE(assets.ReadText(engine::assets::AssetPath("JsonData", "Equipment"), text, &error))
        << error;
    const nlohmann::json rows = nlohmann::json::parse(text);
    int checked = 0;
    for (const auto& row : rows) {
        const std::string key = row["ID"], room = row["BuidingID"];
        const int slots = row["Interactive"];
        if (slots <= 0 || key.empty() || key.back() < '0' || key.back() > '9') continue;
        const int a = key.back() - '0';
        for (int i = 0; i < slots; ++i) {
            const std::string na = std::to_string(a), nb = std::to_string(i + 2 * a - 1),
                              nc = std::to_string(i + 4 * a - 3);
            const bool stall = key.find("单") != std::string::npos, bed = slots == 2;
            std::string name;
            if (room == "接线区域")
                name = "接线室交互点" + na;
            else if (room == "餐厅")
                name = "餐厅交互点" + nb;
            else if (room == "火警装备室")
                name = "火警更衣室交互点" + nc;
            else if (room == "警察装备室")
                name = "警察更衣室交互点" + nc;
            else if (room == "火警厕所")
                name = stall ? "火警厕所间中间点" + na : "火警厕所洗澡交互点" + na;
            else if (room == "警察厕所")
                name = stall ? "警察厕所中间点" + na : "警察厕所洗澡交互点" + na;
            else if (room == "火警休息室")
                name = bed ? "火警休息室床交互点" + nb : "火警休息室座椅交互点" + na;
            else if (room == "警察休息室")
                name = bed ? "警察休息室床交互点" + nb : "警察休息室座椅交互点" + na;
            else
                continue;
            EXPECT_TRUE(world->FindNode(1, name).Valid()) << key << " slot " << i << ": " << name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

// The camera rig names a point for every room and equipment key, once, at the rig's height; the
// land holds one tile renderer per prestige level, in order.
TEST(ShippedStationMap, CameraPointsAndLandTiles) {
    engine::assets::AssetStore assets;
    std::string text, error;
    ASSERT_TRUE(assets.ReadText(engine::assets::AssetPath("Scenes", "Map"), text, &error)) << error;
    const nlohmann::json map = nlohmann::json::parse(text);
    const nlohmann::json* rig = nullptr;
    const nlohmann::json* land = nullptr;
    for (const auto& child : map["children"]) {
        if (child["name"] == "CameraRig") rig = &child;
        if (child["name"] == "Land") land = &child;
    }
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(land, nullptr);
    const auto& settings = (*rig)["components"][0]["settings"];
    EXPECT_EQ((*rig)["components"][0]["type"], "CameraManager");
    std::map<std::string, int> points;
    for (const char* list : {"movePositions", "guidePositions"})
        for (const auto& p : settings[list]) {
            ++points[p["posName"].get<std::string>()];
            EXPECT_FLOAT_EQ(p["pos"][1].get<float>(), 449.0f) << p["posName"];
        }
    for (const char* table : {"Building", "Equipment"}) {
        ASSERT_TRUE(assets.ReadText(engine::assets::AssetPath("JsonData", table), text, &error))
            << error;
        for (const auto& row : nlohmann::json::parse(text))
            EXPECT_EQ(points[row["ID"].get<std::string>()], 1) << row["ID"];
    }
    EXPECT_EQ(points.size(), 14u + 154u + 3u);

    ASSERT_EQ((*land)["components"][0]["type"], "Map");
    const auto& tiles = (*land)["children"];
    ASSERT_EQ(tiles.size(), 50u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const std::string name =
            std::string(i + 1 < 10 ? "Land_0" : "Land_") + std::to_string(i + 1);
        EXPECT_EQ(tiles[i]["name"], name);
        EXPECT_EQ(tiles[i]["components"][0]["type"], "MeshRenderer");
    }
}

// An interrogation room's table stands between its officer and its criminal: at every level the
// table's top leaves both their places free, so neither is drawn inside it.
TEST(ShippedStationMap, InterrogationTablesLeaveTheOfficerAndTheCriminalOutside) {
    engine::assets::AssetStore assets;
    std::string text, error;
    ASSERT_TRUE(assets.ReadText(engine::assets::AssetPath("Scenes", "MapNav"), text, &error))
        << error;
    std::optional<engine::nav::NavWorld> world = engine::nav::NavWorld::FromJson(text, &error);
    ASSERT_TRUE(world) << error;
    ASSERT_TRUE(assets.ReadText(engine::assets::AssetPath("Scenes", "Map"), text, &error)) << error;
    const nlohmann::json map = nlohmann::json::parse(text);
    std::function<const nlohmann::json*(const nlohmann::json&, const std::string&)> find =
        [&](const nlohmann::json& n, const std::string& name) -> const nlohmann::json* {
        if (n.value("name", "") == name) return &n;
        if (n.contains("children"))
            for (const auto& c : n["children"])
                if (const nlohmann::json* hit = find(c, name)) return hit;
        return nullptr;
    };
    auto position = [](const nlohmann::json& n) {
        if (!n.contains("transform")) return engine::Vec3{};
        const auto p = n["transform"].value("position", std::vector<float>{0, 0, 0});
        EXPECT_FALSE(n["transform"].contains("rotation")) << n["name"];
        return engine::Vec3{p[0], p[1], p[2]};
    };
    const nlohmann::json* room = find(map, "警察审讯室");
    ASSERT_NE(room, nullptr);
    int tables = 0;
    for (int n = 1; n <= 5; ++n) {
        const std::string key = "审讯室" + std::to_string(n);
        const nlohmann::json* equipment = find(*room, key + "房间");
        ASSERT_NE(equipment, nullptr) << key;
        const engine::Vec3 at = position(*room) + position(*equipment);
        for (const auto& level : (*equipment)["children"]) {
            if (!level["name"].get<std::string>().starts_with("Lv")) continue;
            const nlohmann::json* body = find(level, "body");
            ASSERT_NE(body, nullptr) << key << " " << level["name"];
            const engine::Vec3 c = at + position(level) + position(*body);
            const auto size = (*body)["components"][0]["settings"]["size"];
            const float halfW = size[0].get<float>() / 2, halfD = size[2].get<float>() / 2;
            for (const std::string who : {"警察交互点", "犯人交互点"}) {
                const engine::nav::NodeRef node = world->FindNode(1, key + who);
                ASSERT_TRUE(node.Valid()) << key + who;
                const engine::Vec3 p = world->Position(node);
                // Inside the top's width, so clear of it front or back by a figure's half depth.
                EXPECT_LT(std::fabs(p.x - c.x), halfW) << key + who;
                EXPECT_GT(std::fabs(p.z - c.z), halfD + 0.25f)
                    << key + who << " " << level["name"] << ": " << p.z << " vs " << c.z;
            }
            ++tables;
        }
    }
    EXPECT_GE(tables, 5);
}
