// Mouse and touch routing between the UI and the station, the touch camera's limits, and room
// picking. No GL: the router, the camera and the picking work on the scene alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/app/InputRouter.h"
#include "client/app/StationCamera.h"
#include "client/app/StationTaps.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestSupport.h"
#include "game/station/LayerBase.h"

namespace client::app {
namespace {

using engine::ui::testing::UiScene;
using Kind = InputEvent::Kind;

struct Station : UiScene {
    StationCamera camera;
    InputRouter router{camera, [this](float x, float y) { taps.push_back({x, y}); }};
    std::vector<std::pair<float, float>> taps;
    int clicks = 0;

    Station() {
        engine::SceneObject* rig = scene.CreateObject("CameraRig");
        rig->GetTransform().SetPosition({0.0f, StationCamera::kRigHeight, 0.0f});
        rig->GetTransform().SetLocalEuler({90.0f, 0.0f, 0.0f});
        camera.Attach(scene);
        camera.SetSize(20.0f);
        router.SetCanvas(canvas);
        router.SetViewport(540, 960);
        // A button in the middle of the screen: screen pixels (220..320, 430..530) from the top.
        engine::SceneObject& b =
            Panel(Level(engine::ui::testing::kCommon), "btn", {540, 960}, {200, 200});
        b.AddComponent<engine::ui::Button>()->onClick.AddListener([this] { ++clicks; });
    }
    void Send(Kind kind, float x, float y, int touch = 0) {
        InputEvent e{kind, x, y};
        e.touchId = touch;
        router.Handle(e);
    }
    void Wheel(float notches, float x, float y) {
        InputEvent e{Kind::Wheel, x, y};
        e.wheel = notches;
        router.Handle(e);
    }
    engine::Vec3 Target() const { return camera.Target(); }
};

TEST(InputRoutingTest, PressOverAWidgetNeverReachesTheStation) {
    Station s;
    const engine::Vec3 before = s.Target();
    s.Send(Kind::PointerDown, 270, 480);
    EXPECT_TRUE(s.router.PressOnUI());
    // Dragging off the button does not pan: the press began on the UI.
    s.Send(Kind::PointerMove, 270, 600);
    s.Send(Kind::PointerMove, 100, 900);
    s.Send(Kind::PointerUp, 100, 900);
    EXPECT_TRUE(s.taps.empty());
    EXPECT_FLOAT_EQ(s.Target().x, before.x);
    EXPECT_FLOAT_EQ(s.Target().z, before.z);
    // A plain click on it reaches the button and still not the station.
    s.Send(Kind::PointerDown, 270, 480);
    s.Send(Kind::PointerUp, 270, 480);
    EXPECT_EQ(s.clicks, 1);
    EXPECT_TRUE(s.taps.empty());
    // The wheel over the button does not zoom either.
    s.Wheel(2, 270, 480);
    EXPECT_FLOAT_EQ(s.camera.Size(), 20.0f);
}

TEST(InputRoutingTest, ShortPressOnTheStationIsATapAndADragPans) {
    Station s;
    s.Send(Kind::PointerDown, 50, 100);
    s.Send(Kind::PointerMove, 53, 102);  // within the drag threshold
    s.Send(Kind::PointerUp, 53, 102);
    ASSERT_EQ(s.taps.size(), 1u);
    EXPECT_FLOAT_EQ(s.taps[0].first, 53);

    // A drag of 96 px to the right and down: the ground follows the finger, so the rig moves
    // left (−x) and up the screen (+z); no tap at the end.
    const float unitsPerPixel = 2.0f * 20.0f / 960.0f;
    s.Send(Kind::PointerDown, 50, 100);
    s.Send(Kind::PointerMove, 98, 148);
    s.Send(Kind::PointerMove, 146, 196);
    EXPECT_TRUE(s.router.Panning());
    s.Send(Kind::PointerUp, 146, 196);
    EXPECT_EQ(s.taps.size(), 1u);
    EXPECT_NEAR(s.Target().x, -96 * unitsPerPixel, 1e-3);
    EXPECT_NEAR(s.Target().z, 96 * unitsPerPixel, 1e-3);
}

TEST(InputRoutingTest, TheGroundUnderTheFingerFollowsItWhateverTheRigsTilt) {
    for (float pitch : {90.0f, 60.0f, 45.0f}) {
        Station s;
        s.scene.Find("CameraRig")->GetTransform().SetLocalEuler({pitch, 20.0f, 0.0f});
        const engine::Vec3 grabbed = *s.camera.GroundAt(200, 300, 540, 960);
        s.Send(Kind::PointerDown, 200, 300);
        s.Send(Kind::PointerMove, 230, 340);
        s.Send(Kind::PointerMove, 260, 420);
        s.Send(Kind::PointerUp, 260, 420);
        const engine::Vec3 under = *s.camera.GroundAt(260, 420, 540, 960);
        EXPECT_NEAR(grabbed.x, under.x, 1e-2) << pitch;
        EXPECT_NEAR(grabbed.z, under.z, 1e-2) << pitch;
        // The rig keeps its height and its tilt.
        EXPECT_FLOAT_EQ(s.scene.Find("CameraRig")->GetTransform().Position().y,
                        StationCamera::kRigHeight);
    }
}

TEST(InputRoutingTest, PanAndZoomStayWithinTheLimits) {
    Station s;
    // Far drags stop at the pan box (a drag right and down moves the rig left and up).
    s.camera.Pan(0, 0, 1e6f, 1e6f, 540, 960);
    EXPECT_FLOAT_EQ(s.Target().x, s.camera.Limits().minX);
    EXPECT_FLOAT_EQ(s.Target().z, s.camera.Limits().maxY);
    s.camera.Pan(0, 0, -1e6f, -1e6f, 540, 960);
    EXPECT_FLOAT_EQ(s.Target().x, s.camera.Limits().maxX);
    EXPECT_FLOAT_EQ(s.Target().z, s.camera.Limits().minY);
    // The rig keeps its height.
    EXPECT_FLOAT_EQ(s.scene.Find("CameraRig")->GetTransform().Position().y,
                    StationCamera::kRigHeight);

    struct Case {
        float notches;
        float expected;
    } cases[] = {{1, 20 * 0.9f}, {30, 10}, {-30, 20}, {0, 20}};
    for (const Case& c : cases) {
        s.camera.SetSize(20.0f);
        s.Wheel(c.notches, 10, 10);
        EXPECT_NEAR(s.camera.Size(), c.expected, 1e-3) << c.notches << " notches";
    }
    // The game's zoom-out cap widens the range.
    s.camera.SetGameMaxSize(70.0f);
    s.Wheel(-30, 10, 10);
    EXPECT_FLOAT_EQ(s.camera.Size(), 70.0f);
    // The game's own moves may go past the player's limits; the next wheel notch comes back
    // within them. NaN changes nothing.
    s.camera.SetSize(100.0f);
    EXPECT_FLOAT_EQ(s.camera.Size(), 100.0f);
    s.camera.SetSize(std::nanf(""));
    EXPECT_FLOAT_EQ(s.camera.Size(), 100.0f);
    s.Wheel(-1, 10, 10);
    EXPECT_FLOAT_EQ(s.camera.Size(), 70.0f);
}

TEST(InputRoutingTest, ZoomKeepsTheGroundUnderTheCursor) {
    Station s;
    s.camera.SetGameMaxSize(40.0f);
    s.camera.SetSize(30.0f);
    const render::OrthoCamera before = s.camera.View();
    auto groundAt = [](const render::OrthoCamera& cam, float x, float y) {
        render::Ray r = cam.ScreenToRay(x, y, 540, 960);
        const float t = -r.origin.y / r.direction.y;
        return r.origin + r.direction * t;
    };
    const engine::Vec3 g0 = groundAt(before, 400, 200);
    s.camera.Zoom(0.5f, 400, 200, 540, 960);
    const engine::Vec3 g1 = groundAt(s.camera.View(), 400, 200);
    EXPECT_FLOAT_EQ(s.camera.Size(), 15.0f);
    EXPECT_NEAR(g0.x, g1.x, 0.05);
    EXPECT_NEAR(g0.z, g1.z, 0.05);
}

TEST(InputRoutingTest, StationTouchOffStopsPanZoomAndTaps) {
    Station s;
    s.router.SetStationTouch(false);
    s.Send(Kind::PointerDown, 50, 100);
    s.Send(Kind::PointerMove, 200, 300);
    s.Send(Kind::PointerUp, 200, 300);
    s.Send(Kind::PointerDown, 50, 100);
    s.Send(Kind::PointerUp, 50, 100);
    s.Wheel(3, 50, 100);
    EXPECT_TRUE(s.taps.empty());
    EXPECT_FLOAT_EQ(s.Target().x, 0.0f);
    EXPECT_FLOAT_EQ(s.camera.Size(), 20.0f);
}

TEST(InputRoutingTest, TwoFingersPinchAndNeverTap) {
    Station s;
    s.Send(Kind::TouchDown, 100, 100, 1);
    s.Send(Kind::TouchDown, 300, 100, 2);
    // Fingers apart to twice the distance: zoom in by half.
    s.Send(Kind::TouchMove, 0, 100, 1);
    s.Send(Kind::TouchMove, 400, 100, 2);
    EXPECT_NEAR(s.camera.Size(), 10.0f, 1e-3);
    s.Send(Kind::TouchUp, 400, 100, 2);
    s.Send(Kind::TouchUp, 0, 100, 1);
    EXPECT_TRUE(s.taps.empty());
    // One finger on a widget goes to the UI like the mouse.
    s.Send(Kind::TouchDown, 270, 480, 7);
    s.Send(Kind::TouchUp, 270, 480, 7);
    EXPECT_EQ(s.clicks, 1);
    EXPECT_TRUE(s.taps.empty());
    // A one-finger tap on the station.
    s.Send(Kind::TouchDown, 30, 30, 3);
    s.Send(Kind::TouchUp, 30, 30, 3);
    EXPECT_EQ(s.taps.size(), 1u);
}

TEST(InputRoutingTest, ATapPicksTheNearestRoomVolume) {
    engine::Scene scene;
    auto room = [&](const char* key, engine::Vec3 at, engine::Vec3 size) {
        engine::SceneObject* o = scene.CreateObject(key);
        o->GetTransform().SetPosition(at);
        auto* v = o->AddComponent<game::LayerBase>();
        v->b_ID = key;
        v->center = {0.0f, size.y * 0.5f, 0.0f};
        v->size = size;
    };
    room("警察车库", {-25.5f, 0.0f, -44.0f}, {20, 4, 16});
    room("火警装备室", {25.5f, 6.7f, 23.0f}, {20, 4, 20});
    room("火警厕所", {25.5f, 0.0f, 23.0f}, {20, 4, 20});  // under the upper floor
    const engine::Vec3 down{0.0f, -1.0f, 0.0f};
    struct Case {
        engine::Vec3 from;
        const char* expected;
    } cases[] = {
        {{-25.5f, 100, -44}, "警察车库"},
        {{-16.0f, 100, -37}, "警察车库"},  // inside the edge
        {{-14.0f, 100, -44}, ""},          // beside it
        {{25.5f, 100, 23}, "火警装备室"},  // the upper room is hit first
        {{0.0f, 100, 0}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickRoom(scene, {c.from, down}).roomKey, c.expected)
            << c.from.x << "," << c.from.z;

    // The tap goes to the station layer's handler with the room.
    std::string got = "-";
    SetStationTapHandler([&](const std::string& key, const render::Ray&) { got = key; });
    EXPECT_EQ(ForwardTapToStation(scene, {{-25.5f, 100, -44}, down}), "警察车库");
    EXPECT_EQ(got, "警察车库");
    SetStationTapHandler(nullptr);
}

}  // namespace
}  // namespace client::app
