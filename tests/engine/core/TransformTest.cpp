// Local and world transforms through parents, and reparenting.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace engine {
namespace {

// Checks how local and world values combine through a parent, what reparenting keeps, and that
// Euler angles survive conversion to a quaternion. The tests build small scenes whose results can
// be worked out by hand, then compare vectors one component at a time. The tolerance absorbs the
// rounding left by the trigonometry.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldValuesComposeThroughParents) {
    Scene scene;
    SceneObject* rig = scene.CreateObject("Rig");
    rig->GetTransform().SetLocalPosition({10, 0, 0});
    rig->GetTransform().SetLocalEuler({0, 90, 0});  // yaw: +z forward turns to +x
    rig->GetTransform().SetLocalScale({2, 2, 2});
    SceneObject* cam = scene.CreateObject("Cam", rig);
    cam->GetTransform().SetLocalPosition({0, 0, 1});

    // The child's local (0,0,1) is doubled by the rig's scale to (0,0,2), turned by the yaw to
    // (2,0,0), then offset by 10 to give x = 12.
    ExpectNear(cam->GetTransform().Position(), {12, 0, 0});
    ExpectNear(cam->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(cam->GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(cam->GetTransform().EulerAngles(), {0, 90, 0});

    cam->GetTransform().SetPosition({10, 4, 0});
    // The world offset from the rig is (0,4,0). Yaw leaves y alone, and undoing the scale of 2
    // gives 2.
    ExpectNear(cam->GetTransform().LocalPosition(), {0, 2, 0});
    ExpectNear(rig->GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST(Transform, SetParentKeepsWorldOrLocalValuesAsAsked) {
    Scene scene;
    SceneObject* a = scene.CreateObject("A");
    a->GetTransform().SetLocalPosition({5, 0, 0});
    a->GetTransform().SetLocalScale({2, 2, 2});
    SceneObject* b = scene.CreateObject("B");
    b->GetTransform().SetLocalPosition({7, 1, 0});

    b->SetParent(a, true);
    ExpectNear(b->GetTransform().Position(), {7, 1, 0});
    // (7 - 5) / 2 = 1 and 1 / 2 = 0.5.
    ExpectNear(b->GetTransform().LocalPosition(), {1, 0.5f, 0});
    ExpectNear(b->GetTransform().LossyScale(), {1, 1, 1});

    // With false the local values stay, so the old local position is now the world position.
    b->SetParent(nullptr, false);
    ExpectNear(b->GetTransform().Position(), {1, 0.5f, 0});
    EXPECT_EQ(scene.Roots().back(), b);
}

TEST(Transform, EulerAnglesSurviveAQuaternionRoundTrip) {
    const Vec3 angles[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 0}, {89, 200, 15}, {0, 0, 270}};
    for (Vec3 e : angles) {
        Quat q = Quat::FromEuler(e);
        // Rotations are compared, not angles, because different Euler triples can describe the
        // same rotation.
        Quat back = Quat::FromEuler(q.ToEuler());
        EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    // Straight down keeps the direction even though yaw and roll merge.
    Quat down = Quat::FromEuler({90, 30, 20});
    ExpectNear(Quat::FromEuler(down.ToEuler()) * Vec3::Forward(), down * Vec3::Forward());
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
}

}  // namespace
}  // namespace engine
