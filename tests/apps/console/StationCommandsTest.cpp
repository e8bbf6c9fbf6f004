// tap / pointer / camera / scene.find / build / select on the shipped station from the
// skip-tutorial start.
#include <gtest/gtest.h>

#include "ConsoleFixture.h"

namespace {

class StationCommands : public ConsoleFixture {
  protected:
    // From the hall's camera point: the new game's first view is the dispatch area, the hall
    // and its neighbours are a pan away.
    void SetUp() override {
        Boot("", 1);
        Ok({{"cmd", "camera"}, {"lookAt", "大厅"}});
    }
    json Advance(double s) { return Ok({{"cmd", "advance"}, {"seconds", s}}); }
    json Cam() { return Ok({{"cmd", "camera"}}); }
};

TEST_F(StationCommands, ATapFliesTheCameraAndOpensTheBuildingPanelOnArrival) {
    json before = Cam();
    EXPECT_EQ(before["position"], json::array({0, 449, -13}));
    EXPECT_EQ(before["touch"], true);
    EXPECT_EQ(before["IsReach"], true);
    EXPECT_TRUE(before["follow"].is_null());

    json tap = Ok({{"cmd", "tap"}, {"room", "大厅"}});
    EXPECT_EQ(tap["done"], true);
    EXPECT_TRUE(tap["x"].is_number() && tap["y"].is_number());
    json moving = Cam();
    EXPECT_EQ(moving["IsReach"], false);
    EXPECT_EQ(moving["touch"], false);
    Advance(0.3);
    // The building panel was asked for once the camera had arrived; its first row's selection
    // flies the camera on to that equipment.
    EXPECT_EQ(Ok({{"cmd", "station"}})["panelOpens"], 1);
    Advance(0.3);
    json arrived = Cam();
    EXPECT_EQ(arrived["IsReach"], true);
    EXPECT_NEAR(arrived["size"].get<double>(), 30.0, 1e-3);
    // The hall's first equipment by Sequence is its first counter: the camera is at its camera
    // point, which stands nearer the viewer than the counter (so the counter shows above the
    // panel).
    json point = Ok({{"cmd", "scene.find"}, {"name", "前台1"}});
    EXPECT_LT(arrived["position"][2].get<double>(), point["position"][2].get<double>() - 10.0);
    // The building panel was asked for, for the hall, once the camera had arrived.
    json station = Ok({{"cmd", "station"}});
    EXPECT_EQ(station["panelOpens"], 1);
    EXPECT_EQ(station["panelRoom"], "大厅");
    EXPECT_EQ(station["lastTap"], "moving");
    EXPECT_EQ(station["rooms"], 14);
    EXPECT_EQ(station["buildings"], 154);
    json framed = Ok({{"cmd", "camera"}, {"lookAt", "前台1"}});
    EXPECT_NEAR(arrived["position"][0].get<double>(), framed["position"][0].get<double>(), 1e-3);
    EXPECT_NEAR(arrived["position"][2].get<double>(), framed["position"][2].get<double>(), 1e-3);
}

TEST_F(StationCommands, ADragThroughThePointerDoesNotOpenTheRoom) {
    Ok({{"cmd", "tap"}, {"room", "大厅"}});
    Advance(0.3);
    Ok({{"cmd", "ui.close"}, {"panel", "UIBuilding"}});
    Advance(0.3);
    // Back to where the hall shows, then a real drag: down, moves, up far away.
    Ok({{"cmd", "camera"}, {"lookAt", "大厅"}});
    json start = Cam();
    const double x = 540, y = 960;
    Ok({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
    Advance(1.0 / 60);
    Ok({{"cmd", "pointer"}, {"phase", "move"}, {"x", x + 100}, {"y", y}});
    Advance(1.0 / 60);
    Ok({{"cmd", "pointer"}, {"phase", "up"}, {"x", x + 100}, {"y", y}});
    Advance(0.3);
    json after = Cam();
    EXPECT_EQ(after["IsReach"], true);
    EXPECT_LT(after["position"][0].get<double>(),
              start["position"][0].get<double>());  // the drag panned
    json station = Ok({{"cmd", "station"}});
    EXPECT_EQ(station["lastTap"], "drag");
    EXPECT_EQ(station["panelOpens"], 1);  // only the first tap's
}

TEST_F(StationCommands, HeldBackRoomsDoNothingUntilTheirTutorialFlag) {
    struct Case {
        const char* room;
        const char* flag;
    };
    for (Case c : {Case{"警察休息室", "BeginPoliceGuide"}, Case{"警察车库", "BeginPoliceGuide"},
                   Case{"修车位", "BeginFixGuide"}}) {
        Ok({{"cmd", "pref.set"}, {"key", c.flag}, {"type", "bool"}, {"value", false}});
        Ok({{"cmd", "camera"}, {"lookAt", c.room}});
        json before = Cam();
        json tap = Ok({{"cmd", "tap"}, {"room", c.room}});
        EXPECT_EQ(tap["done"], false) << c.room;
        EXPECT_EQ(tap["reason"], "tutorial") << c.room;
        Advance(0.3);
        EXPECT_EQ(Cam()["position"], before["position"]) << c.room;
        Ok({{"cmd", "pref.set"}, {"key", c.flag}, {"type", "bool"}, {"value", true}});
        Ok({{"cmd", "camera"}, {"lookAt", c.room}});
        EXPECT_EQ(Ok({{"cmd", "tap"}, {"room", c.room}})["done"], true) << c.room;
        Advance(0.3);
        Ok({{"cmd", "ui.close"}, {"panel", "UIBuilding"}});
        Advance(0.3);
    }
}

TEST_F(StationCommands, UnlockingAndUpgradingShowTheLevelModelAndSelectionPreviews) {
    json desk = Ok({{"cmd", "build"}, {"id", "接线区域盆栽_1"}});
    EXPECT_EQ(desk["type"], "OperatorBuild");
    EXPECT_EQ(desk["unlocked"], false);
    EXPECT_TRUE(desk["model"].is_null());
    // Selected in the panel: the level-1 model pulses green.
    EXPECT_EQ(Ok({{"cmd", "select"}, {"id", "接线区域盆栽_1"}, {"room", "接线区域"}})["selected"],
              "接线区域盆栽_1");
    Advance(0.5);
    desk = Ok({{"cmd", "build"}, {"id", "接线区域盆栽_1"}});
    EXPECT_EQ(desk["model"], "Lv1");
    EXPECT_EQ(desk["previewing"], true);
    EXPECT_EQ(desk["renderers"][0]["material"], "mat_GreenLight");
    EXPECT_GT(desk["renderers"][0]["_AlphaRange"].get<double>(), 0.05);
    EXPECT_EQ(desk["renderers"][0]["castShadows"], false);
    // Deselected (the panel closes): it disappears again.
    Ok({{"cmd", "select"}, {"id", "None"}, {"room", "接线区域"}, {"close", true}});
    desk = Ok({{"cmd", "build"}, {"id", "接线区域盆栽_1"}});
    EXPECT_TRUE(desk["model"].is_null());
    EXPECT_EQ(desk["renderers"][0]["material"], "");

    Ok({{"cmd", "pref.set"}, {"key", "Money"}, {"type", "double"}, {"value", 1e9}});
    EXPECT_EQ(Ok({{"cmd", "equipment"}, {"id", "接线区域盆栽_1"}, {"op", "unlock"}})["done"], true);
    EXPECT_EQ(Ok({{"cmd", "build"}, {"id", "接线区域盆栽_1"}})["model"], "Lv1");
    EXPECT_EQ(Ok({{"cmd", "equipment"}, {"id", "接线区域盆栽_1"}, {"op", "upgrade"}})["done"],
              true);
    EXPECT_EQ(Ok({{"cmd", "equipment"}, {"id", "接线区域盆栽_1"}, {"op", "upgrade"}})["done"],
              true);
    Advance(0.6);
    desk = Ok({{"cmd", "build"}, {"id", "接线区域盆栽_1"}});
    EXPECT_EQ(desk["model"], "Lv3");
    EXPECT_EQ(desk["level"], 3);
    EXPECT_NEAR(desk["models"][2]["scale"][1].get<double>(), 1.0, 1e-4);
    json lv = Ok({{"cmd", "scene.find"}, {"name", "接线区域盆栽_1"}});
    EXPECT_EQ(lv["build"]["model"], "Lv3");
    EXPECT_EQ(lv["active"], true);
}

TEST_F(StationCommands, BadArgumentsAnswerErrors) {
    Fails({{"cmd", "tap"}});
    Fails({{"cmd", "tap"}, {"room", "没有的房间"}});
    // The police garage is far off the start view: the answer says to move the camera first.
    json off = Fails({{"cmd", "tap"}, {"room", "警察休息室"}});
    EXPECT_NE(off["error"].get<std::string>().find("not on the screen"), std::string::npos);
    Fails({{"cmd", "pointer"}, {"phase", "sideways"}, {"x", 1}, {"y", 2}});
    Fails({{"cmd", "pointer"}, {"phase", "down"}, {"x", "a"}, {"y", 2}});
    Fails({{"cmd", "pointer"}, {"phase", "up"}, {"x", 1}, {"y", 2}});  // not down
    Fails({{"cmd", "camera"}, {"lookAt", "nowhere"}});
    Fails({{"cmd", "camera"}, {"size", 0}});
    Fails({{"cmd", "camera"}, {"size", "big"}});
    Fails({{"cmd", "camera"}, {"at", json::array({1})}});
    Fails({{"cmd", "camera"}, {"at", "here"}});
    Fails({{"cmd", "scene.find"}, {"name", "no such object"}});
    Fails({{"cmd", "build"}, {"id", "nothing"}});
    Fails({{"cmd", "select"}, {"id", "nothing"}, {"room", "大厅"}});
    Fails({{"cmd", "select"}, {"id", "None"}, {"room", "大厅"}, {"close", "yes"}});
    // Still answering.
    Ok({{"cmd", "camera"}});
}

TEST_F(StationCommands, TheCameraTakesADevelopersPanAndZoom) {
    json c = Ok({{"cmd", "camera"}, {"at", json::array({10, -20})}, {"size", 70}});
    EXPECT_EQ(c["position"], json::array({10, 449, -20}));
    EXPECT_NEAR(c["size"].get<double>(), 70.0, 1e-3);
    EXPECT_NEAR(c["uiSize"].get<double>(), 70.0, 1e-3);
    // Past the touch camera's own limits, which stay as they were.
    EXPECT_NEAR(c["limits"]["maxSize"].get<double>(), 30.0, 1e-3);
    // A pan stays inside the pan limits.
    json far = Ok({{"cmd", "camera"}, {"at", json::array({5000, 0})}});
    EXPECT_NEAR(far["position"][0].get<double>(), far["limits"]["panX"][1].get<double>(), 1e-3);
}

TEST_F(StationCommands, SceneFindAnswersPlaceActivityAndChildren) {
    json rig = Ok({{"cmd", "scene.find"}, {"name", "CameraRig"}});
    EXPECT_EQ(rig["position"], json::array({0, 449, -13}));
    EXPECT_EQ(rig["active"], true);
    EXPECT_EQ(rig["children"], json::array({"MainCamera", "UICamera"}));
    EXPECT_EQ(rig["path"], "Map/CameraRig");
    // An inactive object is found too (the preview vehicle of a locked spot).
    json preview = Ok({{"cmd", "scene.find"}, {"name", "Modle"}});
    EXPECT_EQ(preview["active"], false);
}

}  // namespace
