// The mesh-renderer component as templates configure it, and what it hands the renderer.
#include <gtest/gtest.h>

#include "client/render/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneTemplate.h"
#include "engine/log/Log.h"

namespace client::render {
namespace {

using engine::Vec3;

// Follows a MeshRenderer from its JSON settings to the DrawItem it produces. Build parses a
// template and instantiates it in the scene; a parse error fails the test and gives null. The type
// must be registered with that scene's factory before Build is called, because the template names
// its components only by type. The later tests add the component in code, place it under a turned
// parent, and animate its alpha range over scene frames.
engine::SceneObject* Build(engine::Scene& scene, const char* json) {
    std::string error;
    auto tmpl = engine::SceneTemplate::Parse(json, &error);
    EXPECT_TRUE(tmpl.has_value()) << error;
    return tmpl ? scene.Instantiate(*tmpl) : nullptr;
}

TEST(MeshRenderer, RegisteredTypeReadsItsSettings) {
    engine::Scene scene;
    MeshRenderer::Register(scene.GetFactory());
    EXPECT_TRUE(scene.GetFactory().Has("MeshRenderer"));
    // The kind, size, colour, both flags, brightness and alpha range all differ from the defaults
    // checked in the next test, so a setting that was ignored would show.
    engine::SceneObject* o =
        Build(scene, R"({ "name": "Lamp", "components": [ { "type": "MeshRenderer",
        "settings": { "kind": "cylinder", "size": [0.5, 3, 0.5], "offset": [0, 1.5, 0], "color": "#3A7BD580",
                      "castShadows": false, "receiveShadows": false, "brightness": 1.4, "alphaRange": 0.25 } } ] })");
    ASSERT_NE(o, nullptr);
    auto* mr = o->GetComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    EXPECT_EQ(mr->Kind(), PrimitiveKind::Cylinder);
    EXPECT_EQ(mr->Size(), (Vec3{0.5f, 3, 0.5f}));
    EXPECT_EQ(mr->Offset(), (Vec3{0, 1.5f, 0}));
    EXPECT_EQ(mr->GetColor(), *Color::FromHex("#3A7BD580"));
    EXPECT_FALSE(mr->CastShadows());
    EXPECT_FALSE(mr->ReceiveShadows());
    EXPECT_FLOAT_EQ(mr->Brightness(), 1.4f);
    EXPECT_FLOAT_EQ(mr->AlphaRange(), 0.25f);
}

TEST(MeshRenderer, DefaultsAndBadValuesWarnAndKeepDefaults) {
    engine::Scene scene;
    MeshRenderer::Register(scene.GetFactory());
    // Opened before Build, because the warnings are raised while the settings are read.
    engine::log::Capture capture;
    // A bad value costs only itself: the object is still built, and the settings left out keep
    // their defaults.
    engine::SceneObject* o =
        Build(scene, R"({ "name": "Crate", "components": [ { "type": "MeshRenderer",
        "settings": { "kind": "Cone", "color": "blue" } } ] })");
    auto* mr = o->GetComponent<MeshRenderer>();
    EXPECT_EQ(mr->Kind(), PrimitiveKind::Box);
    EXPECT_EQ(mr->GetColor(), Color::White());
    EXPECT_EQ(mr->Size(), Vec3::One());
    EXPECT_TRUE(mr->CastShadows());
    EXPECT_TRUE(mr->ReceiveShadows());
    EXPECT_FLOAT_EQ(mr->Brightness(), 1.0f);
    EXPECT_FLOAT_EQ(mr->AlphaRange(), 0.0f);
    // The warning quotes the object's name and the value as written, so the faulty entry in a
    // template can be found.
    EXPECT_TRUE(capture.Has(engine::log::Level::Warning,
                            "MeshRenderer on \"Crate\": unknown kind \"Cone\", drawn as a Box"));
    EXPECT_TRUE(
        capture.Has(engine::log::Level::Warning,
                    "MeshRenderer on \"Crate\": colour \"blue\" is not #RRGGBB or #RRGGBBAA"));
}

TEST(MeshRenderer, DrawItemPlacesTheSizedShapeInTheWorld) {
    engine::Scene scene;
    engine::SceneObject* room = scene.CreateObject("Room");
    room->GetTransform().SetLocalPosition({10, 0, 5});
    room->GetTransform().SetLocalEuler({0, 90, 0});
    engine::SceneObject* bench = scene.CreateObject("Bench", room);
    bench->GetTransform().SetLocalPosition({2, 0, 0});
    auto* mr = bench->AddComponent<MeshRenderer>();
    mr->SetSize({4, 1, 2});
    mr->SetOffset({0, 0.5f, 0});
    // The item is built from the transforms and settings as they stand now, so it comes after all
    // the setters.
    DrawItem item = mr->MakeDrawItem();
    // Centre: room (10, 0, 5), turned 90° so local +x points to world −z, bench 2 along it,
    // raised by the offset.
    Vec3 centre = item.model.TransformPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 10.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.z, 3.0f, 1e-4f);
    // The unit box's +x face lands 2 further along world −z (half of 4).
    Vec3 face = item.model.TransformPoint({0.5f, 0, 0});
    EXPECT_NEAR(face.z, 1.0f, 1e-4f);
    // Half the height of 1 is 0.5, and the offset adds another 0.5, so the top is at 1.0.
    Vec3 top = item.model.TransformPoint({0, 0.5f, 0});
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);

    mr->SetKind(PrimitiveKind::Capsule);
    mr->SetSize({1, 3, 1});
    // Scaling one fixed capsule would distort its round ends, so the item also carries the height:
    // 3 for a capsule 3 tall and 1 wide.
    EXPECT_FLOAT_EQ(mr->MakeDrawItem().capsuleHeight, 3.0f);
}

TEST(MeshRenderer, MaterialFloatsAreTweenable) {
    engine::Scene scene;
    engine::SceneObject* o = scene.CreateObject("Preview");
    auto* mr = o->AddComponent<MeshRenderer>();
    // Only single floats can be tweened through a pointer; a name that does not stand for one
    // gives null.
    EXPECT_EQ(mr->MaterialFloat("_Color"), nullptr);
    // The tween writes straight through this pointer on later frames, and AlphaRange() reads the
    // same value, so the address must stay valid while the tween runs.
    float* alpha = mr->MaterialFloat("_AlphaRange");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(mr->MaterialFloat("_Brightness"), mr->MaterialFloat("_Brightness"));
    // The placement preview's pulse: to 0.4 over a second.
    scene.GetTweens().To(mr->Id(), alpha, 0.4f, 1.0);
    // 30 frames of 1/60 s are half of the one-second tween. The loose bounds ask only for a value
    // on its way, whatever the easing.
    for (int i = 0; i < 30; ++i) scene.RunFrame(1.0 / 60.0);
    EXPECT_GT(mr->AlphaRange(), 0.1f);
    EXPECT_LT(mr->AlphaRange(), 0.4f);
    // 70 frames in all make about 1.17 s, past the end, where the value must rest on its target
    // without overshooting.
    for (int i = 0; i < 40; ++i) scene.RunFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(mr->AlphaRange(), 0.4f);
    DrawItem item = mr->MakeDrawItem();
    // The default colour is opaque, so an alpha of 1 less the range of 0.4 leaves 0.6.
    EXPECT_FLOAT_EQ(item.DrawnAlpha(), 0.6f);
}

}  // namespace
}  // namespace client::render
