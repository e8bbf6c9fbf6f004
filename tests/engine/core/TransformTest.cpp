// Local and world transforms through parents, and reparenting.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.h"

namespace engine {
namespace {

// Compares each component on its own with an absolute tolerance. A failure is reported at these
// lines, not at the caller's, so a test that calls it in a loop needs a trace to tell which round
// failed.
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

    // Scale applies first, then the turn, then the offset: (0,0,1) doubles to (0,0,2), the yaw
    // carries it to (2,0,0), and adding (10,0,0) gives (12,0,0).
    ExpectNear(cam->GetTransform().Position(), {12, 0, 0});
    ExpectNear(cam->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(cam->GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(cam->GetTransform().EulerAngles(), {0, 90, 0});

    cam->GetTransform().SetPosition({10, 4, 0});
    // The world write is stored as a local value by undoing the parent: (10,4,0) less (10,0,0) is
    // (0,4,0), the yaw leaves y alone, and halving gives (0,2,0).
    ExpectNear(cam->GetTransform().LocalPosition(), {0, 2, 0});
    // The first position check run backwards: (2,0,0) from the rig, turned back to (0,0,2), then
    // halved.
    ExpectNear(rig->GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST(Transform, SetParentKeepsWorldOrLocalValuesAsAsked) {
    Scene scene;
    SceneObject* a = scene.CreateObject("A");
    a->GetTransform().SetLocalPosition({5, 0, 0});
    a->GetTransform().SetLocalScale({2, 2, 2});
    SceneObject* b = scene.CreateObject("B");
    b->GetTransform().SetLocalPosition({7, 1, 0});

    // Keeping world values means new local ones: (7,1,0) less (5,0,0) is (2,1,0), halved by the
    // parent's scale to (1,0.5,0). The local scale has to become 0.5 for the world scale to stay
    // 1.
    b->SetParent(a, true);
    ExpectNear(b->GetTransform().Position(), {7, 1, 0});
    ExpectNear(b->GetTransform().LocalPosition(), {1, 0.5f, 0});
    ExpectNear(b->GetTransform().LossyScale(), {1, 1, 1});

    // Here the local values stay as they are, so with no parent the local (1,0.5,0) becomes the
    // world position.
    b->SetParent(nullptr, false);
    ExpectNear(b->GetTransform().Position(), {1, 0.5f, 0});
    // A detached object joins the end of the root list.
    EXPECT_EQ(scene.Roots().back(), b);
}

// World values are kept between reads: every kind of write above a transform, or a new parent,
// shows in its next read, exactly as composing the chain anew would give it.
TEST(Transform, KeptWorldValuesFollowEveryWriteAbove) {
    Scene scene;
    // Root → Folder (at the origin, unturned: skipped while so) → Arm → Hand.
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* folder = scene.CreateObject("Folder", root);
    SceneObject* arm = scene.CreateObject("Arm", folder);
    SceneObject* hand = scene.CreateObject("Hand", arm);
    SceneObject* other = scene.CreateObject("Other");
    root->GetTransform().SetLocalPosition({3, 0, 0});
    arm->GetTransform().SetLocalEuler({0, 90, 0});
    hand->GetTransform().SetLocalPosition({0, 0, 2});
    other->GetTransform().SetLocalPosition({0, 10, 0});
    // An offset and a scale unlike those of Root and Folder, so that moving the arm between the
    // two chains changes the hand's result.
    other->GetTransform().SetLocalScale({2, 2, 2});

    // The chain composed by hand, every link's matrix, skipping none.
    auto composed = [](const SceneObject& o) {
        // Reads local values only, so a stale world value cannot slip into the reference.
        Mat4 m = Mat4::Identity();
        for (const SceneObject* p = &o; p; p = p->Parent()) {
            const Transform& t = p->GetTransform();
            // The walk goes from child to root, so each parent's matrix is multiplied in on the
            // left. For the first chain the product ends as Root * Folder * Arm * Hand.
            m = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale()) * m;
        }
        return m;
    };
    // The cases run in order on one scene and each write stays in force for those after it: the
    // folder's return to identity undoes the turn before it. Moving or removing a case changes
    // what the later ones test.
    struct Case {
        const char* write;
        std::function<void()> apply;
        // False only for the reparenting that keeps world values, where the hand has to stay where
        // it was.
        bool movesHand = true;
    } cases[] = {
        {"root moves",
         [&] {
             root->GetTransform().SetLocalPosition({-4, 1, 2});
         }},
        {"folder turns (no longer skipped)",
         [&] {
             folder->GetTransform().SetLocalEuler({0, 0, 90});
         }},
        {"folder back to identity",
         [&] {
             folder->GetTransform().SetLocalEuler({0, 0, 0});
         }},
        {"folder scales",
         [&] {
             folder->GetTransform().SetLocalScale({2, 2, 2});
         }},
        {"arm placed in world",
         [&] {
             arm->GetTransform().SetPosition({1, 2, 3});
         }},
        {"arm turned in world",
         [&] {
             arm->GetTransform().SetRotation(Quat::FromEuler({30, 0, 0}));
         }},
        {"root turned by quaternion",
         [&] {
             root->GetTransform().SetLocalRotation(Quat::FromEuler({0, 45, 0}));
         }},
        {"arm moves under other, keeping local", [&] { arm->SetParent(other, false); }},
        {"other moves",
         [&] {
             other->GetTransform().SetLocalPosition({5, 5, 5});
         }},
        {"arm back under folder, keeping world", [&] { arm->SetParent(folder, true); }, false},
        {"arm to the top", [&] { arm->SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        // Read first, so the values are kept, then write and read again.
        (void)hand->GetTransform().LocalToWorld();
        (void)hand->GetTransform().Rotation();
        // A copy taken before the write, for the check at the end of the round that the hand
        // really moved.
        const Vec3 handWas = hand->GetTransform().Position();
        c.apply();
        // Composed after the write, so it follows the parents as they are now, including a parent
        // the case has just changed.
        const Mat4 want = composed(*hand);
        SCOPED_TRACE(c.write);
        ExpectNear(hand->GetTransform().Position(), want.TransformPoint({}));
        ExpectNear(hand->GetTransform().TransformPoint({0, 1, 0}), want.TransformPoint({0, 1, 0}));
        // Subtracting the transformed origin removes the translation, and normalizing removes the
        // scale, which leaves the direction alone.
        ExpectNear(hand->GetTransform().Forward(),
                   (want.TransformPoint(Vec3::Forward()) - want.TransformPoint({})).Normalized());
        // The expected world scale is the plain product of the local scales up the chain,
        // component by component.
        Vec3 scale{1, 1, 1};
        for (const SceneObject* p = hand; p; p = p->Parent())
            scale = scale.Scaled(p->GetTransform().LocalScale());
        ExpectNear(hand->GetTransform().LossyScale(), scale);
        // The cases are chosen so that the hand moves: a stale read would show.
        if (c.movesHand) {
            // The limit is ten times the tolerance of ExpectNear, so a value kept from before the
            // write could not pass the comparisons above.
            EXPECT_GT(Vec3::Distance(handWas, hand->GetTransform().Position()), 1e-3f);
        }
    }
}

TEST(Transform, EulerAnglesSurviveAQuaternionRoundTrip) {
    const Vec3 angles[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 0}, {89, 200, 15}, {0, 0, 270}};
    for (Vec3 e : angles) {
        Quat q = Quat::FromEuler(e);
        // Rotations are compared, not angles, because several angle triples name the same
        // rotation: a pitch of 350 may well come back as -10.
        Quat back = Quat::FromEuler(q.ToEuler());
        EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    // Straight down keeps the direction even though yaw and roll merge.
    Quat down = Quat::FromEuler({90, 30, 20});
    // At a pitch of 90 yaw and roll turn about the same axis, so the split between them is lost.
    // Only the direction is compared.
    ExpectNear(Quat::FromEuler(down.ToEuler()) * Vec3::Forward(), down * Vec3::Forward());
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
}

}  // namespace
}  // namespace engine
