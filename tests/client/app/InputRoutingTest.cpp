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

// When the game pans and picks by itself, the router hands the canvas's pointer only whole taps
// and real drags of the station; what the canvas saw, frame by frame, is what the game reads.
struct GameStation : Station {
    GameStation() {
        router.SetClientGestures(false);
        router.SetZoomHandler([this](float f, float x, float y) { zooms.push_back({f, x, y}); });
    }
    struct Zoom {
        float factor, x, y;
    };
    std::vector<Zoom> zooms;
    const engine::input::PointerState& Pointer() const { return canvas->Pointer(); }
    std::uint64_t NextFrame() const { return scene.GetClock().FrameCount() + 1; }
    void Frame() { scene.RunFrame(1.0 / 60.0); }
};

TEST(InputRoutingTest, GameStationTapsReachTheCanvasWholeWhateverTheirLengthOrDevice) {
    struct Case {
        const char* what;
        bool touch;
        int framesHeld;  // frames between press and release (0: both in one frame)
        float jitter;    // pixels moved while down, under the threshold
    } cases[] = {{"mouse click in one frame", false, 0, 0},
                 {"mouse click held 15 frames", false, 15, 3},
                 {"finger in one frame", true, 0, 0},
                 {"finger 80 ms", true, 5, 2},
                 {"finger 250 ms", true, 15, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameStation s;
        const Kind down = c.touch ? Kind::TouchDown : Kind::PointerDown;
        const Kind move = c.touch ? Kind::TouchMove : Kind::PointerMove;
        const Kind up = c.touch ? Kind::TouchUp : Kind::PointerUp;
        s.Send(down, 50, 100, 4);
        for (int f = 0; f < c.framesHeld; ++f) {
            s.Send(move, 50 + c.jitter * (f % 2), 100, 4);
            // Nothing reaches the game while it could still become a drag or a pinch.
            EXPECT_FALSE(s.Pointer().IsDown());
            s.Frame();
        }
        const std::uint64_t frame = s.NextFrame();
        s.Send(up, 50 + c.jitter, 100, 4);
        // The game's next frame sees the press at its start and the release together.
        EXPECT_TRUE(s.Pointer().PressedInFrame(frame));
        EXPECT_TRUE(s.Pointer().ReleasedInFrame(frame));
        EXPECT_FLOAT_EQ(s.Pointer().PressPosition().x, 50);
        EXPECT_FLOAT_EQ(s.Pointer().PressPosition().y, 960 - 100);
        EXPECT_LT(s.Pointer().Travel(), s.canvas->DragThreshold());
        EXPECT_TRUE(s.zooms.empty());
    }
}

TEST(InputRoutingTest, GameStationDragsPinchesAndSecondFingersNeverTap) {
    {
        SCOPED_TRACE("one finger dragged");
        GameStation s;
        s.Send(Kind::TouchDown, 100, 300, 1);
        s.Send(Kind::TouchMove, 104, 300, 1);
        EXPECT_FALSE(s.Pointer().IsDown());
        s.Send(Kind::TouchMove, 160, 300, 1);  // past the threshold: the game's camera follows
        EXPECT_TRUE(s.Pointer().IsDown());
        EXPECT_FLOAT_EQ(s.Pointer().PressPosition().x, 100);
        EXPECT_FLOAT_EQ(s.Pointer().Position().x, 160);
        // Back over the press point before letting go: still a drag.
        s.Send(Kind::TouchMove, 101, 300, 1);
        s.Send(Kind::TouchUp, 101, 300, 1);
        EXPECT_FALSE(s.Pointer().IsDown());
        EXPECT_GE(s.Pointer().Travel(), s.canvas->DragThreshold());
    }
    {
        SCOPED_TRACE("a pinch, either way, about the midpoint");
        for (float spread : {2.0f, 0.5f}) {
            GameStation s;
            s.Send(Kind::TouchDown, 200, 400, 1);
            s.Send(Kind::TouchDown, 300, 400, 2);
            s.Send(Kind::TouchMove, 250 - 50 * spread, 400, 1);
            s.Send(Kind::TouchMove, 250 + 50 * spread, 400, 2);
            s.Send(Kind::TouchUp, 250 + 50 * spread, 400, 2);
            s.Send(Kind::TouchMove, 240, 420, 1);  // the finger left behind does nothing
            s.Send(Kind::TouchUp, 240, 420, 1);
            EXPECT_FALSE(s.Pointer().IsDown());
            EXPECT_FALSE(s.Pointer().PressedInFrame(s.NextFrame()))
                << "the canvas never saw a press";
            float total = 1.0f;
            for (const auto& z : s.zooms) {
                total *= z.factor;
                EXPECT_NEAR(z.y, 400, 1e-3);
            }
            ASSERT_FALSE(s.zooms.empty());
            EXPECT_NEAR(total, 1.0f / spread, 1e-3) << "spread " << spread;
            EXPECT_NEAR(s.zooms.front().x, (250 - 50 * spread + 300) / 2, 1e-3);
        }
    }
    {
        SCOPED_TRACE("a pinch after a pan ends the pan as a drag");
        GameStation s;
        s.Send(Kind::TouchDown, 100, 300, 1);
        s.Send(Kind::TouchMove, 150, 300, 1);
        EXPECT_TRUE(s.Pointer().IsDown());
        s.Send(Kind::TouchDown, 300, 300, 2);
        EXPECT_FALSE(s.Pointer().IsDown());
        EXPECT_GE(s.Pointer().Travel(), s.canvas->DragThreshold());
        s.Send(Kind::TouchUp, 150, 300, 1);
        s.Send(Kind::TouchUp, 300, 300, 2);
        EXPECT_FALSE(s.Pointer().IsDown());
    }
    {
        SCOPED_TRACE("a second finger during a press on a widget");
        GameStation s;
        s.Send(Kind::TouchDown, 270, 480, 1);
        s.Send(Kind::TouchDown, 50, 100, 2);
        s.Send(Kind::TouchUp, 50, 100, 2);
        EXPECT_EQ(s.clicks, 0);
        s.Send(Kind::TouchUp, 270, 480, 1);
        EXPECT_EQ(s.clicks, 1) << "the first finger's tap on the button still counts";
        EXPECT_FALSE(s.Pointer().IsDown());
    }
    {
        SCOPED_TRACE("a cancelled finger");
        GameStation s;
        s.Send(Kind::TouchDown, 270, 480, 1);
        s.Send(Kind::TouchCancel, 270, 480, 1);
        EXPECT_EQ(s.clicks, 0);
        EXPECT_FALSE(s.Pointer().IsDown());
        s.Send(Kind::TouchDown, 50, 100, 2);
        s.Send(Kind::TouchCancel, 50, 100, 2);
        EXPECT_FALSE(s.Pointer().IsDown());
        EXPECT_FLOAT_EQ(s.Pointer().PressPosition().x, 270)
            << "the station never saw the cancelled press";
    }
}

TEST(InputRoutingTest, ABrowsersWheelDeltaIsCountedInNativeNotches) {
    struct Case {
        double deltaY;
        int mode;
        float notches;
    } cases[] = {{-100, 0, 1},         {100, 0, -1},    {-50, 0, 0.5f}, {-3, 1, 1},
                 {6, 1, -2},           {-1, 2, 1},      {0.5, 2, -1},   {0, 0, 0},
                 {std::nan(""), 0, 0}, {HUGE_VAL, 0, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WheelNotches(c.deltaY, c.mode), c.notches)
            << c.deltaY << " mode " << c.mode;
    // One notch away from the user is one step in, whichever host counted it.
    GameStation s;
    InputEvent e{Kind::Wheel, 100, 100};
    e.wheel = WheelNotches(-100, 0);
    s.router.Handle(e);
    ASSERT_EQ(s.zooms.size(), 1u);
    EXPECT_FLOAT_EQ(s.zooms[0].factor, InputRouter::kWheelStep);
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
