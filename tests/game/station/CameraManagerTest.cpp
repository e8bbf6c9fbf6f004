// The camera rig: named points, moves on real time that cancel each other, follow at a fixed
// height, the limits, the view math the picking relies on, and the drag pan.
#include <gtest/gtest.h>

#include "StationFixture.h"
#include "engine/ui/Canvas.h"
#include "game/station/TouchCamera.h"

namespace station_test {
namespace {

using engine::Vec3;
using engine::log::Level;

// Every test gets a rig with two named points at z -13 and z 13, so a move to one and then the
// other crosses the station in opposite directions.
class CameraRig : public StationFixture {
  protected:
    // The base SetUp must come first, since it prepares the scene the rig is made in. The short
    // run lets the rig start up before a test reads its position.
    void SetUp() override {
        StationFixture::SetUp();
        cam_ = MakeRig(
            R"([{"posName":"大厅","pos":[0,449,-13]},{"posName":"餐厅","pos":[0,449,13]}])");
        ASSERT_NE(cam_, nullptr);
        Run(0.05);
    }
    Vec3 RigPos() const { return cam_->Rig()->GetTransform().Position(); }
    engine::ui::Canvas& Canvas() { return GameEntry::UI()->GetCanvas(); }
    CameraManager* cam_ = nullptr;
};

// None is a legal way of naming no point: it gives the zero vector silently. An unknown name gives
// the same vector but logs an error.
TEST_F(CameraRig, NamedPointsNoneAndUnknownNames) {
    engine::log::Capture log;
    EXPECT_EQ(cam_->GetMovePosition("大厅"), (Vec3{0, 449, -13}));
    EXPECT_EQ(cam_->GetMovePosition("None"), Vec3{});
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(cam_->GetMovePosition("没有"), Vec3{});
    EXPECT_TRUE(log.Has(Level::Error, "CameraManager：GetMovePosition找不到值为没有的点"));
}

TEST_F(CameraRig, EmptyAndRepeatedPointNamesAreLoggedAndTheFirstWins) {
    // Captured before the rig is made, because the lists are checked while it is being created.
    engine::log::Capture log;
    auto* other = Make(R"({"name":"Rig2","components":[{"type":"CameraManager","settings":{
        "movePositions":[{"posName":"A","pos":[1,0,0]},{"posName":"","pos":[2,0,0]},{"posName":"A","pos":[3,0,0]}],
        "guidePositions":[{"posName":"A","pos":[4,0,0]},{"posName":"B","pos":[5,0,0]}]}}]})")
                      ->GetComponent<CameraManager>();
    EXPECT_TRUE(log.Has(Level::Error, "CameraManager movePositions存在没有赋值的posName，在1位置"));
    EXPECT_TRUE(log.Has(Level::Error, "CameraManager movePositions存在相同的posName，在2位置"));
    EXPECT_TRUE(log.Has(Level::Error, "CameraManager guidePositions存在相同的posName，在0位置"));
    // Both lists share one map. Of the five entries, the empty name and the two repeats of A are
    // dropped, which leaves A from movePositions and B from guidePositions. The logged index
    // counts within its own list, from zero.
    EXPECT_EQ(other->PosMap().size(), 2u);
    EXPECT_EQ(other->GetMovePosition("A"), (Vec3{1, 0, 0}));
    EXPECT_EQ(other->GetMovePosition("B"), (Vec3{5, 0, 0}));
}

// Each move returns its own key, under which the start position and start size are kept. The
// position and the zoom are separate motions, so a new move replaces the first and leaves the
// second running.
TEST_F(CameraRig, AMoveRunsOnRealTimeWithTouchOffAndALaterMoveCancelsIt) {
    scene_.GetClock().SetTimeScale(0.0);  // the tutorial may pause the game
    int firstArrived = 0, secondArrived = 0;
    const Vec3 start = RigPos();
    const std::string k1 =
        cam_->Move2Pos(cam_->GetMovePosition("大厅"), 30.0f, [&] { ++firstArrived; });
    EXPECT_FALSE(cam_->IsReach);
    EXPECT_FALSE(cam_->IsEnableCameraTouch());
    EXPECT_EQ(cam_->StartPositions().at(k1), start);
    EXPECT_EQ(cam_->StartSizes().at(k1), 15.0f);
    Run(0.1);
    const Vec3 midway = RigPos();
    EXPECT_LT(midway.z, 0.0f);
    EXPECT_GT(midway.z, -13.0f);

    // This overload takes no size, so the zoom to 30 begun by the first move is not touched.
    const std::string k2 = cam_->Move2Pos(cam_->GetMovePosition("餐厅"), [&] { ++secondArrived; });
    EXPECT_NE(k1, k2);
    EXPECT_EQ(cam_->StartPositions().at(k2), midway);  // from where the first one had got to
    Run(0.25);
    // A cancelled move never reports its arrival; only the second callback runs, once.
    EXPECT_EQ(firstArrived, 0);
    EXPECT_EQ(secondArrived, 1);
    EXPECT_TRUE(cam_->IsReach);
    EXPECT_TRUE(cam_->IsEnableCameraTouch());
    EXPECT_NEAR(RigPos().z, 13.0f, 1e-3f);
    EXPECT_NEAR(cam_->OrthographicSize(), 30.0f, 1e-3f);  // the zoom was not cancelled by the move
    EXPECT_NEAR(cam_->UiCameraSize(), 30.0f, 1e-3f);
}

TEST_F(CameraRig, FollowingKeepsTheRigAtItsHeightWhateverTheTargetsHeight) {
    engine::SceneObject* walker = scene_.CreateObject("walker");
    walker->GetTransform().SetPosition({5, 6.7f, 20});
    // The offset is added to the target's x and z: 5 + 1 = 6 and 20 - 3 = 17, then -4 + 1 = -3 and
    // 8 - 3 = 5. The rig's y stays at 451 although the walker goes from 6.7 down to 0.
    cam_->FollowObj(walker, {1, 2, -3}, 25.0f);
    EXPECT_FALSE(cam_->IsEnableCameraTouch());
    EXPECT_EQ(cam_->FollowTarget(), walker);
    Run(0.05);
    EXPECT_EQ(RigPos(), (Vec3{6, 451, 17}));
    EXPECT_EQ(cam_->OrthographicSize(), 25.0f);
    EXPECT_EQ(cam_->UiCameraSize(), 25.0f);
    walker->GetTransform().SetPosition({-4, 0, 8});
    Run(0.05);
    EXPECT_EQ(RigPos(), (Vec3{-3, 451, 5}));
    // A null target ends the following and leaves the rig where it was last put.
    cam_->FollowObj(nullptr, {});
    walker->GetTransform().SetPosition({40, 0, 40});
    Run(0.05);
    EXPECT_EQ(RigPos(), (Vec3{-3, 451, 5}));
}

TEST_F(CameraRig, LimitsForTheDebugPanelAndTheZoomOutCap) {
    station::TouchCamera* touch = cam_->Touch();
    ASSERT_NE(touch, nullptr);
    cam_->ChangeCameraSize(70.0f);
    EXPECT_EQ(cam_->MaxSize(), 70.0f);
    // BigSize opens the limits wide, and ResetSize brings back the normal ones, with a maximum of
    // 20 despite the 70 set above.
    cam_->BigSize();
    EXPECT_EQ(touch->limits.minSize, 2.0f);
    EXPECT_EQ(touch->limits.maxSize, 150.0f);
    EXPECT_EQ(touch->limits.minX, -1000.0f);
    EXPECT_EQ(touch->limits.maxY, 1000.0f);
    cam_->ResetSize();
    EXPECT_EQ(touch->limits.minSize, 10.0f);
    EXPECT_EQ(touch->limits.maxSize, 20.0f);
    EXPECT_EQ(touch->limits.minX, -120.0f);
    EXPECT_EQ(touch->limits.maxX, 100.0f);
    EXPECT_EQ(touch->limits.minY, -100.0f);
    EXPECT_EQ(touch->limits.maxY, 120.0f);
    // Positive amounts zoom out. Both calls go far past the range, so the size ends exactly on a
    // limit.
    touch->Zoom(100.0f);
    EXPECT_EQ(cam_->OrthographicSize(), 20.0f);
    touch->Zoom(-100.0f);
    EXPECT_EQ(cam_->OrthographicSize(), 10.0f);
}

TEST_F(CameraRig, TheScreenCentreLooksAtTheGroundBelowTheRig) {
    const OrthoView view = cam_->MainView();
    const engine::input::ScreenPoint centre{view.width / 2, view.height / 2};
    const Vec3 ground = station::GroundPoint(*cam_, centre);
    EXPECT_NEAR(ground.x, RigPos().x, 1e-2f);
    EXPECT_NEAR(ground.z, RigPos().z, 1e-2f);
    // World to screen and back lands on the same ray.
    const Vec3 p{7, 0, -11};
    const Vec3 s = view.WorldToScreen(p);
    const StationRay ray = view.ScreenToRay({s.x, s.y});
    // WorldToScreen puts the depth in z, measured along the view ray, so origin plus direction
    // times that depth gives the point back.
    const Vec3 back = ray.origin + ray.direction * s.z;
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.z, p.z, 1e-2f);
    // Up the screen is further up the station (towards +z), and the camera looks down.
    EXPECT_GT(view.WorldToScreen({0, 0, 10}).y, view.WorldToScreen({0, 0, 0}).y);
    EXPECT_LT(ray.direction.y, -0.5f);
}

TEST_F(CameraRig, WorldWidgetsFaceTheCameraAtTheirSmallScale) {
    engine::SceneObject* bubble = scene_.CreateObject("bubble");
    cam_->LookAtCamera(bubble->GetTransform());
    EXPECT_EQ(bubble->GetTransform().LocalScale(), (Vec3{0.015f, 0.015f, 0.015f}));
    // A dot product near 1 means the widget faces the same way as the camera, parallel to its view
    // rather than turned towards its position.
    const Vec3 f = bubble->GetTransform().Forward(),
               c = cam_->MainView().rotation * Vec3::Forward();
    EXPECT_NEAR(f.Dot(c), 1.0f, 1e-4f);
}

// The ground point grabbed at the start has to stay under the finger. A frame is run after each
// pointer event so that the rig handles them one by one.
TEST_F(CameraRig, ADragPansTheGroundUnderTheFingerWithinTheLimits) {
    const OrthoView view = cam_->MainView();
    const engine::input::ScreenPoint a{view.width / 2, view.height / 2}, b{a.x + 120, a.y - 200};
    const Vec3 grabbed = station::GroundPoint(*cam_, a);
    Canvas().PointerDown(a);
    Run(1.0 / 60);
    Canvas().PointerMove(b);
    Run(1.0 / 60);
    const Vec3 under = station::GroundPoint(*cam_, b);
    EXPECT_NEAR(under.x, grabbed.x, 1e-2f);
    EXPECT_NEAR(under.z, grabbed.z, 1e-2f);
    EXPECT_TRUE(cam_->Touch()->IsDragging());
    // Drag after drag towards the left and up the screen: the rig stops at the limits.
    Canvas().PointerUp(b);
    Run(1.0 / 60);
    // The rig moves against the finger: dragging left and up pushes it towards +x and -z. Thirty
    // such drags are more than the limits allow, so it ends exactly on them. minY and maxY bound
    // the world's z.
    for (int i = 0; i < 30; ++i) {
        Canvas().PointerDown({view.width - 1, 1});
        Run(1.0 / 60);
        Canvas().PointerMove({1, view.height - 1});
        Run(1.0 / 60);
        Canvas().PointerUp({1, view.height - 1});
        Run(1.0 / 60);
    }
    EXPECT_EQ(RigPos().x, cam_->Touch()->limits.maxX);
    EXPECT_EQ(RigPos().z, cam_->Touch()->limits.minY);

    // With touch control off a drag moves nothing.
    const Vec3 before = RigPos();
    cam_->EnableCameraTouch(false);
    Canvas().PointerDown(a);
    Run(1.0 / 60);
    Canvas().PointerMove(b);
    Run(1.0 / 60);
    Canvas().PointerUp(b);
    Run(1.0 / 60);
    EXPECT_EQ(RigPos(), before);
}

}  // namespace
}  // namespace station_test
