// The order phone's marker in the station turns to face the camera when it starts, at the size
// of the station's other world-space markers.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameEntry.h"
#include "game/station/CameraManager.h"
#include "game/ui/UITelephone.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

class UITelephoneTest : public HudGame {};

TEST_F(UITelephoneTest, ThePhoneFacesTheCameraOnceItStarts) {
    engine::Scene& scene = *game::GameEntry::Scene();
    engine::SceneObject* phone = scene.CreateObject("Telephone");
    phone->GetTransform().SetRotation(engine::Quat::LookRotation({1, 0, 0}, {0, 1, 0}));
    phone->AddComponent<game::UITelephone>();
    Run(0.1);  // started on the next frame
    const engine::Quat camera = game::GameEntry::Camera()->MainView().rotation;
    const engine::Quat turned = phone->GetTransform().Rotation();
    const engine::Vec3 facing = turned * engine::Vec3::Forward(),
                       want = camera * engine::Vec3::Forward();
    const engine::Vec3 up = turned * engine::Vec3::Up(), wantUp = camera * engine::Vec3::Up();
    EXPECT_NEAR(facing.x, want.x, 1e-4f);
    EXPECT_NEAR(facing.y, want.y, 1e-4f);
    EXPECT_NEAR(facing.z, want.z, 1e-4f);
    EXPECT_NEAR(up.x, wantUp.x, 1e-4f);
    EXPECT_NEAR(up.y, wantUp.y, 1e-4f);
    EXPECT_NEAR(up.z, wantUp.z, 1e-4f);
    EXPECT_NEAR(phone->GetTransform().LocalScale().x, 0.015f, 1e-6f);
}

}  // namespace
}  // namespace ui_test
