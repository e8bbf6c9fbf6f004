#pragma once
// A small station for the behaviour tests: the shipped tables, a memory save, the bus, the panel
// manager (for the pointer), and a camera rig; equipment objects are built from small templates
// written in the test, so each case shows the one object it is about.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/SingleInstance.h"
#include "game/economy/DataManager.h"
#include "game/economy/EquipmentData.h"
#include "game/framework/EventManager.h"
#include "game/host/ComponentTypes.h"
#include "game/station/BuildBase.h"
#include "game/station/CameraManager.h"
#include "game/station/StationComponents.h"
#include "game/ui/UIManager.h"

namespace station_test {

using namespace game;

class StationFixture : public testing::Test {
  protected:
    void SetUp() override {
        engine::DeviceClock().SetManual(1.8e9);
        RegisterComponentTypes(scene_.GetFactory());
        Registry& r = GameEntry::Slots();
        r.Scene = &scene_;
        r.GameData = &save_;
        r.Event = &bus_;
        r.Data = &data_;
        data_.OnInstanceInit();
        r.UI = CreateManager<UIManager>(scene_);
    }
    void TearDown() override {
        GameEntry::Clear();
        engine::DeviceClock().UseSystem();
    }

    // An object made from template JSON, its behaviours awake.
    engine::SceneObject* Make(const std::string& json) {
        std::string error;
        auto tmpl = engine::SceneTemplate::Parse(json, &error);
        EXPECT_TRUE(tmpl) << error;
        if (!tmpl) return nullptr;
        return scene_.Instantiate(*tmpl);
    }
    // The camera rig: a manager, its touch camera and the main camera tipped 60 degrees, with
    // the given named points.
    CameraManager* MakeRig(const std::string& points = "[]") {
        engine::SceneObject* rig = Make(R"({"name":"CameraRig","transform":{"position":[0,449,0]},
            "components":[{"type":"CameraManager","settings":{"movePositions":)" +
                                        points + R"(}},
                          {"type":"TouchCamera","settings":{"minSize":10,"maxSize":40}}],
            "children":[{"name":"MainCamera","transform":{"position":[0,0,-259.2373],"rotation":[60,0,0]},
                         "components":[{"type":"Camera","settings":{"size":15}}]},
                        {"name":"UICamera","transform":{"position":[0,0,-259.2373],"rotation":[60,0,0]},
                         "components":[{"type":"Camera","settings":{"size":15}}]}]})");
        return rig ? rig->GetComponent<CameraManager>() : nullptr;
    }

    // Runs frames of `dt` seconds for `seconds` (real time; game time follows the time scale).
    void Run(double seconds, double dt = 1.0 / 60.0) {
        const auto frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) scene_.RunFrame(dt);
    }

    const EquipmentData& E(const std::string& key) {
        return *data_.GetEquipmentData(std::string_view(key));
    }

    engine::prefs::MemoryStore store_;
    GameDataManager save_{&store_};
    EventManager bus_;
    engine::assets::AssetStore assets_;
    DataManager data_{assets_};
    // Last, so that it goes first: its components let go of the registry before it is cleared.
    engine::Scene scene_;
};

// Template JSON of an equipment object with `levels` level models; level n has n parts, each a
// box renderer.
inline std::string EquipmentJson(const std::string& type, const std::string& room,
                                 const std::string& key, int levels,
                                 const std::string& extraChildren = "",
                                 const std::string& extraSettings = "") {
    std::string kids;
    for (int n = 1; n <= levels; ++n) {
        std::string parts;
        for (int p = 0; p < n; ++p) {
            if (p) parts += ",";
            parts +=
                R"({"name":"part)" + std::to_string(p) +
                R"(","components":[{"type":"MeshRenderer","settings":{"shape":"box","size":[1,1,1],"color":"#336699"}}]})";
        }
        if (n > 1) kids += ",";
        kids += R"({"name":"Lv)" + std::to_string(n) + R"(","children":[)" + parts + "]}";
    }
    kids +=
        R"(,{"name":"TX_Pr_Unlock","children":[{"name":"Particle","components":[{"type":"ParticleFx"}]}]})";
    kids += extraChildren;
    return R"({"name":")" + key + R"(","components":[{"type":")" + type +
           R"(","settings":{"b_ID":")" + room + R"(","e_ID":")" + key + "\"" + extraSettings +
           R"(}}],"children":[)" + kids + "]}";
}

}  // namespace station_test
