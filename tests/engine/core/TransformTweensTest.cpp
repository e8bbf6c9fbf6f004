// Transform tweens end with their object.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/TransformTweens.h"

namespace engine {
namespace {

// Runs move, scale and rotate tweens on one object through scene frames, then kills them by hand
// and by destroying the object. The tweens belong to the scene but write to the object's
// transform, so they must end before it is freed.
TEST(TransformTweens, MoveScaleAndRotateThenDieWithTheObject) {
    Scene scene;
    SceneObject* panel = scene.CreateObject("Panel");
    panel->GetTransform().SetLocalScale({0, 0, 0});
    TransformTweens::LocalMoveAxis(*panel, 1, 30.0f, 0.5).SetEase(Ease::Linear);
    TransformTweens::LocalScale(*panel, 1.0f, 0.5).SetEase(Ease::Linear);
    TransformTweens::LocalRotate(*panel, {0, 90, 0}, 0.5).SetEase(Ease::Linear);
    scene.RunFrame(0.0);
    // 0.25 of 0.5 seconds is halfway, and linear easing makes that half of each target.
    scene.RunFrame(0.25);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalPosition().y, 15.0f);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalEuler().y, 45.0f);

    EXPECT_EQ(TransformTweens::KillTweens(*panel), 3);
    // A fresh tween, so that Destroy has one to remove.
    TransformTweens::Move(*panel, {5, 5, 5}, 1.0);
    scene.Destroy(panel);
    EXPECT_EQ(scene.GetTweens().Count(), 0u);
    scene.RunFrame(0.25);  // the object is freed; nothing may write to it (ASan watches)
    scene.RunFrame(0.25);
}

}  // namespace
}  // namespace engine
